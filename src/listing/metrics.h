// Glyph widths, for rows that end at the right margin (-w): the width of a byte or a
// named glyph in a font at a size, in 1/1000 of a point. AFM widths are in 1/1000 em
// and sizes whole points, so every width is an integer in these units and a row's
// sum is exact; the interpreter draws each glyph at the sum of the widths before it
// (no kerning).
#pragma once

#include <cstdint>
#include <string_view>

struct FontTable;

struct FontWidths {
    std::int64_t byte[256] = {}; // each byte as the document's encoding shows it
    std::int64_t each = 0;       // the width of every byte when all 256 are alike, else -1
    const FontTable *table = nullptr;
    std::int64_t size = 0;

    // The width of the named glyph; -1 when the font has none by that name.
    std::int64_t glyph(std::string_view name) const;
};

// Fills widths for the font at the size; recoded: the bytes are read in the document's
// text encoding (-elatin1, -eutf8) rather than the font's own. Returns false when the
// font has no metrics: then Courier's widths are used, as the interpreter substitutes
// Courier for a font it does not know.
bool measure_font(FontWidths &widths, std::string_view font, std::int32_t size, bool recoded);

// The document's text encoding (-elatin1, -eutf8): the glyph name of each of the 256
// codes in order, one space apart, "-" where it has none.
extern const char text_encoding_names[];

// The three fonts of listed text.
struct RowFonts {
    FontWidths body, comment, reserved;
};
