// The option loop and the page geometry derived from the settings.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <strings.h>
#include <utility>
#include <vector>

#include "../scanner/languages.h"
#include "detect.h"
#include "language_file.h"
#include "settings.h"

const char *strcpy_until_num(char *dst, std::size_t capacity, const char *src)
{
    std::size_t kept = 0;
    for (; *src != '\0' && !(*src >= '0' && *src <= '9'); ++src)
        if (kept + 1 < capacity)
            dst[kept++] = *src;
    dst[kept] = '\0';
    return src;
}

bool read_number(const char *text, std::int32_t &value)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    bool negative = *text == '-';
    if (*text == '+' || *text == '-')
        ++text;
    // The magnitude may reach 2^31 only when negative.
    const std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
    std::int64_t magnitude = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        magnitude = magnitude * 10 + (*text - '0');
        if (magnitude > limit)
            return false;
    }
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

namespace {

constexpr Paper letter{"-pletter", "Letter", 612, 792};
constexpr Paper a3{"-pa3", "A3", 842, 1191};
constexpr Paper a4{"-pa4", "A4", 595, 842};
constexpr Paper a5{"-pa5", "A5", 420, 595};
constexpr Paper legal{"-plegal", "Legal", 612, 1008};
constexpr const Paper *papers[] = {&a3, &a4, &a5, &letter, &legal};

bool same_letters(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The paper an argument names, as a whole; nullptr when it names none.
const Paper *paper_named(const char *arg)
{
    for (const Paper *paper : papers)
        if (std::strcmp(arg, paper->option) == 0)
            return paper;
    return nullptr;
}

// Where the options being read come from; empty for the command line.
std::string origin;

bool starts(const char *arg, const char *prefix)
{
    return std::strncmp(arg, prefix, std::strlen(prefix)) == 0;
}

bool is(const char *arg, const char *option)
{
    return std::strcmp(arg, option) == 0;
}

std::int32_t number_of(const char *arg, const char *text)
{
    std::int32_t value = 0;
    if (!read_number(text, value))
        refuse("number out of range", arg);
    return value;
}

// A font option: the name is always replaced; the size only when digits follow it.
// Returns whether a size was given.
bool read_font(const char *arg, char (&font)[FONT_SIZE], std::int32_t &size)
{
    const char *digits = strcpy_until_num(font, arg + 3);
    if (*digits == '\0')
        return false;
    size = number_of(arg, digits);
    return true;
}

void read_all_fonts(const char *arg, Settings &s)
{
    if (read_font(arg, s.body_font, s.body_size)) {
        s.comment_size = s.body_size;
        s.reserved_size = s.body_size;
    }
    std::strcpy(s.comment_font, s.body_font);
    std::strcpy(s.reserved_font, s.body_font);
}

void read_text_size(const char *arg, Settings &s)
{
    std::int32_t size = number_of(arg, arg + 3);
    if (size >= 1) {
        s.body_size = size;
        s.comment_size = size;
        s.reserved_size = size;
    }
}

void read_header(const char *arg, Settings &s, char (&title)[NAME_SIZE])
{
    if (arg[2] == '\0') {
        s.show_header = false;
        return;
    }
    s.fixed_title = true;
    // A longer title is cut to the capacity of name.
    std::strncpy(title, arg + 2, NAME_SIZE - 1);
    title[NAME_SIZE - 1] = '\0';
}

void read_language(const char *arg, Settings &s)
{
    const char *name = arg + std::strlen("--language=");
    const Language *l = language_named(name);
    if (l == nullptr)
        refuse("unknown language", name);
    s.language = language_type(*l);
}

// -n alone, or with a negative number, numbers every line; -n0 numbers none.
void read_line_numbers(const char *arg, Settings &s)
{
    if (is(arg, "-n0")) {
        s.number_every = 0;
        return;
    }
    s.number_every = std::max(number_of(arg, arg + 2), std::int32_t{1});
}

void read_paper(const Paper *paper, Settings &s)
{
    s.paper = paper;
    s.paper_auto = false;
}

// --tab-size=N: N from 1 to 64, digits only.
void read_tab_size(const char *arg, Settings &s)
{
    const char *digits = arg + std::strlen("--tab-size=");
    std::int32_t size = 0;
    if (*digits == '\0' || std::strspn(digits, "0123456789") != std::strlen(digits) || !read_number(digits, size) ||
        size < 1 || size > 64)
        refuse("tab size not from 1 to 64", arg);
    s.tab_size = size;
}

void read_nup(const char *arg, Settings &s)
{
    const char *n = arg + std::strlen("--nup=");
    if (!is(n, "1") && !is(n, "2") && !is(n, "4") && !is(n, "8"))
        refuse("pages a sheet not 1, 2, 4 or 8", arg);
    s.nup = *n - '0';
}

void read_pages(const char *arg, Settings &s)
{
    if (!read_page_ranges(arg + std::strlen("--pages="), s.pages))
        refuse("bad page range", arg);
}

void read_stdin_name(const char *arg, Settings &s)
{
    const char *name = arg + std::strlen("--stdin-name=");
    if (*name == '\0')
        refuse("no name given", arg);
    s.stdin_name = name;
}

// One line for each option; a new option adds its line here.
constexpr std::string_view usage = R"(usage: scrivet [option ...] [file ...]
List program source files as one PostScript document on standard output.

  -fbNAME[SIZE]  body font and, when digits follow the name, its size
  -fhNAME[SIZE]  header font and size
  -frNAME[SIZE]  reserved-word font and size
  -fcNAME[SIZE]  comment font and size
  -faNAME[SIZE]  body, comment and reserved-word fonts (and sizes, when given)
  -szN           body, comment and reserved-word sizes, when N is 1 or more
  -lmN           left margin in points
  -tmN           top margin in points
  -bmN           bottom margin in points
  -c             every input is C
  -c++           every input is C++
  -clu           every input is CLU
  -arg           every input is Argus
  -lisp          every input is Lisp
  -text          every input is plain text
  --language=NAME
                 every input is in language NAME (see --list-languages)
  --detect       each input's language from its name, mode line or #! line;
                 a binary file is not listed
  --no-detect    back to the language by extension (after --detect)
  --list-languages
                 the languages known, with their extensions, file names, #! names
  --show-language=NAME
                 the entry of language NAME, in the format of a language file
  --language-file=FILE
                 the language of FILE (TOML) is known too, read before the options
  --stdin-name=NAME
                 standard input is named NAME: its title, and its language
  -eutf8         every input is UTF-8 text
  -elatin1       every input is Latin-1 (Windows-1252) text
  -enone         back to no encoding: bytes as the fonts show them (after -e...)
  -h             no header
  -hTITLE        TITLE in the header of every page
  -pa3           pages laid out for A3 paper, which the document asks for
  -pa4           pages laid out for A4 paper, which the document asks for
  -pa5           pages laid out for A5 paper, which the document asks for
  -pletter       pages laid out for US Letter paper, which the document asks for
  -plegal        pages laid out for US Legal paper, which the document asks for
  -pauto         the paper the system names (PAPERSIZE, /etc/papersize)
  -n[N]          line numbers in the left margin: every line, or every N-th
  -n0            no line numbers (after -n)
  -w             long lines go on in rows below, each marked + in the left margin
  --no-wrap      long lines are not wrapped (after -w)
  -rmN           with -w: right margin in points from the paper's edge (default 18)
  --color        reserved words, comments, strings and line numbers in colors
  --no-color     no colors (after --color)
  --toc          a contents page after the last file, a PDF bookmark per file,
                 and the page's number in the document at the foot of each page
  --no-toc       no contents page (after --toc)
  --pdf          PDF on standard output instead of PostScript
  -oFILE         the document into FILE (also -o FILE): PDF when its name ends in .pdf
  --output=FILE  the same as -oFILE
  --tab-size=N   tab stops every N spaces (1 to 64; default 8)
  --landscape    pages turned a quarter: the paper's long side across
  --portrait     pages upright (after --landscape)
  --nup=N        N listing pages (1, 2, 4 or 8) on each sheet, framed
  --pages=RANGE  only those pages (with --nup, sheets) written: 3, 2-5, 7-, -4,
                 or a comma list of them
  --no-config    neither the configuration file, SCRIVET_OPTIONS nor the
                 language files of the user's directory are read
  -              ends the options and is itself the first file name
  --help         this summary
  --version      the version

Options come before the files; with no file, standard input is listed.
Default options may stand in the configuration file, ~/.config/scrivet/options
(under $XDG_CONFIG_HOME when set), and in SCRIVET_OPTIONS; the file is read
first, then the variable, then the command line, and a later option wins.
)";

constexpr std::string_view version = "scrivet " SCRIVET_VERSION "\n";

// Writes an answer to --help or --version and ends the run with it, before anything
// is listed; a failed write ends it with "write error" instead.
[[noreturn]] void answer(std::string_view text)
{
    out_text(text);
    out_flush();
    std::exit(EXIT_OK);
}

[[noreturn]] void answer_languages()
{
    list_languages();
    out_flush();
    std::exit(EXIT_OK);
}

void show_language(const char *arg)
{
    const char *name = arg + std::strlen("--show-language=");
    const Language *l = language_named(name);
    if (l == nullptr)
        refuse("unknown language", name);
    answer(language_card(*l));
}

// --no-config counts where it stands among the command line's options.
bool config_refused(int argc, char **argv)
{
    for (int i = 1; i < argc && argv[i][0] == '-' && !is(argv[i], "-"); ++i)
        if (is(argv[i], "--no-config"))
            return true;
    return false;
}

} // namespace

