// --detect: the language of an input from its name, its editor mode line or the
// interpreter of its "#!" line, looked up in the language table.
#include "detect.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "../listing/output.h"
#include "../listing/utf8.h"
#include "../scanner/languages.h"

namespace {

template <typename Field>
const Language *row_listing(Field field, std::string_view item)
{
    if (item.empty())
        return nullptr;
    for (const Language &l : languages())
        if (listed(l.*field, item))
            return &l;
    return nullptr;
}

std::string_view base_name(std::string_view path)
{
    std::size_t slash = path.rfind('/');
    return slash == path.npos ? path : path.substr(slash + 1);
}

const Language *by_extension(std::string_view base)
{
    std::size_t dot = base.rfind('.');
    return dot == base.npos ? nullptr : row_listing(&Language::extensions, base.substr(dot));
}

std::string_view first_line(std::string_view head)
{
    return head.substr(0, std::min(head.find('\n'), head.size()));
}

std::string lower(std::string_view s)
{
    std::string l(s);
    std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return std::tolower(c); });
    return l;
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

const Language *by_mode_name(std::string_view mode)
{
    std::string name = lower(trim(mode));
    if (const Language *l = language_named(name))
        return l;
    return row_listing(&Language::mode_names, name);
}

// Emacs: "-*- C++ -*-" or "-*- mode: python; coding: utf-8 -*-" on the first line, or
// on the second after a "#!" line.
const Language *emacs_mode(std::string_view line)
{
    std::size_t open = line.find("-*-");
    if (open == line.npos)
        return nullptr;
    std::size_t close = line.find("-*-", open + 3);
    if (close == line.npos)
        return nullptr;
    std::string_view vars = line.substr(open + 3, close - open - 3);
    if (vars.find(':') == vars.npos)
        return by_mode_name(vars);
    while (!vars.empty()) {
        std::size_t end = std::min(vars.find(';'), vars.size());
        std::string_view var = vars.substr(0, end);
        vars.remove_prefix(std::min(end + 1, vars.size()));
        std::size_t colon = var.find(':');
        if (colon != var.npos && lower(trim(var.substr(0, colon))) == "mode")
            return by_mode_name(var.substr(colon + 1));
    }
    return nullptr;
}

// Vim: "vim: set ft=sh:" or "vim: filetype=python" in one of the first lines.
const Language *vim_mode(std::string_view line)
{
    for (std::string_view marker : {"vim:", "vi:", "ex:"}) {
        std::size_t at = line.find(marker);
        if (at == line.npos || (at > 0 && line[at - 1] != ' ' && line[at - 1] != '\t'))
            continue;
        std::string_view options = line.substr(at + marker.size());
        for (std::string_view key : {"filetype=", "ft=", "syntax="}) {
            std::size_t k = options.find(key);
            if (k == options.npos || (k > 0 && std::string_view(" \t:").find(options[k - 1]) == std::string_view::npos))
                continue;
            std::string_view value = options.substr(k + key.size());
            value = value.substr(0, std::min(value.find_first_of(" \t:"), value.size()));
            return by_mode_name(value);
        }
    }
    return nullptr;
}

constexpr int MODE_LINES = 5;

const Language *by_mode_line(std::string_view head)
{
    for (int n = 0; n < MODE_LINES && !head.empty(); ++n) {
        std::string_view line = first_line(head);
        head.remove_prefix(std::min(line.size() + 1, head.size()));
        const Language *l = n < 2 ? emacs_mode(line) : nullptr;
        if (l == nullptr)
            l = vim_mode(line);
        if (l != nullptr)
            return l;
    }
    return nullptr;
}

std::string_view next_word(std::string_view &s)
{
    s = trim(s);
    std::size_t end = std::min(s.find_first_of(" \t"), s.size());
    std::string_view w = s.substr(0, end);
    s.remove_prefix(end);
    return w;
}

// An interpreter's name without its version: python3.11 is python, perl5.36-x86_64-linux-gnu
// perl, guile-3.0 guile.
std::string_view unversioned(std::string_view name)
{
    name = name.substr(0, std::min(name.find_first_of("0123456789"), name.size()));
    while (!name.empty() && (name.back() == '-' || name.back() == '.' || name.back() == '_'))
        name.remove_suffix(1);
    return name;
}

const Language *by_interpreter(std::string_view head)
{
    std::string_view line = first_line(head);
    if (!line.starts_with("#!"))
        return nullptr;
    line.remove_prefix(2);
    std::string_view program = base_name(next_word(line));
    if (program == "env") {
        // env's options and variable settings come before the program; -S splits the rest.
        for (program = next_word(line); program.starts_with("-") || program.find('=') != program.npos;
             program = next_word(line))
            if (program.empty())
                break;
        program = base_name(program);
    }
    if (const Language *l = row_listing(&Language::interpreters, program))
        return l;
    return row_listing(&Language::interpreters, unversioned(program));
}

} // namespace

const Language *detect_by_name(const char *path)
{
    std::string_view base = base_name(path);
    if (const Language *l = by_extension(base))
        return l;
    return row_listing(&Language::file_names, base);
}

bool content_decides(const char *path, const Language *by_name)
{
    return by_name == nullptr || std::string_view(path).ends_with(".h");
}

const Language *detect_by_content(const Language *by_name, std::string_view head)
{
    const Language *said = by_mode_line(head);
    if (said == nullptr)
        said = by_interpreter(head);
    if (by_name == nullptr)
        return said;
    return said != nullptr && said->name == "c++" ? said : by_name;
}

bool looks_binary(std::string_view head, bool utf8)
{
    if (head.find('\0') != head.npos)
        return true;
    if (!utf8)
        return false;
    std::size_t ill_formed = 0;
    Utf8Decoder decoder;
    auto count = [&](std::uint32_t, bool valid) { ill_formed += valid ? 0 : 1; };
    for (char c : head)
        decoder.put(static_cast<unsigned char>(c), count);
    return ill_formed > head.size() / 4;
}

void list_languages()
{
    for (const Language &l : languages()) {
        if (!l.listed)
            continue;
        std::string line(l.name);
        for (std::string_view field : {l.extensions, l.file_names})
            if (!field.empty())
                line.append("  ").append(field);
        if (!l.interpreters.empty()) {
            line.append(" ");
            std::string_view list = l.interpreters;
            while (!list.empty())
                line.append(" #!").append(next_word(list));
        }
        line.append("\n");
        out_text(line);
    }
}
