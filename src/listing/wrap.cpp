// Long lines (-w): every character is measured in its font as it is written, and a
// row ends before the first character that would end right of the right margin. The
// line goes on in a continuation row, which begins at the left margin with the mark
// (the prolog's contmark) where line numbers end; a full page ends first, and the row
// opens the next one. A row holds at least one character, however wide.
#include "listing.h"

#include <cstdio>

void Listing::wrap_rows(std::int64_t width, const RowFonts &widths)
{
    wrap = 1;
    row_width = width;
    fonts = &widths;
    std::int64_t each = widths.body.each;
    uniform_width = widths.comment.each == each && widths.reserved.each == each ? each : -1;
}

// The font the text written now is shown in.
const FontWidths &Listing::text_font() const
{
    if (in_reserved)
        return fonts->reserved;
    return in_comment() ? fonts->comment : fonts->body;
}

// Whether text fits on the row as a whole; when it does, its width is added to row_x.
bool Listing::fits(std::string_view text)
{
    std::int64_t each = uniform_width >= 0 ? uniform_width : text_font().each;
    std::int64_t width = 0;
    if (each >= 0) {
        if (__builtin_mul_overflow(each, static_cast<std::int64_t>(text.size()), &width))
            return false;
    } else {
        const FontWidths &font = text_font();
        for (char c : text)
            width += font.byte[static_cast<unsigned char>(c)];
    }
    if (width > row_width - row_x)
        return false;
    row_x += width;
    return true;
}

// How many of the bytes of text fit on the row after row_x; their width is added to it.
std::size_t Listing::fitting(std::string_view text, const FontWidths &font)
{
    std::int64_t room = row_width - row_x;
    if (font.each >= 0) {
        std::int64_t need;
        if (!__builtin_mul_overflow(font.each, static_cast<std::int64_t>(text.size()), &need) && need <= room) {
            row_x += need;
            return text.size();
        }
        std::size_t fit = room <= 0 ? 0 : static_cast<std::size_t>(room / font.each);
        row_x += font.each * static_cast<std::int64_t>(fit);
        return fit;
    }
    std::size_t fit = 0;
    for (; fit < text.size(); ++fit) {
        std::int64_t width = font.byte[static_cast<unsigned char>(text[fit])];
        if (width > room)
            break;
        room -= width;
        row_x += width;
    }
    return fit;
}

// Text that needs no escape: as much as fits goes on the row, the rest on the rows
// after it.
void Listing::write_wrapped(std::string_view text)
{
    const FontWidths &font = text_font();
    for (;;) {
        std::size_t fit = fitting(text, font);
        if (fit == 0 && row_x == 0 && !text.empty()) { // wider than a row: alone on one
            fit = 1;
            row_x = font.byte[static_cast<unsigned char>(text[0])];
        }
        if (fit != 0) {
            if (!paren_open)
                open_string();
            write_lexeme(text.substr(0, fit));
        }
        if (fit == text.size())
            return;
        text.remove_prefix(fit);
        wrap_row();
    }
}

// Before something of that width that must not be split: a row that has no room for
// it ends here, unless nothing stands on it yet.
void Listing::fit_width(std::int64_t width)
{
    if (row_x > 0 && width > row_width - row_x)
        wrap_row();
    row_x += width;
}

// special_char: the lexeme with a backslash before it, unless it is broken between
// rows.
void Listing::special_wrapped(std::string_view lexeme)
{
    makenewpage();
    if (!fits(lexeme)) {
        show_wrapped(lexeme);
        return;
    }
    if (!paren_open)
        open_string();
    make_room(1 + lexeme.size());
    out_char('\\');
    if (lexeme.size() == 1)
        out_char(lexeme[0]);
    else
        out_text(lexeme);
}

// Text character by character, each "(", ")" and "\" with its backslash.
void Listing::show_wrapped(std::string_view text)
{
    const FontWidths &font = text_font();
    for (char c : text) {
        fit_width(font.byte[static_cast<unsigned char>(c)]);
        if (!paren_open)
            open_string();
        bool escaped = is_special(static_cast<unsigned char>(c));
        make_room(escaped ? 2 : 1);
        if (escaped)
            out_char('\\');
        out_char(c);
    }
}