void set_option_origin(std::string from)
{
    origin = std::move(from);
}

[[noreturn]] void refuse(const char *why, const char *arg)
{
    std::string message = origin.empty() ? std::string() : origin + ": ";
    fail(EXIT_REFUSED, message + why + ": " + arg + "; aborting");
}

const Paper *paper_called(std::string_view name)
{
    for (const Paper *paper : papers)
        if (same_letters(name, paper->name))
            return paper;
    return nullptr;
}

// On the command line, the argument after the one being read: a lone -o's file name.
const char *following = nullptr;

// -oFILE, -o FILE (on the command line) and --output=FILE.
void read_output(const char *arg, const char *name, Settings &s)
{
    if (*name == '\0' && is(arg, "-o") && origin.empty() && following != nullptr)
        name = following;
    if (*name == '\0')
        refuse("missing file name", arg);
    s.output = name;
}

// Applies one argument that begins with "-"; returns false at a lone "-", which ends the options.
bool apply_option(const char *arg, Settings &s, char (&title)[NAME_SIZE])
{
    if (starts(arg, "-fb"))
        read_font(arg, s.body_font, s.body_size);
    else if (starts(arg, "-fh"))
        read_font(arg, s.header_font, s.header_size);
    else if (starts(arg, "-fr"))
        read_font(arg, s.reserved_font, s.reserved_size);
    else if (starts(arg, "-fc"))
        read_font(arg, s.comment_font, s.comment_size);
    else if (starts(arg, "-fa"))
        read_all_fonts(arg, s);
    else if (starts(arg, "-sz"))
        read_text_size(arg, s);
    else if (starts(arg, "-lm"))
        s.left_margin = number_of(arg, arg + 3);
    else if (starts(arg, "-tm"))
        s.top_margin = number_of(arg, arg + 3);
    else if (starts(arg, "-bm"))
        s.bottom_margin = number_of(arg, arg + 3);
    else if (const Language *l = language_with_option(arg))
        s.language = language_type(*l);
    else if (const Paper *paper = paper_named(arg))
        read_paper(paper, s);
    else if (is(arg, "-pauto"))
        s.paper_auto = true;
    else if (is(arg, "-eutf8"))
        s.encoding = ENCODING_UTF8;
    else if (is(arg, "-elatin1"))
        s.encoding = ENCODING_LATIN1;
    else if (is(arg, "-enone"))
        s.encoding = ENCODING_NONE;
    else if (starts(arg, "-h"))
        read_header(arg, s, title);
    else if (starts(arg, "-n"))
        read_line_numbers(arg, s);
    else if (starts(arg, "--language="))
        read_language(arg, s);
    else if (is(arg, "--detect"))
        s.detect = true;
    else if (is(arg, "--no-detect"))
        s.detect = false;
    else if (starts(arg, "--stdin-name="))
        read_stdin_name(arg, s);
    else if (is(arg, "--list-languages"))
        answer_languages();
    else if (starts(arg, "--show-language="))
        show_language(arg);
    else if (starts(arg, "--language-file="))
        ; // read with the user's directory before any other option (read_user_languages)
    else if (is(arg, "-w"))
        s.wrap = true;
    else if (is(arg, "--no-wrap"))
        s.wrap = false;
    else if (starts(arg, "-rm"))
        s.right_margin = number_of(arg, arg + 3);
    else if (is(arg, "--color"))
        s.color = true;
    else if (is(arg, "--no-color"))
        s.color = false;
    else if (is(arg, "--toc"))
        s.toc = true;
    else if (is(arg, "--pdf"))
        s.pdf = true;
    else if (starts(arg, "--output="))
        read_output(arg, arg + std::strlen("--output="), s);
    else if (starts(arg, "-o"))
        read_output(arg, arg + 2, s);
    else if (is(arg, "--no-toc"))
        s.toc = false;
    else if (starts(arg, "--tab-size="))
        read_tab_size(arg, s);
    else if (is(arg, "--landscape"))
        s.landscape = true;
    else if (is(arg, "--portrait"))
        s.landscape = false;
    else if (starts(arg, "--nup="))
        read_nup(arg, s);
    else if (starts(arg, "--pages="))
        read_pages(arg, s);
    else if (is(arg, "--no-config"))
        ; // taken before any other option (config_refused)
    else if (is(arg, "--help"))
        answer(usage);
    else if (is(arg, "--version"))
        answer(version);
    else if (is(arg, "-"))
        return false;
    else
        refuse("unknown option", arg);
    return true;
}

