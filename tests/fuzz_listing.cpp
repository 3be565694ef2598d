// libFuzzer target: lists the fuzz input through the real scanner and listing writer,
// as one or two files in any language and encoding, and checks the document's structure
// and text.
// Every input is then listed again as PDF, whose file structure, streams and page count
// are checked against the PostScript listing's.
// Standard output is a memory file, so the bytes checked are the bytes written.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <vector>
#include <unistd.h>

#include <libdeflate.h>

#include "char_classes.h"
#include "fuzz_language_entry.h"
#include "fuzz_row_model.h"
#include "languages.h"
#include "listing.h"
#include "pdf.h"
#include "scanner.h"
#include "settings.h"

namespace {

// The first input byte picks the settings:
//   bits 0-2  language of the first file: 1-6 the entry read by that automaton of
//             the rule file (C, C++, CLU, Argus, Lisp, text), 0 a code no language
//             has, 7 an entry of the language table, picked by the next byte, or
//             one drawn from the bytes after it (fuzz_language_entry.h)
//   bits 3-4  max_lines: 1, 2, 5 or 66
//   bit 5     the rest is two files; then the second byte gives the second file's
//             language (bits 0-2, as above) and where the split falls (bits 3-7, in 32nds)
//   bits 6-7  the encoding option: none, -elatin1, -eutf8, -eutf8
// and line numbers are given by bits 6-7 and 3-4 together (their exclusive or: none,
// every line, every 2nd or every 3rd), so that every encoding meets every numbering.
// Likewise -w is on when bits 1 and 5 differ, with rows 60 points wide, and then the
// fonts are proportional (Times-Roman, Times-Italic, Helvetica-Bold at 10) when bits
// 2 and 7 differ, Courier's at 10 otherwise. --color is on when bits 0 and 6 differ.
constexpr int line_limits[] = {1, 2, 5, 66};
constexpr int encodings[] = {ENCODING_NONE, ENCODING_LATIN1, ENCODING_UTF8, ENCODING_UTF8};
constexpr const char *title = "f(u)z\\z"; // every byte the title escape handles
constexpr const char *stamp = "Tue, Mar 5, 1996 09:07:03";

// What the strings and glyph calls of a page show, in order: a byte of a string as
// itself, a glyph call as its code point with GLYPH added.
constexpr std::uint32_t GLYPH = 0x80000000u;
using Shown = std::vector<std::uint32_t>;

constexpr std::int64_t ROW_WIDTH = 60000; // 1/1000 point

std::string document;
const RowFonts *row_fonts = nullptr; // with -w: the fonts rows are measured in
Shown expected_text; // the input without line ends, tabs and form feeds
std::vector<long long> expected_numbers; // the line numbers the files' lines should get
long long expected_line_ends = 0; // the newlines after the ones each file begins with

[[noreturn]] void fault(const char *what, std::size_t at)
{
    std::size_t from = at > 120 ? at - 120 : 0;
    std::fprintf(stderr, "\nlisting fault: %s at byte %zu of the output\n---- output near it ----\n", what, at);
    std::fwrite(document.data() + from, 1, std::min<std::size_t>(document.size() - from, 240), stderr);
    std::fprintf(stderr, "\n----\n");
    std::abort();
}

// The input is a memory file, read as the program reads a file.
void list_bytes(Listing &listing, const std::uint8_t *data, std::size_t size, int language)
{
    int in = memfd_create("fuzz-input", 0);
    if (in < 0 || write(in, data, size) != static_cast<ssize_t>(size) || lseek(in, 0, SEEK_SET) != 0)
        std::abort();
    listing.type = language;
    listing.starting = 1;
    listing.first_source_line();
    yylex(listing, in);
    close(in);
}

// A file's language from the 3 bits of its settings: 7 takes the next input byte,
// which picks a built-in row of the language table or, one time in as many as there
// are rows, a row drawn from the bytes after it.
int language_of(int bits, const std::uint8_t *&data, std::size_t &size)
{
    std::span<const Language> rows = languages();
    if (bits == 0)
        return 0;
    if (bits != 7 || size == 0) {
        for (const Language &row : rows)
            if (row.engine == static_cast<Engine>(bits))
                return language_type(row);
        return 0;
    }
    const std::size_t built_in = fuzz_entry::built_in_count(), pick = *data % (built_in + 1);
    ++data;
    --size;
    if (pick == built_in)
        return fuzz_entry::draw(data, size);
    return language_type(rows[pick]);
}

// Reads everything written to standard output since the last rewind.
void collect_output()
{
    out_flush();
    off_t size = lseek(STDOUT_FILENO, 0, SEEK_CUR);
    document.resize(static_cast<std::size_t>(size));
    if (pread(STDOUT_FILENO, document.data(), document.size(), 0) != size)
        std::abort();
    lseek(STDOUT_FILENO, 0, SEEK_SET);
    if (ftruncate(STDOUT_FILENO, 0) != 0)
        std::abort();
}

// ---- the checker: a tokenizer of the page text and the grammar of pages ----

enum Kind { WORD, NUMBER, STRING, GLYPH_NAMES, PAGE_COMMENT, END };

struct Token {
    Kind kind;
    std::size_t at;
    std::string text; // a word, a number's digits, or a string's decoded bytes
    long long page = 0, ordinal = 0; // a page comment's numbers, a number, a glyph call's code point
};

struct Scanner {
    std::string_view body;
    std::size_t base; // offset of body in document
    std::size_t pos = 0;

