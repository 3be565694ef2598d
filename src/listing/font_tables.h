// The glyph widths of the standard fonts: tables generated at build time from the AFM
// files of the URW fonts that stand in for them (cmake/font-metrics.cmake).
#pragma once

#include <cstddef>
#include <cstdint>

// The name is held, not pointed at, so that the tables need no relocation when the
// program is loaded: they stay in read-only pages that are read only when -w uses
// them (pointers to 30000 names cost every run half a millisecond at its start).
struct GlyphWidth {
    char name[24]; // the longest name in the AFM files has 20 bytes
    std::uint16_t width; // 1/1000 em
};

struct FontTable {
    const char *file;          // the URW font's own name
    const GlyphWidth *glyphs;  // sorted by name (strcmp order)
    std::size_t count;
    const std::uint16_t *codes; // 256 widths: the font's built-in encoding, .notdef's where it has none
    const std::uint16_t *code_glyphs; // 256 places in glyphs: the built-in encoding's, NO_GLYPH where it has none
    bool symbolic; // the built-in encoding is the font's own (Symbol, Dingbats), not StandardEncoding
};

constexpr std::uint16_t NO_GLYPH = 0xFFFF;

// A font name (standard or URW) and the table of its glyphs.
struct FontAlias {
    const char *name;
    int table;
};

extern const FontTable font_tables[];
extern const std::size_t font_tables_count;
extern const FontAlias font_aliases[];
extern const std::size_t font_aliases_count;
