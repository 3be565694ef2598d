// The PDF pages: the drawing operations that the page text's procedures stand for,
// each writing the content stream of the page being drawn. The current point is kept
// as the PostScript interpreter keeps it, in 1/1000 point, from the same widths.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "metrics.h"
#include "pdf.h"
#include "pdf_document.h"
#include "pdf_fonts.h"

// Object numbers every page refers to, reserved when the document begins.
constexpr int CATALOG = 1;
constexpr int PAGES = 2;
constexpr int RESOURCES = 3;

// A bookmark: its title as the page text gives it, and the page object it opens.
struct PdfOutline {
    std::string title;
    int page = 0;
};

// Where an input's pages begin (their index in the document) and its title: the
// pages' labels, which a viewer shows, are the title and the page number the header
// gives ("queue.c 3").
struct PdfLabel {
    std::size_t first = 0;
    std::string title;
};

// The colors the font procedures set under --color, as fill operators; one pointer
// each, compared to tell a change.
inline constexpr const char *PDF_BLACK = "0 g\n";
inline constexpr const char *PDF_COMMENT_COLOR = "0.1 0.6 0.2 rg\n";
inline constexpr const char *PDF_RESERVED_COLOR = "0.1 0.1 0.6 rg\n";
inline constexpr const char *PDF_STRING_COLOR = "0.7 0.1 0.1 rg\n";
inline constexpr const char *PDF_NUMBER_COLOR = "0.55 g\n"; // line numbers

// The fonts of the page text's font procedures.
enum PdfFont { HEAD, BODY, COMMENT, RESERVED };

class PdfPageWriter {
  public:
    PdfPageWriter(const PdfLayout &layout, PdfDocument &document, PdfFonts &fonts);

    // The font strings are measured in, and the codes they use.
    const FontWidths &widths() const { return font_widths[current]; }
    std::array<bool, 256> &marks() { return *used[current]; }

    // A string of the page text shown at the current point: its bytes as the page text
    // writes them (PDF's literal strings have the same syntax) and its width. A string
    // too long to hold is shown in pieces between show_begin and show_end.
    void show(std::string_view written, std::int64_t width);
    void show_begin();
    void show_more(std::string_view written, std::int64_t width);
    void show_end();
    // Between tokens of a long string: its content stream is cut when it is full.
    void show_cut();

    void newline();
    void dotab(std::int64_t tabs);
    void set_font(PdfFont font, const char *color);
    void makeheader(std::int64_t page, std::string_view title, std::string_view date);
    void linenumber(std::string_view text);
    void pagefoot(std::string_view text);
    void glyph(std::string_view names);
    void tocrow(std::string_view title, std::string_view pages, std::string_view first);
    void outline(std::string_view title);
    // gsave and grestore around a mark: the current point is kept and given back.
    void save_point();
    void restore_point();
    void move_by(std::int64_t dx);
    void begin_page();
    void end_page();
    // --nup: a listing page in cell n of the sheet, placed, scaled and framed; its end.
    void begin_cell(std::int64_t n);
    void end_cell();

    std::vector<int> page_objects; // in page order
    std::vector<PdfOutline> outlines;
    std::vector<PdfLabel> labels;

  private:
    static constexpr std::int64_t UNKNOWN = std::numeric_limits<std::int64_t>::min();

    const PdfLayout &layout;
    PdfDocument &document;
    PdfFonts &fonts;
    FontWidths font_widths[4];
    int resource[4] = {};
    std::array<bool, 256> *used[4] = {};
    std::string select_font[4]; // "/F0 10 Tf\n" of each
    std::int64_t tabsize = 0;   // eight spaces of the body font, 1/1000 point

    // The current point and font, as the PostScript interpreter has them.
    std::int64_t x = 0, y = 0;
    std::vector<std::pair<std::int64_t, std::int64_t>> saved_points;
    PdfFont current = BODY;
    const char *current_color = nullptr;

    // The page being drawn and what its content stream has made current.
    bool page_open = false;
    ByteBuffer content;
    std::vector<int> contents; // its content streams written so far
    std::string annotations;
    bool in_text = false;
    bool leading_set = false;                      // TL, the line spacing, is set
    std::int64_t pdf_x = UNKNOWN, pdf_y = UNKNOWN; // the text position
    std::int64_t line_x = 0, line_y = 0;           // the start of its line (Td's origin)
    int emitted_font = -1;
    std::int64_t emitted_size = 0;
    const char *emitted_color = nullptr;

    void open_text(PdfFont font, const char *color);
    void select(int font, std::int64_t size);
    void move_to(std::int64_t to_x, std::int64_t to_y);
    void close_text();
    void show_at(std::string_view text, PdfFont font, const char *color, std::int64_t at_x, std::int64_t at_y);
    std::int64_t text_width(std::string_view text, PdfFont font) const;
    template <class Piece>
    void title_pieces(std::string_view title, PdfFont font, Piece &&piece);
    std::int64_t title_width(std::string_view title, PdfFont font);
    void show_title(std::string_view title, PdfFont font, const char *color, std::int64_t at_x, std::int64_t at_y);
    void show_glyph(const PdfGlyph &glyph, std::int64_t width, std::int64_t advance);
    void mark(const PdfGlyph &glyph, std::int64_t cell);
    void link(std::int64_t page);
    void flush_content();
    void reset_text_state();
};