    bool at_line_start() const { return pos == 0 || body[pos - 1] == '\n'; }

    long long read_count(std::size_t at)
    {
        std::size_t start = pos;
        if (pos < body.size() && body[pos] == '-')
            ++pos;
        while (pos < body.size() && body[pos] >= '0' && body[pos] <= '9')
            ++pos;
        if (pos == start)
            fault("number expected", at);
        return std::stoll(std::string(body.substr(start, pos - start)));
    }

    // A listing string holds no unescaped parenthesis, and a backslash in it only
    // escapes a parenthesis or a backslash: anything else would not show the input.
    Token read_string(std::size_t at)
    {
        Token t{STRING, at, {}};
        for (++pos;; ++pos) {
            if (pos >= body.size())
                fault("string opened and never closed", at);
            char c = body[pos];
            if (c == ')')
                break;
            if (c == '(')
                fault("unescaped ( inside a string", base + pos);
            if (c == '\n')
                fault("line end inside a string", base + pos);
            if (c == '\\') {
                ++pos;
                if (pos >= body.size() || (body[pos] != '\\' && body[pos] != '(' && body[pos] != ')'))
                    fault("backslash in a string escapes neither a parenthesis nor a backslash", base + pos);
                c = body[pos];
            }
            t.text += c;
        }
        ++pos;
        return t;
    }

    // "[/alpha /uni03B1]": names of letters and digits, the last of them the code
    // point's own, uniXXXX in the first plane and uXXXXX beyond it.
    Token read_glyph_names(std::size_t at)
    {
        Token t{GLYPH_NAMES, at, {}};
        std::string_view last;
        for (++pos;;) {
            while (pos < body.size() && body[pos] == ' ')
                ++pos;
            if (pos >= body.size())
                fault("glyph names never closed", at);
            if (body[pos] == ']')
                break;
            if (body[pos] != '/')
                fault("glyph name without its slash", base + pos);
            std::size_t start = ++pos;
            while (pos < body.size() && std::isalnum(static_cast<unsigned char>(body[pos])))
                ++pos;
            if (pos == start)
                fault("empty glyph name", base + pos);
            last = body.substr(start, pos - start);
            t.text += std::string(last) + ' ';
        }
        ++pos;
        bool plane0 = last.starts_with("uni") && last.size() == 7;
        bool beyond = !plane0 && last.starts_with("u") && (last.size() == 6 || last.size() == 7);
        std::string_view hex = last.substr(plane0 ? 3 : 1);
        if ((!plane0 && !beyond) || hex.find_first_not_of("0123456789ABCDEF") != std::string_view::npos)
            fault("glyph names do not end in the code point's own", at);
        t.page = std::stoll(std::string(hex), nullptr, 16);
        if (beyond != (t.page > 0xFFFF) || t.page > 0x10FFFF)
            fault("glyph name of a code point written in the wrong form", at);
        return t;
    }

