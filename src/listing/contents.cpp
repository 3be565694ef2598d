// The contents pages and the bookmarks of --toc. The contents are listed like one
// more input, on pages with the header and numbering of any input's: a heading row,
// then a row per input with its first page in the document, its number of pages and
// its path as given, the numbers right-aligned by the prolog's tocrow. Every page of
// such a document carries its number in the document at its foot.
#include <string>
#include <string_view>

#include "listing.h"

// The page's number in the document, on a line of its own before the page ends,
// where the text before it may not have ended its line. The prolog's pagefoot shows it.
void Listing::write_page_foot()
{
    if (pdf != nullptr) {
        pdf_page_foot();
        return;
    }
    if (out_used == 0 || out_buffer[out_used - 1] != '\n')
        out_char('\n');
    out_char('(');
    out_number(masterpagenum);
    out_text(") pagefoot\n");
}

// On an input's first page: an outline entry that ps2pdf turns into a bookmark of the
// page it stands on; a printer's pdfmark (from the prolog's guard) drops it.
void Listing::write_outline()
{
    if (pdf != nullptr) {
        pdf_outline();
        return;
    }
    out_text("[/Title (");
    write_escaped(entry);
    out_text(") /OUT pdfmark\n");
}

namespace {

// The title as the contents row shows it: within room, or else its end after "...".
std::string fitted(std::string_view shown, const FontWidths &body, std::int64_t room)
{
    std::int64_t width = 0;
    for (char c : shown)
        width += body.byte[static_cast<unsigned char>(c)];
    if (width <= room)
        return std::string(shown);
    std::int64_t left = room - 3 * body.byte[static_cast<unsigned char>('.')];
    std::size_t keep = 0; // bytes kept from the end; at least one
    while (keep < shown.size()) {
        left -= body.byte[static_cast<unsigned char>(shown[shown.size() - 1 - keep])];
        if (left < 0 && keep > 0)
            break;
        ++keep;
    }
    return "..." + std::string(shown.substr(shown.size() - keep));
}

} // namespace

// Under -eutf8 the title is decoded first, as write_escaped shows it, and cut in the
// characters it shows.
std::string Listing::contents_title(const char *title, const FontWidths &body, std::int64_t room)
{
    char decoded[NAME_SIZE];
    const char *shown = utf8 ? decode_title(title, decoded) : title;
    return fitted(shown, body, room);
}

void Listing::write_contents_row(const char *title, const char *pages, const char *first, const FontWidths &body,
                                 std::int64_t room)
{
    makenewpage();
    if (pdf != nullptr) {
        pdf_contents_row(contents_title(title, body, room), pages, first);
        count_line();
        return;
    }
    out_char('(');
    write_ps_string(contents_title(title, body, room));
    out_text(") (");
    out_text(pages);
    out_text(") (");
    out_text(first);
    out_text(") tocrow\n");
    count_line();
}

void Listing::write_contents(const std::vector<ContentsRow> &rows, const FontWidths &body, std::int64_t room)
{
    outline = 0;
    state = STATE_CODE;
    pagenum = 0;
    number_due = 0;
    for (const ContentsRow &row : rows) {
        // Each page's first row is the heading, where a page holds more than one row.
        if (newpage && max_lines > 1) {
            makenewpage();
            if (pdf != nullptr)
                pdf_contents_heading();
            else
                out_text(nup > 1 ? "reservefont (File \\(pages of the listing, not sheets\\)) (Pages) (Page) tocrow normfont\n"
                                 : "reservefont (File) (Pages) (Page) tocrow normfont\n");
            count_line();
        }
        std::string pages = std::to_string(row.pages);
        std::string first = row.pages == 0 ? "-" : std::to_string(row.first);
        write_contents_row(row.title.c_str(), pages.c_str(), first.c_str(), body, room);
    }
    if (!newpage)
        close_page(false);
}
