// The fuzz target's model of a row under -w, apart from its checker of the page text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "metrics.h"

using Fault = void (*)(const char *what, std::size_t at);

// With -w: the width of a row, as the interpreter draws it, in 1/1000 point. Each
// row ends at or left of the margin, unless one thing alone on it is wider.
struct RowModel {
    const RowFonts *fonts; // none without -w: nothing is measured
    std::int64_t row_width;
    Fault fault;
    const FontWidths *font = nullptr;
    std::int64_t x = 0;
    int items = 0; // strings' characters, glyphs and tab moves on the row

    void begin_row() { x = 0, items = 0; }
    void select(std::string_view word)
    {
        if (fonts != nullptr)
            font = word == "commentfont" ? &fonts->comment : word == "reservefont" ? &fonts->reserved : &fonts->body;
    }
    void advance(std::int64_t width, std::size_t at)
    {
        x += width;
        if (++items > 1 && x > row_width)
            fault("row passes the right margin", at);
    }
    void show(const std::string &text, std::size_t at)
    {
        if (font != nullptr)
            for (char c : text)
                advance(font->byte[static_cast<unsigned char>(c)], at);
    }
    // The first of the names the font holds, else "?"; a wide character's one more "?".
    void glyph(const std::string &names, std::size_t at, bool wide)
    {
        if (font == nullptr)
            return;
        std::int64_t width = -1;
        for (std::size_t from = 0, end; width < 0 && (end = names.find(' ', from)) != std::string::npos; from = end + 1)
            width = font->glyph(names.substr(from, end - from));
        advance((width >= 0 ? width : font->byte['?']) + (wide ? font->byte['?'] : 0), at);
    }
    // dotab: stops every eight spaces of the body font, counted from the whole
    // points passed.
    void tab(long long tabs, std::size_t at)
    {
        if (fonts == nullptr)
            return;
        std::int64_t stop = 8 * fonts->body.byte[' '];
        std::int64_t rounded = (stop + 500) / 1000 * 1000;
        std::int64_t passed = rounded == 0 ? 0 : (x + 500) / 1000 * 1000 / rounded;
        x = 0;
        advance((passed + tabs) * stop, at);
    }
};