    Token next()
    {
        while (pos < body.size() && (body[pos] == ' ' || body[pos] == '\n'))
            ++pos;
        std::size_t at = base + pos;
        if (pos >= body.size())
            return {END, at, {}};
        char c = body[pos];
        if (at_line_start() && body.substr(pos).starts_with("%%Page: ")) {
            pos += 8;
            Token t{PAGE_COMMENT, at, {}};
            t.page = read_count(at);
            if (pos >= body.size() || body[pos++] != ' ')
                fault("malformed %%Page: comment", at);
            t.ordinal = read_count(at);
            if (pos >= body.size() || body[pos] != '\n')
                fault("malformed %%Page: comment", at);
            return t;
        }
        if (c == '(')
            return read_string(at);
        if (c == '[')
            return read_glyph_names(at);
        if (c == '-' || (c >= '0' && c <= '9')) {
            Token t{NUMBER, at, {}};
            t.page = read_count(at);
            return t;
        }
        std::size_t start = pos;
        while (pos < body.size() && body[pos] >= 'a' && body[pos] <= 'z')
            ++pos;
        if (pos == start)
            fault("byte outside a string that is no part of the page text", at);
        return {WORD, at, std::string(body.substr(start, pos - start))};
    }
};

bool is_word(const Token &t, std::string_view w)
{
    return t.kind == WORD && t.text == w;
}

bool is_font(const Token &t)
{
    return is_word(t, "normfont") || is_word(t, "commentfont") || is_word(t, "reservefont") ||
           is_word(t, "stringfont");
}

void expect_word(Scanner &s, std::string_view w, const char *what)
{
    if (!is_word(s.next(), w))
        fault(what, s.base + s.pos);
}

// "(?) stringwidth pop": the width of one cell, a move's operand.
void expect_cell_width(Scanner &s, const char *what)
{
    Token cell = s.next();
    if (cell.kind != STRING || cell.text != "?")
        fault(what, cell.at);
    expect_word(s, "stringwidth", what);
    expect_word(s, "pop", what);
}

void expect_zero(Scanner &s, const char *what)
{
    Token zero = s.next();
    if (zero.kind != NUMBER || zero.page != 0)
        fault(what, zero.at);
}

// After a wide character's glyph: "(?) stringwidth pop 0 rmoveto", its second cell.
bool wide_second_cell(Scanner &s)
{
    std::size_t mark = s.pos;
    Token cell = s.next();
    if (cell.kind != STRING || cell.text != "?" || !is_word(s.next(), "stringwidth")) {
        s.pos = mark;
        return false;
    }
    expect_word(s, "pop", "a wide character's cell not moved over");
    expect_zero(s, "a wide character's cell not moved over");
    expect_word(s, "rmoveto", "a wide character's cell not moved over");
    return true;
}

// The page opening after its "%%Page:" comment; returns its font line.
Token check_page_opening(Scanner &s, const Token &comment)
{
    expect_word(s, "save", "page opening without save");
    Token zero = s.next();
    if (zero.kind != NUMBER || zero.page != 0)
        fault("page opening without 0 setlinewidth", zero.at);
    expect_word(s, "setlinewidth", "page opening without setlinewidth");
    Token number = s.next();
    if (number.kind != NUMBER || number.page != comment.page)
        fault("header page number differs from the %%Page: label", number.at);
    Token t = s.next();
    if (t.kind != STRING || t.text != title)
        fault("header title is not the title", t.at);
    Token d = s.next();
    if (d.kind != STRING || d.text != stamp)
        fault("header date is not the date", d.at);
    expect_word(s, "makeheader", "page opening without makeheader");
    Token font = s.next();
    if (!is_word(font, "normfont") && !is_word(font, "commentfont") && !is_word(font, "stringfont"))
        fault("page opening without its font line", font.at);
    return font;
}

void check_body(std::string_view body, std::size_t base, int max_lines, long long &pages)
{
    RowModel row{row_fonts, ROW_WIDTH, fault};
    Scanner s{body, base};
    bool page_open = false;
    long long label = 0;
    int lines = 0;
    Shown shown;
    std::vector<long long> numbers;
    bool line_shown = false; // text or a tab move since the line began
    long long line_ends = 0;  // row ends, less the continuation rows they began
    for (Token t = s.next(); t.kind != END; t = s.next()) {
        if (t.kind == PAGE_COMMENT && t.page == 1)
            line_shown = false; // a file's first page: its first line begins
        if (t.kind == PAGE_COMMENT) {
            if (page_open)
                fault("page opened while another is open", t.at);
            if (t.ordinal != pages + 1)
                fault("page ordinal is not the next one", t.at);
            if (t.page != 1 && t.page != label + 1)
                fault("page label neither 1 nor the next one", t.at);
            pages = t.ordinal;
            label = t.page;
            Token font = check_page_opening(s, t);
            page_open = true;
            lines = 0;
            row.begin_row();
            row.select(font.text);
        } else if (!page_open) {
            // Between pages only the font a file's end or a line comment leaves behind.
            if (!is_word(t, "normfont") && !is_word(t, "commentfont"))
                fault("page text outside a page", t.at);
        } else if (t.kind == STRING) {
            Token after = s.next();
            if (is_word(after, "linenumber")) {
                // A line's number comes before anything the line shows.
                if (line_shown)
                    fault("line number in the middle of a line", t.at);
                if (t.text.empty() || t.text.find_first_not_of("0123456789") != std::string::npos)
                    fault("line number that is not a number", t.at);
                numbers.push_back(std::stoll(t.text));
                continue;
            }
            if (!is_word(after, "show"))
                fault("string not shown", after.at);
            row.show(t.text, t.at);
            for (char c : t.text)
                if (c != '\t' && c != '\f')
                    shown.push_back(static_cast<unsigned char>(c));
            line_shown = true;
        } else if (t.kind == GLYPH_NAMES) {
            shown.push_back(GLYPH + static_cast<std::uint32_t>(t.page));
            expect_word(s, "glyph", "glyph names not shown");
            row.glyph(t.text, t.at, wide_second_cell(s));
            line_shown = true;
        } else if (is_word(t, "gsave")) {
            // A combining mark: drawn one cell back, over the character before it, and
            // taking no room.
            const char *what = "a combining mark not drawn one cell back";
            expect_cell_width(s, what);
            expect_word(s, "neg", what);
            expect_zero(s, what);
            expect_word(s, "rmoveto", what);
            Token mark = s.next();
            if (mark.kind != GLYPH_NAMES)
                fault(what, mark.at);
            expect_word(s, "glyph", what);
            expect_word(s, "grestore", what);
            shown.push_back(GLYPH + static_cast<std::uint32_t>(mark.page));
            line_shown = true;
        } else if (t.kind == NUMBER) {
            if (t.page < 1)
                fault("tab move of less than one tab", t.at);
            expect_word(s, "dotab", "number that is not a tab move");
            row.tab(t.page, t.at);
            line_shown = true;
        } else if (is_word(t, "newline")) {
            if (++lines > max_lines)
                fault("more lines on a page than max_lines", t.at);
            line_shown = false;
            ++line_ends;
            row.begin_row();
            // A continuation row is marked before anything else on it, and is no
            // line's first row.
            std::size_t mark = s.pos;
            if (is_word(s.next(), "contmark")) {
                if (row_fonts == nullptr)
                    fault("continuation mark without -w", t.at);
                line_shown = true;
                --line_ends;
            } else {
                s.pos = mark;
            }
        } else if (is_word(t, "showpage")) {
            expect_word(s, "restore", "showpage without restore");
            page_open = false;
        } else if (is_word(t, "contmark")) {
            // Only at the top of a page, which a continuation row opened.
            if (lines != 0 || line_shown || row.items != 0 || row_fonts == nullptr)
                fault("continuation mark that does not begin a row", t.at);
            line_shown = true;
            --line_ends;
        } else if (is_font(t)) {
            row.select(t.text);
        } else {
            fault("unknown word on a page", t.at);
        }
    }
    if (page_open)
        fault("page never ended", base + body.size());
    // Every listed byte is shown: the strings hold the input in order, without the
    // line ends, tab runs and page-ending form feeds that became page structure.
    if (shown != expected_text)
        fault("the strings do not show the input text", base);
    if (numbers != expected_numbers)
        fault("the line numbers are not those of the input's lines", base);
    // Each line ends in one row end; the other row ends begin continuation rows.
    if (line_ends != expected_line_ends)
        fault("the rows not marked as continuations are not the input's lines", base);
}

long long check_document(int max_lines)
{
    constexpr std::string_view prolog_end = "%%EndProlog\n\n";
    std::size_t body = document.find(prolog_end);
    if (!document.starts_with("%!PS-Adobe-\n") || body == std::string::npos)
        fault("no prolog", 0);
    body += prolog_end.size();
    std::size_t trailer = document.rfind("\n%%Trailer\n%%Pages: ");
    if (trailer == std::string::npos || trailer < body || !document.ends_with("\n"))
        fault("no trailer", document.size());
    long long pages = 0;
    check_body(std::string_view(document).substr(body, trailer - body), body, max_lines, pages);
    std::string count = document.substr(trailer + 20, document.size() - trailer - 21);
    if (count != std::to_string(pages))
        fault("trailer page count differs from the pages", trailer);
    return pages;
}

void remember(std::uint32_t shown)
{
    if (shown != '\t' && shown != '\n' && shown != '\f')
        expected_text.push_back(shown);
}

void remember_line_ends(const std::uint8_t *data, std::size_t size)
{
    std::size_t leading = 0;
    while (leading < size && data[leading] == '\n')
        ++leading;
    expected_line_ends += std::count(data + leading, data + size, '\n');
}

void remember_input(const std::uint8_t *data, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        remember(data[i]);
}

// The character of the well-formed UTF-8 sequence at data[i], before end, decoded
// here in another way than the writer decodes it (the standard's table of lengths and
// ranges); its length, or 0 where no well-formed sequence begins.
std::size_t sequence_at(const std::uint8_t *data, std::size_t i, std::size_t end, std::uint32_t &code)
{
    constexpr std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    std::uint8_t lead = data[i];
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xC0 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                       : lead >= 0xF0 && lead < 0xF8 ? 4 : 0;
    bool ok = length != 0 && i + length <= end;
    code = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t k = 1; ok && k < length; ++k) {
        ok = (data[i + k] & 0xC0) == 0x80;
        code = (code << 6) | (data[i + k] & 0x3Fu);
    }
    ok = ok && code >= least[length] && !(code >= 0xD800 && code <= 0xDFFF) && code <= 0x10FFFF;
    return ok ? length : 0;
}

