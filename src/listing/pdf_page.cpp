// The PDF pages recorded: each operation's record, the glyphs and titles found in the
// fonts, the pages' objects, contents links and bookmarks.
#include "pdf_page.h"

#include <algorithm>

#include "char_classes.h"
#include "output.h"
#include "pdf_text.h"
#include "utf8.h"

namespace {

bool is_number(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Whether the bytes of a string from from to end leave a backslash whose byte is still
// to come; before: whether one was left before from.
bool escape_left(const char *from, const char *end, bool before)
{
    const char *p = end;
    while (p > from && p[-1] == '\\')
        --p;
    bool odd = (end - p) % 2 != 0;
    return p == from ? before != odd : odd;
}

} // namespace

PdfPageWriter::PdfPageWriter(const PdfLayout &layout, PdfDocument &document, PdfFonts &fonts)
    : layout(layout), document(document), fonts(fonts), page_fonts(std::make_shared<PdfPageFonts>())
{
    for (int i = 0; i < 4; ++i) {
        FontWidths &widths = page_fonts->widths[i];
        bool known = measure_font(widths, layout.font_names[i], layout.font_sizes[i], layout.text_encoding);
        int resource = fonts.listing_font(known ? layout.font_names[i] : "Courier", layout.text_encoding);
        page_fonts->resource[i] = resource;
        used[i] = &fonts.used(resource);
        // Printable ASCII is in every subset: a string of it need not be marked.
        std::fill(used[i]->begin() + ' ', used[i]->begin() + 127, true);
        page_fonts->select[i] = "/F" + std::to_string(resource) + ' ' + std::to_string(layout.font_sizes[i]) + " Tf\n";
    }
    page_fonts->tabsize = layout.tab_size * page_fonts->widths[BODY].byte[' '];
    page_head = "<< /Type /Page /Parent " + std::to_string(PAGES) + " 0 R /MediaBox [0 0 " +
                std::to_string(layout.paper_width) + ' ' + std::to_string(layout.paper_height) + "] /Resources " +
                std::to_string(RESOURCES) + " 0 R /Contents ";
}

void PdfPageWriter::mark_shown(const std::vector<std::array<bool, 256>> &shown)
{
    for (int i = 0; i < 4; ++i) {
        auto resource = static_cast<std::size_t>(page_fonts->resource[i]);
        if (resource < shown.size())
            for (std::size_t code = 0; code < 256; ++code)
                (*used[i])[code] = (*used[i])[code] || shown[resource][code];
    }
}

void PdfPageWriter::text_operand(std::string_view text)
{
    operand(static_cast<std::uint32_t>(text.size()));
    out_write(text.data(), text.size());
}

// The record.

void PdfPageWriter::take(const char *bytes, std::size_t count)
{
    record.put_streamed(std::string_view(bytes, count));
    if (!showing)
        return;
    const char *from = bytes == out_buffer && !show_taken ? out_buffer + show_from : bytes;
    escape_pending = escape_left(from, bytes + count, escape_pending);
    show_taken = true;
    if (record.size() >= CONTENT_CHUNK && !escape_pending) {
        // A long line: the string ends here and goes on in the page's next part.
        record.put(')');
        hand_on();
        record.put('(');
    }
}

// The record so far goes to be drawn as one of the page's content streams.
void PdfPageWriter::hand_on()
{
    int number = document.reserve();
    contents.push_back(number);
    document.queued_content(number, record.take(document.spare_room()), drawer, parts++);
}

// Between operations: a page's record goes on in another part once it is long.
void PdfPageWriter::cut_record()
{
    if (record.size() + out_used < CONTENT_CHUNK || dropped) [[likely]]
        return;
    out_flush();
    hand_on();
}

void PdfPageWriter::begin_show()
{
    if (dropped)
        return;
    op(record::SHOW);
    showing = true;
    show_from = out_used;
    show_taken = false;
    escape_pending = false;
}

void PdfPageWriter::end_show()
{
    if (!showing)
        return;
    showing = false;
    if (!show_taken && show_from == out_used) {
        --out_used; // an empty string shows nothing: its "(" is taken back
        return;
    }
    out_char(')');
    cut_record();
}

// A reserved word, shown whole: it holds no byte that needs an escape.
void PdfPageWriter::show_word(std::string_view word)
{
    if (dropped)
        return;
    op(record::SHOW);
    out_write(word.data(), word.size());
    out_char(')');
}

void PdfPageWriter::newline()
{
    if (dropped)
        return;
    op(record::NEWLINE);
    y -= layout.line_spacing * 1000;
    cut_record();
}

void PdfPageWriter::dotab(std::int64_t tabs)
{
    if (dropped)
        return;
    op(record::TAB);
    operand(tabs);
}

void PdfPageWriter::set_font(PageFont to)
{
    if (to == font)
        return;
    font = to;
    if (page_open && !dropped) {
        op(record::FONT);
        operand(font);
    }
}

// Glyphs.

// A character beyond the font's encoding: its glyph in the current font's file, or in
// a fallback font, or none.
GlyphChoice PdfPageWriter::choose_glyph(std::string_view names)
{
    std::uint32_t code = code_point_of(names);
    GlyphChoice choice;
    choice.combining = combining_mark(code);
    choice.wide = wide_character(code);
    if (std::optional<PdfGlyph> own = fonts.named_glyph(page_fonts->resource[text_style(font).first], names, code)) {
        choice.kind = GlyphChoice::OWN;
        choice.glyph = *own;
    } else if (std::optional<PdfGlyph> other = fonts.fallback_glyph(code)) {
        choice.kind = GlyphChoice::OTHER;
        choice.glyph = *other;
    }
    return choice;
}

void PdfPageWriter::glyph(std::string_view names)
{
    record_glyph(record::GLYPH, names);
}

void PdfPageWriter::mark_glyph(std::string_view names)
{
    record_glyph(record::MARK, names);
}

void PdfPageWriter::record_glyph(char code, std::string_view names)
{
    if (dropped)
        return;
    GlyphChoice choice = choose_glyph(names);
    op(code);
    operand(choice);
}

void PdfPageWriter::wide_advance()
{
    if (!dropped)
        op(record::WIDE);
}

// Under -eutf8 the titles of the page text are a file's name as its bytes are, UTF-8:
// its characters are shown as text is, each from a font that has it.
template <class Piece>
void PdfPageWriter::title_pieces(std::string_view text, PdfFont in, Piece &&piece)
{
    const FontWidths &widths = page_fonts->widths[in];
    Utf8Decoder decoder;
    auto each = [&](std::uint32_t code, bool valid) {
        if (!valid || code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            piece(static_cast<char>(code), std::nullopt, widths.byte[static_cast<unsigned char>(code)]);
            return;
        }
        if (ignorable_character(code))
            return;
        std::int64_t cell = widths.byte['?'];
        std::string names = glyph_names_of(code);
        if (std::optional<PdfGlyph> own = fonts.named_glyph(page_fonts->resource[in], names, code))
            piece(0, own, own->advance * layout.font_sizes[in]);
        else if (std::optional<PdfGlyph> other = fonts.fallback_glyph(code))
            piece(0, other, wide_character(code) ? 2 * cell : cell);
        else
            piece('?', std::nullopt, cell);
    };
    for (unsigned char byte : text)
        decoder.put(byte, each);
    decoder.finish(each);
}

// A title as the drawer reads it in a font: "b" and its bytes, or under -eutf8 "u" and
// its pieces. The last one is kept: the pages of a file have the same.
const std::string &PdfPageWriter::resolved_title(std::string_view text, PdfFont in)
{
    if (text == title && in == title_font && !title_record.empty())
        return title_record;
    title = text;
    title_font = in;
    title_record.clear();
    if (!layout.utf8) {
        title_record = 'b';
        title_record += text;
        return title_record;
    }
    std::vector<TitlePiece> pieces;
    title_pieces(text, in, [&](char byte, const std::optional<PdfGlyph> &g, std::int64_t width) {
        pieces.push_back({byte, g.has_value(), g.value_or(PdfGlyph{}), width});
    });
    title_record = 'u';
    append_value(title_record, static_cast<std::uint32_t>(pieces.size()));
    for (const TitlePiece &piece : pieces)
        append_value(title_record, piece);
    return title_record;
}

// Header, line numbers, contents.

void PdfPageWriter::makeheader(std::int64_t page, std::string_view text, std::string_view date)
{
    if (dropped)
        return;
    if (page == 1 && page_open)
        labels.push_back({page_objects.size() - 1, std::string(text)});
    op(record::HEADER);
    operand(page);
    text_operand(date);
    text_operand(resolved_title(text, HEAD));
    std::int64_t top = layout.top * 1000;
    y = layout.show_header ? top - 11000 - layout.line_spacing * 1000 : top - layout.line_spacing * 1000;
}

void PdfPageWriter::linenumber(std::string_view text)
{
    if (dropped)
        return;
    op(record::NUMBER);
    text_operand(text);
}

void PdfPageWriter::pagefoot(std::string_view text)
{
    if (dropped)
        return;
    op(record::FOOT);
    text_operand(text);
}

// A contents row and a link to its first page.
void PdfPageWriter::tocrow(std::string_view text, std::string_view pages, std::string_view first)
{
    if (dropped)
        return;
    op(record::ROW);
    text_operand(first);
    text_operand(pages);
    text_operand(resolved_title(text, text_style(font).first));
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

void PdfPageWriter::outline(std::string_view text)
{
    if (dropped)
        return;
    if (page_open)
        outlines.push_back({std::string(text), page_objects.back()});
}

// Pages.

void PdfPageWriter::begin_page()
{
    if (dropped)
        return;
    end_page();
    page_open = true;
    page_objects.push_back(document.reserve());
    if (!drawers.empty() && drawers.front().use_count() == 1) {
        drawer = std::move(drawers.front());
        drawers.pop_front();
        drawer->restart();
    } else
        drawer = std::make_shared<PdfPageDrawer>(layout, page_fonts);
    parts = 0;
    y = layout.top * 1000;
    op(record::FONT);
    operand(font);
}

// As the prolog's cell: the listing page placed, framed and clipped in cell n.
void PdfPageWriter::begin_cell(std::int64_t n)
{
    if (dropped || !page_open || n < 0 || n >= static_cast<std::int64_t>(layout.sheet.cells.size()))
        return;
    op(record::CELL);
    operand(n);
    y = layout.top * 1000;
}

void PdfPageWriter::end_cell()
{
    if (dropped || !page_open)
        return;
    op(record::CELL_END);
    y = layout.top * 1000;
}

void PdfPageWriter::end_page()
{
    if (dropped || !page_open)
        return;
    op(record::PAGE_END);
    out_flush();
    hand_on();
    drawers.push_back(std::move(drawer));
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
    document.object(page_objects.back(), std::move(page));
    contents.clear();
    annotations.clear();
    page_open = false;
}
