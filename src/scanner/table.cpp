// The table scanner. Program text, comments and strings each have a loop that goes
// to the next byte that may act there (a name, a form's opener or closer, an escape,
// a tab, a page end, a line's end, a byte written with a backslash); every other byte
// joins the span of unchanged bytes, as in the rule file's languages. Each act is one
// of the listing operations the rule file's rows run.
#include "table.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "table_rules.h"

namespace {

constexpr std::size_t LONGEST_DELIMITER = 16; // of a C++ raw string
constexpr std::size_t LONGEST_WORD = 64;      // of a heredoc's closing word
constexpr std::size_t MOST_REPEATS = 96;      // "=" of a long bracket, "#" of a raw string
constexpr std::size_t MOST_BLANKS = 8;        // between a heredoc's opener and its word
constexpr std::size_t MOST_HEREDOCS = 4;      // opened on one line

bool is_letter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_blank(unsigned char c)
{
    return c == ' ' || c == '\t';
}

// Punctuation that may follow "$" in a variable's name; not "{", which opens ${name},
// nor a byte written with a backslash.
bool is_punctuation(unsigned char c)
{
    return std::string_view("!\"#$%&'*+,-./:;<=>?@[]^`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool is_escaped(unsigned char c)
{
    return c == '(' || c == ')' || c == '\\';
}

std::string_view text(const unsigned char *begin, const unsigned char *end)
{
    return {reinterpret_cast<const char *>(begin), static_cast<std::size_t>(end - begin)};
}

// Delimiters are a few bytes long: compared here, without a call.
bool starts(const unsigned char *p, const unsigned char *lim, std::string_view t)
{
    if (static_cast<std::size_t>(lim - p) < t.size())
        return false;
    for (char c : t)
        if (*p++ != static_cast<unsigned char>(c))
            return false;
    return true;
}

std::size_t repeats(const unsigned char *&p, const unsigned char *lim, unsigned char c)
{
    std::size_t n = 0;
    while (p < lim && *p == c && n < MOST_REPEATS)
        ++p, ++n;
    return n;
}

// A form being listed, with what its closer must repeat.
struct Open {
    const Form *form = nullptr;
    int depth = 0;          // nested comments open
    std::size_t count = 0;  // "=" or "#" of the opener
    unsigned char word[LONGEST_WORD]; // a raw string's delimiter, a heredoc's word
    std::size_t word_size = 0;
    bool indented = false;  // a heredoc's closing word may stand after blanks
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
    bool finished = false;

    unsigned char *code(unsigned char *cur);
    unsigned char *comment(unsigned char *cur);
    unsigned char *string(unsigned char *cur);
    unsigned char *line_end(unsigned char *cur);
    unsigned char *line_start(unsigned char *cur);
    unsigned char *name(unsigned char *cur);
    unsigned char *number(unsigned char *cur);
    unsigned char *opener(unsigned char *cur);
    unsigned char *directive(unsigned char *&cur);
    unsigned char *try_open(unsigned char *&cur, std::uint32_t forms);
    unsigned char *enter(unsigned char *begin, unsigned char *end, const Open &o);
    // Inlined into the string loop, which ends every string with it.
    [[gnu::always_inline]] unsigned char *close(unsigned char *begin, unsigned char *end);
    unsigned char *escape(unsigned char *cur);
    unsigned char *heredoc_end(unsigned char *cur);
    unsigned char *plain_byte(unsigned char *cur);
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
    bool first_on_line(const unsigned char *p, std::string_view after) const;
    bool operand_may_begin(const unsigned char *p) const;
    std::size_t match_open(const Form &f, const unsigned char *p, Open &o) const;
    std::size_t match_close(const unsigned char *p) const;
    std::size_t match_heredoc(const unsigned char *p, Open &o) const;
    bool short_char_closes(const Form &f, const unsigned char *p) const;
    std::size_t closing_word(const unsigned char *p) const;
};

// At least count bytes from cur are in the buffer, unless the line or the input ends
// first: no opener, closer or closing word goes past its line's end, and a terminal
// is not waited on for a line that is not needed.
void TableScan::look(unsigned char *&cur, std::size_t count)
{
    std::size_t have = static_cast<std::size_t>(s.lim - cur);
    if (have >= count || std::memchr(cur, '\n', have) != nullptr)
        return;
    s.ensure(cur, count);
}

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

// The span before begin is written; the text from begin to end is written next.
void TableScan::flush(unsigned char *begin, unsigned char *end)
{
    s.tok = begin;
    s.cur = end;
    s.end_span();
    s.plain = end;
}

// Between program text and a string at at. With --color the text before it is
// written first, then the string's color or the program text's.
void TableScan::set_literal_state(unsigned char *at, int state)
{
    if (L.color) [[unlikely]] {
        recolor(at, state);
        return;
    }
    L.state = state;
}

// Out of line, so that the acts that call set_literal_state stay as small as they are
// without --color.
void TableScan::recolor(unsigned char *at, int state)
{
    flush(at, at);
    L.state = state;
    L.literal_color();
}

// A string's delimiter: it joins the span, unless it holds a byte to escape.
unsigned char *TableScan::pass_delimiter(unsigned char *begin, unsigned char *end)
{
    for (unsigned char *p = begin; p < end; ++p)
        if (is_escaped(*p))
            return write_delimiter(begin, end);
    return end;
}

// A delimiter's text, with a backslash before each "(", ")" and "\".
unsigned char *TableScan::write_delimiter(unsigned char *begin, unsigned char *end)
{
    flush(begin, end);
    for (unsigned char *p = begin; p < end;) {
        unsigned char *q = p;
        while (q < end && !is_escaped(*q))
            ++q;
        if (q > p)
            L.default_handler(text(p, q));
        if (q < end) {
            L.special_char(text(q, q + 1));
            ++q;
        }
        p = q;
    }
    return end;
}

unsigned char *TableScan::plain_byte(unsigned char *cur)
{
    if (is_escaped(*cur))
        return act<&Listing::special_char>(cur);
    return cur + 1;
}

int TableScan::run()
{
    unsigned char *cur = line_start(s.cur);
    while (!finished) {
        if (open.form == nullptr)
            cur = code(cur);
        else if (open.form->comment)
            cur = comment(cur);
        else
            cur = string(cur);
    }
    s.tok = s.cur = cur;
    return s.end();
}

unsigned char *TableScan::code(unsigned char *cur)
{
    while (open.form == nullptr && !finished) {
        while (r.kind[*cur] == RUN)
            ++cur;
        switch (r.kind[*cur]) {
        case NAME:
            cur = name(cur);
            break;
        case DIGIT:
            cur = number(cur);
            break;
        case LINE_END:
            cur = line_end(cur);
            break;
        case TAB:
            s.tok = cur;
            cur = s.tab_run(cur + 1);
            break;
        case FORM_FEED:
            cur = act<&Listing::form_feed>(cur);
            break;
        case ESCAPED:
            cur = *cur == '\\' && r.backslash_escapes ? escape(cur) : act<&Listing::special_char>(cur);
            break;
        case OPENER:
            cur = opener(cur);
            break;
        case RUN:
            break;
        }
    }
    return cur;
}

// A name, whole, across reads; a reserved word is marked. Where a name begins, the
// forms whose opener begins with a letter are tried first.
unsigned char *TableScan::name(unsigned char *cur)
{
    if (std::uint32_t forms = r.opens[*cur]) {
        if (unsigned char *end = try_open(cur, forms))
            return end;
    }
    if (*cur == '$' && r.punctuation_variables) {
        look(cur, 2);
        if (s.lim - cur >= 2 && is_punctuation(cur[1]))
            return cur + 2; // a variable such as $' or $#: plain, and it opens nothing
    }
    s.tok = cur;
    bool whole = true;
    ++cur;
    for (;;) {
        cur = NameEnd::skip(cur);
        if (r.name_byte[*cur]) {
            ++cur;
            continue;
        }
        if (cur != s.lim)
            break;
        if (static_cast<std::size_t>(cur - s.tok) > r.words.longest()) {
            s.tok = cur; // too long for a word: its start is written with the span
            whole = false;
        }
        if (!s.refill(cur))
            break;
    }
    if (whole && r.words.has(text(s.tok, cur)) && (!r.command_words || first_on_line(s.tok, "\n;{[}")))
        perform<&Listing::keyword>(cur);
    return cur;
}

// A number takes its letters, digits and points, so that no form opens inside it:
// 0x1F, 1e5, 1'000'000 where "'" separates digits.
unsigned char *TableScan::number(unsigned char *cur)
{
    ++cur;
    for (;;) {
        while (is_name_byte(r, *cur) || *cur == '.')
            ++cur;
        if (*cur == '\'' && r.digit_separators) {
            look(cur, 2);
            if (static_cast<std::size_t>(s.lim - cur) >= 2 && is_name_byte(r, cur[1]) && r.kind[cur[1]] != OPENER) {
                cur += 2;
                continue;
            }
            return cur;
        }
        if (cur != s.lim)
            return cur;
        s.tok = cur;
        if (!s.refill(cur))
            return cur;
    }
}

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
    return plain_byte(cur);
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
    if (std::string_view("\n(,=!~|&?:;{[+-*%<>^").find(static_cast<char>(b)) != std::string_view::npos)
        return true;
    const unsigned char *end = p;
    while (p > stop && is_name_byte(r, p[-1]))
        --p;
    if (p == end || (p == stop && from - stop == HISTORY))
        return false;
    return r.words.has(text(p, end));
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
        if (!placed(f, cur))
            continue;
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
        while (q < lim && o.word_size < LONGEST_DELIMITER && !is_escaped(*q) && *q > ' ' && *q != '"' && *q < 0x7f)
            o.word[o.word_size++] = *q++;
        if (!(q < lim && *q == '('))
            return 0;
        ++q;
        break;
    case Delimiter::HEREDOC:
        return match_heredoc(p, o);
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
    if (!(q < lim && (is_letter(*q) || *q == '_')))
        return 0;
    while (q < lim && (is_letter(*q) || *q == '_' || (*q >= '0' && *q <= '9'))) {
        if (o.word_size == LONGEST_WORD)
            return 0;
        o.word[o.word_size++] = *q++;
    }
    if (quote != 0 && quote != '\\') {
        if (!(q < lim && *q == quote))
            return 0;
        ++q;
    }
    return static_cast<std::size_t>(q - p);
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
inline unsigned char *TableScan::close(unsigned char *begin, unsigned char *end)
{
    if (open.form->comment) {
        write_delimiter(begin, end);
        L.comment_end("");
    } else {
        pass_delimiter(begin, end);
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

unsigned char *TableScan::comment(unsigned char *cur)
{
    const Form &f = *open.form;
    while (open.form == &f && !finished) {
        cur = f.stops.skip(cur);
        unsigned char c = *cur;
        if (c == '\n') {
            cur = line_end(cur);
        } else if (c == '\t') {
            s.tok = cur;
            cur = s.tab_run(cur + 1);
        } else if (c == '\f') {
            cur = act<&Listing::form_feed>(cur);
        } else if (f.line_comment || f.where == Where::LINE_START) {
            cur = plain_byte(cur);
        } else {
            look(cur, LOOK_AHEAD);
            Open inner;
            inner.form = &f;
            if (std::size_t n = c == static_cast<unsigned char>(f.close[0]) ? match_close(cur) : 0) {
                if (--open.depth == 0)
                    return close(cur, cur + n);
                cur = pass_delimiter(cur, cur + n);
            } else if (std::size_t m = f.nests ? match_open(f, cur, inner) : 0) {
                ++open.depth;
                cur = pass_delimiter(cur, cur + m);
            } else {
                cur = plain_byte(cur);
            }
        }
    }
    return cur;
}

unsigned char *TableScan::string(unsigned char *cur)
{
    const Form &f = *open.form;
    const unsigned char closer = f.delimiter == Delimiter::PAREN    ? ')'
                                 : f.delimiter == Delimiter::HEREDOC ? '\n'
                                                                     : static_cast<unsigned char>(f.close[0]);
    while (open.form == &f && !finished) {
        cur = f.stops.skip(cur);
        unsigned char c = *cur;
        if (c == '\n') {
            cur = line_end(cur);
        } else if (c == '\t') {
            s.tok = cur;
            cur = s.tab_run(cur + 1);
        } else if (c == '\f') {
            cur = act<&Listing::form_feed>(cur);
        } else if (f.escape != 0 && c == static_cast<unsigned char>(f.escape)) {
            cur = escape(cur);
        } else if (c == closer) {
            look(cur, LOOK_AHEAD);
            std::size_t n = match_close(cur);
            if (n != 0 && f.doubled && starts(cur + n, s.lim, text(cur, cur + n)))
                cur = pass_delimiter(cur, cur + 2 * n); // the closer twice stands for itself
            else if (n != 0)
                return close(cur, cur + n);
            else
                cur = plain_byte(cur);
        } else {
            cur = plain_byte(cur);
        }
    }
    return cur;
}

// The escape and the byte after it, which closes nothing (and in program text opens
// nothing).
unsigned char *TableScan::escape(unsigned char *cur)
{
    cur = plain_byte(cur);
    look(cur, 1);
    if (cur == s.lim)
        return cur; // the input's end
    if (*cur == '\n') {
        continued = true;
        return cur;
    }
    if (*cur == '\t' || *cur == '\f')
        return cur;
    return plain_byte(cur);
}

// A newline (or the buffer's end): the line is ended in the state it leaves.
unsigned char *TableScan::line_end(unsigned char *cur)
{
    if (cur == s.lim) {
        s.tok = cur;
        if (!s.refill(cur))
            finished = true;
        return cur;
    }
    if (open.form != nullptr && !open.form->comment && !open.form->multiline && !continued) {
        set_literal_state(cur, STATE_CODE); // a one-line string ends with its line
        open.form = nullptr;
    }
    if (close_at_line_end) {
        flush(cur, cur);
        L.comment_end("");
        open.form = nullptr;
        close_at_line_end = false;
    }
    s.tok = cur;
    perform<&Listing::end_of_line>(cur + 1);
    if (open.form != nullptr && open.form->line_comment)
        open.form = nullptr;
    continued = false;
    include_line = false;
    if (open.form == nullptr && pending != 0) {
        open = heredocs[0];
        std::copy(heredocs + 1, heredocs + pending, heredocs);
        --pending;
        set_literal_state(cur + 1, STATE_STRING);
    }
    return line_start(cur + 1);
}

// The first byte of a line: a heredoc's closing word, or a form of the first column.
unsigned char *TableScan::line_start(unsigned char *cur)
{
    if (open.form == nullptr && r.line_start_forms != 0 && cur == s.lim)
        look(cur, 1); // the line's first byte is not read yet
    if (open.form == nullptr && r.line_start_bytes[*cur]) {
        look(cur, LOOK_AHEAD);
        for (std::uint32_t forms = r.line_start_forms; forms != 0; forms &= forms - 1) {
            Open o;
            o.form = &r.forms[__builtin_ctz(forms)];
            if (std::size_t n = match_open(*o.form, cur, o))
                return enter(cur, cur + n, o);
        }
    } else if (open.form != nullptr && open.form->where == Where::LINE_START && !open.form->line_comment) {
        look(cur, LOOK_AHEAD);
        const Form &f = *open.form;
        close_at_line_end = starts(cur, s.lim, f.close) &&
                            !(cur + f.close.size() < s.lim && is_name_byte(r, cur[f.close.size()]));
    } else if (open.form != nullptr && open.form->delimiter == Delimiter::HEREDOC) {
        return heredoc_end(cur);
    }
    return cur;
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

} // namespace

int scan_table(Scan &s, const Language &language)
{
    TableScan scan(s, rules_of(language));
    return scan.run();
}
