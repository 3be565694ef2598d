// Skip loops: find the next byte of a stop set, many bytes a step. The scanner runs
// them over stretches whose bytes the rule tables would write unchanged, one lexeme
// after another, so that such a stretch costs one scan and one copy. The stop sets of
// the rule file are known when the program is compiled (StopSet, CommentStopSet);
// those of the table scanner's forms when it runs (Stops, table_rules.h). Both find
// their stops with the vector steps here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__ARM_NEON)
#include <arm_neon.h>
#endif

// Every stop set holds the newline, and the scanner's buffer ends in a newline with
// at least SKIP_SLACK readable bytes after it, so a skip never needs a bound.
constexpr std::size_t SKIP_SLACK = 64;

#if defined(__SSE2__)
namespace skip_vectors {

// The first byte from p that hits marks in the 16-byte vector it makes of p's bytes.
template <typename Hits>
inline const unsigned char *first_hit(const unsigned char *p, Hits hits)
{
    for (;; p += 16)
        if (auto mask = static_cast<std::uint32_t>(_mm_movemask_epi8(hits(p))))
            return p + __builtin_ctz(mask);
}

inline __m128i load(const unsigned char *p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
}

inline __m128i all(unsigned char byte)
{
    return _mm_set1_epi8(static_cast<char>(byte));
}

// The lanes of v that equal one of the N bytes whose vectors bytes[i] holds (all(b)).
template <std::size_t N, typename Vectors>
inline __m128i equal_any(__m128i v, const Vectors &bytes)
{
    __m128i hit = _mm_setzero_si128();
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, bytes[I]))), ...);
    }(std::make_index_sequence<N>());
    return hit;
}

// The lanes of v that hold first where the lane of the next byte is in followers: the
// first byte of a closer of two bytes, which stops only before its second.
inline __m128i before(__m128i v, unsigned char first, __m128i followers)
{
    return _mm_and_si128(_mm_cmpeq_epi8(v, all(first)), followers);
}

} // namespace skip_vectors
#endif

// What every skip shares: a machine without a vector path for it goes a byte at a
// time, and the scanner takes and gives back a pointer it may write through.
template <typename Skip>
struct Skipping {
    static const unsigned char *skip_vector(const unsigned char *p)
    {
        return Skip::skip_bytes(p);
    }

    static unsigned char *skip(unsigned char *p)
    {
        return const_cast<unsigned char *>(Skip::skip_vector(p));
    }

#if defined(__SSE2__)
    // The first byte from p that Skip::hits marks in its 16-byte vector.
    static const unsigned char *first_hit(const unsigned char *p)
    {
        return skip_vectors::first_hit(p, &Skip::hits);
    }
#endif
};

template <unsigned char... Stops>
struct StopSet : Skipping<StopSet<Stops...>> {
    static_assert(((Stops == '\n') || ...), "the buffer's end is found by its newline");

    static bool is_stop(unsigned char c)
    {
        static constexpr std::array<bool, 256> stop = [] {
            std::array<bool, 256> t{};
            ((t[Stops] = true), ...);
            return t;
        }();
        return stop[c];
    }

    // One byte at a time through a table: the portable path, and the reference that
    // the vector paths are tested against.
    static const unsigned char *skip_bytes(const unsigned char *p)
    {
        while (!is_stop(*p))
            ++p;
        return p;
    }

#if defined(__SSE2__)
    // Each stop byte in every lane, made where it is used: the compiler knows them.
    struct Vectors {
        __m128i operator[](std::size_t i) const
        {
            static constexpr unsigned char bytes[] = {Stops...};
            return skip_vectors::all(bytes[i]);
        }
    };

    // The lanes of the 16 bytes from p that hold a stop byte.
    static __m128i hits(const unsigned char *p)
    {
        return skip_vectors::equal_any<sizeof...(Stops)>(skip_vectors::load(p), Vectors{});
    }

