// The table scanner. Program text, comments and strings each have a loop that goes
// to the next byte that may act there (a name, a form's opener or closer, an escape,
// a tab, a page end, a line's end, a byte written with a backslash); every other byte
// joins the span of unchanged bytes, as in the rule file's languages. Each act is one
// of the listing operations the rule file's rows run.
#include "table_scan.h"

namespace table_scan {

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
        if (is_special(*p))
            return write_delimiter(begin, end);
    return end;
}

// A delimiter's text, with a backslash before each "(", ")" and "\".
unsigned char *TableScan::write_delimiter(unsigned char *begin, unsigned char *end)
{
    flush(begin, end);
    for (unsigned char *p = begin; p < end;) {
        unsigned char *q = p;
        while (q < end && !is_special(*q))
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
    if (is_special(*cur))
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

// Program text, a block of bytes at a step. It stands for the byte-at-a-time loop of
// the rows: at each byte, RUN joins the span, NAME begins a name (read whole, and
// marked when it is a reserved word), DIGIT a number, and every other kind acts
// (act_at). The block's masks say where names begin and which bytes act, so that the
// walk goes only there: a name that ends inside the block and can begin nothing but
// a name is read and looked up here, every other one goes to its row's function
// (name, number). After such a function or an act the walk goes on in the same block
// from where it ended, unless that is past the block or a refill moved the bytes:
// then a new block begins there.
unsigned char *TableScan::code(unsigned char *cur)
{
    constexpr std::size_t BLOCK = BlockClasses::BLOCK;
    constexpr std::uint64_t ALL = BLOCK == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << BLOCK) - 1;
    while (open.form == nullptr && !finished) {
        unsigned char *const block = cur;
        ByteBlock b = r.blocks.classify(block);
        if (static_cast<std::size_t>(s.lim - block) < BLOCK) // nothing after the buffer's end
            b.acts &= (std::uint64_t{2} << (s.lim - block)) - 1, b.name &= (std::uint64_t{1} << (s.lim - block)) - 1;
        const unsigned refills = s.refills;
        std::uint64_t starts = b.name_starts();
        std::uint64_t todo = b.acts | starts;
        cur = block + BLOCK;
        while (todo != 0) {
            const unsigned i = static_cast<unsigned>(__builtin_ctzll(todo));
            unsigned char *p = block + i;
            if ((starts >> i & 1) != 0) {
                const std::uint64_t after = (~b.name & ALL) >> i;
                unsigned char *end = p + (after != 0 ? static_cast<unsigned>(__builtin_ctzll(after)) : BLOCK - i);
                const bool slow = (after == 0) | (end == s.lim) | r.starts_more[*p] |
                                  ((end - p <= r.opener_word[*p]) & r.after_opener_word[*end]);
                if (!slow) {
                    if (reserved(p, end)) {
                        s.tok = p;
                        perform<&Listing::keyword>(end);
                    }
                    todo &= todo - 1;
                    continue;
                }
                cur = r.kind[*p] == DIGIT ? number(p) : name(p);
            } else {
                cur = act_at(p);
            }
            if (open.form != nullptr || finished)
                return cur;
            if (s.refills != refills || cur >= block + BLOCK)
                break;
            // From here on; a name byte here begins a name, as where the walk began.
            const auto j = static_cast<unsigned>(cur - block);
            starts |= b.name & std::uint64_t{1} << j;
            todo = (b.acts | starts) & (~std::uint64_t{0} << j);
            cur = block + BLOCK;
        }
    }
    return cur;
}

// A byte of program text that acts: its row.
unsigned char *TableScan::act_at(unsigned char *cur)
{
    switch (r.kind[*cur]) {
    case LINE_END:
        return line_end(cur);
    case TAB:
        s.tok = cur;
        return s.tab_run(cur + 1);
    case FORM_FEED:
        return act<&Listing::form_feed>(cur);
    case ESCAPED:
        return *cur == '\\' && r.backslash_escapes ? escape(cur) : act<&Listing::special_char>(cur);
    default: // OPENER: the blocks class no other kind as acting
        return opener(cur);
    }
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
    bool whole = s.read_name(cur + 1, r.words.longest(), r.name_byte);
    cur = s.cur;
    if (whole && reserved(s.tok, cur))
        perform<&Listing::keyword>(cur);
    return cur;
}

// Whether the whole name from begin to end is a reserved word here: one of the row's
// words, and with command words first in its command.
bool TableScan::reserved(const unsigned char *begin, const unsigned char *end) const
{
    return r.words.has_padded(begin, static_cast<std::size_t>(end - begin)) && (!r.command_words || first_on_line(begin, "\n;{[}")) &&
           !(r.method_names && method_name(begin));
}

// A name right after "." but not "..": at the input's start the byte before is a
// line's end, and elsewhere the buffer holds the bytes before a name.
bool TableScan::method_name(const unsigned char *p) const
{
    return s.byte_before(p) == '.' && (p == s.base || s.byte_before(p - 1) != '.');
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

// A line's end, a tab run or a page end, which every form stops at and hands to the
// operations of its own: true when cur was at one, now past it.
bool TableScan::layout(unsigned char *&cur)
{
    switch (*cur) {
    case '\n':
        cur = line_end(cur);
        return true;
    case '\t':
        s.tok = cur;
        cur = s.tab_run(cur + 1);
        return true;
    case '\f':
        cur = act<&Listing::form_feed>(cur);
        return true;
    default:
        return false;
    }
}

unsigned char *TableScan::comment(unsigned char *cur)
{
    const Form &f = *open.form;
    while (open.form == &f && !finished) {
        cur = f.stops.skip(cur);
        if (layout(cur))
            continue;
        unsigned char c = *cur;
        if (f.line_comment || f.where == Where::LINE_START) {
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
    const unsigned char closer = f.delimiter == Delimiter::PAREN        ? ')'
                                 : f.delimiter == Delimiter::HEREDOC    ? '\n'
                                 : f.delimiter == Delimiter::QUOTE_LIKE ? 0
                                                                        : static_cast<unsigned char>(f.close[0]);
    while (open.form == &f && !finished) {
        if (open.between) {
            cur = between_parts(cur);
            continue;
        }
        cur = f.stops.skip(cur);
        if (layout(cur))
            continue;
        unsigned char c = *cur;
        if (f.escape != 0 && c == static_cast<unsigned char>(f.escape)) {
            cur = escape(cur);
        } else if (f.delimiter == Delimiter::QUOTE_LIKE) {
            cur = quote_like_byte(cur);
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

// A delimiter of a quote-like operator, or a byte that only looks like one.
unsigned char *TableScan::quote_like_byte(unsigned char *cur)
{
    const unsigned char c = *cur;
    if (open.bracket != 0 && c == open.bracket) {
        ++open.depth;
        return plain_byte(cur);
    }
    if (c != open.closer || --open.depth > 0)
        return plain_byte(cur);
    if (!open.replacement)
        return close(cur, cur + 1);
    // The first part's closer: s/a/b/ goes on with the same delimiter, s{a}{b} with a
    // bracket of its own.
    open.replacement = false;
    open.depth = 1;
    open.between = open.bracket != 0;
    return plain_byte(cur);
}

// Between the two bracketed parts of s{a} {b}: blanks and line ends, then the second
// part's bracket; any other byte ends the operator there.
unsigned char *TableScan::between_parts(unsigned char *cur)
{
    if (*cur == ' ' || *cur == '\r')
        return cur + 1;
    if (layout(cur))
        return cur;
    if (unsigned char partner = closing_bracket(*cur)) {
        open.bracket = *cur;
        open.closer = partner;
        open.between = false;
        return plain_byte(cur);
    }
    set_literal_state(cur, STATE_CODE);
    open.form = nullptr;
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
    if (open.form != nullptr && !open.form->comment && (!open.form->multiline || open.line_bound) && !continued) {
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
    recipe = recipe && continued;
    carried = continued;
    continued = false;
    include_line = false;
    divided = false;
    if (open.form == nullptr && pending != 0) {
        open = heredocs[0];
        std::copy(heredocs + 1, heredocs + pending, heredocs);
        --pending;
        set_literal_state(cur + 1, STATE_STRING);
    }
    ++cur;
    if (open.form == nullptr && !r.line_start_bytes[*cur] && cur != s.lim)
        return cur; // most lines: nothing to look at (line_start, without its call)
    return line_start(cur);
}

// The first byte of a line: a heredoc's closing word, or a form of the first column.
unsigned char *TableScan::line_start(unsigned char *cur)
{
    if (r.recipes && !carried) {
        look(cur, 1); // the line's first byte may not be read yet
        recipe = *cur == '\t';
    }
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

} // namespace table_scan

int scan_table(Scan &s, const Language &language)
{
    table_scan::TableScan scan(s, rules_of(language));
    return scan.run();
}
