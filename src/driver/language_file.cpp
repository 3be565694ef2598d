// Reading a language file: a TOML table whose keys are the fields of an entry
// (doc/scrivet-language.5). toml++ parses it; every value is checked here, so that an
// entry the scanner gets is one it can read within its buffer and its bounds. Only a
// run with a language file comes here.
#include "language_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <dirent.h>
#include <fstream>
#include <sstream>

#include <toml++/toml.h>

#include "../listing/output.h"
#include "../scanner/languages.h"
#include "language_keys.h"

namespace {

// The texts of the user's entries, which the table points into for the whole run.
std::deque<std::string> &texts()
{
    static std::deque<std::string> kept;
    return kept;
}

std::string_view keep(std::string text)
{
    return texts().emplace_back(std::move(text));
}

// One file being read: where a refusal points.
struct Reader {
    const std::string &path;

    [[noreturn]] void refuse(const toml::source_region &at, const std::string &what) const
    {
        fail(EXIT_REFUSED, path + ":" + std::to_string(at.begin.line) + ": " + what + "; aborting");
    }

    std::string_view text(const toml::node &value, std::string_view key) const
    {
        const toml::value<std::string> *s = value.as_string();
        if (s == nullptr)
            refuse(value.source(), std::string(key) + " is not a string");
        return keep(s->get());
    }

    bool flag(const toml::node &value, std::string_view key) const
    {
        const toml::value<bool> *b = value.as_boolean();
        if (b == nullptr)
            refuse(value.source(), std::string(key) + " is not true or false");
        return b->get();
    }

    // A list of strings, each a word without blanks, as the entry keeps it: one text,
    // its words separated by spaces.
    std::string_view words(const toml::node &value, std::string_view key, std::size_t longest) const
    {
        const toml::array *list = value.as_array();
        if (list == nullptr)
            refuse(value.source(), std::string(key) + " is not a list of strings");
        std::string joined;
        for (const toml::node &item : *list) {
            const toml::value<std::string> *s = item.as_string();
            if (s == nullptr)
                refuse(item.source(), std::string(key) + " is not a list of strings");
            const std::string &w = s->get();
            if (w.empty() || w.find_first_of(" \t\n\r\f") != std::string::npos)
                refuse(item.source(), std::string(key) + ": \"" + w + "\" is empty or holds a blank");
            if (w.size() > longest)
                refuse(item.source(), std::string(key) + ": \"" + w + "\" is longer than " + std::to_string(longest) + " bytes");
            joined.append(joined.empty() ? "" : " ").append(w);
        }
        return keep(joined);
    }

    template <std::size_t N>
    std::size_t choice(const toml::node &value, std::string_view key, const std::string_view (&names)[N]) const
    {
        std::string_view given = text(value, key);
        for (std::size_t i = 0; i < N; ++i)
            if (names[i] == given)
                return i;
        std::string known;
        for (std::string_view n : names)
            known.append(known.empty() ? "" : ", ").append(n);
        refuse(value.source(), std::string(key) + ": \"" + std::string(given) + "\" is not one of " + known);
    }

    unsigned flags(const toml::node &value) const
    {
        unsigned all = 0;
        std::string_view list = words(value, "flags", LONGEST_FILE_WORD);
        while (!list.empty()) {
            std::size_t end = std::min(list.find(' '), list.size());
            std::string_view f = list.substr(0, end);
            auto known = std::find_if(std::begin(flag_names), std::end(flag_names),
                                      [&](const FlagName &n) { return n.name == f; });
            if (known == std::end(flag_names))
                refuse(value.source(), "flags: \"" + std::string(f) + "\" is no flag");
            all |= known->flag;
            list.remove_prefix(std::min(end + 1, list.size()));
        }
        return all;
    }

    // An opener or closer: no line end in an opener, none of them longer than the
    // scanner looks ahead.
    std::string_view delimiter(const toml::node &value, std::string_view key, bool opener) const
    {
        std::string_view t = text(value, key);
        if (opener && t.empty())
            refuse(value.source(), "an empty opener");
        if (opener && t.find('\n') != t.npos)
            refuse(value.source(), "an opener holds a line end");
        if (t.size() > LONGEST_DELIMITER_TEXT)
            refuse(value.source(), std::string(key) + " is longer than " + std::to_string(LONGEST_DELIMITER_TEXT) + " bytes");
        return t;
    }

    const toml::table &form_table(const toml::node &item, std::string_view key) const
    {
        const toml::table *form = item.as_table();
        if (form == nullptr)
            refuse(item.source(), std::string(key) + " is not a list of tables");
        return *form;
    }