namespace {

// The user's languages, before the options that name languages are read: the files of
// the user's directory (unless --no-config), then each --language-file, among the
// command line's options as the option loop reads them.
void read_user_languages(int argc, char **argv, bool no_config)
{
    std::vector<const char *> files;
    for (int i = 1; i < argc && argv[i][0] == '-' && !is(argv[i], "-"); ++i) {
        if (is(argv[i], "--help") || is(argv[i], "--version"))
            break;
        if (starts(argv[i], "--language-file="))
            files.push_back(argv[i] + std::strlen("--language-file="));
    }
    if (!no_config)
        for (const std::string &file : user_language_files())
            read_language_file(file);
    for (const char *file : files)
        read_language_file(file);
}

} // namespace

int read_options(int argc, char **argv, Settings &settings, char (&title)[NAME_SIZE])
{
    settings.no_config = config_refused(argc, argv);
    read_user_languages(argc, argv, settings.no_config);
    if (!settings.no_config)
        read_defaults(settings, title);
    int i = 1;
    for (; i < argc && argv[i][0] == '-'; ++i) {
        following = i + 1 < argc ? argv[i + 1] : nullptr;
        const char *before = settings.output;
        if (!apply_option(argv[i], settings, title))
            break;
        if (is(argv[i], "-o") && settings.output != before)
            ++i; // the file name that followed
    }
    if (settings.paper_auto)
        choose_system_paper(settings);
    return i;
}