// A character beyond Latin-1 that shows nothing.
bool shows_nothing(std::uint32_t code)
{
    return code >= 0x100 && ignorable_character(code);
}

// The text one input shows when it is listed as UTF-8: a well-formed sequence is one
// code point, and every other byte stands for itself. A byte-order mark as the first
// character listed (after the empty lines a file may begin with, which are not listed)
// is not shown, nor are the characters that show nothing.
void remember_utf8_input(const std::uint8_t *data, std::size_t size)
{
    std::size_t i = 0;
    while (i < size && data[i] == '\n')
        ++i;
    bool first = true;
    while (i < size) {
        std::uint32_t code;
        std::size_t length = sequence_at(data, i, size, code);
        if (length == 0)
            remember(data[i]);
        else if (!(first && code == 0xFEFF) && !shows_nothing(code))
            remember(code < 0x80 || (code >= 0xA0 && code <= 0xFF) ? code : GLYPH + code);
        i += length == 0 ? 1 : length;
        first = false;
    }
}

// Whether the UTF-8 of data[from, to) shows anything: a byte of no well-formed
// sequence does, and a character but one that shows nothing (the byte-order mark
// among them).
bool shows_something(const std::uint8_t *data, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to;) {
        std::uint32_t code;
        std::size_t length = sequence_at(data, i, to, code);
        if (length == 0 || !shows_nothing(code))
            return true;
        i += length;
    }
    return false;
}

