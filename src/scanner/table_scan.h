// The table scanner's state and steps, shared by its two files: table.cpp (the loops
// of program text, comments and strings, and the line ends) and table_forms.cpp (the
// openers and closers of forms, directives, heredocs).
#pragma once

#include "table.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "table_rules.h"

namespace table_scan {

constexpr std::size_t LONGEST_DELIMITER = 16; // of a C++ raw string
constexpr std::size_t LONGEST_WORD = 64;      // of a heredoc's closing word
constexpr std::size_t MOST_REPEATS = 96;      // "=" of a long bracket, "#" of a raw string
constexpr std::size_t MOST_BLANKS = 8;        // between a heredoc's opener and its word
constexpr std::size_t MOST_HEREDOCS = 4;      // opened on one line
constexpr std::size_t MOST_MODIFIERS = 16;    // after a quote-like operator: s/a/b/gex

inline bool is_letter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

inline bool is_blank(unsigned char c)
{
    return c == ' ' || c == '\t';
}

// Punctuation that may follow "$" in a variable's name; not "{", which opens ${name},
// nor a byte written with a backslash.
inline bool is_punctuation(unsigned char c)
{
    return std::string_view("!\"#$%&'*+,-./:;<=>?@[]^`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

inline std::string_view text(const unsigned char *begin, const unsigned char *end)
{
    return {reinterpret_cast<const char *>(begin), static_cast<std::size_t>(end - begin)};
}

// Delimiters are a few bytes long: compared here, without a call.
inline bool starts(const unsigned char *p, const unsigned char *lim, std::string_view t)
{
    if (static_cast<std::size_t>(lim - p) < t.size())
        return false;
    for (char c : t)
        if (*p++ != static_cast<unsigned char>(c))
            return false;
    return true;
}

inline std::size_t repeats(const unsigned char *&p, const unsigned char *lim, unsigned char c)
{
    std::size_t n = 0;
    while (p < lim && *p == c && n < MOST_REPEATS)
        ++p, ++n;
    return n;
}

// A form being listed, with what its closer must repeat.
struct Open {
    const Form *form = nullptr;
    std::int64_t depth = 0; // nested comments (or a quote-like operator's brackets) open
    std::size_t count = 0;  // "=" or "#" of the opener
    unsigned char word[LONGEST_WORD]; // a raw string's delimiter, a heredoc's word
    std::size_t word_size = 0;
    bool indented = false;  // a heredoc's closing word may stand after blanks
    // A quote-like operator's delimiters: its closer, and the bracket that nests
    // (none for a delimiter that is no bracket); whether a second part is still to
    // come, and whether its bracket is awaited.
    unsigned char closer = 0, bracket = 0;
    bool replacement = false, between = false;
    bool line_bound = false; // a multiline string that its line's end closes all the same
};

class TableScan {
  public:
    TableScan(Scan &scan, const Rules &rules) : s(scan), r(rules), L(scan.L) {}
    int run();

  private:
    Scan &s;
    const Rules &r;
    Listing &L;
    Open open;                      // the form being listed; none in program text
    Open heredocs[MOST_HEREDOCS];   // heredocs whose texts begin on the next line, in turn
    std::size_t pending = 0;        // of them
    bool include_line = false;      // an include directive began the line: "<" opens a string
    bool continued = false;         // an escape took the line's end: a one-line string goes on
    bool close_at_line_end = false; // a first-column comment's closer began this line
    bool recipe = false;            // the line is a recipe line (Where::RECIPE)
    bool carried = false;           // a "\" continued the line before into this one
    bool divided = false;           // a "/" on this line was taken for a division
    bool finished = false;

    unsigned char *code(unsigned char *cur);
    unsigned char *act_at(unsigned char *cur);
    unsigned char *comment(unsigned char *cur);
    bool layout(unsigned char *&cur);
    unsigned char *string(unsigned char *cur);
    unsigned char *line_end(unsigned char *cur);
    unsigned char *line_start(unsigned char *cur);
    unsigned char *name(unsigned char *cur);
    unsigned char *number(unsigned char *cur);
    unsigned char *opener(unsigned char *cur);
    unsigned char *directive(unsigned char *&cur);
    unsigned char *try_open(unsigned char *&cur, std::uint32_t forms);
    unsigned char *enter(unsigned char *begin, unsigned char *end, const Open &o);
    unsigned char *close(unsigned char *begin, unsigned char *end);
    unsigned char *escape(unsigned char *cur);
    unsigned char *quote_like_byte(unsigned char *cur);
    unsigned char *between_parts(unsigned char *cur);
    unsigned char *heredoc_end(unsigned char *cur);
    unsigned char *plain_byte(unsigned char *cur);
    unsigned char *lifetime(unsigned char *cur);
    template <void (Listing::*operation)(std::string_view)>
    unsigned char *act(unsigned char *cur);
    template <auto operation>
    void perform(unsigned char *end);
    void flush(unsigned char *begin, unsigned char *end);
    void set_literal_state(unsigned char *at, int state);
    [[gnu::noinline, gnu::cold]] void recolor(unsigned char *at, int state);
    unsigned char *write_delimiter(unsigned char *begin, unsigned char *end);
    unsigned char *pass_delimiter(unsigned char *begin, unsigned char *end);
    void look(unsigned char *&cur, std::size_t count);
    bool placed(const Form &f, const unsigned char *p) const;
    bool reserved(const unsigned char *begin, const unsigned char *end) const;
    bool method_name(const unsigned char *p) const;
    bool first_on_line(const unsigned char *p, std::string_view after) const;
    bool operand_may_begin(const unsigned char *p) const;
    bool postfix_bang(const unsigned char *bang, const unsigned char *stop) const;
    bool ends_operand(unsigned char c) const;
    std::size_t match_open(const Form &f, const unsigned char *p, Open &o) const;
    std::size_t match_close(const unsigned char *p) const;
    std::size_t match_heredoc(const unsigned char *p, Open &o) const;
    std::size_t match_quote_like(const unsigned char *p, Open &o) const;
    bool short_char_closes(const Form &f, const unsigned char *p) const;
    std::size_t closing_word(const unsigned char *p) const;
};

// A lexeme's operation, from s.tok to end, after the span before it: Scan::run with
// the operation known here, so that the call is a direct one.
template <auto operation>
void TableScan::perform(unsigned char *end)
{
    s.cur = end;
    s.end_span();
    s.plain = end;
    if constexpr (std::is_invocable_v<decltype(operation), Listing &, std::string_view>)
        (L.*operation)(s.lexeme());
    else
        (L.*operation)();
}

// The operation of a one-byte lexeme.
template <void (Listing::*operation)(std::string_view)>
unsigned char *TableScan::act(unsigned char *cur)
{
    s.tok = cur;
    perform<operation>(cur + 1);
    return cur + 1;
}

} // namespace table_scan
