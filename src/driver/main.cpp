// scrivet: lists program source files as one PostScript document on standard output.
#include <cstdlib>
#include <ctime>
#include <string>

#include "settings.h"

namespace {

// Now, or for a reproducible document the time SOURCE_DATE_EPOCH gives.
std::int64_t creation_time()
{
    const char *fixed = std::getenv("SOURCE_DATE_EPOCH");
    if (fixed != nullptr && *fixed != '\0') {
        char *end = nullptr;
        long long seconds = std::strtoll(fixed, &end, 10);
        if (*end == '\0' && seconds >= 0)
            return seconds;
    }
    return std::time(nullptr);
}

// The document's pages as --nup, --pages and --landscape make them. In PostScript a
// turned sheet is drawn on the paper upright, turned a quarter in each page's set-up;
// in PDF the page itself is turned.
void place_pages(const Settings &settings, bool pdf, Listing &listing)
{
    SheetLayout sheet = sheet_layout(settings);
    bool turned = sheet.landscape && !pdf;
    listing.nup = settings.nup;
    listing.selection = settings.pages.all() ? nullptr : &settings.pages;
    listing.sheeted = settings.nup > 1 || listing.selection != nullptr || turned;
    if (turned)
        listing.sheet_opening = "%%BeginPageSetup\nsave 0 setlinewidth\n90 rotate 0 -" + std::to_string(sheet.height) +
                                " translate\n%%EndPageSetup\n";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 0 && argv[0] != nullptr)
        progname = argv[0];
    tzset();
    Settings settings;
    Listing listing;
    int first = read_options(argc, argv, settings, listing.name);
    listing.max_lines = compute_max_lines(settings);
    listing.number_every = settings.number_every;
    listing.utf8 = settings.encoding == ENCODING_UTF8;
    listing.color = settings.color;
    listing.outline = settings.toc;
    warn_unknown_fonts(settings);
    listing.page_foot = settings.toc;
    RowFonts fonts;
    if (settings.wrap) {
        measure_fonts(settings, fonts);
        listing.wrap_rows(compute_row_width(settings), fonts);
    }
    bool pdf = pdf_output(settings);
    listing.titles_utf8 = pdf && listing.utf8;
    listing.tab_size = settings.tab_size;
    place_pages(settings, pdf, listing);
    if (settings.output != nullptr)
        out_to_file(settings.output);
    if (pdf)
        listing.pdf = pdf_begin(pdf_layout(settings));
    else
        write_prolog(settings);
    listing.masterpagenum = 0;
    std::vector<ContentsRow> rows; // with --toc, one per input listed
    bool all_opened = list_inputs(argc, argv, first, settings, listing, rows);
    if (settings.toc)
        list_contents(settings, listing, rows);
    listing.finish_sheets();
    if (!settings.pages.all() && listing.pages_written() == 0)
        diagnose("no page of the document is in the range of --pages; none written");
    if (pdf)
        pdf_end({document_title(settings, listing, rows), creation_time()});
    else
        write_trailer(settings, listing, rows);
    out_finish();
    // A read or write failure has ended the run before this point, with EXIT_FATAL.
    return all_opened ? EXIT_OK : EXIT_UNOPENED;
}