// The numbers of a file's listed lines: from the first line that holds a byte other
// than a newline to the last line that holds any byte, those divisible by every. Listed
// as UTF-8, a last line without its newline that holds only characters that show
// nothing (a byte-order mark, zero-width characters) is not listed, nor is a file
// that holds nothing else after its empty lines.
void remember_numbers(const std::uint8_t *data, std::size_t size, long long every, bool utf8)
{
    std::size_t leading = 0;
    while (leading < size && data[leading] == '\n')
        ++leading;
    if (every == 0 || leading == size)
        return;
    long long last = static_cast<long long>(std::count(data, data + size, '\n')) + (data[size - 1] != '\n');
    if (utf8 && data[size - 1] != '\n') {
        std::size_t line = size;
        while (line > leading && data[line - 1] != '\n')
            --line;
        if (!shows_something(data, line, size))
            --last;
    }
    for (long long n = static_cast<long long>(leading) + 1; n <= last; ++n)
        if (n % every == 0)
            expected_numbers.push_back(n);
}

// ---- the PDF checker: the file's structure, its streams, its pages ----

// The number after key in a dictionary's text, or -1.
long long number_after(std::string_view text, std::string_view key)
{
    std::size_t at = text.find(key);
    if (at == std::string_view::npos)
        return -1;
    at += key.size();
    while (at < text.size() && text[at] == ' ')
        ++at;
    std::size_t end = at;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    return end == at ? -1 : std::stoll(std::string(text.substr(at, end - at)));
}

