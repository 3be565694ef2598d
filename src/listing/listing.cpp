// The listing operations: page openings and ends, line ends, tab moves, form feeds,
// reserved words, comments, quotes and escapes.
#include "listing.h"

#include <algorithm>
#include <cstring>

void Listing::open_page()
{
    ++pagenum;
    ++masterpagenum;
    linenum = 0;
    if (sheeted) [[unlikely]]
        open_sheet_page();
    else if (pdf != nullptr) [[unlikely]]
        pdf_begin_page();
    else {
        out_text("\n%%Page: ");
        out_number(pagenum);
        out_char(' ');
        out_number(masterpagenum);
        out_text("\nsave 0 setlinewidth\n");
    }
    write_header();
    if (outline && pagenum == 1)
        write_outline();
    PageFont font = page_font();
    set_font(font, font == PageFont::COMMENT ? "commentfont\n" : font == PageFont::STRING ? "stringfont\n" : "normfont\n");
    newpage = 0;
    row_x = 0;
}

void Listing::write_header()
{
    if (pdf != nullptr) [[unlikely]] {
        pdf_header();
        return;
    }
    out_number(pagenum);
    out_text(" (");
    write_escaped(name);
    out_text(") (");
    out_text(date);
    out_text(") makeheader\n");
}

// The font a page opens in: the state's, and so its color.
PageFont Listing::page_font() const
{
    if (in_comment())
        return PageFont::COMMENT;
    return color && in_literal() ? PageFont::STRING : PageFont::NORMAL;
}

// Shows the full string and opens the next one, where the text goes on.
void Listing::split_string()
{
    if (pdf != nullptr) [[unlikely]] {
        pdf_show();
        pdf_open_string();
    } else
        out_text(") show\n(");
    string_used = 0;
}

// Makes room for an escape of count bytes, which must not be split.
void Listing::make_room(std::size_t count)
{
    if (string_used + count > STRING_CAPACITY)
        split_string();
    string_used += count;
}

void Listing::write_split(std::string_view lexeme)
{
    while (!lexeme.empty()) {
        if (string_used == STRING_CAPACITY)
            split_string();
        std::size_t piece = std::min(lexeme.size(), STRING_CAPACITY - string_used);
        out_write(lexeme.data(), piece);
        string_used += piece;
        lexeme.remove_prefix(piece);
    }
}

void write_ps_string(std::string_view text)
{
    for (char c : text) {
        if (is_special(static_cast<unsigned char>(c)))
            out_char('\\');
        out_char(c);
    }
}

// Writes text with a backslash before each "(", ")" and "\", as a PostScript string needs.
void Listing::write_escaped(const char *text)
{
    char decoded[NAME_SIZE];
    if (utf8 && !titles_utf8)
        text = decode_title(text, decoded);
    write_ps_string(text);
}

bool Listing::in_comment() const
{
    return state == STATE_COMMENT || state == STATE_LINE_COMMENT;
}

bool Listing::in_literal() const
{
    return state == STATE_STRING || state == STATE_CHAR;
}

// The two closings of a string: one that the line goes on after, one that ends the line of output.
void Listing::close_string_spaced()
{
    if (paren_open) {
        show_string(") show ");
        paren_open = 0;
    }
}

void Listing::close_string_newline()
{
    if (paren_open) {
        show_string(") show\n");
        paren_open = 0;
    }
}

void Listing::end_page()
{
    close_page(true);
}

// Ends the open page: after the page foot, " showpage restore" where the page ends a
// line of page text (spaced), "showpage restore" where a line was ended before it.
void Listing::close_page(bool spaced)
{
    if (page_foot) [[unlikely]]
        write_page_foot();
    if (sheeted) [[unlikely]]
        close_sheet_page(spaced);
    else if (pdf != nullptr) [[unlikely]]
        pdf_end_page();
    else
        out_text(spaced ? " showpage restore\n" : "showpage restore\n");
    newpage = 1;
}

// Steps shared by the three end-of-line operations.
void Listing::end_line()
{
    makenewpage();
    if (pdf != nullptr) [[unlikely]]
        pdf_end_line();
    else {
        char *to = out_reserve(16);
        if (paren_open) {
            to = out_put(to, ") show ");
            paren_open = 0;
        }
        out_commit(out_put(to, " newline\n"));
    }
    row_x = 0;
    next_source_line();
}

// A quote opens its kind of literal in program text and closes it inside one; elsewhere it is plain.
void Listing::toggle_literal(int literal)
{
    if (state == STATE_CODE)
        state = literal;
    else if (state == literal)
        state = STATE_CODE;
}

void Listing::count_line()
{
    ++linenum;
    if (linenum >= max_lines)
        end_page();
}

void Listing::end_of_line()
{
    end_line();
    count_line();
    // After the page end: a line comment on a page's last line leaves "normfont " between the pages.
    if (state == STATE_LINE_COMMENT) {
        set_font(PageFont::NORMAL, "normfont ");
        state = STATE_CODE;
    }
}

