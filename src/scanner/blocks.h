// Program text 32 bytes at a step: each byte of a block is classed at once into bit
// masks (bit i for the block's byte i), so that a scanner walks the masks' bits and
// branches once for each name and each byte that acts, not once for each byte.
//   name: the bytes a name (or a number) is made of;
//   acts: the bytes that begin anything else a row does (a line's end, a tab, a page
//         end, an escaped byte, an opener);
// every other byte is ordinary and joins the span of unchanged bytes. The classes
// come from a 256-entry table made when the program runs, for the row being listed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__ARM_NEON)
#include <arm_neon.h>
#endif

struct ByteBlock {
    std::uint64_t name = 0, acts = 0;

    // The bytes where a name begins: a name byte after a byte of no name, and the
    // block's first byte when it is a name byte (a scanner starts a block only where
    // no name goes on).
    std::uint64_t name_starts() const
    {
        return name & ~(name << 1);
    }
};

class BlockClasses {
  public:
    static constexpr std::size_t BLOCK = 32;
    enum Class : std::uint8_t { ORDINARY = 0, NAME = 1, ACTS = 2 };

    // Letters, digits, "_" and the bytes beyond ASCII are found by their ranges; the
    // vector path compares with each other name byte and each byte that acts. A set
    // of classes that does not fit goes through the table.
    static constexpr std::size_t MOST_ACTS = 24;
    static constexpr std::size_t MOST_NAME = 8;

    void build(const std::array<Class, 256> &classes);

    // The classes of the BLOCK bytes from p; all of them must be readable.
    ByteBlock classify(const unsigned char *p) const
    {
        return classifier(*this, p);
    }

    // One byte at a time through the table: the portable path, and what the vector
    // path is tested against.
    ByteBlock classify_bytes(const unsigned char *p) const
    {
        ByteBlock b;
        for (std::size_t i = 0; i < BLOCK; ++i) {
            std::uint64_t c = table[p[i]];
            b.name |= (c & NAME) << i;
            b.acts |= ((c & ACTS) >> 1) << i;
        }
        return b;
    }

  private:
    using Classifier = ByteBlock (*)(const BlockClasses &, const unsigned char *);

    std::array<Class, 256> table{};
    Classifier classifier = &BlockClasses::by_table;

    static ByteBlock by_table(const BlockClasses &classes, const unsigned char *p)
    {
        return classes.classify_bytes(p);
    }

#if defined(__SSE2__) || defined(__ARM_NEON)
    static constexpr bool ranged_name(unsigned char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c >= 0x80;
    }

    std::array<unsigned char, MOST_ACTS> act_bytes{};
    std::array<unsigned char, MOST_NAME> name_bytes{};
    std::size_t name_count = 0;

    template <std::size_t... N>
    static Classifier vector_classifier(std::size_t acts, std::index_sequence<N...>)
    {
        Classifier chosen = &BlockClasses::by_table;
        ((acts == N ? (chosen = &BlockClasses::by_vector<N>) : chosen), ...);
        return chosen;
    }
#endif

#if defined(__SSE2__)
    // Each byte to compare with, in every lane, made once.
    __m128i act_vectors[MOST_ACTS];
    __m128i name_vectors[MOST_NAME];

    // Letters by their lower case in 'a'..'z', digits in '0'..'9': unsigned ranges
    // tested with a minimum; bytes beyond ASCII by their sign. Each byte compared
    // with is loaded once for all the block's vectors.
    template <std::size_t ACT_COUNT>
    static ByteBlock by_vector(const BlockClasses &classes, const unsigned char *p)
    {
        constexpr std::size_t N = BLOCK / 16;
        __m128i v[N], name[N], acts[N];
        for (std::size_t k = 0; k < N; ++k) {
            v[k] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * k));
            __m128i letter = _mm_sub_epi8(_mm_or_si128(v[k], _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));
            __m128i digit = _mm_sub_epi8(v[k], _mm_set1_epi8('0'));
            name[k] = _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(letter, _mm_set1_epi8(25)), letter),
                                   _mm_cmpeq_epi8(_mm_min_epu8(digit, _mm_set1_epi8(9)), digit));
            name[k] = _mm_or_si128(name[k], _mm_cmpeq_epi8(v[k], _mm_set1_epi8('_')));
            name[k] = _mm_or_si128(name[k], _mm_cmplt_epi8(v[k], _mm_setzero_si128()));
            acts[k] = _mm_setzero_si128();
        }
        for (std::size_t i = 0; i < classes.name_count; ++i) {
            __m128i c = classes.name_vectors[i];
            for (std::size_t k = 0; k < N; ++k)
                name[k] = _mm_or_si128(name[k], _mm_cmpeq_epi8(v[k], c));
        }
        for (std::size_t i = 0; i < ACT_COUNT; ++i) {
            __m128i c = classes.act_vectors[i];
            for (std::size_t k = 0; k < N; ++k)
                acts[k] = _mm_or_si128(acts[k], _mm_cmpeq_epi8(v[k], c));
        }
        ByteBlock b;
        for (std::size_t k = 0; k < N; ++k) {
            b.name |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(name[k]))) << 16 * k;
            b.acts |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(acts[k]))) << 16 * k;
        }
        return b;
    }
