// The page drawer's operations beside the text: the header with its rule as a path,
// line numbers, glyphs, contents rows, cells, and the reading of a record.
#include "pdf_draw.h"

#include <algorithm>

#include "pdf_text.h"

PdfPageDrawer::PdfPageDrawer(const PdfLayout &layout, std::shared_ptr<const PdfPageFonts> fonts)
    : layout(layout), fonts(std::move(fonts))
{
    reset_text_state();
}

void PdfPageDrawer::restart()
{
    reset_text_state();
    current = BODY;
    current_color = PDF_BLACK;
    made = 0;
}

// What a page's content, or a cell's q ... Q, begins with.
void PdfPageDrawer::reset_text_state()
{
    in_text = false;
    leading_set = false;
    emitted_font = -1;
    emitted_size = 0;
    emitted_color = PDF_BLACK;
    x = layout.left_margin * 1000;
    y = layout.top * 1000;
}

int PdfPageDrawer::make(std::string_view part, ByteBuffer &content)
{
    out = &content;
    int font = emitted_font;
    RecordReader r(part.data(), part.data() + part.size());
    while (!r.done()) {
        switch (r.op()) {
        case record::SHOW: r.move_to(show_string(r.at(), r.limit())); break;
        case record::NEWLINE: newline(); break;
        case record::TAB: dotab(r.value<std::int64_t>()); break;
        case record::FONT: set_font(r.value<PageFont>()); break;
        case record::GLYPH: glyph(r.value<GlyphChoice>()); break;
        case record::MARK: mark_glyph(r.value<GlyphChoice>()); break;
        case record::WIDE: x += fonts->widths[current].byte['?']; break;
        case record::HEADER: {
            auto page = r.value<std::int64_t>();
            std::string_view date = r.text();
            makeheader(page, r.text(), date);
            break;
        }
        case record::NUMBER: linenumber(r.text()); break;
        case record::FOOT: pagefoot(r.text()); break;
        case record::ROW: {
            std::string_view first = r.text(), pages = r.text();
            tocrow(first, pages, r.text());
            break;
        }
        case record::CELL: begin_cell(r.value<std::int64_t>()); break;
        case record::CELL_END: end_cell(); break;
        case record::PAGE_END: close_text(); break;
        default: break;
        }
    }
    out = nullptr;
    return font;
}

void PdfPageDrawer::put_points(std::int64_t thousandths)
{
    char digits[32];
    char *begin = format_points(digits + sizeof digits, thousandths);
    put(std::string_view(begin, static_cast<std::size_t>(digits + sizeof digits - begin)));
}

// Shows text at a point in a font, as a procedure of the prolog does inside gsave and
// grestore: the current point stays where it was.
void PdfPageDrawer::show_at(std::string_view text, PdfFont font, const char *color, std::int64_t at_x,
                            std::int64_t at_y)
{
    std::int64_t saved_x = x, saved_y = y;
    x = at_x;
    y = at_y;
    open_text(font, color);
    put('(');
    write_escaped(text, [this](std::string_view run) { put(run); });
    put(") Tj\n");
    pdf_x = at_x + text_width(text, font);
    x = saved_x;
    y = saved_y;
}

std::int64_t PdfPageDrawer::text_width(std::string_view text, PdfFont font) const
{
    std::int64_t width = 0;
    for (unsigned char byte : text)
        width += fonts->widths[font].byte[byte];
    return width;
}

// A title's record: "b" and its bytes, or under -eutf8 "u" and its pieces, each shown
// from a font that has it. Returns whether it is the pieces, read into title.
bool PdfPageDrawer::read_title(std::string_view record)
{
    if (record.empty() || record[0] != 'u')
        return false;
    RecordReader r(record.data() + 1, record.data() + record.size());
    title.resize(r.value<std::uint32_t>());
    for (TitlePiece &piece : title)
        piece = r.value<TitlePiece>();
    return true;
}

std::int64_t PdfPageDrawer::title_width(std::string_view record, PdfFont font)
{
    if (!read_title(record))
        return text_width(record.substr(1), font);
    std::int64_t width = 0;
    for (const TitlePiece &piece : title)
        width += piece.width;
    return width;
}

void PdfPageDrawer::show_title(std::string_view record, PdfFont font, const char *color, std::int64_t at_x,
                               std::int64_t at_y)
{
    if (!read_title(record)) {
        show_at(record.substr(1), font, color, at_x, at_y);
        return;
    }
    std::int64_t saved_x = x, saved_y = y;
    PdfFont saved_font = current;
    const char *saved_color = current_color;
    x = at_x;
    y = at_y;
    current = font;
    current_color = color;
    // Bytes in the font's encoding go out together, as one string.
    std::string run;
    std::int64_t run_width = 0;
    auto show_run = [&] {
        if (!run.empty())
            show(run, run_width);
        run.clear();
        run_width = 0;
    };
    for (const TitlePiece &piece : title) {
        if (piece.is_glyph) {
            show_run();
            show_glyph(piece.glyph, piece.width, piece.width);
            continue;
        }
        append_escaped(run, std::string_view(&piece.byte, 1));
        run_width += piece.width;
    }
    show_run();
    x = saved_x;
    y = saved_y;
    current = saved_font;
    current_color = saved_color;
    pdf_x = UNKNOWN;
}

