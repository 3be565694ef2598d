// The character of each standard glyph name, from the Adobe Glyph List and its list
// for the dingbats font: a table generated at build time (cmake/glyph-unicode.cmake).
#pragma once

#include <cstddef>
#include <cstdint>

struct GlyphUnicode {
    std::uint32_t name; // where the name starts in glyph_unicode_names, ended by a NUL
    std::uint32_t code;
};

extern const char glyph_unicode_names[];
extern const GlyphUnicode glyph_unicode[]; // in strcmp order of the names
extern const std::size_t glyph_unicode_count;