    static const unsigned char *skip_vector(const unsigned char *p)
    {
        return Skipping<StopSet>::first_hit(p);
    }
#elif defined(__ARM_NEON)
    static const unsigned char *skip_vector(const unsigned char *p)
    {
        for (;; p += 16) {
            uint8x16_t v = vld1q_u8(p);
            uint8x16_t hit = vdupq_n_u8(0);
            ((hit = vorrq_u8(hit, vceqq_u8(v, vdupq_n_u8(Stops)))), ...);
            // Four bits a byte, in byte order.
            uint8x8_t nibbles = vshrn_n_u16(vreinterpretq_u16_u8(hit), 4);
            if (std::uint64_t mask = vget_lane_u64(vreinterpret_u64_u8(nibbles), 0))
                return p + (__builtin_ctzll(mask) >> 2);
        }
    }
#endif
};

// Inside a C block comment: the stops, and "*" and "/" only where they may begin a
// row of two bytes ("*/", "/*", "//") or where the buffer may end after them (the
// newline that ends it); a "*" or "/" before any other byte is a lexeme of the "."
// row, which joins the span as the skip does.
template <unsigned char... Stops>
struct CommentStopSet : Skipping<CommentStopSet<Stops...>> {
    static_assert(((Stops == '\n') || ...), "the buffer's end is found by its newline");

    static bool stop(const unsigned char *p)
    {
        if (StopSet<Stops...>::is_stop(*p))
            return true;
        if (*p == '*')
            return p[1] == '/' || p[1] == '\n';
        return *p == '/' && (p[1] == '*' || p[1] == '/' || p[1] == '\n');
    }

    static const unsigned char *skip_bytes(const unsigned char *p)
    {
        while (!stop(p))
            ++p;
        return p;
    }

#if defined(__SSE2__)
    static __m128i hits(const unsigned char *p)
    {
        using namespace skip_vectors;
        __m128i v = load(p), next = load(p + 1);
        __m128i after_star = _mm_or_si128(_mm_cmpeq_epi8(next, all('/')), _mm_cmpeq_epi8(next, all('\n')));
        __m128i hit = StopSet<Stops...>::hits(p);
        hit = _mm_or_si128(hit, before(v, '*', after_star));
        return _mm_or_si128(hit, before(v, '/', _mm_or_si128(after_star, _mm_cmpeq_epi8(next, all('*')))));
    }

    static const unsigned char *skip_vector(const unsigned char *p)
    {
        return Skipping<CommentStopSet>::first_hit(p);
    }
#endif
};

// The end of a name: the first byte that is no letter, digit or underscore. The
// newline that ends the buffer is one, so the search needs no bound either.
struct NameEnd : Skipping<NameEnd> {
    static constexpr bool name_start(unsigned char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    }

    static constexpr bool name_byte(unsigned char c)
    {
        return name_start(c) || (c >= '0' && c <= '9');
    }

    static const unsigned char *skip_bytes(const unsigned char *p)
    {
        while (name_byte(*p))
            ++p;
        return p;
    }

#if defined(__SSE2__)
    // Letters by their lower case in 'a'..'z', digits in '0'..'9': unsigned ranges
    // tested with a minimum, no branch for each byte.
    static const unsigned char *skip_vector(const unsigned char *p)
    {
        const __m128i lower_a = _mm_set1_epi8('a'), zero = _mm_set1_epi8('0');
        const __m128i case_bit = _mm_set1_epi8(0x20), underscore = _mm_set1_epi8('_');
        const __m128i letters = _mm_set1_epi8(25), digits = _mm_set1_epi8(9);
        for (;; p += 16) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            __m128i letter = _mm_sub_epi8(_mm_or_si128(v, case_bit), lower_a);
            __m128i digit = _mm_sub_epi8(v, zero);
            __m128i name = _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(letter, letters), letter),
                                        _mm_cmpeq_epi8(_mm_min_epu8(digit, digits), digit));
            name = _mm_or_si128(name, _mm_cmpeq_epi8(v, underscore));
            if (auto mask = static_cast<std::uint32_t>(_mm_movemask_epi8(name)) ^ 0xffff)
                return p + __builtin_ctz(mask);
        }
    }
#endif
};

using ByteClass = std::array<bool, 256>;

// No byte: a name of letters, digits and "_" only.
constexpr ByteClass NO_NAME_BYTES{};

// The bytes of a run of ordinary bytes: all but name starts and the bytes given.
constexpr ByteClass run_bytes(std::string_view others)
{
    ByteClass t{};
    for (int c = 0; c < 256; ++c)
        t[c] = !NameEnd::name_start(static_cast<unsigned char>(c)) && others.find(static_cast<char>(c)) == others.npos;
    return t;
}
