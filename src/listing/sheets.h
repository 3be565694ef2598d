// Sheets and page ranges: which document pages are written (--pages), and where the
// listing pages stand on a sheet (--nup), shared by the page text and the PDF pages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Page numbers of the document, as --pages gives them: sorted spans that do not
// overlap, each first to last inclusive. No spans: every page.
struct PageRanges {
    std::vector<std::pair<std::int64_t, std::int64_t>> spans;

    bool all() const { return spans.empty(); }
    bool has(std::int64_t page) const;
    // How many of the pages before page are selected.
    std::int64_t before(std::int64_t page) const;
};

// Reads "3", "2-5", "7-", "-4" and comma lists of them; false when the text is empty
// or malformed (a page 0, a span that ends before it begins, an empty item).
bool read_page_ranges(std::string_view text, PageRanges &ranges);

// Where a listing page stands on its sheet: its lower left corner and the scale, in
// the sheet's points; positions in 1/1000 point, the scale in 1/100000.
struct SheetCell {
    std::int64_t x = 0, y = 0;
    std::int64_t scale = 100000;
};

// The document's page: one listing page on the paper (nup 1), or a sheet of nup
// listing pages in reading order, each framed, a gap apart.
struct SheetLayout {
    int nup = 1;
    std::int64_t width = 612, height = 792; // the sheet, points
    bool landscape = false;                  // the sheet's long side is across
    std::vector<SheetCell> cells;            // nup of them, in reading order
};

// page_width by page_height is a listing page (its orientation chosen already). Two
// and eight pages go side by side on a sheet turned the other way, four as two rows
// of two on a sheet turned as the pages are.
SheetLayout layout_sheet(std::int64_t page_width, std::int64_t page_height, bool page_landscape, int nup);

// value / 10^places in decimal, as PostScript and PDF read it: no trailing zeros, no
// point when whole.
std::string decimal(std::int64_t value, int places);
