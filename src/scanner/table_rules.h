// A row of the language table made ready for scanning: what each byte begins in
// program text, the forms in the order they are tried, the bytes each form stops at,
// and the reserved words in a hash set. Made once for each language a run lists.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "blocks.h"
#include "languages.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A stop set known only when the program runs: the bytes at which a form's text has
// to be looked at. Every set holds the newline that ends the scanner's buffer. The
// vector path compares with each byte of the set, a number of compares fixed when
// the program is compiled: the set's skip is the one made for its size.
class Stops {
  public:
    // A form's set: the six bytes every form stops at, its escape, the first bytes of
    // its closer and (nested) its opener.
    static constexpr std::size_t MOST = 16;

    void add(unsigned char byte);
    // first stops only before second, or before the newline that may end the buffer:
    // the first byte of a closer of two or more bytes. One pair a set.
    void add_pair(unsigned char first, unsigned char second);

    // The next stop byte at or after p.
    const unsigned char *skip(const unsigned char *p) const
    {
        return skipper(*this, p);
    }

    unsigned char *skip(unsigned char *p) const
    {
        return const_cast<unsigned char *>(skipper(*this, p));
    }

    // One byte at a time: the portable path, and what the vector path is tested against.
    const unsigned char *skip_bytes(const unsigned char *p) const
    {
        while (!table[*p] && !(paired && *p == pair_first && (p[1] == pair_second || p[1] == '\n')))
            ++p;
        return p;
    }

  private:
    using Skipper = const unsigned char *(*)(const Stops &, const unsigned char *);

    std::array<bool, 256> table{};
    std::size_t count = 0;
    bool overflow = false; // more bytes than the vector path compares with
    bool paired = false;
    unsigned char pair_first = 0, pair_second = 0;
    Skipper skipper = &Stops::skip_table;

    static const unsigned char *skip_table(const Stops &stops, const unsigned char *p)
    {
        return stops.skip_bytes(p);
    }

    void choose_skipper();

#if defined(__SSE2__)
    __m128i vectors[MOST];
    __m128i pair_vectors[2];

    template <std::size_t N, bool PAIRED>
    static const unsigned char *skip_vector(const Stops &stops, const unsigned char *p)
    {
        for (;; p += 16) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            __m128i hit = _mm_setzero_si128();
            for (std::size_t i = 0; i < N; ++i)
                hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, stops.vectors[i]));
            if constexpr (PAIRED) {
                __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 1));
                __m128i before = _mm_or_si128(_mm_cmpeq_epi8(next, stops.pair_vectors[1]),
                                              _mm_cmpeq_epi8(next, _mm_set1_epi8('\n')));
                hit = _mm_or_si128(hit, _mm_and_si128(_mm_cmpeq_epi8(v, stops.pair_vectors[0]), before));
            }
            if (auto mask = static_cast<std::uint32_t>(_mm_movemask_epi8(hit)))
                return p + __builtin_ctz(mask);
        }
    }

    template <std::size_t... N>
    static Skipper vector_skipper(std::size_t count, bool paired, std::index_sequence<N...>)
    {
        Skipper chosen = &Stops::skip_table;
        ((count == N ? (chosen = paired ? &Stops::skip_vector<N, true> : &Stops::skip_vector<N, false>) : chosen), ...);
        return chosen;
    }

#endif
};

// A row's reserved words, found by a whole name. A name of up to 16 bytes is read as
// two 8-byte halves, the bytes past its end masked off (and upper-case letters folded
// for a row of any case). Each word has one of two slots, chosen by two hashes of that
// key (a cuckoo table a quarter full or less), so that a look-up compares with both
// and takes no branch on the name. Longer words are few: they are searched. A row of
// at most 128 words of at most 16 bytes takes the rule file's kind of table instead,
// one slot a word (WordList), which is one compare.
class WordSet {
  public:
    static constexpr std::size_t SHORT = 16;

    void build(std::string_view words, Case letter_case);
    std::size_t longest() const { return longest_word; }

    // The name must be readable SHORT bytes from its start, as in the scanner's buffer.
    bool has(std::string_view name) const
    {
        if (one_slot) // a set of few short words: one slot a word
            return one_slot->has_padded(reinterpret_cast<const unsigned char *>(name.data()), name.size());
        if (name.size() - 1 >= SHORT) [[unlikely]] // also the empty name, which is no word
            return has_long(name);
        Key k = key(name.data(), name.size());
        return (same(slots[first(k)], k) | same(slots[second(k)], k)) || (spilled != 0 && has_spilled(k));
    }

