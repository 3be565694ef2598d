// The PDF back end. The listing operations write PostScript page text, or with PDF
// output call the page writer's operation of the same meaning (pdf_page.h), which
// draws PDF pages: each string at the point where the PostScript interpreter would
// show it (the same widths, the same tab and header arithmetic), in the same fonts,
// embedded. The writer's operations are the PostScript prolog's procedures: show,
// newline, dotab, the font procedures, makeheader, linenumber, contmark, glyph,
// tocrow, pagefoot, the bookmarks' pdfmark, cell and showpage.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sheets.h"

// What the prolog would define, in the units the page text is drawn in.
struct PdfLayout {
    std::int64_t paper_width = 612, paper_height = 792; // the document's page, points
    std::int64_t page_width = 612, page_height = 792;   // a listing page, points
    SheetLayout sheet;     // with --nup, where the listing pages stand on the page
    PageRanges selection;  // --pages: the document's pages written
    std::int64_t tab_size = 8; // spaces of the body font between tab stops
    std::int64_t left_margin = 72;                    // leftmar
    std::int64_t top = 756;                           // toppos: the header's baseline
    std::int64_t line_spacing = 11;                   // linespace
    std::int64_t bottom_margin = 36;                  // the page foot's baseline is half of it up
    bool show_header = true;
    std::int64_t header_width = 612;     // the width the title is centred in
    std::int64_t header_right = 576;     // where the page number ends
    std::int64_t rule_length = 540;      // the rule under the header, from half an inch in
    // The four fonts: header, body, comment, reserved; names and sizes.
    std::string font_names[4];
    std::int32_t font_sizes[4] = {12, 10, 10, 10};
    bool text_encoding = false; // -elatin1, -eutf8: the fonts are re-encoded
    bool utf8 = false;          // -eutf8: titles and bookmarks are UTF-8
    bool latin1 = false;        // -elatin1: titles and bookmarks are Windows-1252
    bool color = false;         // --color: the font procedures also set colors
};

// The document information: the title as the PostScript trailer gives it, and the
// creation time (seconds since the epoch).
struct PdfInfo {
    std::string title;
    std::int64_t created = 0;
};

class PdfPageWriter;

// Starts the document: returns the page writer the listing draws its pages with; the
// document buffer's bytes from here on are the pages' content.
PdfPageWriter *pdf_begin(const PdfLayout &layout);
// Ends it after the last page: fonts, bookmarks, page tree, information, trailer.
void pdf_end(const PdfInfo &info);
