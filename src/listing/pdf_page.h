// The PDF pages: the page operations of the listing drawn as PDF, each writing the
// content stream of the page being drawn through the document buffer of output.h,
// where the listing writes the bytes of the strings it shows. The current point is
// kept as the PostScript interpreter keeps it, in 1/1000 point, from the same widths.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "metrics.h"
#include "page_font.h"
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

// Where a string's bytes handed on in pieces stand at a piece's end: a backslash whose
// byte follows in the next piece; a carriage return, whose newline is part of it.
struct StringState {
    bool escape_pending = false, after_return = false;
};

class PdfPageWriter {
  public:
    PdfPageWriter(const PdfLayout &layout, PdfDocument &document, PdfFonts &fonts);

    // The bytes of the document buffer as it is handed on (out_set_sink): the page's
    // content, in order; strings not yet measured are measured on the way.
    void take(const char *bytes, std::size_t count);
    // The codes the content streams' strings show (by font resource), once all are
    // written: marked as used in the listing fonts.
    void mark_shown(const std::vector<std::array<bool, 256>> &shown);

    // A string shown at the current point: begin_show writes its "(", the listing
    // writes its bytes as for PostScript (PDF's literal strings have the same syntax),
    // end_show its end; the current point moves on by the bytes' widths.
    void begin_show();
    void end_show();
    // A reserved word: printable ASCII shown whole at the current point.
    void show_word(std::string_view word);

    void newline();
    void dotab(std::int64_t tabs);
    void set_font(PageFont font);
    void makeheader(std::int64_t page, std::string_view title, std::string_view date);
    void linenumber(std::string_view text);
    void contmark() { linenumber("+"); }
    void pagefoot(std::string_view text);
    // A character by its glyph names ("/alpha /uni03B1"); a wide one's second cell; a
    // combining mark over the character before it.
    void glyph(std::string_view names);
    void wide_advance();
    void mark_glyph(std::string_view names);
    void tocrow(std::string_view title, std::string_view pages, std::string_view first);
    void outline(std::string_view title);
    void begin_page();
    void end_page();
    // --nup: a listing page in cell n of the sheet, placed, scaled and framed; its end.
    void begin_cell(std::int64_t n);
    void end_cell();
    // --pages: while a sheet is dropped, the operations draw nothing and make no object.
    void drop(bool dropping) { dropped = dropping; }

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
    PdfFont current = BODY;
    const char *current_color = nullptr;

    // The page being drawn and what its content stream has made current.
    bool page_open = false;
    bool dropped = false;
    ByteBuffer content;
    int stream_font = -1; // the font selected where the page's next stream begins
    std::vector<int> contents; // its content streams written so far
    std::string page_head;     // its object's entries up to its contents, the same for every page
    std::string annotations;
    bool in_text = false;
    bool leading_set = false;                      // TL, the line spacing, is set
    std::int64_t pdf_x = UNKNOWN, pdf_y = UNKNOWN; // the text position
    std::int64_t line_x = 0, line_y = 0;           // the start of its line (Td's origin)
    int emitted_font = -1;
    std::int64_t emitted_size = 0;
    const char *emitted_color = nullptr;

    // The string being shown: where its bytes begin in the document buffer, and once
    // some are handed on, the width of those and the state at their end.
    bool showing = false;
    std::size_t show_from = 0;
    bool show_written = false; // bytes of the string have been handed on
    std::int64_t show_width = 0;
    StringState show_state;

    // Strings shown whole in the document buffer since the current point was last
    // known: x and pdf_x lack their widths until an operation needs the point (a tab,
    // a glyph, a move, the buffer handed on); a line's end forgets them.
    struct Unmeasured {
        std::uint32_t from, to;
        PdfFont font;
    };
    std::vector<Unmeasured> unmeasured;
    void measure_shown();
    void forget_shown();
    void show(std::string_view written, std::int64_t width);
    void cut_content();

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
    void select_text(PdfFont font, const char *color);
};