std::string inflate(std::string_view compressed, std::size_t at)
{
    static libdeflate_decompressor *d = libdeflate_alloc_decompressor();
    std::string out(compressed.size() * 4 + 1024, '\0');
    for (;;) {
        std::size_t got = 0;
        libdeflate_result r = libdeflate_zlib_decompress(d, compressed.data(), compressed.size(), out.data(),
                                                         out.size(), &got);
        if (r == LIBDEFLATE_SUCCESS) {
            out.resize(got);
            return out;
        }
        if (r != LIBDEFLATE_INSUFFICIENT_SPACE || out.size() > (std::size_t{1} << 31))
            fault("a stream that does not inflate", at);
        out.resize(out.size() * 2);
    }
}

// A page's content: its literal strings closed (parentheses nest, a backslash escapes
// the next byte), its text objects opened and closed in turn.
void check_content(std::string_view content, std::size_t at)
{
    int depth = 0;
    bool in_text = false;
    for (std::size_t i = 0; i < content.size(); ++i) {
        char c = content[i];
        if (depth > 0) {
            if (c == '\\')
                ++i;
            else if (c == '(')
                ++depth;
            else if (c == ')')
                --depth;
            continue;
        }
        if (c == '(') {
            depth = 1;
        } else if (c == ')') {
            fault("a content stream closes a string it never opened", at);
        } else if ((c == 'B' || c == 'E') && i + 1 < content.size() && content[i + 1] == 'T' &&
                   (i == 0 || content[i - 1] == ' ' || content[i - 1] == '\n') &&
                   (i + 2 == content.size() || content[i + 2] == ' ' || content[i + 2] == '\n')) {
            if ((c == 'B') == in_text)
                fault("text objects not opened and closed in turn", at);
            in_text = c == 'B';
        }
    }
    if (depth != 0 || in_text)
        fault("a page's content ends inside a string or a text object", at);
}

