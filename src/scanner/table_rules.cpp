// Making a row of the language table ready for the table scanner.
#include "table_rules.h"

#include <algorithm>

void Stops::add(unsigned char byte)
{
    if (table[byte])
        return;
    table[byte] = true;
#if defined(__SSE2__)
    vectors[count] = _mm_set1_epi8(static_cast<char>(byte));
#endif
    ++count;
    choose_skipper();
}

void Stops::choose_skipper()
{
#if defined(__SSE2__)
    auto sizes = std::make_index_sequence<MOST + 1>();
    skipper = vector_skipper(count, sizes);
#endif
}

std::size_t WordSet::hash(std::string_view w) const
{
    return (w.size() * 53 + fold(w[0]) * 7 + fold(w.back()) * 3 + fold(w[w.size() / 2])) % SLOTS;
}

void WordSet::build(std::string_view words, Case letter_case)
{
    any_case = letter_case == Case::ANY;
    while (!words.empty()) {
        std::size_t end = std::min(words.find(' '), words.size());
        std::string_view w = words.substr(0, end);
        words.remove_prefix(std::min(end + 1, words.size()));
        if (w.empty() || has(w))
            continue;
        std::size_t slot = hash(w);
        while (!slots[slot].empty())
            slot = (slot + 1) % SLOTS;
        slots[slot] = w;
        longest_word = std::max(longest_word, w.size());
    }
}

bool WordSet::has(std::string_view name) const
{
    if (name.size() > longest_word || name.empty())
        return false;
    for (std::size_t slot = hash(name);; slot = (slot + 1) % SLOTS) {
        std::string_view w = slots[slot];
        if (w.empty())
            return false;
        if (w.size() == name.size() &&
            std::equal(w.begin(), w.end(), name.begin(), [this](char a, char b) { return fold(a) == fold(b); }))
            return true;
    }
}

namespace {

bool is_letter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The bytes every form stops at: the line's end, tabs and page ends, and the bytes
// that are written with a backslash.
void add_common_stops(Stops &stops)
{
    for (unsigned char c : {'\n', '\t', '\f', '(', ')', '\\'})
        stops.add(c);
}

Form comment_form(const CommentForm &c)
{
    Form f{};
    f.open = c.open;
    f.close = c.close;
    f.delimiter = c.delimiter;
    f.where = c.where;
    f.comment = true;
    f.line_comment = c.close.empty();
    f.nests = c.nests;
    f.letter_after = c.letter_after;
    f.multiline = true;
    add_common_stops(f.stops);
    if (!f.line_comment) {
        f.stops.add(static_cast<unsigned char>(c.close[0]));
        if (c.nests)
            f.stops.add(static_cast<unsigned char>(c.open[0]));
    }
    return f;
}

Form string_form(const StringForm &s)
{
    Form f{};
    f.open = s.open;
    f.close = s.close;
    f.delimiter = s.delimiter;
    f.where = s.where;
    f.escape = s.escape;
    f.multiline = s.multiline || s.delimiter == Delimiter::HEREDOC;
    f.doubled = s.doubled;
    f.short_char = s.short_char;
    f.indented = s.indented;
    f.spaced = s.spaced;
    add_common_stops(f.stops);
    if (s.escape != 0)
        f.stops.add(static_cast<unsigned char>(s.escape));
    if (!s.close.empty())
        f.stops.add(static_cast<unsigned char>(s.close[0]));
    return f;
}

void classify_bytes(Rules &r)
{
    const Language &row = *r.row;
    for (unsigned char c : row.name_bytes)
        r.name_byte[c] = true;
    for (int c = 0x80; c < 0x100; ++c)
        r.name_byte[c] = true; // a name in UTF-8 or Latin-1 letters holds no reserved word
    for (int c = 0; c < 256; ++c) {
        auto b = static_cast<unsigned char>(c);
        if (is_letter(b) || b == '_' || r.name_byte[b])
            r.kind[b] = NAME;
        else if (b >= '0' && b <= '9')
            r.kind[b] = DIGIT;
    }
    r.kind['\n'] = LINE_END;
    r.kind['\t'] = TAB;
    r.kind['\f'] = FORM_FEED;
    for (unsigned char c : {'(', ')', '\\'})
        r.kind[c] = ESCAPED;
}

// Forms are tried longest opener first; on equal length comments first, then row order.
void gather_forms(Rules &r)
{
    const Language &row = *r.row;
    for (const CommentForm &c : row.comments)
        if (!c.open.empty() && r.form_count < Rules::MOST_FORMS)
            r.forms[r.form_count++] = comment_form(c);
    for (const StringForm &s : row.strings)
        if (!s.open.empty() && r.form_count < Rules::MOST_FORMS)
            r.forms[r.form_count++] = string_form(s);
    std::stable_sort(r.forms, r.forms + r.form_count,
                     [](const Form &a, const Form &b) { return a.open.size() > b.open.size(); });
    for (std::size_t i = 0; i < r.form_count; ++i) {
        const Form &f = r.forms[i];
        auto first = static_cast<unsigned char>(f.open[0]);
        if (f.where == Where::LINE_START) {
            r.line_start_forms |= 1u << i;
            continue;
        }
        r.opens[first] |= 1u << i;
        if (r.kind[first] != NAME)
            r.kind[first] = OPENER; // a name's first byte tries its openers in the name row
    }
    if (r.preprocessor)
        r.kind['#'] = OPENER;
    StringForm include{.open = "<", .close = ">"};
    r.include_string = string_form(include);
    if (r.preprocessor && r.kind['<'] == RUN)
        r.kind['<'] = OPENER;
}

} // namespace

const Rules &rules_of(const Language &row)
{
    // One language at a time; a run of files in several languages makes each anew.
    static Rules r;
    if (r.row == &row)
        return r;
    r = Rules{};
    r.row = &row;
    r.preprocessor = (row.flags & C_PREPROCESSOR) != 0;
    r.digit_separators = (row.flags & DIGIT_SEPARATORS) != 0;
    r.backslash_escapes = (row.flags & BACKSLASH_ESCAPES) != 0;
    r.punctuation_variables = (row.flags & PUNCTUATION_VARIABLES) != 0;
    classify_bytes(r);
    gather_forms(r);
    r.words.build(row.words, row.letter_case);
    return r;
}