// The header: the date at the left, the title centred, "Page " and the number ending at
// the right, a rule under them; the first line below it.
void PdfPageDrawer::makeheader(std::int64_t page, std::string_view title_record, std::string_view date)
{
    std::int64_t top = layout.top * 1000;
    x = layout.left_margin * 1000;
    if (!layout.show_header) {
        y = top - layout.line_spacing * 1000;
        return;
    }
    std::int64_t half_inch = 36000;
    show_at(date, HEAD, PDF_BLACK, half_inch, top);
    show_title(title_record, HEAD, PDF_BLACK, (layout.header_width * 1000 - title_width(title_record, HEAD)) / 2,
               top);
    std::string number = std::to_string(page).substr(0, 10);
    std::int64_t number_x = layout.header_right * 1000 - text_width(number, HEAD);
    show_at(number, HEAD, PDF_BLACK, number_x, top);
    show_at("Page ", HEAD, PDF_BLACK, number_x - text_width("Page ", HEAD), top);
    close_text();
    put("0 w\n");
    put_points(half_inch);
    put(' ');
    put_points(top - 7000);
    put(" m ");
    put_points(half_inch + layout.rule_length * 1000);
    put(' ');
    put_points(top - 7000);
    put(" l S\n");
    y = top - 11000 - layout.line_spacing * 1000;
}

// A line number or a continuation mark: ending one space of the body font left of the
// margin, on the current baseline.
void PdfPageDrawer::linenumber(std::string_view text)
{
    std::int64_t at = layout.left_margin * 1000 - fonts->widths[BODY].byte[' '] - text_width(text, BODY);
    show_at(text, BODY, layout.color ? PDF_NUMBER_COLOR : current_color, at, y);
}

// The page's number in the document at its foot: centred as the header's title, half
// the bottom margin up, in the header font.
void PdfPageDrawer::pagefoot(std::string_view text)
{
    show_at(text, HEAD, PDF_BLACK, (layout.header_width * 1000 - text_width(text, HEAD)) / 2,
            layout.bottom_margin * 500);
}

// A glyph: from the font's own file where it has the glyph, else from a fallback font,
// fitted to the cells that PostScript's "?" takes (two for a wide character, whose
// second the record moves to itself); "?" where no installed font has the character.
// A combining mark is shown one cell back, over the character before it.
void PdfPageDrawer::glyph(const GlyphChoice &choice)
{
    std::int64_t cell = fonts->widths[current].byte['?'];
    if (choice.combining && choice.kind != GlyphChoice::NONE) {
        mark(choice.glyph, cell);
        return;
    }
    if (choice.kind == GlyphChoice::OWN) {
        std::int64_t width = choice.glyph.advance * layout.font_sizes[current];
        show_glyph(choice.glyph, width, width);
    } else if (choice.kind == GlyphChoice::OTHER)
        show_glyph(choice.glyph, choice.wide ? 2 * cell : cell, cell);
    else
        show("?", cell);
}

// A combining mark, over the cell where the current point stands (the record moved it
// back over the character before). A reader takes a mark for part of the character
// before only if it begins a little after that character, so its origin is a tenth of
// the font size in, as little as the readers need.
void PdfPageDrawer::mark(const PdfGlyph &g, std::int64_t cell)
{
    std::int64_t saved = x;
    x += layout.font_sizes[current] * 100;
    show_glyph(g, g.advance == 0 ? 0 : cell, 0);
    x = saved;
}

// A combining mark, one "?" back, over the character before it: the current point
// stays where it is.
void PdfPageDrawer::mark_glyph(const GlyphChoice &choice)
{
    std::int64_t saved = x;
    x -= fonts->widths[current].byte['?'];
    glyph(choice);
    x = saved;
}

// Shows one glyph of any font at the current font's size, scaled across to width;
// the current point moves on by advance.
void PdfPageDrawer::show_glyph(const PdfGlyph &g, std::int64_t width, std::int64_t advance)
{
    open_text(current, current_color);
    select(g.font, layout.font_sizes[current]);
    std::int64_t natural = g.advance * layout.font_sizes[current];
    bool scaled = natural > 0 && width > 0 && natural != width;
    if (scaled) {
        put_points(width * 100000 / natural);
        put(" Tz\n");
    }
    static const char hex[] = "0123456789ABCDEF";
    put('<');
    if (g.two_bytes) {
        put(hex[(g.code >> 12) & 15]);
        put(hex[(g.code >> 8) & 15]);
    }
    put(hex[(g.code >> 4) & 15]);
    put(hex[g.code & 15]);
    put("> Tj\n");
    if (scaled)
        put("100 Tz\n");
    // A scaled advance is the reader's arithmetic: the next text is placed anew.
    pdf_x = scaled || advance != natural ? UNKNOWN : x + advance;
    x += advance;
}

// A contents row: the first page and the page count right-aligned in columns ending
// one and two tab stops in, the title half a stop after them.
void PdfPageDrawer::tocrow(std::string_view first, std::string_view pages, std::string_view title_record)
{
    std::int64_t margin = layout.left_margin * 1000;
    std::int64_t tabsize = fonts->tabsize;
    show_at(first, current, current_color, margin + tabsize - text_width(first, current), y);
    show_at(pages, current, current_color, margin + 2 * tabsize - text_width(pages, current), y);
    show_title(title_record, current, current_color, margin + tabsize * 5 / 2, y);
}

// As the prolog's cell: the page's edges framed, and the page clipped to them.
void PdfPageDrawer::begin_cell(std::int64_t n)
{
    const SheetCell &c = layout.sheet.cells[static_cast<std::size_t>(n)];
    close_text();
    std::string s = decimal(c.scale, 5);
    std::string edges = "0 0 " + std::to_string(layout.page_width) + ' ' + std::to_string(layout.page_height) + " re ";
    put("q " + s + " 0 0 " + s + ' ' + decimal(c.x, 3) + ' ' + decimal(c.y, 3) + " cm\n0 w " + edges + "S\n" +
        edges + "W n\n");
    reset_text_state();
}

void PdfPageDrawer::end_cell()
{
    close_text();
    put("Q\n");
    reset_text_state();
}