// Every object the cross-reference table gives begins where it says; every stream is as
// long as its /Length and inflates; the pages' contents are whole; the page tree counts
// the PostScript listing's pages.
void check_pdf(long long ps_pages)
{
    std::string_view pdf = document;
    if (!pdf.starts_with("%PDF-1.") || !pdf.ends_with("%%EOF\n"))
        fault("no PDF header or end", 0);
    std::size_t startxref = pdf.rfind("\nstartxref\n");
    if (startxref == std::string_view::npos)
        fault("no startxref", pdf.size());
    long long xref = number_after(pdf.substr(startxref), "startxref\n");
    if (xref < 0 || static_cast<std::size_t>(xref) >= pdf.size() || !pdf.substr(xref).starts_with("xref\n0 "))
        fault("startxref does not point at the cross-reference table", startxref);
    long long objects = number_after(pdf.substr(xref), "xref\n0 ");
    std::size_t entries = pdf.find('\n', xref + 5) + 1;
    std::string content;
    long long page_count = -1;
    for (long long n = 1; n < objects; ++n) {
        std::size_t entry = entries + 20 * static_cast<std::size_t>(n);
        if (entry + 20 > pdf.size() || pdf[entry + 17] != 'n')
            fault("a cross-reference entry that is not in use", entry);
        std::size_t at = std::stoull(std::string(pdf.substr(entry, 10)));
        std::string head = std::to_string(n) + " 0 obj\n";
        if (at >= pdf.size() || !pdf.substr(at).starts_with(head))
            fault("an object not where the cross-reference table puts it", at);
        std::size_t end = pdf.find("endobj\n", at);
        std::string_view body = pdf.substr(at + head.size(), end - at - head.size());
        if (body.starts_with("<< /Type /Pages "))
            page_count = number_after(body, "/Count");
        std::size_t stream = body.find(">>\nstream\n");
        if (stream == std::string_view::npos)
            continue;
        long long length = number_after(body.substr(0, stream), "/Length");
        std::size_t data = at + head.size() + stream + 10;
        if (length < 0 || data + length + 10 > pdf.size() ||
            pdf.substr(data + length, 11) != "\nendstream\n")
            fault("a stream whose /Length is not its length", at);
        std::string_view bytes = pdf.substr(data, length);
        if (body.substr(0, stream).find("/FlateDecode") != std::string_view::npos) {
            std::string inflated = inflate(bytes, data);
            // Content streams of pages carry no /Subtype and no /Length1 (fonts do).
            if (body.substr(0, stream).find("/Length1") == std::string_view::npos &&
                body.substr(0, stream).find("/Subtype") == std::string_view::npos)
                content += inflated + "\n";
        }
    }
    check_content(content, 0);
    // A listing of no pages is one blank page in PDF, which readers open.
    if (page_count != std::max(ps_pages, 1LL))
        fault("the PDF's page count is not the PostScript listing's", 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    int memory = memfd_create("listing", 0);
    if (memory < 0 || dup2(memory, STDOUT_FILENO) < 0)
        std::abort();
    close(memory);
    fuzz_entry::add_entry();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::uint8_t choice = data[0];
    Listing listing;
    listing.max_lines = line_limits[(choice >> 3) & 3];
    bool two_files = (choice & 0x20) != 0 && size >= 2;
    std::uint8_t second = two_files ? data[1] : 0;
    data += 1 + two_files;
    size -= 1 + two_files;
    int first_language = language_of(choice & 7, data, size);
    int second_language = two_files ? language_of(second & 7, data, size) : 0;
    std::size_t split = two_files ? size * (second >> 3) / 32 : size;

    Settings settings;
    settings.encoding = encodings[choice >> 6];
    static RowFonts fonts;
    row_fonts = nullptr;
    if (((choice >> 1) ^ (choice >> 5)) & 1) {
        if (((choice >> 2) ^ (choice >> 7)) & 1) {
            std::strcpy(settings.body_font, "Times-Roman");
            std::strcpy(settings.comment_font, "Times-Italic");
            std::strcpy(settings.reserved_font, "Helvetica-Bold");
        }
        settings.wrap = true;
        measure_fonts(settings, fonts);
        listing.wrap_rows(ROW_WIDTH, fonts);
        row_fonts = &fonts;
    }
    listing.utf8 = settings.encoding == ENCODING_UTF8;
    settings.color = ((choice >> 6) ^ choice) & 1;
    listing.color = settings.color;
    settings.number_every = ((choice >> 6) ^ (choice >> 3)) & 3;
    listing.number_every = settings.number_every;
    std::strcpy(listing.name, title);
    std::strcpy(listing.date, stamp);
    expected_text.clear();
    if (listing.utf8) {
        remember_utf8_input(data, split);
        remember_utf8_input(data + split, size - split);
    } else {
        remember_input(data, size);
    }
    expected_numbers.clear();
    expected_line_ends = 0;
    remember_line_ends(data, split);
    remember_line_ends(data + split, size - split);
    remember_numbers(data, split, listing.number_every, listing.utf8);
    if (two_files)
        remember_numbers(data + split, size - split, listing.number_every, listing.utf8);
    write_prolog(settings);
    list_bytes(listing, data, split, first_language);
    if (two_files)
        list_bytes(listing, data + split, size - split, second_language);
    write_trailer(settings, listing, {});
    collect_output();
    long long pages = check_document(listing.max_lines);

    // The same listing as PDF.
    listing.masterpagenum = 0;
    listing.pdf = pdf_begin(pdf_layout(settings));
    list_bytes(listing, data, split, first_language);
    if (two_files)
        list_bytes(listing, data + split, size - split, second_language);
    pdf_end({title, 826016823});
    collect_output();
    check_pdf(pages);
    return 0;
}
