// The standard glyph names of the code points above U+00FF, from the Adobe Glyph List:
// a table generated at build time (cmake/glyph-names.cmake), sorted by code point.
#pragma once

#include <cstddef>
#include <cstdint>

struct GlyphNames {
    std::uint32_t code;
    const char *names; // "/Delta /increment": each name with its slash, one space apart
};

extern const GlyphNames glyph_names[];
extern const std::size_t glyph_names_count;
