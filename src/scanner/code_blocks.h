// Program text of the rule file's languages (C, C++, CLU, Argus) 64 bytes at a step.
// Every byte of a block is classed at once into bit masks (bit i for the block's byte
// i): letters, digits and the bytes that begin a row of their own. A walk over the
// masks then finds every name of the block, looks them all up in the reserved words
// with no branch on the name, and goes from one byte that acts to the next: a
// reserved word, a parenthesis, a tab run, "<" and ">" of C are written by their rows'
// operations here, and any other byte that acts goes back to the automaton. The bytes
// between are the rows' ordinary bytes and names, which join the span of unchanged
// bytes, so that a name that is no reserved word costs no branch of its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "buffer.h"
#include "words.h"

struct CodeBlock {
    static constexpr std::size_t SIZE = 64;
    std::uint64_t letters = 0; // A-Z, a-z and "_": a name begins with one
    std::uint64_t digits = 0;  // 0-9: in a name after its first byte, else ordinary
    std::uint64_t acts = 0;    // bytes that begin a row of their own
    std::uint64_t halves = 0;  // bytes whose row depends on the byte after them
};

// The bytes of a language's program text that begin rows of their own. Stops are the
// bytes that always act. With c_comments, "/" acts only before "/" or "*", and "*"
// only before "/": alone each is an ordinary byte of the "." row.
template <bool c_comments, unsigned char... Stops>
struct CodeBytes {
    static_assert(((Stops == '\n') || ...), "the buffer's end is found by its newline");

    static constexpr bool is_letter(unsigned char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    }

    // One byte at a time: the portable path, and what the vector path is tested against.
    // The block's SIZE bytes and the one after it must be readable.
    static CodeBlock classify_bytes(const unsigned char *p)
    {
        CodeBlock b;
        std::uint64_t slash = 0, star = 0;
        for (std::size_t i = 0; i < CodeBlock::SIZE; ++i) {
            unsigned char c = p[i];
            b.letters |= std::uint64_t{is_letter(c)} << i;
            b.digits |= std::uint64_t{c >= '0' && c <= '9'} << i;
            b.acts |= std::uint64_t{((c == Stops) || ...)} << i;
            slash |= std::uint64_t{c == '/'} << i;
            star |= std::uint64_t{c == '*'} << i;
        }
        if constexpr (c_comments) {
            b.acts |= comment_pairs(slash, star, p[CodeBlock::SIZE]);
            b.halves = slash | star;
        }
        return b;
    }

#if defined(__SSE2__)
    // Letters by their lower case in 'a'..'z' and digits in '0'..'9': unsigned ranges
    // tested with a minimum.
    static CodeBlock classify(const unsigned char *p)
    {
        CodeBlock b;
        std::uint64_t slash = 0, star = 0;
        for (std::size_t k = 0; k < CodeBlock::SIZE / 16; ++k) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * k));
            __m128i letter = _mm_sub_epi8(_mm_or_si128(v, _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));
            __m128i digit = _mm_sub_epi8(v, _mm_set1_epi8('0'));
            __m128i letters = _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(letter, _mm_set1_epi8(25)), letter),
                                           _mm_cmpeq_epi8(v, _mm_set1_epi8('_')));
            __m128i digits = _mm_cmpeq_epi8(_mm_min_epu8(digit, _mm_set1_epi8(9)), digit);
            __m128i acts = _mm_setzero_si128();
            ((acts = _mm_or_si128(acts, _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(Stops))))), ...);
            unsigned shift = 16 * k;
            b.letters |= bits(letters) << shift;
            b.digits |= bits(digits) << shift;
            b.acts |= bits(acts) << shift;
            if constexpr (c_comments) {
                slash |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('/'))) << shift;
                star |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('*'))) << shift;
            }
        }
        if constexpr (c_comments) {
            b.acts |= comment_pairs(slash, star, p[CodeBlock::SIZE]);
            b.halves = slash | star;
        }
        return b;
    }

    static std::uint64_t bits(__m128i m)
    {
        return static_cast<std::uint32_t>(_mm_movemask_epi8(m));
    }
#else
    static CodeBlock classify(const unsigned char *p)
    {
        return classify_bytes(p);
    }
#endif

    // "//", "/*" and "*/" at their first byte; after is the byte after the block.
    static std::uint64_t comment_pairs(std::uint64_t slash, std::uint64_t star, unsigned char after)
    {
        std::uint64_t next_slash = (slash >> 1) | (std::uint64_t{after == '/'} << 63);
        std::uint64_t next_star = (star >> 1) | (std::uint64_t{after == '*'} << 63);
        return (slash & (next_slash | next_star)) | (star & next_slash);
    }
};

// The names of a block, as the name row reads them from a lexeme's start: a name is a
// letter and the letters and digits after it; digits before it in the same run of
// letters and digits are a number's, ordinary bytes.
struct BlockNames {
    std::uint64_t bytes = 0;  // the bytes of names
    std::uint64_t starts = 0; // each name's first byte

    explicit BlockNames(const CodeBlock &b)
    {
        std::uint64_t run = b.letters | b.digits;
        std::uint64_t run_starts = run & ~(run << 1);
        // A carry from each run that begins with a digit clears the digits it begins with.
        std::uint64_t numbers = b.digits & ~(b.digits + (run_starts & b.digits));
        bytes = run & ~numbers;
        starts = bytes & ~(bytes << 1);
    }

