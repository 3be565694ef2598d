// The scanner's buffer: reads, refills that keep the current lexeme, the tab row that
// goes on across reads, and the end of an input.
#include "buffer.h"
#include "scanner.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// The buffer: kept bytes, what was read, the newline that ends it, room for the skips.
alignas(64) unsigned char buffer[KEPT + READ_SIZE + 1 + SKIP_SLACK];

// What peek_input left for the next scan: bytes, and how the input ended if it did.
std::size_t peeked = 0;
bool peeked_end = false;
int peeked_errno = 0;

// A run of tabs longer than a 32-bit count is written as more than one move.
constexpr std::int64_t LONGEST_TAB_MOVE = (std::int64_t{1} << 31) - 64;

// One read into the buffer at p; the number of bytes, 0 at the end, -1 on failure.
ssize_t read_into(int fd, unsigned char *p, std::size_t want)
{
    ssize_t n;
    while ((n = read(fd, p, want)) < 0 && errno == EINTR) {
    }
    return n;
}

} // namespace

Scan::Scan(Listing &listing, int input)
    : L(listing), fd(input), base(buffer), terminal(isatty(input) == 1), cur(buffer), lim(buffer + peeked), tok(buffer),
      mar(buffer), plain(buffer), at_end(peeked_end), read_errno(peeked_errno)
{
    *lim = '\n';
    peeked = 0;
    peeked_end = false;
    peeked_errno = 0;
}

// YYFILL: keeps the current lexeme, reads more after it; 0 when something was read.
// The span before the lexeme is written first, as the buffer moves under it.
int Scan::fill()
{
    if (at_end)
        return 1;
    ++refills;
    end_span();
    if (static_cast<std::size_t>(lim - tok) > KEPT - HISTORY)
        fail(EXIT_FATAL, "fatal error - scanner input buffer overflow"); // no row is that long
    unsigned char *keep = tok - std::min<std::ptrdiff_t>(HISTORY, tok - buffer);
    std::size_t kept = static_cast<std::size_t>(lim - keep);
    before = byte_before(keep);
    std::memmove(buffer, keep, kept);
    std::ptrdiff_t shift = keep - buffer;
    cur -= shift;
    mar = mar >= tok ? mar - shift : buffer; // a back-up point before the lexeme is stale
    tok -= shift;
    plain = tok;
    lim = buffer + kept;
    std::size_t want = READ_SIZE;
    if (terminal) {
        out_flush(); // what the lines before gave is seen before the wait for the next
        want = std::min(READ_SIZE, TERMINAL_READ);
    }
    ssize_t n = read_into(fd, lim, want);
    if (n <= 0) {
        // A failed read ends the input here: what was read is listed, then reported.
        read_errno = n < 0 ? errno : 0;
        at_end = true;
        *lim = '\n';
        return 1;
    }
    lim += n;
    *lim = '\n';
    return 0;
}

// The tab row: the run goes on over every tab that follows, across reads, and is one
// tab move of its whole count.
unsigned char *Scan::tab_run(unsigned char *end)
{
    cur = end;
    end_span();
    std::int64_t tabs = 1;
    for (;;) {
        for (; *cur == '\t'; ++cur) {
            if (tabs == LONGEST_TAB_MOVE) {
                L.tab_run(tabs);
                tabs = 0;
            }
            ++tabs;
        }
        if (cur != lim)
            break;
        tok = plain = cur;
        if (fill() != 0)
            break;
    }
    L.tab_run(tabs);
    plain = cur;
    return cur;
}

// The rest of a name whose start a row has written: it joins the span.
unsigned char *Scan::name_tail(unsigned char *end)
{
    tok = end;
    read_name(end, 0); // never a word: it is kept only within a read
    return cur;
}

// The end of the input: the span is written, then the file's listing ends, unless a
// read failed, which ends the run.
int Scan::end()
{
    end_span();
    if (read_errno != 0)
        fail(EXIT_FATAL, std::string("read error: ") + std::strerror(read_errno));
    L.yywrap();
    return 0;
}

std::string_view peek_input(int fd, std::size_t limit, int lines)
{
    // The buffer holds KEPT + READ_SIZE bytes; the first refill keeps at most KEPT -
    // HISTORY of them for the lexeme. The build of tiny reads also peeks as far.
    limit = std::min(limit, KEPT - HISTORY + READ_SIZE);
    bool terminal = isatty(fd) == 1;
    while (peeked < limit && !peeked_end) {
        std::size_t want = std::min(limit - peeked, READ_SIZE);
        if (terminal) {
            out_flush(); // as before every wait for a typed line
            want = std::min(want, TERMINAL_READ);
        }
        ssize_t n = read_into(fd, buffer + peeked, want);
        if (n <= 0) {
            peeked_errno = n < 0 ? errno : 0;
            peeked_end = true;
            break;
        }
        peeked += static_cast<std::size_t>(n);
        if (terminal || std::count(buffer, buffer + peeked, '\n') >= lines)
            break;
    }
    return {reinterpret_cast<const char *>(buffer), peeked};
}

void drop_peeked()
{
    peeked = 0;
    peeked_end = false;
    peeked_errno = 0;
}