void Listing::clu_end_of_line()
{
    end_line();
    if (state == STATE_COMMENT) {
        state = STATE_CODE;
        set_font(PageFont::NORMAL, "normfont\n");
    }
    count_line();
}

void Listing::text_end_of_line()
{
    end_line();
    count_line();
}

void Listing::form_feed(std::string_view lexeme)
{
    if (in_literal()) {
        default_handler(lexeme);
        return;
    }
    makenewpage(); // a form feed with no page open still makes a page of its header alone
    close_string_spaced();
    end_page();
    preproc = 0;
    filename = 0;
}

void Listing::tab_run(std::int64_t tabs)
{
    makenewpage();
    close_string_newline();
    if (wrap && !tab_fits(tabs)) [[unlikely]]
        return;
    if (pdf != nullptr) [[unlikely]] {
        pdf_dotab(tabs);
        return;
    }
    out_char(' ');
    out_number(tabs);
    out_text(" dotab\n");
}

int Listing::yywrap()
{
    restart_utf8();
    close_string_newline();
    set_font(PageFont::NORMAL, " normfont\n");
    if (!newpage)
        close_page(false);
    return 1;
}

void Listing::keyword(std::string_view word)
{
    makenewpage();
    if (state != STATE_CODE || filename) {
        default_handler(word);
        return;
    }
    if (wrap && !fits_plainly(word)) [[unlikely]] {
        keyword_wrapped(word);
        return;
    }
    if (pdf != nullptr) [[unlikely]] {
        pdf_keyword(word);
        return;
    }
    char *to = out_reserve(7 + 13 + word.size() + 17 + 1);
    if (paren_open)
        to = out_put(to, ") show\n");
    to = out_put(to, "reservefont (");
    to = out_put(to, word);
    to = out_put(to, ") show \nnormfont ");
    // The string the word interrupted is reopened, so paren_open stays as it was.
    if (paren_open) {
        *to++ = '(';
        string_used = 0;
    }
    out_commit(to);
}

void Listing::comment_start(std::string_view lexeme)
{
    makenewpage();
    if (state == STATE_CODE) {
        state = STATE_COMMENT;
        close_string_spaced();
        set_font(PageFont::COMMENT, "commentfont ");
    }
    default_handler(lexeme);
}

void Listing::comment_end(std::string_view lexeme)
{
    default_handler(lexeme);
    if (state == STATE_COMMENT) {
        state = STATE_CODE;
        show_string(") show ");
        set_font(PageFont::NORMAL, "normfont ");
        paren_open = 0;
    }
}

void Listing::eol_comment_marker(std::string_view lexeme)
{
    settle_utf8();
    // Before any page opening: with no page open, "commentfont " precedes it.
    if (state == STATE_CODE) {
        state = STATE_LINE_COMMENT;
        close_string_spaced();
        set_font(PageFont::COMMENT, "commentfont ");
    }
    default_handler(lexeme);
}

void Listing::percent_comment(std::string_view lexeme)
{
    makenewpage();
    if (state != STATE_CODE) {
        default_handler(lexeme);
        return;
    }
    state = STATE_COMMENT;
    if (paren_open)
        show_string(") show\n");
    set_font(PageFont::COMMENT, "commentfont ");
    if (wrap) { // the "%" opens the string on the row it fits on
        paren_open = 0;
        write_wrapped(lexeme);
        return;
    }
    open_string();
    write_lexeme(lexeme);
}

void Listing::double_quote(std::string_view lexeme)
{
    if (color) [[unlikely]] {
        colored_quote(lexeme, STATE_STRING);
        return;
    }
    default_handler(lexeme);
    toggle_literal(STATE_STRING);
}

void Listing::single_quote(std::string_view lexeme)
{
    if (color) [[unlikely]] {
        colored_quote(lexeme, STATE_CHAR);
        return;
    }
    default_handler(lexeme);
    toggle_literal(STATE_CHAR);
}

// The opening quote is shown in the literal's color, and the closing one too.
void Listing::colored_quote(std::string_view lexeme, int literal)
{
    if (state == STATE_CODE) {
        state = literal;
        literal_color();
        default_handler(lexeme);
        return;
    }
    default_handler(lexeme);
    if (state == literal) {
        state = STATE_CODE;
        literal_color();
    }
}

// With no page open nothing is written: the page opening sets the state's font.
void Listing::write_literal_color()
{
    if (newpage)
        return;
    settle_utf8();
    close_string_spaced();
    if (in_literal())
        set_font(PageFont::STRING, "stringfont ");
    else
        set_font(PageFont::NORMAL, "normfont ");
}