  private:
    static constexpr std::size_t SLOTS = 4096;
    std::size_t slot_mask = SLOTS - 1;
    using Key = NameKey;
    std::optional<WordList> one_slot;
    std::array<Key, SLOTS> slots{};
    std::array<std::string_view, 32> long_words{}; // longer than SHORT
    std::size_t long_count = 0;
    std::array<Key, 32> spill{}; // what the table could not place: none a quarter full
    std::size_t spilled = 0;
    std::size_t longest_word = 0;
    std::uint64_t fold = 0; // the case bit of every byte, for a row of any case

    Key key(const char *bytes, std::size_t size) const
    {
        return name_key(bytes, size, fold);
    }

    static bool same(const Key &a, const Key &b)
    {
        return ((a.low ^ b.low) | (a.high ^ b.high) | (a.size ^ b.size)) == 0;
    }

    std::uint64_t mix(const Key &k) const
    {
        return k.low ^ (k.high * 31) ^ k.size;
    }

    std::size_t first(const Key &k) const
    {
        return static_cast<std::size_t>((mix(k) * 0x9e3779b97f4a7c15u) >> 52) & slot_mask;
    }

    std::size_t second(const Key &k) const
    {
        return static_cast<std::size_t>((mix(k) * 0xc2b2ae3d27d4eb4fu) >> 40) & slot_mask;
    }

    void place(Key k);
    void keep_long(std::string_view word);
    bool has_long(std::string_view name) const;
    bool has_spilled(const Key &k) const;
};

// A comment or string form as the table scanner tries it.
struct Form {
    std::string_view open, close;
    Delimiter delimiter;
    Where where;
    bool comment;      // else a string
    bool line_comment; // a comment ended by its line's end
    bool nests;
    bool letter_after;
    char escape;
    bool multiline;
    bool doubled;
    bool short_char;
    bool indented;
    bool spaced;
    bool word_then_code;
    bool replacement;
    Stops stops; // inside the form
};

// What a byte begins in program text.
enum ByteKind : std::uint8_t {
    RUN,       // nothing: it joins the span
    NAME,      // a name
    DIGIT,     // a number
    LINE_END,  // a newline, or the end of the buffer
    TAB,       // a run of tabs
    FORM_FEED, // a page end
    ESCAPED,   // "(", ")" or "\": written with a backslash
    OPENER,    // may open a form (or a directive); else as RUN or ESCAPED
};

struct Rules {
    static constexpr std::size_t MOST_FORMS = 22; // of a row's comments and strings
    static_assert(MOST_FORMS <= 32, "a form is a bit of a 32-bit mask");

    const Language *row = nullptr;
    std::array<ByteKind, 256> kind{};
    BlockClasses blocks; // kind by 64 bytes at a step: NAME and DIGIT are names, RUN ordinary
    // The first bytes of names that may begin more than a name: a digit (a number), "$"
    // of a punctuation variable, the first byte of an opener of name bytes only. Where
    // another opener begins with a name byte, the name may open it only when it is no
    // longer than the longest run of name bytes such an opener begins with
    // (opener_word: "u8" of u8"..., "qq" of Perl's qq{...}; 0 where none begins) and
    // the byte after the name is one that follows such a run (after_opener_word: the
    // quote of u8"...", the "#" of r#"...").
    std::array<bool, 256> starts_more{};
    std::array<std::uint8_t, 256> opener_word{};
    std::array<bool, 256> after_opener_word{};
    std::array<bool, 256> name_byte{}; // besides letters, digits and "_"
    // Bit i: forms[i] may open at this byte (letter openers where a name begins);
    // forms are sorted longest opener first.
    std::array<std::uint32_t, 256> opens{};
    std::uint32_t line_start_forms = 0; // the forms that open only in the first column
    std::array<bool, 256> line_start_bytes{}; // the first bytes of their openers
    Form forms[MOST_FORMS];
    std::size_t form_count = 0;
    Form include_string; // "<...>" after an include directive
    WordSet words;
    bool preprocessor = false;
    bool digit_separators = false;
    bool backslash_escapes = false;
    bool punctuation_variables = false;
    bool command_words = false;
    bool method_names = false;
};

// The rules of a row, made at the first call for it.
const Rules &rules_of(const Language &row);

// The partner of an opening bracket, or 0.
inline unsigned char closing_bracket(unsigned char c)
{
    switch (c) {
    case '(':
        return ')';
    case '[':
        return ']';
    case '{':
        return '}';
    case '<':
        return '>';
    default:
        return 0;
    }
}
// Whether a byte may stand in a name of these rules.
inline bool is_name_byte(const Rules &r, unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || r.name_byte[c];
}
