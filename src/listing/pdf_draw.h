// The page drawer: a page's record (pdf_record.h) made into its content stream, on the
// thread that compresses it. Each string is shown where the PostScript interpreter
// would show it, from the same widths, in text objects whose font, color and
// position are set only where they change; the current point is kept as the
// interpreter keeps it, in 1/1000 point.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "pdf.h"
#include "pdf_document.h"
#include "pdf_record.h"

class PdfPageDrawer final : public PdfPageContent {
  public:
    PdfPageDrawer(const PdfLayout &layout, std::shared_ptr<const PdfPageFonts> fonts);
    int make(std::string_view part, ByteBuffer &content) override;
    // For another page: the drawer is used again once its page is written.
    void restart();

  private:
    static constexpr std::int64_t UNKNOWN = std::numeric_limits<std::int64_t>::min();

    const PdfLayout &layout;
    std::shared_ptr<const PdfPageFonts> fonts;
    ByteBuffer *out = nullptr;

    // The current point and font, as the PostScript interpreter has them.
    std::int64_t x = 0, y = 0;
    PdfFont current = BODY;
    const char *current_color = PDF_BLACK;

    // What the content stream has made current.
    bool in_text = false;
    bool leading_set = false;                      // TL, the line spacing, is set
    std::int64_t pdf_x = UNKNOWN, pdf_y = UNKNOWN; // the text position
    std::int64_t line_x = 0, line_y = 0;           // the start of its line (Td's origin)
    int emitted_font = -1;
    std::int64_t emitted_size = 0;
    const char *emitted_color = PDF_BLACK;

    std::vector<TitlePiece> title; // the pieces of a UTF-8 title being drawn

    void put(std::string_view text) { out->put(text); }
    void put(char c) { out->put(c); }
    void put_points(std::int64_t thousandths);

    const char *show_string(const char *p, const char *limit);
    void show(std::string_view written, std::int64_t width);
    void newline();
    void dotab(std::int64_t tabs);
    void set_font(PageFont font);
    void open_text(PdfFont font, const char *color);
    void select(int font, std::int64_t size);
    void move_to(std::int64_t to_x, std::int64_t to_y);
    void close_text();
    void reset_text_state();

    void makeheader(std::int64_t page, std::string_view title, std::string_view date);
    void linenumber(std::string_view text);
    void pagefoot(std::string_view text);
    void tocrow(std::string_view first, std::string_view pages, std::string_view title);
    void glyph(const GlyphChoice &choice);
    void mark_glyph(const GlyphChoice &choice);
    void show_glyph(const PdfGlyph &glyph, std::int64_t width, std::int64_t advance);
    void mark(const PdfGlyph &glyph, std::int64_t cell);
    void begin_cell(std::int64_t n);
    void end_cell();

    void show_at(std::string_view text, PdfFont font, const char *color, std::int64_t at_x, std::int64_t at_y);
    std::int64_t text_width(std::string_view text, PdfFont font) const;
    bool read_title(std::string_view record);
    std::int64_t title_width(std::string_view record, PdfFont font);
    void show_title(std::string_view record, PdfFont font, const char *color, std::int64_t at_x, std::int64_t at_y);
};
