// The program's two output paths: the buffered document writer on standard output,
// and the one diagnostic helper on standard error. Every byte of the document goes
// through out_*; every message goes through diagnose or fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Exit statuses of the program.
constexpr int EXIT_OK = 0;       // the run reached its end
constexpr int EXIT_REFUSED = 1;  // an option was refused; nothing was written
constexpr int EXIT_UNOPENED = 1; // the run reached its end, but an input could not be opened
constexpr int EXIT_FATAL = 2;    // reading or writing failed while listing; ends the run at once

// Whether a byte is special in a PostScript string of the page text: "(", ")" and
// "\" are written with a backslash before them. The one test of it for every writer
// and for the scanners, which give these bytes rows of their own.
constexpr bool is_special(unsigned char c)
{
    return c == '(' || c == ')' || c == '\\';
}

// The invocation name, unchanged from argv[0]; set by main before anything else.
extern const char *progname;

// Hands everything buffered to standard output; a failed write ends the run
// with "write error" and EXIT_FATAL.
void out_flush();

// The document's buffer, filled inline by the writes below: most writes are a few
// bytes, many of them of a size known where they are written.
constexpr std::size_t OUT_BUFFER_SIZE = 1 << 16;
extern char out_buffer[OUT_BUFFER_SIZE];
extern std::size_t out_used;

// What does not fit: the buffer is flushed, and a write as large as it goes straight out.
void out_write_through(const char *bytes, std::size_t count);

// Most writes of a size known only when they happen are a few bytes (a keyword, an
// escaped byte, a delimiter): two moves that may overlap, and no call.
inline void copy_short(char *to, const char *from, std::size_t count)
{
    if (count >= 8) {
        std::uint64_t head, tail;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + count - 8, 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + count - 8, &tail, 8);
    } else if (count >= 4) {
        std::uint32_t head, tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + count - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + count - 4, &tail, 4);
    } else if (count != 0) {
        char first = from[0], middle = from[count / 2], last = from[count - 1];
        to[0] = first;
        to[count / 2] = middle;
        to[count - 1] = last;
    }
}

// A write of several pieces with one test for room: out_reserve makes room for at
// most count bytes (flushing first if need be), the pieces are put one after another
// from the pointer it returns, and out_commit takes the bytes up to where they ended.
inline char *out_reserve(std::size_t count)
{
    if (count > OUT_BUFFER_SIZE - out_used) [[unlikely]]
        out_flush();
    return out_buffer + out_used;
}

inline void out_commit(const char *end)
{
    out_used = static_cast<std::size_t>(end - out_buffer);
}

inline char *out_put(char *to, std::string_view text)
{
    if (__builtin_constant_p(text.size()) || text.size() > 16)
        std::memcpy(to, text.data(), text.size());
    else
        copy_short(to, text.data(), text.size());
    return to + text.size();
}

inline void out_write(const char *bytes, std::size_t count)
{
    if (count > OUT_BUFFER_SIZE - out_used) [[unlikely]] {
        out_write_through(bytes, count);
        return;
    }
    if (__builtin_constant_p(count) || count > 16)
        std::memcpy(out_buffer + out_used, bytes, count);
    else
        copy_short(out_buffer + out_used, bytes, count);
    out_used += count;
}

// A source that may be read OUT_SLACK bytes past its end: a short write is one move of
// that fixed size, with no branch on its length.
constexpr std::size_t OUT_SLACK = 32;

inline void out_write_padded(const char *bytes, std::size_t count)
{
    if (count <= OUT_SLACK && OUT_BUFFER_SIZE - out_used >= OUT_SLACK) [[likely]] {
        std::memcpy(out_buffer + out_used, bytes, OUT_SLACK);
        out_used += count;
        return;
    }
    out_write(bytes, count);
}

inline void out_text(std::string_view text)
{
    out_write(text.data(), text.size());
}

inline void out_char(char c)
{
    if (out_used == OUT_BUFFER_SIZE) [[unlikely]]
        out_flush();
    out_buffer[out_used++] = c;
}

void out_number(std::int64_t value);

// Where the document goes: standard output, or with out_to_file a file written beside
// its final name (".NAME.XXXXXX") and renamed into place by out_finish, so that a run
// that fails leaves no partial file that looks finished. A file that cannot be created
// ends the run: "cannot create FILE: reason", EXIT_FATAL.
void out_to_file(const char *path);
// Flushes the document and, with an output file, closes it and renames it into place.
void out_finish();

// A document page that is laid out but not written: what is written from
// out_discard_begin to out_discard_end is dropped, also what a flush between them
// would have written. Outside them (and when nothing is dropped) nothing changes.
void out_discard_begin();
void out_discard_end();

// With PDF output the buffered page text is handed to a consumer instead of being
// written; the consumer writes the document with out_write_document.
using OutSink = void (*)(const char *bytes, std::size_t count);
void out_set_sink(OutSink consumer);
void out_write_document(const char *bytes, std::size_t count);
// The same, of pieces from several places, in order (writev).
void out_write_document_pieces(struct iovec *pieces, std::size_t count);

// Writes "progname: message" and a newline to standard error.
void diagnose(std::string_view message);

// Flushes the document written so far, reports the message and ends the run.
[[noreturn]] void fail(int status, std::string_view message);
