// The PDF pages drawn: the header with its rule as a path, line numbers, glyphs by
// name, contents rows and their links, bookmarks, cells and the pages' objects.
#include "pdf_page.h"

#include <algorithm>

#include "char_classes.h"
#include "pdf_content.h"
#include "pdf_text.h"
#include "utf8.h"

namespace {

bool is_number(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace

PdfPageWriter::PdfPageWriter(const PdfLayout &layout, PdfDocument &document, PdfFonts &fonts)
    : layout(layout), document(document), fonts(fonts)
{
    for (int i = 0; i < 4; ++i) {
        bool known = measure_font(font_widths[i], layout.font_names[i], layout.font_sizes[i], layout.text_encoding);
        resource[i] = fonts.listing_font(known ? layout.font_names[i] : "Courier", layout.text_encoding);
        used[i] = &fonts.used(resource[i]);
        // Printable ASCII is in every subset: a string of it need not be marked.
        std::fill(used[i]->begin() + ' ', used[i]->begin() + 127, true);
        select_font[i] = "/F" + std::to_string(resource[i]) + ' ' + std::to_string(layout.font_sizes[i]) + " Tf\n";
    }
    tabsize = layout.tab_size * font_widths[BODY].byte[' '];
    page_head = "<< /Type /Page /Parent " + std::to_string(PAGES) + " 0 R /MediaBox [0 0 " +
                std::to_string(layout.paper_width) + ' ' + std::to_string(layout.paper_height) + "] /Resources " +
                std::to_string(RESOURCES) + " 0 R /Contents ";
    current_color = PDF_BLACK;
}

// Shows text at a point in a font, as a procedure of the prolog does inside gsave and
// grestore: the current point stays where it was.
void PdfPageWriter::show_at(std::string_view text, PdfFont font, const char *color, std::int64_t at_x,
                            std::int64_t at_y)
{
    measure_shown();
    std::int64_t saved_x = x, saved_y = y;
    x = at_x;
    y = at_y;
    open_text(font, color);
    put('(');
    put_escaped(text);
    put(") Tj\n");
    for (unsigned char byte : text)
        (*used[font])[byte] = true;
    pdf_x = at_x + text_width(text, font);
    x = saved_x;
    y = saved_y;
}

std::int64_t PdfPageWriter::text_width(std::string_view text, PdfFont font) const
{
    std::int64_t width = 0;
    for (unsigned char byte : text)
        width += font_widths[font].byte[byte];
    return width;
}

// Under -eutf8 the titles of the page text are a file's name as its bytes are, UTF-8:
// its characters are shown as text is, each from a font that has it.
template <class Piece>
void PdfPageWriter::title_pieces(std::string_view title, PdfFont font, Piece &&piece)
{
    Utf8Decoder decoder;
    auto each = [&](std::uint32_t code, bool valid) {
        if (!valid || code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            char byte = static_cast<char>(code);
            piece(std::string_view(&byte, 1), std::nullopt, font_widths[font].byte[static_cast<unsigned char>(code)]);
            return;
        }
        if (ignorable_character(code))
            return;
        std::int64_t cell = font_widths[font].byte['?'];
        std::string names = glyph_names_of(code);
        if (std::optional<PdfGlyph> own = fonts.named_glyph(resource[font], names, code))
            piece({}, own, own->advance * layout.font_sizes[font]);
        else if (std::optional<PdfGlyph> other = fonts.fallback_glyph(code))
            piece({}, other, wide_character(code) ? 2 * cell : cell);
        else
            piece("?", std::nullopt, cell);
    };
    for (unsigned char byte : title)
        decoder.put(byte, each);
    decoder.finish(each);
}

std::int64_t PdfPageWriter::title_width(std::string_view title, PdfFont font)
{
    if (!layout.utf8)
        return text_width(title, font);
    std::int64_t width = 0;
    title_pieces(title, font, [&](std::string_view, const std::optional<PdfGlyph> &, std::int64_t w) { width += w; });
    return width;
}

void PdfPageWriter::show_title(std::string_view title, PdfFont font, const char *color, std::int64_t at_x,
                               std::int64_t at_y)
{
    if (!layout.utf8) {
        show_at(title, font, color, at_x, at_y);
        return;
    }
    measure_shown();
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
    title_pieces(title, font, [&](std::string_view bytes, const std::optional<PdfGlyph> &g, std::int64_t w) {
        if (g) {
            show_run();
            show_glyph(*g, w, w);
            return;
        }
        (*used[font])[static_cast<unsigned char>(bytes[0])] = true;
        append_escaped(run, bytes);
        run_width += w;
    });
    show_run();
    x = saved_x;
    y = saved_y;
    current = saved_font;
    current_color = saved_color;
    pdf_x = UNKNOWN;
}

// The header: the date at the left, the title centred, "Page " and the number ending at
// the right, a rule under them; the first line below it.
void PdfPageWriter::makeheader(std::int64_t page, std::string_view title, std::string_view date)
{
    if (dropped)
        return;
    if (page == 1 && page_open)
        labels.push_back({page_objects.size() - 1, std::string(title)});
    measure_shown();
    std::int64_t top = layout.top * 1000;
    x = layout.left_margin * 1000;
    if (!layout.show_header) {
        y = top - layout.line_spacing * 1000;
        return;
    }
    std::int64_t half_inch = 36000;
    show_at(date, HEAD, PDF_BLACK, half_inch, top);
    show_title(title, HEAD, PDF_BLACK, (layout.header_width * 1000 - title_width(title, HEAD)) / 2, top);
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
void PdfPageWriter::linenumber(std::string_view text)
{
    if (dropped)
        return;
    std::int64_t at = layout.left_margin * 1000 - font_widths[BODY].byte[' '] - text_width(text, BODY);
    show_at(text, BODY, layout.color ? PDF_NUMBER_COLOR : current_color, at, y);
}

// The page's number in the document at its foot: centred as the header's title, half
// the bottom margin up, in the header font.
void PdfPageWriter::pagefoot(std::string_view text)
{
    if (dropped)
        return;
    show_at(text, HEAD, PDF_BLACK, (layout.header_width * 1000 - text_width(text, HEAD)) / 2,
            layout.bottom_margin * 500);
}

// A glyph by name: from the font's own file where it has the glyph, else from a
// fallback font, fitted to the cells that PostScript's "?" takes (two for a wide
// character, whose second the page text moves to itself); "?" where no installed font
// has the character. A combining mark is shown in a gsave one cell back, over the
// character before it.
void PdfPageWriter::glyph(std::string_view names)
{
    if (dropped)
        return;
    measure_shown();
    std::uint32_t code = code_point_of(names);
    std::int64_t cell = font_widths[current].byte['?'];
    std::optional<PdfGlyph> own = fonts.named_glyph(resource[current], names, code);
    std::optional<PdfGlyph> other = own ? std::nullopt : fonts.fallback_glyph(code);
    if (combining_mark(code) && (own || other)) {
        mark(own ? *own : *other, cell);
        return;
    }
    if (own) {
        std::int64_t width = own->advance * layout.font_sizes[current];
        show_glyph(*own, width, width);
    } else if (other)
        show_glyph(*other, wide_character(code) ? 2 * cell : cell, cell);
    else {
        (*used[current])['?'] = true;
        show("?", cell);
    }
}

// A combining mark, over the cell where the current point stands (the page text moved
// it back over the character before), taking no room. A reader takes a mark for part
// of the character before only if it begins a little after that character, so its
// origin is a tenth of the font size in, as little as the readers need.
void PdfPageWriter::mark(const PdfGlyph &g, std::int64_t cell)
{
    std::int64_t saved = x;
    x += layout.font_sizes[current] * 100;
    show_glyph(g, g.advance == 0 ? 0 : cell, 0);
    x = saved;
}

// A combining mark, one "?" back, over the character before it: the current point
// stays where it is.
void PdfPageWriter::mark_glyph(std::string_view names)
{
    measure_shown();
    std::int64_t saved = x;
    x -= font_widths[current].byte['?'];
    glyph(names);
    x = saved;
}

void PdfPageWriter::wide_advance()
{
    measure_shown();
    x += font_widths[current].byte['?'];
}

// Shows one glyph of any font at the current font's size, scaled across to width;
// the current point moves on by advance.
void PdfPageWriter::show_glyph(const PdfGlyph &g, std::int64_t width, std::int64_t advance)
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
// one and two tab stops in, the title half a stop after them; a link to the first page.
void PdfPageWriter::tocrow(std::string_view title, std::string_view pages, std::string_view first)
{
    if (dropped)
        return;
    std::int64_t margin = layout.left_margin * 1000;
    show_at(first, current, current_color, margin + tabsize - text_width(first, current), y);
    show_at(pages, current, current_color, margin + 2 * tabsize - text_width(pages, current), y);
    show_title(title, current, current_color, margin + tabsize * 5 / 2, y);
    if (is_number(first))
        link(std::stoll(std::string(first.substr(0, 18))));
    newline();
}

// page is a listing page of the document: the link goes to the sheet it stands on,
// when that sheet is written.
void PdfPageWriter::link(std::int64_t page)
{
    if (page < 1)
        return;
    std::int64_t sheet = (page - 1) / layout.sheet.nup + 1;
    if (!layout.selection.has(sheet))
        return;
    page = layout.selection.before(sheet) + 1;
    if (page > static_cast<std::int64_t>(page_objects.size()))
        return;
    std::int64_t line = layout.line_spacing * 1000;
    std::string rect;
    put_points(rect, layout.left_margin * 1000);
    rect += ' ';
    put_points(rect, y - line / 4);
    rect += ' ';
    put_points(rect, layout.header_right * 1000);
    rect += ' ';
    put_points(rect, y + line * 3 / 4);
    annotations += "<< /Type /Annot /Subtype /Link /Border [0 0 0] /Rect [" + rect + "] /Dest [" +
                   std::to_string(page_objects[static_cast<std::size_t>(page - 1)]) + " 0 R /XYZ null null null] >>\n";
}

void PdfPageWriter::outline(std::string_view title)
{
    if (dropped)
        return;
    if (page_open)
        outlines.push_back({std::string(title), page_objects.back()});
}

// Pages.

void PdfPageWriter::begin_page()
{
    if (dropped)
        return;
    end_page();
    page_open = true;
    page_objects.push_back(document.reserve());
    reset_text_state();
    stream_font = -1;
}

// What a page's content stream, or a cell's q ... Q, begins with.
void PdfPageWriter::reset_text_state()
{
    unmeasured.clear(); // the point moves to the page's top
    in_text = false;
    leading_set = false;
    emitted_font = -1;
    emitted_size = 0;
    emitted_color = PDF_BLACK;
    x = layout.left_margin * 1000;
    y = layout.top * 1000;
}

// As the prolog's cell: the page's edges framed, and the page clipped to them.
void PdfPageWriter::begin_cell(std::int64_t n)
{
    if (dropped || !page_open || n < 0 || n >= static_cast<std::int64_t>(layout.sheet.cells.size()))
        return;
    const SheetCell &c = layout.sheet.cells[static_cast<std::size_t>(n)];
    measure_shown();
    close_text();
    std::string s = decimal(c.scale, 5);
    std::string edges = "0 0 " + std::to_string(layout.page_width) + ' ' + std::to_string(layout.page_height) + " re ";
    put("q " + s + " 0 0 " + s + ' ' + decimal(c.x, 3) + ' ' + decimal(c.y, 3) + " cm\n0 w " + edges + "S\n" +
                edges + "W n\n");
    reset_text_state();
}

void PdfPageWriter::end_cell()
{
    if (dropped || !page_open)
        return;
    measure_shown();
    close_text();
    put("Q\n");
    reset_text_state();
}

void PdfPageWriter::flush_content()
{
    int number = document.reserve();
    contents.push_back(number);
    document.queued_stream(number, content.take(document.spare_room()), stream_font);
    stream_font = emitted_font;
}

void PdfPageWriter::end_page()
{
    if (dropped || !page_open)
        return;
    close_text();
    out_flush();
    flush_content();
    std::string page = page_head;
    if (contents.size() == 1)
        page += std::to_string(contents[0]) + " 0 R";
    else {
        page += '[';
        for (int c : contents)
            page += std::to_string(c) + " 0 R ";
        page += ']';
    }
    if (!annotations.empty())
        page += "\n/Annots [\n" + annotations + "]";
    page += " >>";
    document.object(page_objects.back(), page);
    contents.clear();
    annotations.clear();
    page_open = false;
}
