// The listing state and every listing operation: page openings and ends, line ends,
// tab moves, form feeds, reserved words, comments, quotes and escapes.
#include "listing.h"

#include <algorithm>

#include "../scanner/scanner.h"

int state = STATE_CODE;
int paren_open = 0;
int newpage = 1;
int linenum = 0;
std::int64_t pagenum = 0;
std::int64_t masterpagenum = 0;
int max_lines = 0;
int preproc = 0;
int filename = 0;
int cxx_mode = 0;
char name[NAME_SIZE] = "";
char date[DATE_SIZE] = "";
int type = 0;
int starting = 0;

namespace {

// Ghostscript refuses a string longer than 16 MiB, so longer text is shown as several
// strings in a row; text up to that length stays in one string.
constexpr std::size_t string_capacity = std::size_t{1} << 24;
std::size_t string_used = 0; // bytes written into the open string

void open_string()
{
    out_char('(');
    paren_open = 1;
    string_used = 0;
}

// Shows the full string and opens the next one, where the text goes on.
void split_string()
{
    out_text(") show\n(");
    string_used = 0;
}

// Makes room for an escape of count bytes, which must not be split.
void make_room(std::size_t count)
{
    if (string_used + count > string_capacity)
        split_string();
    string_used += count;
}

// Writes the lexeme into the open string; it holds nothing that needs an escape, so
// it may be split anywhere.
void write_lexeme()
{
    const char *bytes = yytext;
    std::size_t count = static_cast<std::size_t>(yyleng);
    while (count > 0) {
        if (string_used == string_capacity)
            split_string();
        std::size_t piece = std::min(count, string_capacity - string_used);
        out_write(bytes, piece);
        string_used += piece;
        bytes += piece;
        count -= piece;
    }
}

// Writes text with a backslash before each "(", ")" and "\", as a PostScript string needs.
void write_escaped(const char *text)
{
    for (; *text != '\0'; ++text) {
        if (*text == '(' || *text == ')' || *text == '\\')
            out_char('\\');
        out_char(*text);
    }
}

bool in_comment()
{
    return state == STATE_COMMENT || state == STATE_LINE_COMMENT;
}

bool in_literal()
{
    return state == STATE_STRING || state == STATE_CHAR;
}

// The two closings of a string: one that the line goes on after, one that ends the line of output.
void close_string_spaced()
{
    if (paren_open) {
        out_text(") show ");
        paren_open = 0;
    }
}

void close_string_newline()
{
    if (paren_open) {
        out_text(") show\n");
        paren_open = 0;
    }
}

void end_page()
{
    out_text(" showpage restore\n");
    newpage = 1;
}

// Steps shared by the three end-of-line operations.
void end_line()
{
    makenewpage();
    close_string_spaced();
    out_text(" newline\n");
}

// A quote opens its kind of literal in program text and closes it inside one; elsewhere it is plain.
void toggle_literal(int literal)
{
    if (state == STATE_CODE)
        state = literal;
    else if (state == literal)
        state = STATE_CODE;
}

void count_line()
{
    ++linenum;
    if (linenum >= max_lines)
        end_page();
}

} // namespace

void makenewpage()
{
    if (!newpage)
        return;
    ++pagenum;
    ++masterpagenum;
    linenum = 0;
    out_text("\n%%Page: ");
    out_number(pagenum);
    out_char(' ');
    out_number(masterpagenum);
    out_text("\nsave 0 setlinewidth\n");
    out_number(pagenum);
    out_text(" (");
    write_escaped(name);
    out_text(") (");
    out_text(date);
    out_text(") makeheader\n");
    out_text(in_comment() ? "commentfont\n" : "normfont\n");
    newpage = 0;
}

void newparen()
{
    makenewpage();
    if (!paren_open)
        open_string();
}

void end_of_line()
{
    end_line();
    count_line();
    // After the page end: a line comment on a page's last line leaves "normfont " between the pages.
    if (state == STATE_LINE_COMMENT) {
        out_text("normfont ");
        state = STATE_CODE;
    }
}

