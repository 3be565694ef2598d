// The table scanner's forms: where an opener may stand, how an opener, a closer, a
// directive and a heredoc's closing word are matched, and what opening and closing a
// form writes.
#include "table_scan.h"

namespace table_scan {

unsigned char *TableScan::opener(unsigned char *cur)
{
    if (*cur == '#' && r.preprocessor) {
        if (unsigned char *end = directive(cur))
            return end;
    }
    if (*cur == '<' && include_line) {
        Open o;
        o.form = &r.include_string;
        return enter(cur, cur + 1, o);
    }
    if (std::uint32_t forms = r.opens[*cur]) {
        if (unsigned char *end = try_open(cur, forms))
            return end;
    }
    if (*cur == '\'' && r.lifetimes)
        return lifetime(cur);
    return plain_byte(cur);
}

// A lifetime or a label ('static, 'outer:): its name joins the program text unmarked.
unsigned char *TableScan::lifetime(unsigned char *cur)
{
    look(cur, 2);
    if (s.lim - cur < 2 || r.kind[cur[1]] != NAME)
        return cur + 1;
    s.tok = cur + 1;
    s.read_name(cur + 2, r.words.longest(), r.name_byte);
    return s.cur;
}

// "#", blanks and a name, first on a line but for blanks: a directive, in the
// reserved font. After an include directive "<...>" is a file name, a string. Like
// try_open, it may refill the buffer, which moves the cursor.
unsigned char *TableScan::directive(unsigned char *&cur)
{
    if (!first_on_line(cur, "\n"))
        return nullptr;
    look(cur, 1 + MOST_BLANKS + LONGEST_WORD);
    const unsigned char *q = cur + 1;
    for (std::size_t n = 0; q < s.lim && *q == ' ' && n < MOST_BLANKS; ++n)
        ++q;
    const unsigned char *word = q;
    while (q < s.lim && (is_letter(*q) || *q == '_') && q - word < static_cast<std::ptrdiff_t>(LONGEST_WORD))
        ++q;
    if (q == word)
        return nullptr;
    std::string_view w = text(word, q);
    include_line = w == "include" || w == "include_next" || w == "import" || w == "embed";
    s.tok = cur;
    perform<&Listing::keyword>(cur + (q - cur));
    return s.cur;
}

// Whether only blanks stand between p and the last line end or one of the bytes after.
// The look back goes at most HISTORY bytes, which the buffer always holds, so that
// the answer does not depend on where a read ended; more blanks than that count as
// something else before p.
bool TableScan::first_on_line(const unsigned char *p, std::string_view after) const
{
    const unsigned char *stop = s.history_start(p), *from = p;
    while (p > stop && is_blank(p[-1]))
        --p;
    if (p == stop && from - stop == HISTORY)
        return false;
    return after.find(static_cast<char>(s.byte_before(p))) != std::string_view::npos;
}

// What stands before p, blanks aside: a line's start, an operator or an opening
// bracket, or a reserved word. The look back goes at most HISTORY bytes, as in
// first_on_line; what lies further counts as no operand's start.
bool TableScan::operand_may_begin(const unsigned char *p) const
{
    const unsigned char *stop = s.history_start(p), *from = p;
    while (p > stop && is_blank(p[-1]))
        --p;
    if (p == stop && from - stop == HISTORY)
        return false;
    unsigned char b = s.byte_before(p);
    if (b == '!' && postfix_bang(p - 1, stop))
        return false;
    if (b == '?' && p == from && r.name_byte['?'])
        return false; // where "?" may end a name (Ruby), "?/" is the character literal
    if (std::string_view("\n(,=!~|&?:;{[+-*%<>^").find(static_cast<char>(b)) != std::string_view::npos)
        return true;
    const unsigned char *end = p;
    while (p > stop && is_name_byte(r, p[-1]))
        --p;
    if (p == end || (p == stop && from - stop == HISTORY))
        return false;
    return r.words.has_padded(p, static_cast<std::size_t>(end - p)) || listed(r.row->operand_names, text(p, end));
}


// A "!" right after a name or a closing bracket, where "!" is no name byte, ends an
// operand (TypeScript's x! and f()! assert that it is not null): a "/" after it
// divides. A "!" that negates cannot stand right there, so no regex is lost.
bool TableScan::postfix_bang(const unsigned char *bang, const unsigned char *stop) const
{
    return !r.name_byte['!'] && bang != stop && ends_operand(bang[-1]);
}

// A name's last byte or a closing bracket: an operand may end with it.
bool TableScan::ends_operand(unsigned char c) const
{
    return is_name_byte(r, c) || c == ')' || c == ']';
}

bool TableScan::placed(const Form &f, const unsigned char *p) const
{
    switch (f.where) {
    case Where::WORD_START:
        return std::string_view(" \t\n\f;&|()<>`").find(static_cast<char>(s.byte_before(p))) != std::string_view::npos;
    case Where::COMMAND_START:
        return first_on_line(p, "\n;{");
    case Where::OPERAND:
        return operand_may_begin(p);
    case Where::RECIPE:
        return recipe;
    default:
        return true;
    }
}

// The first of the forms that opens at cur: the end of its opener, or nullptr. The
// look-ahead may refill the buffer, which moves the cursor.
unsigned char *TableScan::try_open(unsigned char *&cur, std::uint32_t forms)
{
    for (; forms != 0; forms &= forms - 1) {
        const Form &f = r.forms[__builtin_ctz(forms)];
        if (!placed(f, cur)) {
            divided = divided || f.where == Where::OPERAND;
            continue;
        }
        look(cur, LOOK_AHEAD);
        Open o;
        o.form = &f;
        if (std::size_t n = match_open(f, cur, o))
            return enter(cur, cur + n, o);
    }
    return nullptr;
}

// The length of f's opener at p, or 0; what its closer must repeat goes into o.
std::size_t TableScan::match_open(const Form &f, const unsigned char *p, Open &o) const
{
    const unsigned char *lim = s.lim;
    if (!starts(p, lim, f.open))
        return 0;
    const unsigned char *q = p + f.open.size();
    switch (f.delimiter) {
    case Delimiter::TEXT:
        if (f.letter_after && !(q < lim && is_letter(*q)))
            return 0;
        if (f.where == Where::LINE_START && !f.line_comment && is_letter(f.open.back()) && q < lim &&
            is_name_byte(r, *q))
            return 0;
        if (f.short_char && !short_char_closes(f, q))
            return 0;
        break;
    case Delimiter::LEVELS:
        o.count = repeats(q, lim, '=');
        if (!(q < lim && *q == '['))
            return 0;
        ++q;
        break;
    case Delimiter::HASHES:
        o.count = repeats(q, lim, '#');
        if (!starts(q, lim, f.close))
            return 0;
        q += f.close.size();
        break;
    case Delimiter::PAREN:
        while (q < lim && o.word_size < LONGEST_DELIMITER && !is_special(*q) && *q > ' ' && *q != '"' && *q < 0x7f)
            o.word[o.word_size++] = *q++;
        if (!(q < lim && *q == '('))
            return 0;
        ++q;
        break;
    case Delimiter::HEREDOC:
        return match_heredoc(p, o);
    case Delimiter::QUOTE_LIKE:
        return match_quote_like(p, o);
    }
    return static_cast<std::size_t>(q - p);
}

// "<<" (or the row's opener), "-" or "~", blanks where the row allows them, then the
// word: bare, or between quotes.
std::size_t TableScan::match_heredoc(const unsigned char *p, Open &o) const
{
    const Form &f = *o.form;
    const unsigned char *lim = s.lim, *q = p + f.open.size();
    if (s.byte_before(p) == static_cast<unsigned char>(f.open[0]))
        return 0; // the opener's last bytes, as in the here-string "<<<" of the shell
    o.indented = f.indented;
    if (q < lim && (*q == '-' || *q == '~')) {
        o.indented = true;
        ++q;
    }
    for (std::size_t n = 0; f.spaced && q < lim && is_blank(*q) && n < MOST_BLANKS; ++n)
        ++q;
    unsigned char quote = 0;
    if (q < lim && (*q == '\'' || *q == '"' || *q == '`' || *q == '\\'))
        quote = *q++;
    if (quote != 0 && quote != '\\') { // between quotes any bytes of its line: <<'--END--'
        while (q < lim && *q != quote && *q != '\n') {
            if (o.word_size == LONGEST_WORD)
                return 0;
            o.word[o.word_size++] = *q++;
        }
        if (o.word_size == 0 || !(q < lim && *q == quote))
            return 0;
        return static_cast<std::size_t>(q + 1 - p);
    }
    if (!(q < lim && (is_letter(*q) || *q == '_')))
        return 0;
    while (q < lim && (is_letter(*q) || *q == '_' || (*q >= '0' && *q <= '9'))) {
        if (o.word_size == LONGEST_WORD)
            return 0;
        o.word[o.word_size++] = *q++;
    }
    return static_cast<std::size_t>(q - p);
}

// The operator, then its delimiter right after it.
std::size_t TableScan::match_quote_like(const unsigned char *p, Open &o) const
{
    const Form &f = *o.form;
    const unsigned char *q = p + f.open.size();
    const unsigned char before = s.byte_before(p);
    const bool method = before == '>' && p - s.history_start(p) >= 2 && p[-2] == '-';
    if (q >= s.lim || ends_operand(before) || std::string_view("}-:\\").find(static_cast<char>(before)) != std::string_view::npos ||
        method || f.close.find(static_cast<char>(*q)) == std::string_view::npos)
        return 0;
    o.bracket = closing_bracket(*q) != 0 ? *q : 0;
    o.closer = o.bracket != 0 ? closing_bracket(*q) : *q;
    o.replacement = f.replacement;
    return f.open.size() + 1;
}

// A character literal: one character or one escape (with what an escape may hold,
// such as \u{1F600}), then the closer.
bool TableScan::short_char_closes(const Form &f, const unsigned char *p) const
{
    const unsigned char *lim = s.lim;
    if (p >= lim || *p == '\n' || starts(p, lim, f.close))
        return false;
    if (f.escape != 0 && *p == static_cast<unsigned char>(f.escape)) {
        p += 2;
        for (int n = 0; n < 12 && p < lim && *p != '\n'; ++n, ++p)
            if (starts(p, lim, f.close))
                return true;
        return false;
    }
    ++p;
    if (p[-1] >= 0xc0)
        while (p < lim && (*p & 0xc0) == 0x80)
            ++p;
    return starts(p, lim, f.close);
}

unsigned char *TableScan::enter(unsigned char *begin, unsigned char *end, const Open &o)
{
    const Form &f = *o.form;
    if (f.delimiter == Delimiter::HEREDOC) {
        // Its opener stays program text; the string begins on the next line, or after
        // the heredocs opened before it on this line.
        if (pending < MOST_HEREDOCS)
            heredocs[pending++] = o;
        return pass_delimiter(begin, end);
    }
    open = o;
    open.depth = 1;
    if (!f.comment) {
        // A regex holds lines where it gives a value, after "=", "(" or "," (PATTERN = /...).
        open.line_bound = f.multiline && (f.where == Where::OPERAND ? !first_on_line(begin, "=(,")
                                                                    : divided && r.regex_lines && f.delimiter == Delimiter::TEXT);
        set_literal_state(begin, STATE_STRING); // the font is the program text's
        return pass_delimiter(begin, end);
    }
    flush(begin, begin);
    if (f.line_comment)
        L.eol_comment_marker("");
    else
        L.comment_start("");
    return write_delimiter(begin, end);
}

// The closer's text; then program text again.
unsigned char *TableScan::close(unsigned char *begin, unsigned char *end)
{
    if (open.form->comment) {
        write_delimiter(begin, end);
        L.comment_end("");
    } else {
        pass_delimiter(begin, end);
        if (open.form->delimiter == Delimiter::QUOTE_LIKE) { // its modifiers: s/a/b/gx
            look(end, MOST_MODIFIERS);
            for (std::size_t n = 0; n < MOST_MODIFIERS && end < s.lim && *end >= 'a' && *end <= 'z'; ++n)
                ++end;
        }
        set_literal_state(end, STATE_CODE);
    }
    open.form = nullptr;
    return end;
}

// The length of the open form's closer at p, or 0.
std::size_t TableScan::match_close(const unsigned char *p) const
{
    const Form &f = *open.form;
    const unsigned char *lim = s.lim, *q = p;
    switch (f.delimiter) {
    case Delimiter::LEVELS:
        if (!starts(q, lim, f.close))
            return 0;
        q += f.close.size();
        if (repeats(q, lim, '=') != open.count || !(q < lim && *q == ']'))
            return 0;
        return static_cast<std::size_t>(q + 1 - p);
    case Delimiter::HASHES:
        if (!starts(q, lim, f.close))
            return 0;
        q += f.close.size();
        return repeats(q, lim, '#') >= open.count ? f.close.size() + open.count : 0;
    case Delimiter::PAREN:
        if (!(q < lim && *q == ')') || !starts(q + 1, lim, text(open.word, open.word + open.word_size)))
            return 0;
        q += 1 + open.word_size;
        return starts(q, lim, f.close) ? static_cast<std::size_t>(q - p) + f.close.size() : 0;
    default:
        return starts(q, lim, f.close) ? f.close.size() : 0;
    }
}

// The length of the heredoc's closing line up to the end of its word, or 0.
std::size_t TableScan::closing_word(const unsigned char *p) const
{
    const unsigned char *q = p;
    for (std::size_t n = 0; open.indented && q < s.lim && is_blank(*q) && n < LOOK_AHEAD - LONGEST_WORD - 2; ++n)
        ++q;
    if (!starts(q, s.lim, text(open.word, open.word + open.word_size)))
        return 0;
    q += open.word_size;
    if (open.form->word_then_code)
        return q < s.lim && is_name_byte(r, *q) ? 0 : static_cast<std::size_t>(q - p);
    // Alone on its line: the look ahead holds the line's end, unless the input ends.
    const unsigned char *end = q < s.lim && *q == '\r' ? q + 1 : q;
    return end == s.lim || *end == '\n' ? static_cast<std::size_t>(q - p) : 0;
}

// A line of the heredoc's word ends it: the word is its text's last.
unsigned char *TableScan::heredoc_end(unsigned char *cur)
{
    look(cur, LOOK_AHEAD);
    std::size_t n = closing_word(cur);
    if (n == 0)
        return cur;
    // The line is in the buffer up to its word's end, so the tab runs before it need
    // no refill.
    unsigned char *word = cur + (n - open.word_size);
    while (cur < word) {
        if (*cur == '\t') {
            s.tok = cur;
            cur = s.tab_run(cur + 1);
        } else {
            ++cur;
        }
    }
    cur += open.word_size;
    flush(cur, cur);
    set_literal_state(cur, STATE_CODE);
    open.form = nullptr;
    return cur;
}

} // namespace table_scan
