// The scanner's buffer and reading: one input at a time is read into a buffer the
// scanner owns, 64 KiB a read (a terminal a line at a time). The rule file's automata
// and the table scanner match in it; bytes the rows write unchanged form a span that
// is written with one copy when another row acts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "../listing/listing.h"
#include "skip.h"

// Bytes asked of one read. The tests also build the program with tiny reads, which
// put a read's end at every place in a lexeme.
#ifndef SCANNER_READ_SIZE
#define SCANNER_READ_SIZE (1 << 16)
#endif
constexpr std::size_t READ_SIZE = SCANNER_READ_SIZE;
constexpr std::size_t TERMINAL_READ = 8192; // at most one typed line
// Room for the start of a lexeme kept across a refill: no row matches more than 32
// bytes, a name is kept only while it may be a reserved word, and the table scanner
// looks at most LOOK_AHEAD bytes ahead. A refill also keeps the HISTORY bytes before
// the lexeme (fewer only at the input's start), which the table scanner looks back
// on, so that what it sees does not depend on where a read ended.
constexpr std::size_t LOOK_AHEAD = 112;
constexpr std::size_t HISTORY = 64;
constexpr std::size_t KEPT = LOOK_AHEAD + HISTORY + 16;
static_assert(SKIP_SLACK >= OUT_SLACK && SKIP_SLACK >= SPAN_SLACK, "a span is copied with bytes of the slack after it");

// One input being scanned: the buffer positions of the automata, and the span of
// unchanged bytes not yet written. The automata keep their cursor in a local
// variable, which the members below take and give back.
struct Scan {
    Listing &L;
    int fd;
    unsigned char *const base; // the buffer's first byte
    bool terminal;
    unsigned char *cur; // the next byte to match
    unsigned char *lim; // the end of what was read; *lim is a newline
    unsigned char *tok; // the start of the current lexeme
    unsigned char *mar; // where the automaton backs up to
    unsigned char *plain; // the start of the span of unchanged bytes
    bool at_end = false;
    int read_errno = 0;
    unsigned char before = '\n'; // the byte before the buffer's first, once a refill moved it
    unsigned refills = 0; // a refill may move every byte: what was found in the buffer is stale

    // Begins with the bytes peek_input left in the buffer, if any.
    Scan(Listing &listing, int input);

    std::string_view lexeme() const
    {
        return {reinterpret_cast<const char *>(tok), static_cast<std::size_t>(cur - tok)};
    }

    // YYFILL: true when more was read; the cursor moves with the buffer.
    bool refill(unsigned char *&cursor)
    {
        cur = cursor;
        bool more = fill() == 0;
        cursor = cur;
        return more;
    }

    // At least count bytes from the cursor (the start of the current lexeme) are in the
    // buffer, unless the input ends first; false then.
    bool ensure(unsigned char *&cursor, std::size_t count)
    {
        tok = cursor;
        while (static_cast<std::size_t>(lim - cursor) < count)
            if (!refill(cursor))
                return false;
        return true;
    }

    // The byte before p, also when a refill has moved it out of the buffer.
    unsigned char byte_before(const unsigned char *p) const
    {
        return p > base ? p[-1] : before;
    }

    // How far back from p the buffer is sure to hold the input: HISTORY bytes, or, when
    // fewer stand before p, all of it since the input's start (before it, a line's end).
    const unsigned char *history_start(const unsigned char *p) const
    {
        return static_cast<std::size_t>(p - base) >= HISTORY ? p - HISTORY : base;
    }

    [[gnu::always_inline]] void end_span()
    {
        if (plain != tok)
            L.default_handler_padded({reinterpret_cast<const char *>(plain), static_cast<std::size_t>(tok - plain)});
    }

    // The same for a span that may hold "(" and ")"; the next span begins at tok.
    void end_span_with_parens()
    {
        if (plain != tok)
            L.write_span({reinterpret_cast<const char *>(plain), static_cast<std::size_t>(tok - plain)});
        plain = tok;
    }

    // A row's listing operation: the span before the lexeme is written first, and a new
    // span begins after it.
    void run(unsigned char *end, void (Listing::*operation)(std::string_view))
    {
        cur = end;
        end_span();
        plain = cur;
        (L.*operation)(lexeme());
    }

    void run(unsigned char *end, void (Listing::*operation)())
    {
        cur = end;
        end_span();
        plain = cur;
        (L.*operation)();
    }

    int fill();
    unsigned char *tab_run(unsigned char *end);
    bool read_name(unsigned char *end, std::size_t longest) { return read_name_of<false>(end, longest, NO_NAME_BYTES); }
    bool read_name(unsigned char *end, std::size_t longest, const ByteClass &more)
    {
        return read_name_of<true>(end, longest, more);
    }
    template <bool MORE>
    bool read_name_of(unsigned char *end, std::size_t longest, const ByteClass &more);
    unsigned char *name_tail(unsigned char *end);
    int end();
};

// Reads a name from tok on to its end (over letters, digits, "_" and the bytes more
// holds), across reads; cur is then its end. False when it grew longer than longest
// (the longest reserved word) across a read: then its start has been written, and it
// is no reserved word.
// A name of letters, digits and "_" only (MORE false) has no other byte to look up.
template <bool MORE>
inline bool Scan::read_name_of(unsigned char *end, std::size_t longest, const ByteClass &more)
{
    cur = end;
    bool whole = true;
    for (;;) {
        cur = NameEnd::skip(cur);
        if (MORE && more[*cur]) {
            ++cur;
            continue;
        }
        if (cur != lim)
            return whole;
        if (static_cast<std::size_t>(cur - tok) > longest) {
            tok = cur;
            whole = false;
        }
        if (fill() != 0)
            return whole;
    }
}
