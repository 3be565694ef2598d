// The document's pages when they are not simply the listing's: sheets of several
// listing pages (--nup), pages turned in their set-up (--landscape), and pages
// dropped (--pages). A sheet's listing pages stand in cells, each "N cell" ...
// "endcell" (the prolog places, scales and frames cell N), and the sheet ends when its
// last cell does or after the document's last page. A page outside the selection is
// laid out as any other, and its text is dropped from the output.
#include "listing.h"

void Listing::open_sheet_page()
{
    if (cell == 0) {
        ++sheets;
        bool kept = selection == nullptr || selection->has(sheets);
        if (kept)
            ++written;
        else
            out_discard_begin();
        if (pdf != nullptr)
            pdf_open_sheet(kept);
        else {
            out_text("\n%%Page: ");
            out_number(nup > 1 ? sheets : pagenum);
            out_char(' ');
            out_number(written);
            out_char('\n');
            out_text(sheet_opening);
        }
    }
    if (nup == 1)
        return;
    if (pdf != nullptr)
        pdf_open_cell();
    else {
        out_number(cell);
        out_text(" cell\n");
    }
}

void Listing::close_sheet_page(bool spaced)
{
    if (nup == 1) {
        close_sheet(spaced ? " showpage restore\n" : "showpage restore\n");
        return;
    }
    if (pdf != nullptr)
        pdf_close_cell();
    else
        out_text(spaced ? " endcell\n" : "endcell\n");
    if (++cell == nup)
        close_sheet("showpage restore\n");
}

// The sheet ends: in PostScript with text, in PDF with the page's end.
void Listing::close_sheet(std::string_view text)
{
    if (pdf != nullptr)
        pdf_end_page();
    else
        out_text(text);
    cell = 0;
    out_discard_end();
    if (pdf != nullptr)
        pdf_keep_sheets();
}

void Listing::finish_sheets()
{
    if (cell != 0)
        close_sheet("showpage restore\n");
}