bool pdf_output(const Settings &settings)
{
    if (settings.pdf)
        return true;
    if (settings.output == nullptr)
        return false;
    std::string_view name = settings.output;
    return name.size() >= 4 && strncasecmp(name.data() + name.size() - 4, ".pdf", 4) == 0;
}

const Paper &layout_paper(const Settings &settings)
{
    return settings.paper != nullptr ? *settings.paper : letter;
}

PageSize page_size(const Settings &settings)
{
    const Paper &paper = layout_paper(settings);
    if (settings.landscape)
        return {paper.height, paper.width};
    return {paper.width, paper.height};
}

SheetLayout sheet_layout(const Settings &settings)
{
    PageSize page = page_size(settings);
    return layout_sheet(page.width, page.height, settings.landscape, settings.nup);
}

std::int64_t line_spacing(const Settings &settings)
{
    return std::int64_t{settings.body_size} + 1;
}

int compute_max_lines(const Settings &settings)
{
    // The header takes the 11 points between its baseline and the text area.
    std::int64_t room = page_size(settings).height - (settings.show_header ? 11 : 0) -
                        settings.top_margin - settings.bottom_margin;
    std::int64_t lines = room / line_spacing(settings);
    return static_cast<int>(std::clamp<std::int64_t>(lines, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

std::int64_t compute_row_width(const Settings &settings)
{
    return (page_size(settings).width - settings.right_margin - settings.left_margin) * 1000;
}

void measure_fonts(const Settings &s, RowFonts &fonts)
{
    bool recoded = s.encoding != ENCODING_NONE;
    measure_font(fonts.body, s.body_font, s.body_size, recoded);
    measure_font(fonts.comment, s.comment_font, s.comment_size, recoded);
    measure_font(fonts.reserved, s.reserved_font, s.reserved_size, recoded);
}

void warn_unknown_fonts(const Settings &s)
{
    // The header's font is drawn only in PDF, where the program places every glyph.
    const bool pdf = pdf_output(s);
    const char *names[] = {s.body_font, s.comment_font, s.reserved_font, s.header_font};
    const int count = pdf ? 4 : s.wrap ? 3 : 0;
    for (int i = 0; i < count; ++i) {
        FontWidths widths;
        bool known = measure_font(widths, names[i], 10, false);
        bool named_before = std::find_if(names, names + i, [&](const char *n) { return std::strcmp(n, names[i]) == 0; }) !=
                            names + i;
        if (!known && !named_before)
            diagnose(std::string("no metrics for font ") + names[i] + "; Courier's widths used");
    }
}
