// The driver: option values and page geometry, the document's prolog and trailer,
// and the loop that lists each input in turn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <string>

#include "../listing/listing.h"
#include "../listing/pdf.h"
#include "../listing/sheets.h"

constexpr std::size_t FONT_SIZE = 52; // capacity of a font name, terminator included

// A sheet the document can ask for, by the option that names it.
struct Paper {
    const char *option;
    const char *name; // as the document's media comment names it
    std::int32_t width, height; // points
};

// The encoding of the inputs, given by -elatin1 or -eutf8. With either, the fonts are
// re-encoded so that bytes beyond ASCII show as Windows-1252 (Latin-1) characters.
constexpr int ENCODING_NONE = 0; // bytes are written and shown as they always were
constexpr int ENCODING_LATIN1 = 1;
constexpr int ENCODING_UTF8 = 2; // the listing writer decodes the text

// The option values; filled once by read_options, read-only afterwards.
struct Settings {
    char header_font[FONT_SIZE] = "Times-BoldItalic";
    std::int32_t header_size = 12;
    char body_font[FONT_SIZE] = "Courier";
    std::int32_t body_size = 10;
    char comment_font[FONT_SIZE] = "Courier-Oblique";
    std::int32_t comment_size = 10;
    char reserved_font[FONT_SIZE] = "Courier-Bold";
    std::int32_t reserved_size = 10;
    std::int32_t left_margin = 72;
    std::int32_t top_margin = 36;
    std::int32_t bottom_margin = 36;
    int language = 0; // a language code forced by an option, 0 when none was given
    bool detect = false; // --detect: without a language option, each input's own language
    int encoding = ENCODING_NONE;
    bool show_header = true;
    bool fixed_title = false; // -h gave a title, which stays in name for every input
    const Paper *paper = nullptr; // asked for by an option; none: laid out for Letter, no paper requested
    std::int32_t number_every = 0; // -n: number every N-th line (1: every line); 0 numbers none
    bool wrap = false;                // -w: long lines go on in continuation rows
    std::int32_t right_margin = 18;   // -rm: points from the paper's right edge to the end of a row
    bool color = false;               // --color: reserved words, comments, literals, line numbers in colors
    bool toc = false;                 // --toc: contents pages after the last input, and bookmarks
    bool pdf = false;                 // --pdf, or an output file named *.pdf: the document is PDF
    const char *output = nullptr;     // -o, --output: the document's file; none: standard output
    bool paper_auto = false;          // -pauto: the paper the system names, looked up after the options
    std::string stdin_name;           // --stdin-name: standard input's name, as a file's; empty: "stdin"
    // --no-config (command line only): nothing of the user's is read, neither the
    // configuration file, OPTIONS_VARIABLE nor the languages directory.
    bool no_config = false;
    std::int32_t tab_size = 8;        // --tab-size: tab stops every N spaces of the body font
    bool landscape = false;           // --landscape: the page's long side across
    int nup = 1;                      // --nup: listing pages on each sheet (1, 2, 4 or 8)
    PageRanges pages;                 // --pages: the document pages written; none given: all
};

// Whether the document is written as PDF: --pdf, or an output file whose name ends in
// ".pdf" in any letter case.
bool pdf_output(const Settings &settings);

// The sheet the pages are laid out for: the paper asked for, or else Letter.
const Paper &layout_paper(const Settings &settings);

// Copies src into dst up to the first decimal digit, cut to dst's capacity; returns
// the position in src of that digit, or of the terminator when src holds none.
const char *strcpy_until_num(char *dst, std::size_t capacity, const char *src);
template <std::size_t N>
const char *strcpy_until_num(char (&dst)[N], const char *src)
{
    return strcpy_until_num(dst, N, src);
}

// Reads blanks, an optional sign and decimal digits; no digits give 0. Returns false
// when the digits exceed the signed 32-bit range.
bool read_number(const char *text, std::int32_t &value);

// The environment variable that holds a user's default options.
constexpr const char *OPTIONS_VARIABLE = "SCRIVET_OPTIONS";

// Reads the options into settings (and a title given with -h into title): those of
// the configuration file first, then OPTIONS_VARIABLE's, then the command line's
// (--no-config there skips the first two); returns the index of the first file
// argument. A refused option ends the run with EXIT_REFUSED; --help and --version end
// it with EXIT_OK once their answer is written.
int read_options(int argc, char **argv, Settings &settings, char (&title)[NAME_SIZE]);

// The option loop's parts that the user's defaults (defaults.cpp) read through.
// Applies one argument that begins with "-"; returns false at a lone "-".
bool apply_option(const char *arg, Settings &settings, char (&title)[NAME_SIZE]);
// Where the options being read come from, which a refusal names ("FILE:LINE" or the
// variable's name); empty for the command line.
void set_option_origin(std::string origin);
// Ends the run with "[origin: ]why: arg; aborting" and EXIT_REFUSED.
[[noreturn]] void refuse(const char *why, const char *arg);
// The paper of that name ("a4", "Letter"; letter case aside); nullptr when none.
const Paper *paper_called(std::string_view name);

// The user's defaults, read before the command line: the configuration file's
// options, then those of OPTIONS_VARIABLE.
void read_defaults(Settings &settings, char (&title)[NAME_SIZE]);
// -pauto: the paper that PAPERSIZE names, else the papersize file (PAPERCONF, else
// /etc/papersize); none or one the program does not know: a warning, and the pages
// are laid out for Letter.
void choose_system_paper(Settings &settings);

// The listing page, in points: the paper, turned with --landscape.
struct PageSize {
    std::int64_t width, height;
};
PageSize page_size(const Settings &settings);
// The document's page: the listing page alone, or a sheet of --nup pages.
SheetLayout sheet_layout(const Settings &settings);

std::int64_t line_spacing(const Settings &settings);
int compute_max_lines(const Settings &settings);
// The width of a row, from the left margin to the right one, in 1/1000 point.
std::int64_t compute_row_width(const Settings &settings);
// The widths of the listing's three fonts, for -w; a font without metrics is measured
// as Courier.
void measure_fonts(const Settings &settings, RowFonts &fonts);
// Names each font without metrics (once) in a warning, where the program measures or
// draws with it: the three fonts of listed text with -w, all four in PDF, which
// shows Courier in their place.
void warn_unknown_fonts(const Settings &settings);

void write_prolog(const Settings &settings);
// The document's title: the -h title, or the titles of the inputs listed, in order.
std::string document_title(const Settings &settings, const Listing &listing, const std::vector<ContentsRow> &rows);
// The page geometry and fonts the PDF back end draws with: what the prolog defines.
PdfLayout pdf_layout(const Settings &settings);
void write_trailer(const Settings &settings, const Listing &listing, const std::vector<ContentsRow> &rows);

// Lists argv[first..] one after another, or standard input when there are none, and
// with --toc adds a row for each input listed to rows. Returns false when a named
// input could not be opened (it is reported and skipped).
bool list_inputs(int argc, char **argv, int first, const Settings &settings, Listing &listing,
                 std::vector<ContentsRow> &rows);
// --toc: the contents pages, titled "Contents" (or the -h title) and dated now.
void list_contents(const Settings &settings, Listing &listing, const std::vector<ContentsRow> &rows);

