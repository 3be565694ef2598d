// The input loop: opens each input, gives it its title, date and language, and has
// the scanner list it.
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "../scanner/languages.h"
#include "../scanner/scanner.h"
#include "detect.h"
#include "settings.h"

namespace {

// Indexed by struct tm's tm_wday and tm_mon; the date format below reads them.
constexpr const char *days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char *months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The plain-text entry: of an input that nothing else chooses a language for.
int text_language()
{
    return language_type(*language_named("text"));
}

// Without --detect: the classic extensions of the entries, exactly (letter case counts).
int language_of_extension(const char *path)
{
    const char *dot = std::strrchr(path, '.');
    const Language *l = dot != nullptr ? language_of_classic_extension(dot) : nullptr;
    return l != nullptr ? language_type(*l) : text_language();
}

// A longer title is cut to the capacity of name.
void copy_title(char (&to)[NAME_SIZE], const char *title)
{
    std::strncpy(to, title, NAME_SIZE - 1);
    to[NAME_SIZE - 1] = '\0';
}

void set_title(Listing &listing, const char *title)
{
    copy_title(listing.name, title);
}

const char *base_name(const char *path)
{
    const char *slash = std::strrchr(path, '/');
    return slash == nullptr ? path : slash + 1;
}

// A time the calendar cannot hold is dated with the current time.
void set_date(Listing &listing, std::time_t when)
{
    std::tm t{};
    if (localtime_r(&when, &t) == nullptr) {
        std::time_t now = std::time(nullptr);
        localtime_r(&now, &t);
    }
    std::snprintf(listing.date, DATE_SIZE, "%s, %s %d, %lld %02d:%02d:%02d", days[t.tm_wday], months[t.tm_mon], t.tm_mday,
                  static_cast<long long>(t.tm_year) + 1900, t.tm_hour, t.tm_min, t.tm_sec);
}

// With --toc the input gets a row and a bookmark, titled by its path as given (or
// standard input's name) even where -h gives the header a title of its own.
void scan(Listing &listing, int input, int language, const char *entry, std::vector<ContentsRow> &rows,
          const Settings &settings)
{
    listing.type = language;
    listing.starting = 1;
    listing.first_source_line();
    copy_title(listing.entry, entry);
    std::int64_t before = listing.masterpagenum;
    yylex(listing, input);
    if (settings.toc)
        rows.push_back({listing.entry, before + 1, listing.masterpagenum - before});
}

// Enough of an input's start for its mode line and "#!" line.
constexpr std::size_t HEAD_BYTES = 1024;
constexpr int HEAD_LINES = 5;

// --detect: the name decides, else the first lines, which the scanner then lists
// from its buffer; else plain text. The binary test may have read further.
int detected_language(int input, const char *path)
{
    const Language *l = path != nullptr ? detect_by_name(path) : nullptr;
    if (path == nullptr || content_decides(path, l))
        l = detect_by_content(l, peek_input(input, HEAD_BYTES, HEAD_LINES).substr(0, HEAD_BYTES));
    return l != nullptr ? language_type(*l) : text_language();
}

// --detect without a language given: an input whose start is binary is not listed.
constexpr std::size_t BINARY_HEAD_BYTES = 8192;

bool skipped_as_binary(int input, const char *shown, const Settings &settings)
{
    if (!settings.detect || settings.language != 0)
        return false;
    if (!looks_binary(peek_input(input, BINARY_HEAD_BYTES, INT_MAX), settings.encoding == ENCODING_UTF8))
        return false;
    drop_peeked();
    diagnose(std::string(shown) + ": binary file, not listed");
    return true;
}

int language_of(int input, const char *path, const Settings &settings)
{
    if (settings.language != 0)
        return settings.language;
    if (settings.detect)
        return detected_language(input, path);
    return path != nullptr ? language_of_extension(path) : text_language();
}

// --stdin-name: standard input is named as a file is, by its path.
void list_stdin(const Settings &settings, Listing &listing, std::vector<ContentsRow> &rows)
{
    const char *path = settings.stdin_name.empty() ? nullptr : settings.stdin_name.c_str();
    if (skipped_as_binary(STDIN_FILENO, path != nullptr ? path : "stdin", settings))
        return;
    if (!settings.fixed_title)
        set_title(listing, path != nullptr ? base_name(path) : "stdin");
    set_date(listing, std::time(nullptr));
    scan(listing, STDIN_FILENO, language_of(STDIN_FILENO, path, settings), path != nullptr ? path : "stdin", rows,
         settings);
}

// A directory opens for reading here but holds no text: it counts as an open failure.
int open_input(const char *path, struct stat &status, bool &have_status)
{
    int input = open(path, O_RDONLY | O_CLOEXEC);
    if (input < 0)
        return -1;
    have_status = fstat(input, &status) == 0;
    if (have_status && S_ISDIR(status.st_mode)) {
        close(input);
        return -1;
    }
    return input;
}

// Returns false when the file cannot be opened.
bool list_file(const char *path, const Settings &settings, Listing &listing, std::vector<ContentsRow> &rows)
{
    struct stat status;
    bool have_status = false;
    int input = open_input(path, status, have_status);
    if (input < 0) {
        diagnose(std::string("File open failed: ") + path);
        return false;
    }
    if (skipped_as_binary(input, path, settings)) {
        close(input);
        return true;
    }
    if (!settings.fixed_title)
        set_title(listing, base_name(path));
    // A file whose status cannot be read is dated with the current time.
    set_date(listing, have_status ? status.st_mtime : std::time(nullptr));
    scan(listing, input, language_of(input, path, settings), path, rows, settings);
    close(input);
    return true;
}

} // namespace

bool list_inputs(int argc, char **argv, int first, const Settings &settings, Listing &listing,
                 std::vector<ContentsRow> &rows)
{
    if (first >= argc) {
        list_stdin(settings, listing, rows);
        return true;
    }
    bool all_opened = true;
    for (int i = first; i < argc; ++i)
        if (!list_file(argv[i], settings, listing, rows))
            all_opened = false;
    return all_opened;
}

void list_contents(const Settings &settings, Listing &listing, const std::vector<ContentsRow> &rows)
{
    if (!settings.fixed_title)
        set_title(listing, "Contents");
    set_date(listing, std::time(nullptr));
    // The name column begins two and a half tab stops in (the prolog's tocrow) and ends
    // where -w's rows end. A font without metrics is measured as Courier, as for -w.
    FontWidths body;
    measure_font(body, settings.body_font, settings.body_size, settings.encoding != ENCODING_NONE);
    std::int64_t room = compute_row_width(settings) - 20 * body.byte[static_cast<unsigned char>(' ')];
    listing.write_contents(rows, body, room);
}