#elif defined(__ARM_NEON)
    template <std::size_t ACT_COUNT>
    static ByteBlock by_vector(const BlockClasses &classes, const unsigned char *p)
    {
        static_assert(BLOCK == 32, "two vectors a block");
        uint8x16_t name[2], acts[2];
        for (std::size_t k = 0; k < 2; ++k)
            classes.sixteen<ACT_COUNT>(p + 16 * k, name[k], acts[k]);
        return {bits(name), bits(acts)};
    }

    template <std::size_t ACT_COUNT>
    void sixteen(const unsigned char *p, uint8x16_t &name, uint8x16_t &acts) const
    {
        uint8x16_t v = vld1q_u8(p);
        uint8x16_t letter = vsubq_u8(vorrq_u8(v, vdupq_n_u8(0x20)), vdupq_n_u8('a'));
        uint8x16_t digit = vsubq_u8(v, vdupq_n_u8('0'));
        name = vorrq_u8(vcleq_u8(letter, vdupq_n_u8(25)), vcleq_u8(digit, vdupq_n_u8(9)));
        name = vorrq_u8(name, vceqq_u8(v, vdupq_n_u8('_')));
        name = vorrq_u8(name, vcgeq_u8(v, vdupq_n_u8(0x80)));
        for (std::size_t i = 0; i < name_count; ++i)
            name = vorrq_u8(name, vceqq_u8(v, vdupq_n_u8(name_bytes[i])));
        acts = vdupq_n_u8(0);
        for (std::size_t i = 0; i < ACT_COUNT; ++i)
            acts = vorrq_u8(acts, vceqq_u8(v, vdupq_n_u8(act_bytes[i])));
    }

    // Two byte masks (0 or 0xff a byte) as one bit a byte, in byte order: each byte
    // weighs its bit, and pairwise sums add the weights of eight bytes.
    static std::uint64_t bits(const uint8x16_t m[2])
    {
        const uint8x16_t weight = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
        uint8x16_t a = vpaddq_u8(vandq_u8(m[0], weight), vandq_u8(m[1], weight));
        a = vpaddq_u8(a, a);
        a = vpaddq_u8(a, a);
        return vgetq_lane_u32(vreinterpretq_u32_u8(a), 0);
    }
#endif
};

inline void BlockClasses::build(const std::array<Class, 256> &classes)
{
    table = classes;
    classifier = &BlockClasses::by_table;
#if defined(__SSE2__) || defined(__ARM_NEON)
    std::size_t acts = 0;
    name_count = 0;
    for (int c = 0; c < 256; ++c) {
        auto b = static_cast<unsigned char>(c);
        if (ranged_name(b) && classes[b] != NAME)
            return; // the ranges would class it wrong
        if (classes[b] == ACTS) {
            if (acts == MOST_ACTS)
                return;
            act_bytes[acts++] = b;
#if defined(__SSE2__)
            act_vectors[acts - 1] = _mm_set1_epi8(static_cast<char>(b));
#endif
        } else if (classes[b] == NAME && !ranged_name(b)) {
            if (name_count == MOST_NAME)
                return;
            name_bytes[name_count++] = b;
#if defined(__SSE2__)
            name_vectors[name_count - 1] = _mm_set1_epi8(static_cast<char>(b));
#endif
        }
    }
    classifier = vector_classifier(acts, std::make_index_sequence<MOST_ACTS + 1>());
#endif
}
