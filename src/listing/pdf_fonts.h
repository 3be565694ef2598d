// The fonts of a PDF document (interim interface copy; the font set's own header replaces it).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pdf_objects.h"

struct PdfGlyph {
    int font = -1;
    std::uint16_t code = 0;
    bool two_bytes = false;
    std::int64_t advance = 0;
};

class PdfFonts {
  public:
    explicit PdfFonts(PdfObjects &objects);
    int listing_font(std::string_view name, bool text_encoding);
    std::array<bool, 256> &used(int font);
    std::int64_t width(int font, unsigned char code) const;
    std::optional<PdfGlyph> named_glyph(int font, std::string_view names, std::uint32_t codepoint);
    std::optional<PdfGlyph> fallback_glyph(std::uint32_t codepoint);
    std::string resource_entries() const;
    void finish();

  private:
    struct Entry {
        std::string name;
        bool text_encoding;
        int number;
        std::array<bool, 256> used{};
    };
    PdfObjects &objects;
    std::vector<Entry> fonts;
};

bool wide_character(std::uint32_t codepoint);
