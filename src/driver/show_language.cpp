// --show-language: an entry of the language table written as a language file, every
// field that differs from its default, so that a user can copy it and change it.
#include <cstdio>
#include <string>

#include "../scanner/languages.h"
#include "language_file.h"
#include "language_keys.h"

namespace {

// A TOML basic string.
std::string quoted(std::string_view text)
{
    std::string q = "\"";
    for (char c : text) {
        auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            q.append("\\").push_back(c);
        else if (c == '\n')
            q.append("\\n");
        else if (c == '\t')
            q.append("\\t");
        else if (b < 0x20 || b == 0x7f) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04X", b);
            q.append(code);
        } else
            q.push_back(c);
    }
    return q + "\"";
}

// A space-separated list as an array of strings; a long one a few words a line.
std::string array(std::string_view list)
{
    std::string items, line;
    std::size_t count = 0;
    while (!list.empty()) {
        std::size_t end = std::min(list.find(' '), list.size());
        std::string item = quoted(list.substr(0, end));
        list.remove_prefix(std::min(end + 1, list.size()));
        if (!line.empty() && line.size() + item.size() > 88) {
            items.append("    ").append(line).append("\n");
            line.clear();
        }
        line.append(line.empty() ? "" : " ").append(item).append(",");
        ++count;
    }
    if (items.empty() && line.size() < 88) {
        if (!line.empty())
            line.pop_back(); // the last comma
        return "[" + line + "]";
    }
    items.append("    ").append(line).append("\n");
    return "[\n" + items + "]";
}

void key(std::string &card, std::string_view name, const std::string &value)
{
    card.append(name).append(" = ").append(value).append("\n");
}

void list_key(std::string &card, std::string_view name, std::string_view list)
{
    if (!list.empty())
        key(card, name, array(list));
}

// The fields of a form that differ from a form's defaults, as an inline table.
class InlineTable {
  public:
    void text(std::string_view name, std::string_view value, bool always = false)
    {
        if (always || !value.empty())
            add(name, quoted(value));
    }
    void flag(std::string_view name, bool value)
    {
        if (value)
            add(name, "true");
    }
    template <typename Enum, std::size_t N>
    void choice(std::string_view name, Enum value, const std::string_view (&names)[N])
    {
        if (value != Enum{})
            add(name, quoted(names[static_cast<std::size_t>(value)]));
    }
    std::string done() const { return "    { " + fields + " },\n"; }

  private:
    std::string fields;
    void add(std::string_view name, const std::string &value)
    {
        fields.append(fields.empty() ? "" : ", ").append(name).append(" = ").append(value);
    }
};

std::string comment_card(const CommentForm &c)
{
    InlineTable t;
    t.text("open", c.open);
    t.text("close", c.close);
    t.flag("nest", c.nests);
    t.choice("delimiter", c.delimiter, delimiter_names);
    t.choice("where", c.where, where_names);
    t.flag("letter-after", c.letter_after);
    return t.done();
}

std::string string_card(const StringForm &s)
{
    InlineTable t;
    t.text("open", s.open);
    t.text("close", s.close);
    t.text("escape", s.escape != 0 ? std::string_view(&s.escape, 1) : std::string_view());
    t.flag("multiline", s.multiline);
    t.flag("doubled", s.doubled);
    t.choice("delimiter", s.delimiter, delimiter_names);
    t.flag("short-char", s.short_char);
    t.flag("indented", s.indented);
    t.flag("spaced", s.spaced);
    t.flag("word-then-code", s.word_then_code);
    t.flag("replacement", s.replacement);
    t.choice("where", s.where, where_names);
    return t.done();
}

template <typename Form, std::size_t N, typename Card>
void forms_key(std::string &card, std::string_view name, const std::array<Form, N> &forms, Card form_card)
{
    std::string items;
    for (const Form &f : forms)
        if (!f.open.empty())
            items += form_card(f);
    if (!items.empty())
        key(card, name, "[\n" + items + "]");
}

std::string flags_list(unsigned flags)
{
    std::string list;
    for (const FlagName &f : flag_names)
        if (flags & f.flag)
            list.append(list.empty() ? "" : " ").append(f.name);
    return list;
}

} // namespace

std::string language_card(const Language &l)
{
    std::string card = "# The entry of " + std::string(l.name) + ", as a language file reads it (scrivet-language(5)).\n";
    key(card, "name", quoted(l.name));
    key(card, "engine", quoted(engine_name(l.engine)));
    if (!l.option.empty())
        key(card, "option", quoted(l.option));
    list_key(card, "classic-extensions", l.classic_extensions);
    if (!l.listed)
        key(card, "listed", "false");
    list_key(card, "extensions", l.extensions);
    list_key(card, "filenames", l.file_names);
    list_key(card, "interpreters", l.interpreters);
    list_key(card, "mode-names", l.mode_names);
    if (l.letter_case != Case::EXACT)
        key(card, "case", quoted(case_names[static_cast<std::size_t>(l.letter_case)]));
    list_key(card, "words", l.words);
    if (!l.name_bytes.empty())
        key(card, "name-bytes", quoted(l.name_bytes));
    list_key(card, "operand-names", l.operand_names);
    forms_key(card, "comments", l.comments, comment_card);
    forms_key(card, "strings", l.strings, string_card);
    list_key(card, "flags", flags_list(l.flags));
    return card;
}