void Listing::special_char(std::string_view lexeme)
{
    if (wrap && !fits_plainly(lexeme)) [[unlikely]] {
        special_wrapped(lexeme);
        return;
    }
    newparen();
    make_room(1 + lexeme.size());
    char *to = out_reserve(1 + lexeme.size());
    *to = '\\';
    out_commit(out_put(to + 1, lexeme));
}

// A span that holds "(" or ")" at paren: the pieces between them as write_plain
// writes them, each parenthesis as special_char does. With no page to open, no line
// number due, no -eutf8 and no -w, that comes to one string with each parenthesis
// escaped in it, written in blocks while the string has room for them.
void Listing::write_span_escaped(const char *text, const char *paren, const char *end)
{
    if (!(newpage | number_due | utf8 | wrap)) {
        text = write_escaped_blocks(text, end);
        if (text == end)
            return;
        paren = find_paren(text, end);
    }
    for (;;) {
        if (paren != text)
            write_plain<true>({text, static_cast<std::size_t>(paren - text)});
        if (paren == end)
            return;
        special_char({paren, 1});
        text = paren + 1;
        paren = find_paren(text, end);
    }
}

// A block of 64 bytes at a time, with room for twice its size in the string and in
// the output buffer, so that no piece needs a test of its own; the mask of its
// parentheses is found at once, so that no piece waits for the search of the one
// before it. Returns where it stopped: the end, or a block the string has no room for.
const char *Listing::write_escaped_blocks(const char *text, const char *end)
{
    if (!paren_open)
        open_string();
    while (text != end) {
        auto size = static_cast<std::size_t>(end - text) < 64 ? static_cast<std::size_t>(end - text) : 64;
        if (2 * size > STRING_CAPACITY - string_used)
            return text;
        std::uint64_t parens = paren_mask(text) & (size == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << size) - 1);
        char *to = out_reserve(2 * 64 + 64);
        char *const start = to;
        std::size_t from = 0;
        for (;; parens &= parens - 1) {
            std::size_t at = parens != 0 ? static_cast<std::size_t>(__builtin_ctzll(parens)) : size;
            // In two moves of 32 bytes: the span's buffer has room after its end.
            std::memcpy(to, text + from, 32);
            std::memcpy(to + 32, text + from + 32, 32);
            to += at - from;
            if (at == size)
                break;
            to[0] = '\\';
            to[1] = text[at];
            to += 2;
            from = at + 1;
        }
        string_used += static_cast<std::size_t>(to - start);
        out_commit(to);
        text += size;
    }
    return end;
}

void Listing::preproc_name(std::string_view lexeme)
{
    if (state != STATE_CODE) {
        default_handler(lexeme);
        return;
    }
    makenewpage();
    preproc = 1;
    open_string(); // at the beginning of a line no string is open
    write_text(lexeme);
}

void Listing::filename_open(std::string_view lexeme)
{
    newparen();
    if (preproc)
        filename = 1;
    write_text(lexeme);
}

void Listing::filename_close(std::string_view lexeme)
{
    newparen();
    if (preproc && filename)
        filename = 0;
    write_text(lexeme);
}

void Listing::c_end_of_line()
{
    end_of_line();
    preproc = 0;
    filename = 0;
}

// "#\" and one byte: "#\\", then the byte, escaped when it needs it.
void Listing::lisp_char_syntax(std::string_view lexeme)
{
    char c = lexeme.back();
    if (wrap) {
        makenewpage();
        show_wrapped("#\\");
        if (utf8 && static_cast<unsigned char>(c) >= 0x80)
            decode_byte(static_cast<unsigned char>(c));
        else
            show_wrapped(lexeme.substr(lexeme.size() - 1));
        return;
    }
    newparen();
    if (utf8 && static_cast<unsigned char>(c) >= 0x80) {
        lisp_char_utf8(static_cast<unsigned char>(c));
        return;
    }
    bool escaped = is_special(static_cast<unsigned char>(c));
    make_room(escaped ? 5 : 4);
    out_text("#\\\\");
    if (escaped)
        out_char('\\');
    out_char(c);
}

// ---- line numbers ----

void Listing::first_source_line()
{
    source_line = 1;
    number_due = number_every == 1;
}

void Listing::leading_newline()
{
    out_char('\n');
    next_source_line();
}

void Listing::count_source_line()
{
    ++source_line;
    number_due = source_line % number_every == 0;
}

// Held bytes of a UTF-8 sequence are shown where they stood; then a page opens if none
// is open, and a line that has not begun yet gets its number.
void Listing::begin_page_text()
{
    settle_utf8();
    if (newpage)
        open_page();
    if (number_due)
        draw_line_number();
}

// Outside any string, at the line's start: linenumber (in the prolog) shows it left of
// the margin on the current baseline and leaves the current point and font alone.
void Listing::draw_line_number()
{
    if (pdf != nullptr) [[unlikely]]
        pdf_line_number();
    else {
        out_char('(');
        out_number(source_line);
        out_text(") linenumber\n");
    }
    number_due = 0;
}
