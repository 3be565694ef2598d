// The contents pages and the bookmarks of --toc. The contents are listed like one
// more input, on pages with the header and numbering of any input's: a heading row,
// then a row per input with its first page in the document, its number of pages and
// its title, the numbers right-aligned by the prolog's tocrow.
#include <string>

#include "listing.h"

// On an input's first page: an outline entry that ps2pdf turns into a bookmark of the
// page it stands on; a printer's pdfmark (from the prolog's guard) drops it.
void Listing::write_outline()
{
    out_text("[/Title (");
    write_escaped(entry);
    out_text(") /OUT pdfmark\n");
}

void Listing::write_contents_row(const char *title, const char *pages, const char *first)
{
    makenewpage();
    out_char('(');
    write_escaped(title);
    out_text(") (");
    out_text(pages);
    out_text(") (");
    out_text(first);
    out_text(") tocrow\n");
    count_line();
}

void Listing::write_contents(const std::vector<ContentsRow> &rows)
{
    outline = 0;
    state = STATE_CODE;
    pagenum = 0;
    number_due = 0;
    for (const ContentsRow &row : rows) {
        // Each page's first row is the heading, where a page holds more than one row.
        if (newpage && max_lines > 1) {
            makenewpage();
            out_text("reservefont (File) (Pages) (Page) tocrow normfont\n");
            count_line();
        }
        std::string pages = std::to_string(row.pages);
        std::string first = row.pages == 0 ? "-" : std::to_string(row.first);
        write_contents_row(row.title.c_str(), pages.c_str(), first.c_str());
    }
    if (!newpage) {
        out_text("showpage restore\n");
        newpage = 1;
    }
}
