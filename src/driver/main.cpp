// scrivet: lists program source files as one PostScript document on standard output.
#include <ctime>

#include "../listing/listing.h"
#include "settings.h"

int main(int argc, char **argv)
{
    if (argc > 0 && argv[0] != nullptr)
        progname = argv[0];
    tzset();
    Settings settings;
    name[0] = '\0';
    int first = read_options(argc, argv, settings);
    max_lines = compute_max_lines(settings);
    write_prolog(settings);
    masterpagenum = 0;
    list_inputs(argc, argv, first, settings);
    write_trailer();
    out_flush();
    return EXIT_OK;
}
