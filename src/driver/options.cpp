// The option loop and the page geometry derived from the settings.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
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

// The paper an argument names, as a whole; nullptr when it names none.
const Paper *paper_named(const char *arg)
{
    for (const Paper *paper : papers)
        if (std::strcmp(arg, paper->option) == 0)
            return paper;
    return nullptr;
}

// Where the options being read come from: the variable's name while the user's
// defaults are read, which a refusal then names; nullptr for the command line.
const char *origin = nullptr;

[[noreturn]] void refuse(const char *why, const char *arg)
{
    std::string message = origin != nullptr ? std::string(origin) + ": " : std::string();
    fail(EXIT_REFUSED, message + why + ": " + arg + "; aborting");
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

// -n alone, or with a number below 1, numbers every line.
void read_line_numbers(const char *arg, Settings &s)
{
    s.number_every = std::max(number_of(arg, arg + 2), std::int32_t{1});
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
  --detect       each input's language from its name, mode line or #! line
  --list-languages
                 the languages known, with their extensions, file names, #! names
  --show-language=NAME
                 the entry of language NAME, in the format of a language file
  --language-file=FILE
                 the language of FILE (TOML) is known too, read before the options
  --no-config    no language files of the user's directory are read
  -eutf8         every input is UTF-8 text
  -elatin1       every input is Latin-1 (Windows-1252) text
  -h             no header
  -hTITLE        TITLE in the header of every page
  -pa3           pages laid out for A3 paper, which the document asks for
  -pa4           pages laid out for A4 paper, which the document asks for
  -pa5           pages laid out for A5 paper, which the document asks for
  -pletter       pages laid out for US Letter paper, which the document asks for
  -plegal        pages laid out for US Legal paper, which the document asks for
  -n[N]          line numbers in the left margin: every line, or every N-th
  -w             long lines go on in rows below, each marked + in the left margin
  -rmN           with -w: right margin in points from the paper's edge (default 18)
  --color        reserved words, comments, strings and line numbers in colors
  --toc          a contents page after the last file, and a PDF bookmark per file
  -              ends the options and is itself the first file name
  --help         this summary
  --version      the version

Options come before the files; with no file, standard input is listed.
Default options may stand in SCRIVET_OPTIONS, which is read before the command line.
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

bool starts(const char *arg, const char *prefix)
{
    return std::strncmp(arg, prefix, std::strlen(prefix)) == 0;
}

bool is(const char *arg, const char *option)
{
    return std::strcmp(arg, option) == 0;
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
        s.paper = paper;
    else if (is(arg, "-eutf8"))
        s.encoding = ENCODING_UTF8;
    else if (is(arg, "-elatin1"))
        s.encoding = ENCODING_LATIN1;
    else if (starts(arg, "-h"))
        read_header(arg, s, title);
    else if (starts(arg, "-n"))
        read_line_numbers(arg, s);
    else if (starts(arg, "--language="))
        read_language(arg, s);
    else if (is(arg, "--detect"))
        s.detect = true;
    else if (is(arg, "--list-languages"))
        answer_languages();
    else if (starts(arg, "--show-language="))
        show_language(arg);
    else if (is(arg, "--no-config"))
        s.no_config = true;
    else if (starts(arg, "--language-file=")) {
        // read with the user's directory before any option (read_user_languages)
    }
    else if (is(arg, "-w"))
        s.wrap = true;
    else if (starts(arg, "-rm"))
        s.right_margin = number_of(arg, arg + 3);
    else if (is(arg, "--color"))
        s.color = true;
    else if (is(arg, "--toc"))
        s.toc = true;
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

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// One word of the user's defaults. Only options belong there: a file name or a lone
// "-" would be listed by every run, and --help or --version would answer every run.
void apply_default(const char *word, Settings &s, char (&title)[NAME_SIZE])
{
    if (word[0] != '-' || is(word, "-"))
        refuse("not an option", word);
    if (is(word, "--help") || is(word, "--version") || is(word, "--no-config") || starts(word, "--language-file="))
        refuse("only on the command line", word);
    apply_option(word, s, title);
}

// The blank-separated words of the variable, read as options before the command line's.
void read_defaults(Settings &s, char (&title)[NAME_SIZE])
{
    const char *value = std::getenv(OPTIONS_VARIABLE);
    if (value == nullptr)
        return;
    origin = OPTIONS_VARIABLE;
    std::string words = value; // each word is ended in place, at the blank after it
    char *p = words.data();
    while (*p != '\0') {
        if (is_blank(*p)) {
            ++p;
            continue;
        }
        char *word = p;
        while (*p != '\0' && !is_blank(*p))
            ++p;
        if (*p != '\0')
            *p++ = '\0';
        apply_default(word, s, title);
    }
    origin = nullptr;
}

// The user's languages, before the options that name languages are read: the files of
// the user's directory (unless --no-config), then each --language-file, among the
// command line's options as the option loop reads them.
void read_user_languages(int argc, char **argv)
{
    bool no_config = false;
    std::vector<const char *> files;
    for (int i = 1; i < argc && argv[i][0] == '-' && !is(argv[i], "-"); ++i) {
        if (is(argv[i], "--help") || is(argv[i], "--version"))
            break;
        no_config = no_config || is(argv[i], "--no-config");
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
    read_user_languages(argc, argv);
    read_defaults(settings, title);
    int i = 1;
    while (i < argc && argv[i][0] == '-' && apply_option(argv[i], settings, title))
        ++i;
    return i;
}

const Paper &layout_paper(const Settings &settings)
{
    return settings.paper != nullptr ? *settings.paper : letter;
}

std::int64_t line_spacing(const Settings &settings)
{
    return std::int64_t{settings.body_size} + 1;
}

int compute_max_lines(const Settings &settings)
{
    // The header takes the 11 points between its baseline and the text area.
    std::int64_t room = std::int64_t{layout_paper(settings).height} - (settings.show_header ? 11 : 0) -
                        settings.top_margin - settings.bottom_margin;
    std::int64_t lines = room / line_spacing(settings);
    return static_cast<int>(std::clamp<std::int64_t>(lines, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

std::int64_t compute_row_width(const Settings &settings)
{
    return (std::int64_t{layout_paper(settings).width} - settings.right_margin - settings.left_margin) * 1000;
}

void measure_fonts(const Settings &s, RowFonts &fonts)
{
    bool recoded = s.encoding != ENCODING_NONE;
    const char *names[] = {s.body_font, s.comment_font, s.reserved_font};
    FontWidths *widths[] = {&fonts.body, &fonts.comment, &fonts.reserved};
    const std::int32_t sizes[] = {s.body_size, s.comment_size, s.reserved_size};
    for (int i = 0; i < 3; ++i) {
        bool known = measure_font(*widths[i], names[i], sizes[i], recoded);
        bool named_before = std::find_if(names, names + i, [&](const char *n) { return std::strcmp(n, names[i]) == 0; }) !=
                            names + i;
        if (!known && !named_before)
            diagnose(std::string("no metrics for font ") + names[i] + "; Courier's widths used");
    }
}
