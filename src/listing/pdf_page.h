// The PDF pages: the page operations of the listing recorded, each page's record
// written through the document buffer of output.h, where the listing writes the bytes
// of the strings it shows, and handed to the document to be drawn (pdf_draw.h) and
// compressed on other threads. What the drawing needs of the fonts is found here, in
// the listing's order: the glyphs of characters beyond the fonts' encoding, and the
// pages' objects, links, bookmarks and labels.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "metrics.h"
#include "output.h"
#include "page_font.h"
#include "pdf.h"
#include "pdf_document.h"
#include "pdf_draw.h"
#include "pdf_fonts.h"
#include "pdf_record.h"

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

// A page's content goes into streams of about this size, so that a page of one very
// long line is not held whole: its record is cut there.
constexpr std::size_t CONTENT_CHUNK = std::size_t{1} << 18;

class PdfPageWriter {
  public:
    PdfPageWriter(const PdfLayout &layout, PdfDocument &document, PdfFonts &fonts);

    // The bytes of the document buffer as it is handed on (out_set_sink): the page's
    // record, in order.
    void take(const char *bytes, std::size_t count);
    // The codes the content streams' strings show (by font resource), once all are
    // written: marked as used in the listing fonts.
    void mark_shown(const std::vector<std::array<bool, 256>> &shown);

    // A string shown at the current point: begin_show writes its "(", the listing
    // writes its bytes as for PostScript (PDF's literal strings have the same syntax),
    // end_show its end.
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
    const PdfLayout &layout;
    PdfDocument &document;
    PdfFonts &fonts;
    std::shared_ptr<PdfPageFonts> page_fonts;
    std::array<bool, 256> *used[4] = {};
    PageFont font = PageFont::NORMAL; // the listing's font procedure
    std::int64_t y = 0;               // the baseline, as the pages' text has it

    // The page being recorded, and its drawer.
    bool page_open = false;
    bool dropped = false;
    ByteBuffer record;
    std::shared_ptr<PdfPageDrawer> drawer;
    // The drawers of the pages before, in order, each free again once its page's
    // streams are written.
    std::deque<std::shared_ptr<PdfPageDrawer>> drawers;
    int parts = 0;             // its parts handed on so far
    std::vector<int> contents; // their content streams
    std::string page_head;     // its object's entries up to its contents, the same for every page
    std::string annotations;

    // The string being shown: where its bytes begin in the document buffer, whether
    // some were handed on, and whether those end in a backslash that escapes a byte.
    bool showing = false;
    std::size_t show_from = 0;
    bool show_taken = false;
    bool escape_pending = false;

    // The last title's record, kept for the pages after.
    std::string title, title_record;
    PdfFont title_font = HEAD;

    void op(char code) { out_char(code); }
    template <class T>
    void operand(const T &v)
    {
        out_write(reinterpret_cast<const char *>(&v), sizeof v);
    }
    void text_operand(std::string_view text);
    const std::string &resolved_title(std::string_view title, PdfFont in);
    template <class Piece>
    void title_pieces(std::string_view title, PdfFont font, Piece &&piece);
    GlyphChoice choose_glyph(std::string_view names);
    void record_glyph(char code, std::string_view names);
    void cut_record();
    void hand_on();
    void link(std::int64_t page);
};
