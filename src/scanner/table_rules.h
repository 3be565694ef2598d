// A row of the language table made ready for scanning: what each byte begins in
// program text, the forms in the order they are tried, the bytes each form stops at,
// and the reserved words in a hash set. Made once for each language a run lists.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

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
        while (!table[*p])
            ++p;
        return p;
    }

  private:
    using Skipper = const unsigned char *(*)(const Stops &, const unsigned char *);

    std::array<bool, 256> table{};
    std::size_t count = 0;
    Skipper skipper = &Stops::skip_table;

    static const unsigned char *skip_table(const Stops &stops, const unsigned char *p)
    {
        return stops.skip_bytes(p);
    }

    void choose_skipper();

#if defined(__SSE2__)
    __m128i vectors[MOST];

    template <std::size_t N>
    static const unsigned char *skip_vector(const Stops &stops, const unsigned char *p)
    {
        for (;; p += 16) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            __m128i hit = _mm_setzero_si128();
            for (std::size_t i = 0; i < N; ++i)
                hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, stops.vectors[i]));
            if (auto mask = static_cast<std::uint32_t>(_mm_movemask_epi8(hit)))
                return p + __builtin_ctz(mask);
        }
    }

    template <std::size_t... N>
    static Skipper vector_skipper(std::size_t count, std::index_sequence<N...>)
    {
        Skipper chosen = &Stops::skip_table;
        ((count == N ? (chosen = &Stops::skip_vector<N>) : chosen), ...);
        return chosen;
    }

#endif
};

// A row's reserved words, found by a whole name.
class WordSet {
  public:
    void build(std::string_view words, Case letter_case);
    bool has(std::string_view name) const;
    std::size_t longest() const { return longest_word; }

  private:
    static constexpr std::size_t SLOTS = 2048; // most stay empty
    std::array<std::string_view, SLOTS> slots{};
    std::size_t longest_word = 0;
    bool any_case = false;

    unsigned char fold(char c) const { return static_cast<unsigned char>(any_case ? c | 0x20 : c); }
    std::size_t hash(std::string_view w) const;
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
    std::array<bool, 256> name_byte{}; // besides letters, digits and "_"
    // Bit i: forms[i] may open at this byte (letter openers where a name begins);
    // forms are sorted longest opener first.
    std::array<std::uint32_t, 256> opens{};
    std::uint32_t line_start_forms = 0; // the forms that open only in the first column
    Form forms[MOST_FORMS];
    std::size_t form_count = 0;
    Form include_string; // "<...>" after an include directive
    WordSet words;
    bool preprocessor = false;
    bool digit_separators = false;
    bool backslash_escapes = false;
    bool punctuation_variables = false;
};

// The rules of a row, made at the first call for it.
const Rules &rules_of(const Language &row);

// Whether a byte may stand in a name of these rules.
inline bool is_name_byte(const Rules &r, unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || r.name_byte[c];
}
