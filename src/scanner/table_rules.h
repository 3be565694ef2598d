// A row of the language table made ready for scanning: what each byte begins in
// program text, the forms in the order they are tried, the bytes each form stops at,
// and the reserved words in a hash set. Made once for each language a run lists.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "../listing/output.h"
#include "blocks.h"
#include "languages.h"
#include "skip.h"

// A stop set known only when the program runs: the bytes at which a form's text has
// to be looked at. Every set holds the newline that ends the scanner's buffer. The
// vector path is the rule file's stop sets' (skip.h), with the set's bytes in vectors
// made when it is built; it compares with each byte of the set, a number of compares
// fixed when the program is compiled: the set's skip is the one made for its size.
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
    __m128i pair_second_vector;

    template <std::size_t N, bool PAIRED>
    static const unsigned char *skip_vector(const Stops &stops, const unsigned char *p)
    {
        return skip_vectors::first_hit(p, [&stops](const unsigned char *q) {
            using namespace skip_vectors;
            __m128i v = load(q);
            __m128i hit = equal_any<N>(v, stops.vectors);
            if constexpr (PAIRED) {
                __m128i next = load(q + 1);
                __m128i follows = _mm_or_si128(_mm_cmpeq_epi8(next, stops.pair_second_vector),
                                               _mm_cmpeq_epi8(next, all('\n')));
                hit = _mm_or_si128(hit, before(v, stops.pair_first, follows));
            }
            return hit;
        });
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
    WordTable words;
    bool preprocessor = false;
    bool digit_separators = false;
    bool backslash_escapes = false;
    bool punctuation_variables = false;
    bool command_words = false;
    bool method_names = false;
    bool lifetimes = false;
    bool recipes = false;     // a form opens on recipe lines only
    bool regex_lines = false; // a form placed where an operand begins is multiline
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