    CommentForm comment(const toml::table &form) const;
    StringForm string(const toml::table &form) const;
    void check_closer(const toml::table &form, Delimiter d, std::string_view close, bool comment) const;
    void field(Language &l, const toml::key &key, const toml::node &value) const;
    void check(const Language &l, const toml::table &file) const;
};

[[noreturn]] void unknown_key(const Reader &r, const toml::key &key)
{
    r.refuse(key.source(), "unknown key " + std::string(key.str()));
}

// The closer each delimiter allows: a comment's a text (or none, a line comment) or "]"
// of long brackets; a string's a text, the one byte of a raw string's quote, "]", the
// bytes a quote-like operator may take, none after a heredoc's word.
void Reader::check_closer(const toml::table &form, Delimiter d, std::string_view close, bool is_comment) const
{
    const toml::node *at = form.get("close");
    const toml::source_region &where = at != nullptr ? at->source() : form.source();
    bool fits = false;
    switch (d) {
    case Delimiter::TEXT:
        fits = is_comment || !close.empty();
        break;
    case Delimiter::LEVELS:
        fits = close == "]";
        break;
    case Delimiter::HASHES:
    case Delimiter::PAREN:
        fits = close.size() == 1 && !is_comment;
        break;
    case Delimiter::HEREDOC:
        fits = close.empty() && !is_comment;
        break;
    case Delimiter::QUOTE_LIKE:
        fits = !close.empty() && !is_comment;
        break;
    }
    if (!fits)
        refuse(where, "close \"" + std::string(close) + "\" is no closer a " + (is_comment ? "comment" : "string") +
                          " of delimiter " + std::string(delimiter_names[static_cast<std::size_t>(d)]) + " takes");
}

CommentForm Reader::comment(const toml::table &form) const
{
    CommentForm c;
    bool opened = false;
    for (auto &&[key, value] : form) {
        std::string_view k = key.str();
        if (k == "open")
            c.open = delimiter(value, k, true), opened = true;
        else if (k == "close")
            c.close = delimiter(value, k, false);
        else if (k == "nest")
            c.nests = flag(value, k);
        else if (k == "delimiter")
            c.delimiter = static_cast<Delimiter>(choice(value, k, delimiter_names));
        else if (k == "where")
            c.where = static_cast<Where>(choice(value, k, where_names));
        else if (k == "letter-after")
            c.letter_after = flag(value, k);
        else
            unknown_key(*this, key);
    }
    if (!opened)
        refuse(form.source(), "an empty opener");
    check_closer(form, c.delimiter, c.close, true);
    return c;
}

StringForm Reader::string(const toml::table &form) const
{
    StringForm s;
    bool opened = false;
    for (auto &&[key, value] : form) {
        std::string_view k = key.str();
        if (k == "open")
            s.open = delimiter(value, k, true), opened = true;
        else if (k == "close")
            s.close = delimiter(value, k, false);
        else if (k == "escape") {
            std::string_view e = text(value, k);
            if (e.size() != 1 || e[0] == '\n')
                refuse(value.source(), "escape is not one byte");
            s.escape = e[0];
        } else if (k == "multiline")
            s.multiline = flag(value, k);
        else if (k == "doubled")
            s.doubled = flag(value, k);
        else if (k == "delimiter")
            s.delimiter = static_cast<Delimiter>(choice(value, k, delimiter_names));
        else if (k == "short-char")
            s.short_char = flag(value, k);
        else if (k == "indented")
            s.indented = flag(value, k);
        else if (k == "spaced")
            s.spaced = flag(value, k);
        else if (k == "word-then-code")
            s.word_then_code = flag(value, k);
        else if (k == "replacement")
            s.replacement = flag(value, k);
        else if (k == "where")
            s.where = static_cast<Where>(choice(value, k, where_names));
        else
            unknown_key(*this, key);
    }
    if (!opened)
        refuse(form.source(), "an empty opener");
    check_closer(form, s.delimiter, s.close, false);
    return s;
}

template <typename Form, std::size_t N, typename Read>
void read_forms(const Reader &r, const toml::node &value, std::string_view key, std::array<Form, N> &forms, Read read)
{
    const toml::array *list = value.as_array();
    if (list == nullptr)
        r.refuse(value.source(), std::string(key) + " is not a list of tables");
    if (list->size() > N)
        r.refuse((*list)[N].source(), "more " + std::string(key) + " than the scanner holds (" + std::to_string(N) + ")");
    std::size_t i = 0;
    for (const toml::node &item : *list)
        forms[i++] = read(r.form_table(item, key));
}

// The bytes a name may hold besides letters, digits and "_": printing bytes that are
// not special in the page text.
std::string_view name_bytes(const Reader &r, const toml::node &value)
{
    std::string_view bytes = r.text(value, "name-bytes");
    for (char c : bytes)
        if (c <= ' ' || c == 0x7f || is_special(static_cast<unsigned char>(c)))
            r.refuse(value.source(), "name-bytes: only printing bytes other than ( ) \\ may stand in a name");
    return bytes;
}

void Reader::field(Language &l, const toml::key &key, const toml::node &value) const
{
    std::string_view k = key.str();
    if (k == "name")
        l.name = text(value, k);
    else if (k == "engine") {
        std::string_view given = text(value, k);
        if (!engine_named(given, l.engine))
            refuse(value.source(), "engine: \"" + std::string(given) + "\" is no engine (table, c, c++, clu, argus, lisp, text)");
    } else if (k == "option") {
        l.option = text(value, k);
        if (l.option.size() < 2 || l.option[0] != '-')
            refuse(value.source(), "option: \"" + std::string(l.option) + "\" does not begin with \"-\"");
    } else if (k == "classic-extensions")
        l.classic_extensions = words(value, k, LONGEST_FILE_WORD);
    else if (k == "listed")
        l.listed = flag(value, k);
    else if (k == "extensions")
        l.extensions = words(value, k, LONGEST_FILE_WORD);
    else if (k == "filenames")
        l.file_names = words(value, k, LONGEST_FILE_WORD);
    else if (k == "interpreters")
        l.interpreters = words(value, k, LONGEST_FILE_WORD);
    else if (k == "mode-names")
        l.mode_names = words(value, k, LONGEST_FILE_WORD);
    else if (k == "case")
        l.letter_case = static_cast<Case>(choice(value, k, case_names));
    else if (k == "words")
        l.words = words(value, k, LONGEST_FILE_WORD);
    else if (k == "name-bytes")
        l.name_bytes = name_bytes(*this, value);
    else if (k == "operand-names")
        l.operand_names = words(value, k, LONGEST_FILE_WORD);
    else if (k == "comments")
        read_forms(*this, value, k, l.comments, [this](const toml::table &f) { return comment(f); });
    else if (k == "strings")
        read_forms(*this, value, k, l.strings, [this](const toml::table &f) { return string(f); });
    else if (k == "flags")
        l.flags = flags(value);
    else
        unknown_key(*this, key);
}

// What the whole entry needs: a name, and table forms only for the table scanner.
void Reader::check(const Language &l, const toml::table &file) const
{
    if (l.name.empty() || l.name.find_first_of(" \t\n") != l.name.npos)
        refuse(file.get("name") != nullptr ? file.get("name")->source() : file.source(),
               "a language needs a name without blanks");
    if (l.engine == Engine::TABLE)
        return;
    for (std::string_view k : {"name-bytes", "operand-names", "comments", "strings", "flags"})
        if (const toml::node *n = file.get(k))
            refuse(n->source(), std::string(k) + ": only the table engine reads it");
}

std::string read_whole(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf()))
        fail(EXIT_REFUSED, path + ": cannot be read: " + std::strerror(errno != 0 ? errno : EIO) + "; aborting");
    return text.str();
}

} // namespace

void read_language_file(const std::string &path)
{
    errno = 0;
    std::string source = read_whole(path);
    Reader r{path};
    toml::table file;
    try {
        file = toml::parse(source, path);
    } catch (const toml::parse_error &e) {
        r.refuse(e.source(), std::string(e.description()));
    }
    Language l;
    for (auto &&[key, value] : file) {
        r.field(l, key, value);
    }
    r.check(l, file);
    add_language(l);
}

std::vector<std::string> user_language_files()
{
    std::string dir;
    const char *config = std::getenv("XDG_CONFIG_HOME");
    const char *home = std::getenv("HOME");
    if (config != nullptr && config[0] == '/')
        dir = std::string(config) + "/scrivet/languages";
    else if (home != nullptr && home[0] != '\0')
        dir = std::string(home) + "/.config/scrivet/languages";
    else
        return {};
    std::vector<std::string> files;
    DIR *d = opendir(dir.c_str());
    if (d == nullptr)
        return files;
    while (const dirent *e = readdir(d)) {
        std::string_view n = e->d_name;
        if (n.size() > 5 && n.ends_with(".toml") && n[0] != '.')
            files.push_back(dir + "/" + std::string(n));
    }
    closedir(d);
    std::sort(files.begin(), files.end());
    return files;
}
