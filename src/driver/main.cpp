// scrivet: lists program source files as one PostScript document on standard output.
#include <ctime>

#include "settings.h"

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
    listing.page_foot = settings.toc;
    RowFonts fonts;
    if (settings.wrap) {
        measure_fonts(settings, fonts);
        listing.wrap_rows(compute_row_width(settings), fonts);
    }
    write_prolog(settings);
    listing.masterpagenum = 0;
    std::vector<ContentsRow> rows; // with --toc, one per input listed
    bool all_opened = list_inputs(argc, argv, first, settings, listing, rows);
    if (settings.toc)
        list_contents(settings, listing, rows);
    write_trailer(settings, listing, rows);
    out_flush();
    // A read or write failure has ended the run before this point, with EXIT_FATAL.
    return all_opened ? EXIT_OK : EXIT_UNOPENED;
}