    // The length of the name that begins at bit i; the name must end inside the block.
    unsigned length(unsigned i) const
    {
        return static_cast<unsigned>(__builtin_ctzll(~(bytes >> i)));
    }
};

// What a language's block walk does with the bytes it writes itself.
template <typename Bytes, void (Listing::*end_of_line)(), bool c_rows>
struct CodeRows {
    using Classes = Bytes;
    static constexpr auto line_end = end_of_line;
    static constexpr bool filenames = c_rows;   // "<" and ">" of C's preprocessor lines
    static constexpr bool line_starts = c_rows; // a line's start may begin a preprocessor line
};

// The last block classed, kept for the walk's next call while the scanner's buffer
// stays where it was: the automaton's rows often end inside it.
struct CodeCache {
    const unsigned char *start = nullptr;
    unsigned refills = 0;
    CodeBlock block;

    // The block's bytes from p on, if it holds p; length is how many.
    bool holds(const Scan &s, const unsigned char *p, CodeBlock &b, std::size_t &length) const
    {
        if (start == nullptr || refills != s.refills || p < start || p >= start + CodeBlock::SIZE)
            return false;
        auto shift = static_cast<unsigned>(p - start);
        b = {block.letters >> shift, block.digits >> shift, block.acts >> shift, block.halves >> shift};
        length = CodeBlock::SIZE - shift;
        return true;
    }
};

// The walk over program text from cur, which begins a lexeme in STATE_CODE. Returns
// where the automaton goes on: at a byte that acts and that this walk leaves to it, at
// a name or a half of a pair that may go on past the block or the buffer, or at a
// line's start where a preprocessor line may begin (then line_start is set).
template <typename Rows>
unsigned char *walk_code(Scan &s, unsigned char *cur, const WordList &words, bool &line_start, CodeCache &cache)
{
    CodeBlock b;
    std::size_t length;
    bool known = cache.holds(s, cur, b, length);
    for (;; known = false) {
        if (!known) {
            b = Rows::Classes::classify(cur);
            length = CodeBlock::SIZE;
            cache = {cur, s.refills, b};
        }
        BlockNames names(b);
        // Only the bytes before the buffer's end count; the newline there acts.
        auto room = static_cast<std::size_t>(s.lim - cur);
        std::uint64_t input = room >= CodeBlock::SIZE ? ~std::uint64_t{0} : (std::uint64_t{1} << room) - 1;
        std::uint64_t starts = names.starts & input;
        std::size_t size = length;
        // A name that reaches the block's end, and a name or a half of a pair before the
        // buffer's end, may go on: the block ends before it, and a block that begins
        // with it leaves it to the automaton, which reads on.
        std::size_t end = room < length ? room : length;
        std::uint64_t tail = end == 0 ? 0 : std::uint64_t{1} << (end - 1);
        std::uint64_t open_end = (names.bytes | (room <= length ? b.halves : 0)) & tail;
        if (open_end != 0) {
            std::uint64_t from = (starts | b.halves) & (open_end | (open_end - 1));
            auto last = static_cast<unsigned>(63 - __builtin_clzll(from));
            if (last == 0)
                return cur;
            size = last;
            starts &= (std::uint64_t{1} << last) - 1;
        }
        std::uint64_t reserved = 0;
        for (std::uint64_t n = starts; n != 0; n &= n - 1) {
            auto i = static_cast<unsigned>(__builtin_ctzll(n));
            reserved |= std::uint64_t{words.has_padded(cur + i, names.length(i))} << i;
        }
        // The events of the block: up to its cut, or up to the buffer's end and its newline.
        std::uint64_t keep = size == CodeBlock::SIZE ? ~std::uint64_t{0} : (std::uint64_t{1} << size) - 1;
        std::uint64_t events = (b.acts | reserved) & keep & (input | (input + 1));
        while (events != 0) {
            auto i = static_cast<unsigned>(__builtin_ctzll(events));
            unsigned char *p = cur + i;
            events &= events - 1;
            s.tok = p;
            if (reserved >> i & 1) {
                s.run(p + names.length(i), &Listing::keyword);
                continue;
            }
            switch (*p) {
            case '(':
            case ')':
                s.run(p + 1, &Listing::special_char);
                continue;
            case '\n':
                if (p == s.lim)
                    return p;
                s.run(p + 1, Rows::line_end);
                if constexpr (Rows::line_starts) {
                    if (p[1] == '#' || p + 1 == s.lim) {
                        line_start = true;
                        return p + 1;
                    }
                }
                continue;
            case '\t': {
                unsigned refills = s.refills;
                unsigned char *after = s.tab_run(p + 1);
                auto taken = static_cast<std::size_t>(after - cur);
                if (s.refills != refills || taken >= size)
                    return after;
                events &= ~std::uint64_t{0} << taken;
                continue;
            }
            case '<':
                if constexpr (Rows::filenames) {
                    s.run(p + 1, &Listing::filename_open);
                    continue;
                }
                return p;
            case '>':
                if constexpr (Rows::filenames) {
                    s.run(p + 1, &Listing::filename_close);
                    continue;
                }
                return p;
            default:
                return p;
            }
        }
        cur += size;
    }
}