void clu_end_of_line()
{
    end_line();
    if (state == STATE_COMMENT) {
        state = STATE_CODE;
        out_text("normfont\n");
    }
    count_line();
}

void text_end_of_line()
{
    end_line();
    count_line();
}

void form_feed()
{
    if (in_literal()) {
        newparen();
        write_lexeme();
        return;
    }
    makenewpage(); // a form feed with no page open still makes a page of its header alone
    close_string_spaced();
    end_page();
    preproc = 0;
    filename = 0;
}

void tab_run()
{
    makenewpage();
    close_string_newline();
    out_char(' ');
    out_number(yyleng);
    out_text(" dotab\n");
}

int yywrap()
{
    close_string_newline();
    out_text(" normfont\n");
    if (!newpage) {
        out_text("showpage restore\n");
        newpage = 1;
    }
    begin_initial();
    return 1;
}

void default_handler()
{
    newparen();
    write_lexeme();
}

void keyword()
{
    makenewpage();
    if (state != STATE_CODE || filename) {
        default_handler();
        return;
    }
    if (paren_open)
        out_text(") show\n");
    out_text("reservefont (");
    out_write(yytext, static_cast<std::size_t>(yyleng));
    out_text(") show \nnormfont ");
    // The string the word interrupted is reopened, so paren_open stays as it was.
    if (paren_open)
        open_string();
}

void comment_start()
{
    makenewpage();
    if (state == STATE_CODE) {
        state = STATE_COMMENT;
        close_string_spaced();
        out_text("commentfont ");
    }
    newparen();
    write_lexeme();
}

void comment_end()
{
    newparen();
    write_lexeme();
    if (state == STATE_COMMENT) {
        state = STATE_CODE;
        out_text(") show normfont ");
        paren_open = 0;
    }
}

void eol_comment_marker()
{
    // Before any page opening: with no page open, "commentfont " precedes it.
    if (state == STATE_CODE) {
        state = STATE_LINE_COMMENT;
        close_string_spaced();
        out_text("commentfont ");
    }
    newparen();
    write_lexeme();
}

void percent_comment()
{
    makenewpage();
    if (state != STATE_CODE) {
        newparen();
        write_lexeme();
        return;
    }
    state = STATE_COMMENT;
    if (paren_open)
        out_text(") show\n");
    out_text("commentfont ");
    open_string();
    make_room(1);
    out_char('%');
}

void double_quote()
{
    default_handler();
    toggle_literal(STATE_STRING);
}

void single_quote()
{
    default_handler();
    toggle_literal(STATE_CHAR);
}

void special_char()
{
    newparen();
    make_room(1 + static_cast<std::size_t>(yyleng));
    out_char('\\');
    out_write(yytext, static_cast<std::size_t>(yyleng));
}

void cxx_keyword()
{
    (cxx_mode ? keyword : default_handler)();
}

void cxx_comment_marker()
{
    (cxx_mode ? eol_comment_marker : default_handler)();
}

void preproc_name()
{
    if (state != STATE_CODE) {
        default_handler();
        return;
    }
    makenewpage();
    preproc = 1;
    open_string(); // at the beginning of a line no string is open
    write_lexeme();
}

void filename_open()
{
    newparen();
    if (preproc)
        filename = 1;
    write_lexeme();
}

void filename_close()
{
    newparen();
    if (preproc && filename)
        filename = 0;
    write_lexeme();
}

void c_end_of_line()
{
    end_of_line();
    preproc = 0;
    filename = 0;
}

void lisp_char_syntax()
{
    newparen();
    char c = yytext[yyleng - 1];
    bool escaped = c == '(' || c == ')' || c == '\\';
    make_room(escaped ? 5 : 4);
    out_text("#\\\\");
    if (escaped)
        out_char('\\');
    out_char(c);
}
