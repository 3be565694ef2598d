// What the page writer writes a page's content with: the document buffer of
// output.h, where the listing writes the bytes of its strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "output.h"
#include "pdf_document.h"

// A page's content goes into streams of about this size, so that a page of one very
// long line is not held whole.
constexpr std::size_t CONTENT_CHUNK = std::size_t{1} << 18;

inline void put(std::string_view text)
{
    out_write(text.data(), text.size());
}

inline void put(char c)
{
    out_char(c);
}

inline void put_points(std::int64_t thousandths)
{
    char digits[32];
    char *begin = format_points(digits + sizeof digits, thousandths);
    out_write(begin, static_cast<std::size_t>(digits + sizeof digits - begin));
}

// Bytes as the body of a literal string, as append_escaped writes them, with no
// string made for them.
inline void put_escaped(std::string_view bytes)
{
    std::size_t from = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c != '(' && c != ')' && c != '\\' && c != '\r')
            continue;
        put(bytes.substr(from, i - from));
        put('\\');
        put(c == '\r' ? 'r' : c);
        from = i + 1;
    }
    put(bytes.substr(from));
}
