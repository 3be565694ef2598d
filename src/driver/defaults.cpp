// What a run takes from outside its command line: the user's default options, in the
// configuration file and in OPTIONS_VARIABLE, and the paper the system names (-pauto).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "settings.h"

namespace {

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

bool is(const char *word, const char *option)
{
    return std::strcmp(word, option) == 0;
}

// One word of the user's defaults. Only options belong there: a file name or a lone
// "-" would be listed by every run, --help or --version would answer every run,
// --no-config cannot say not to read where it stands, and a --language-file is read
// before any option.
void apply_default(const char *word, Settings &s, char (&title)[NAME_SIZE])
{
    if (word[0] != '-' || is(word, "-"))
        refuse("not an option", word);
    if (is(word, "--help") || is(word, "--version") || is(word, "--no-config") ||
        std::strncmp(word, "--language-file=", std::strlen("--language-file=")) == 0)
        refuse("only on the command line", word);
    apply_option(word, s, title);
}

// The blank-separated words of text, each read as an option; there is no quoting.
void apply_words(std::string words, Settings &s, char (&title)[NAME_SIZE])
{
    char *p = words.data(); // each word is ended in place, at the blank after it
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
}

// The configuration file and the name a message gives it: under XDG_CONFIG_HOME when
// that is set and not empty, else under ~/.config; none without a home either.
struct ConfigFile {
    std::string path, shown;
};

bool find_config_file(ConfigFile &file)
{
    const char *config_home = std::getenv("XDG_CONFIG_HOME");
    if (config_home != nullptr && *config_home != '\0') {
        file.path = std::string(config_home) + "/scrivet/options";
        file.shown = file.path;
        return true;
    }
    const char *home = std::getenv("HOME");
    if (home == nullptr || *home == '\0')
        return false;
    file.path = std::string(home) + "/.config/scrivet/options";
    file.shown = "~/.config/scrivet/options";
    return true;
}

[[noreturn]] void unreadable(const ConfigFile &file, int error)
{
    fail(EXIT_REFUSED, file.shown + ": cannot read: " + std::strerror(error) + "; aborting");
}

using File = std::unique_ptr<std::FILE, int (*)(std::FILE *)>;

// A line whose first word begins with "#" is a comment; a blank one holds nothing.
bool is_comment(const std::string &line)
{
    std::size_t first = line.find_first_not_of(" \t");
    return first == line.npos || line[first] == '#';
}

// Reads the file a line at a time; a refusal names the file and the line. A missing
// file changes nothing.
void read_config_file(Settings &s, char (&title)[NAME_SIZE])
{
    ConfigFile file;
    if (!find_config_file(file))
        return;
    File in(std::fopen(file.path.c_str(), "re"), std::fclose);
    if (!in) {
        if (errno == ENOENT || errno == ENOTDIR)
            return;
        unreadable(file, errno);
    }
    std::string line;
    long number = 0;
    for (int c = 0; c != EOF;) {
        line.clear();
        while ((c = std::getc(in.get())) != EOF && c != '\n')
            line.push_back(static_cast<char>(c));
        if (std::ferror(in.get())) // a directory, for one
            unreadable(file, errno);
        ++number;
        if (!line.empty() && line.back() == '\r') // a file written with CRLF line ends
            line.pop_back();
        if (is_comment(line))
            continue;
        set_option_origin(file.shown + ":" + std::to_string(number));
        apply_words(line, s, title);
    }
    set_option_origin("");
}

void read_variable(Settings &s, char (&title)[NAME_SIZE])
{
    const char *value = std::getenv(OPTIONS_VARIABLE);
    if (value == nullptr)
        return;
    set_option_origin(OPTIONS_VARIABLE);
    apply_words(value, s, title);
    set_option_origin("");
}

// libpaper's file: the first word of its first line that is not a comment.
std::string paper_of_file(const char *path)
{
    File in(std::fopen(path, "re"), std::fclose);
    if (!in)
        return "";
    char line[256];
    while (std::fgets(line, sizeof line, in.get()) != nullptr) {
        std::string_view text = line;
        std::size_t first = text.find_first_not_of(" \t\r\n");
        if (first == text.npos || text[first] == '#')
            continue;
        text.remove_prefix(first);
        return std::string(text.substr(0, text.find_first_of(" \t\r\n")));
    }
    return "";
}

// The name the system gives its paper, and where it says so.
struct SystemPaper {
    std::string name, source;
};

SystemPaper system_paper()
{
    const char *variable = std::getenv("PAPERSIZE");
    if (variable != nullptr && *variable != '\0')
        return {variable, "PAPERSIZE"};
    const char *file = std::getenv("PAPERCONF");
    if (file == nullptr || *file == '\0')
        file = "/etc/papersize";
    return {paper_of_file(file), file};
}

} // namespace

void read_defaults(Settings &s, char (&title)[NAME_SIZE])
{
    read_config_file(s, title);
    read_variable(s, title);
}

void choose_system_paper(Settings &s)
{
    SystemPaper named = system_paper();
    s.paper = paper_called(named.name);
    if (s.paper != nullptr)
        return;
    if (named.name.empty())
        diagnose("-pauto: " + named.source + " names no paper; pages laid out for Letter");
    else
        diagnose("-pauto: " + named.source + " names " + named.name + ", a paper not known; pages laid out for Letter");
}