// The row ends; the line goes on in the next row, on the next page when this one is
// full. The string is closed, and the text that follows opens a new one.
void Listing::wrap_row()
{
    close_string_newline();
    if (pdf != nullptr)
        pdf_newline();
    else
        out_text(" newline\n");
    count_line();
    if (newpage) {
        open_page(); // in the font of the state, and of a reserved word being shown
        if (in_reserved)
            set_font(PageFont::RESERVED, "reservefont\n");
    }
    if (pdf != nullptr)
        pdf_contmark();
    else
        out_text("contmark\n");
    row_x = 0;
}

// Whether a run of that many tabs moves to a stop on the row, as the prolog's dotab
// computes it: from the current point rounded to whole points, tab stops every
// tabsize (tab_size spaces of the body font) from the left margin, counted by the whole
// stops passed of tabsize rounded. A run that would pass the right margin is not
// moved: it ends the row, unless the row is empty, and the text after it begins the
// next row at the left margin; its tabs are not carried over.
bool Listing::tab_fits(std::int64_t tabs)
{
    const std::int64_t tab = tab_size * fonts->body.byte[' '];
    const std::int64_t rounded = (tab + 500) / 1000 * 1000;
    const std::int64_t passed = rounded == 0 ? 0 : (row_x + 500) / 1000 * 1000 / rounded;
    // (passed + tabs) * tab <= row_width, without overflow.
    bool fits = tab == 0 || (row_width >= 0 && passed + tabs <= row_width / tab);
    if (fits) {
        row_x = (passed + tabs) * tab;
        return true;
    }
    if (row_x > 0)
        row_x = std::max<std::int64_t>(row_width + 1, 1); // full: the next character ends the row
    return false;
}

// keyword with -w, for a word that does not fit as plainly. A reserved word moves whole to the next row when the rest of this
// one cannot hold it; one wider than a whole row begins where it stands and is broken
// by characters, each piece in the reserved-word font.
void Listing::keyword_wrapped(std::string_view word)
{
    const FontWidths &font = fonts->reserved;
    std::int64_t width = font.each * static_cast<std::int64_t>(word.size());
    if (font.each < 0) {
        width = 0;
        for (char c : word)
            width += font.byte[static_cast<unsigned char>(c)];
    }
    bool whole = width <= row_width;
    if (whole && row_x > 0 && width > row_width - row_x)
        wrap_row();
    if (paren_open)
        show_string(") show\n");
    bool was_open = paren_open;
    set_font(PageFont::RESERVED, "reservefont ");
    open_string();
    if (whole) {
        out_text(word);
        row_x += width;
    } else {
        in_reserved = true;
        write_wrapped(word);
        in_reserved = false;
    }
    show_string(") show \n");
    set_font(PageFont::NORMAL, "normfont ");
    paren_open = was_open;
    // The string the word interrupted is reopened, so paren_open stays as it was.
    if (paren_open)
        open_string();
}

// A glyph call is measured as the prolog's glyph shows it: the first of its names
// (names: "/alpha /uni03B1", or none) that the font holds, then the name of the code
// point, or else "?".
void Listing::fit_glyph(const char *names, std::uint32_t code, bool wide)
{
    const FontWidths &font = text_font();
    std::int64_t width = -1;
    for (std::string_view rest = names != nullptr ? names : ""; width < 0 && !rest.empty();) {
        std::size_t end = std::min(rest.find(' '), rest.size());
        width = font.glyph(rest.substr(1, end - 1));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    if (width < 0) {
        char uni[12];
        std::snprintf(uni, sizeof uni, code > 0xFFFF ? "u%X" : "uni%04X", static_cast<unsigned>(code));
        width = font.glyph(uni);
    }
    if (width < 0)
        width = font.byte['?'];
    // A wide character's second cell, as show_glyph moves it.
    fit_width(wide ? width + font.byte['?'] : width);
}
