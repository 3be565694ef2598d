// Strings of the PDF back end: bytes written in PDF's literal string syntax, and the
// text strings of bookmarks and the document information (UTF-16 where they hold
// more than printable ASCII).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Writes bytes as the body of a literal string, in runs handed to put: "(", ")" and
// "\" escaped, and a carriage return written as "\r" so that no reader takes it for
// a line end.
template <class Put>
void write_escaped(std::string_view bytes, Put &&put)
{
    std::size_t from = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c != '(' && c != ')' && c != '\\' && c != '\r')
            continue;
        put(bytes.substr(from, i - from));
        const char escaped[2] = {'\\', c == '\r' ? 'r' : c};
        put(std::string_view(escaped, 2));
        from = i + 1;
    }
    put(bytes.substr(from));
}

inline void append_escaped(std::string &to, std::string_view bytes)
{
    write_escaped(bytes, [&](std::string_view run) { to.append(run); });
}

// The character a glyph list names by its last name: /uniXXXX or /uXXXXX[X].
std::uint32_t code_point_of(std::string_view names);

// How the bytes of titles are read: UTF-8, Windows-1252, or (without an encoding
// option) Latin-1.
enum class TitleBytes { LATIN1, WINDOWS_1252, UTF8 };

// A PDF text string, "(...)" or "<FEFF...>", of the bytes read as given.
std::string text_string(std::string_view bytes, TitleBytes as);

// The PDF date of a time: "(D:20270102155313+00'00')" in local time.
std::string pdf_date(std::int64_t seconds);
