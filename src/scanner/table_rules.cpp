// Making a row of the language table ready for the table scanner.
#include "table_rules.h"

#include <algorithm>
#include <string>
#include <vector>

void Stops::add(unsigned char byte)
{
    if (table[byte])
        return;
    table[byte] = true;
    if (count == MOST) { // no form makes so many; the byte table still holds them all
        overflow = true;
        skipper = &Stops::skip_table;
        return;
    }
#if defined(__SSE2__)
    vectors[count] = skip_vectors::all(byte);
#endif
    ++count;
    choose_skipper();
}

void Stops::add_pair(unsigned char first, unsigned char second)
{
    paired = true;
    pair_first = first;
    pair_second = second;
#if defined(__SSE2__)
    pair_second_vector = skip_vectors::all(second);
#endif
    choose_skipper();
}

void Stops::choose_skipper()
{
    if (overflow)
        return;
#if defined(__SSE2__)
    auto sizes = std::make_index_sequence<MOST + 1>();
    skipper = vector_skipper(count, paired, sizes);
#endif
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
    for (unsigned char c : {'\n', '\t', '\f'})
        stops.add(c);
    for (int c = 0; c < 256; ++c)
        if (is_special(static_cast<unsigned char>(c)))
            stops.add(static_cast<unsigned char>(c));
}

// What both kinds of form hold: the delimiters, and the stops every form has.
template <typename Row>
Form form_of(const Row &row)
{
    Form f{};
    f.open = row.open;
    f.close = row.close;
    f.delimiter = row.delimiter;
    f.where = row.where;
    add_common_stops(f.stops);
    return f;
}

Form comment_form(const CommentForm &c)
{
    Form f = form_of(c);
    f.comment = true;
    f.line_comment = c.close.empty();
    f.nests = c.nests;
    f.letter_after = c.letter_after;
    f.multiline = true;
    if (!f.line_comment) {
        // A fixed closer of two bytes or more is looked at only where its second follows.
        if (c.delimiter == Delimiter::TEXT && c.close.size() >= 2)
            f.stops.add_pair(static_cast<unsigned char>(c.close[0]), static_cast<unsigned char>(c.close[1]));
        else
            f.stops.add(static_cast<unsigned char>(c.close[0]));
        if (c.nests)
            f.stops.add(static_cast<unsigned char>(c.open[0]));
    }
    return f;
}

Form string_form(const StringForm &s)
{
    Form f = form_of(s);
    f.escape = s.escape;
    f.multiline = s.multiline || s.delimiter == Delimiter::HEREDOC;
    f.doubled = s.doubled;
    f.short_char = s.short_char;
    f.indented = s.indented;
    f.spaced = s.spaced;
    f.word_then_code = s.word_then_code;
    f.replacement = s.replacement;
    if (s.delimiter == Delimiter::QUOTE_LIKE) // any of its delimiters and their partners
        for (char c : s.close) {
            f.stops.add(static_cast<unsigned char>(c));
            if (unsigned char partner = closing_bracket(static_cast<unsigned char>(c)))
                f.stops.add(partner);
        }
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
    for (int c = 0; c < 256; ++c)
        if (is_special(static_cast<unsigned char>(c)))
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
            r.line_start_bytes[first] = true;
            continue;
        }
        if (f.where == Where::RECIPE)
            r.recipes = r.line_start_bytes['\t'] = true; // a line's tab makes it a recipe line
        r.regex_lines = r.regex_lines || (f.where == Where::OPERAND && f.multiline);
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

// An opener that begins with a name byte matches only where a name of its leading
// name bytes stands, and the byte after that name is the opener's next byte; for an
// opener of name bytes only, the byte that its delimiter begins with ("=" or "[" of a
// long bracket, "#" or the quote of a raw string). Where any byte may follow, or a
// name byte, every name of that first byte may open the form.
void follow_opener_word(Rules &r, const Form &f)
{
    auto first = static_cast<unsigned char>(f.open[0]);
    std::size_t n = 0;
    while (n < f.open.size() && is_name_byte(r, static_cast<unsigned char>(f.open[n])))
        ++n;
    std::string follow;
    if (n < f.open.size())
        follow = f.open[n];
    else if (f.delimiter == Delimiter::LEVELS)
        follow = "=[";
    else if (f.delimiter == Delimiter::HASHES)
        follow = std::string("#") + f.close[0];
    else if (f.delimiter == Delimiter::QUOTE_LIKE)
        follow = f.close;
    bool any = follow.empty();
    for (char c : follow)
        any = any || is_name_byte(r, static_cast<unsigned char>(c));
    if (any)
        r.starts_more[first] = true;
    r.opener_word[first] = static_cast<std::uint8_t>(std::max<std::size_t>(r.opener_word[first], n));
    for (char c : follow)
        r.after_opener_word[static_cast<unsigned char>(c)] = true;
}

void classify_blocks(Rules &r)
{
    std::array<BlockClasses::Class, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        ByteKind k = r.kind[static_cast<unsigned char>(c)];
        classes[c] = k == RUN                  ? BlockClasses::ORDINARY
                     : k == NAME || k == DIGIT ? BlockClasses::NAME
                                               : BlockClasses::ACTS;
    }
    r.blocks.build(classes);
    for (int c = 0; c < 256; ++c)
        r.starts_more[c] = r.kind[c] == DIGIT || (c == '$' && r.punctuation_variables);
    for (std::size_t i = 0; i < r.form_count; ++i)
        if (r.forms[i].where != Where::LINE_START && is_name_byte(r, static_cast<unsigned char>(r.forms[i].open[0])))
            follow_opener_word(r, r.forms[i]);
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
    r.command_words = (row.flags & COMMAND_WORDS) != 0;
    r.method_names = (row.flags & METHOD_NAMES) != 0;
    r.lifetimes = (row.flags & LIFETIMES) != 0;
    classify_bytes(r);
    gather_forms(r);
    classify_blocks(r);
    r.words = WordTable(row.words, row.letter_case);
    return r;
}
