// The fuzz target's languages of a user's own: an entry of the language table drawn from
// the input's first bytes, as a language file may give it (every delimiter, place,
// flag and closer the language file reader lets through), then listed like any other.
// The entry "fuzz" is added once, so that the table never grows, and each drawing
// replaces it; the table scanner keeps the rules of the row it listed last, so they are
// made for a built-in row first, and none are kept for the entry being replaced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <string>
#include <string_view>

#include "language_keys.h"
#include "languages.h"
#include "table_rules.h"

namespace fuzz_entry {

// The bytes delimiters are drawn from: those the rows and the dictionary use, a blank,
// a letter that may begin a name, and (in closers only) a line end.
constexpr std::string_view OPENER_BYTES = "\"'`#/*{}()[]<>!%$@|=-;:\\ \txqr";
constexpr std::string_view CLOSER_BYTES = "\"'`#/*{}()[]<>!%$@|=-;:\\ \txqr\n";
constexpr std::string_view WORDS[] = {"if", "end", "do", "fn", "x", "int", "proc", "EOF"};

constexpr std::string_view NAME = "fuzz";
inline std::deque<std::string> texts; // what the entry points into

// Adds the entry, at the end of the table, before any input is listed.
inline void add_entry()
{
    Language l;
    l.name = NAME;
    add_language(l);
}

// The languages that are not the fuzz target's own: those before its entry.
inline std::size_t built_in_count()
{
    return languages().size() - 1;
}

struct Draw {
    const std::uint8_t *&data;
    std::size_t &size;

    std::uint8_t take()
    {
        if (size == 0)
            return 0;
        --size;
        return *data++;
    }

    bool bit()
    {
        return (take() & 1) != 0;
    }

    std::string_view keep(std::string text)
    {
        return texts.emplace_back(std::move(text));
    }

    // Up to most bytes of alphabet, at least one.
    std::string_view text(std::string_view alphabet, std::size_t most)
    {
        std::string t;
        for (std::size_t n = 1 + take() % most; n > 0; --n)
            t += alphabet[take() % alphabet.size()];
        return keep(t);
    }

    Where where()
    {
        return static_cast<Where>(take() % std::size(where_names));
    }

    CommentForm comment()
    {
        CommentForm c;
        c.open = text(OPENER_BYTES, 3);
        c.delimiter = bit() ? Delimiter::LEVELS : Delimiter::TEXT;
        c.close = c.delimiter == Delimiter::LEVELS ? "]" : bit() ? "" : text(CLOSER_BYTES, 3);
        c.where = where();
        std::uint8_t b = take();
        c.nests = (b & 1) != 0;
        c.letter_after = (b & 2) != 0;
        return c;
    }

    // A closer of each delimiter, as the reader allows it.
    std::string_view closer(Delimiter d)
    {
        switch (d) {
        case Delimiter::LEVELS:
            return "]";
        case Delimiter::HASHES:
        case Delimiter::PAREN:
            return text(CLOSER_BYTES, 1);
        case Delimiter::HEREDOC:
            return "";
        default:
            return text(CLOSER_BYTES, 4);
        }
    }

    StringForm string()
    {
        StringForm s;
        s.open = text(OPENER_BYTES, 3);
        s.delimiter = static_cast<Delimiter>(take() % std::size(delimiter_names));
        s.close = closer(s.delimiter);
        std::uint8_t e = take();
        s.escape = e % 3 == 0 ? '\\' : e % 3 == 1 ? 0 : OPENER_BYTES[e % OPENER_BYTES.size()];
        std::uint8_t b = take();
        s.multiline = (b & 1) != 0;
        s.doubled = (b & 2) != 0;
        s.short_char = (b & 4) != 0;
        s.indented = (b & 8) != 0;
        s.spaced = (b & 16) != 0;
        s.word_then_code = (b & 32) != 0;
        s.replacement = (b & 64) != 0;
        s.where = where();
        return s;
    }

    Language entry()
    {
        Language l;
        l.name = NAME;
        std::uint8_t shape = take();
        l.letter_case = (shape & 0x80) != 0 ? Case::ANY : Case::EXACT;
        unsigned flags = 0;
        for (const FlagName &f : flag_names)
            flags |= f.flag;
        l.flags = take() & flags;
        std::uint8_t words = take();
        std::string list;
        for (std::size_t i = 0; i < std::size(WORDS); ++i)
            if ((words >> i & 1) != 0)
                list.append(list.empty() ? "" : " ").append(WORDS[i]);
        l.words = keep(list);
        l.name_bytes = bit() ? "$@" : "";
        l.operand_names = bit() ? "split x" : "";
        for (std::size_t i = 0; i < shape % 4; ++i)
            l.comments[i] = comment();
        for (std::size_t i = 0; i < (shape >> 2) % 8; ++i)
            l.strings[i] = string();
        return l;
    }
};

// Draws the entry from the next bytes of the input: its language code.
inline int draw(const std::uint8_t *&data, std::size_t &size)
{
    rules_of(*language_named("c"));
    texts.clear();
    Draw d{data, size};
    add_language(d.entry());
    return language_type(*language_named(NAME));
}

} // namespace fuzz_entry
