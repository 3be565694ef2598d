// A row of the language table made ready for scanning: what each byte begins in
// program text, the forms in the order they are tried, the bytes each form stops at,
// and the reserved words in a hash set. Made once for each language a run lists.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "languages.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A stop set known only when the program runs: the bytes at which a form's text has
// to be looked at. Every set holds the newline that ends the scanner's buffer.
class Stops {
  public:
    static constexpr std::size_t MOST = 12;

    void add(unsigned char byte);

    // The next stop byte at or after p.
    const unsigned char *skip(const unsigned char *p) const
    {
#if defined(__SSE2__)
        for (;; p += 16) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            __m128i hit = _mm_cmpeq_epi8(v, vectors[0]);
            for (std::size_t i = 1; i < count; ++i)
                hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, vectors[i]));
            if (auto mask = static_cast<std::uint32_t>(_mm_movemask_epi8(hit)))
                return p + __builtin_ctz(mask);
        }
#else
        return skip_bytes(p);
#endif
    }

    // One byte at a time: the portable path, and what the vector path is tested against.
    const unsigned char *skip_bytes(const unsigned char *p) const
    {
        while (!table[*p])
            ++p;
        return p;
    }

    unsigned char *skip(unsigned char *p) const
    {
        return const_cast<unsigned char *>(skip(static_cast<const unsigned char *>(p)));
    }

  private:
    std::array<bool, 256> table{};
    std::size_t count = 0;
#if defined(__SSE2__)
    __m128i vectors[MOST];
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
    static constexpr std::size_t MOST_FORMS = 20;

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
};

// The rules of a row, made at the first call for it.
const Rules &rules_of(const Language &row);

// Whether a byte may stand in a name of these rules.
inline bool is_name_byte(const Rules &r, unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || r.name_byte[c];
}
