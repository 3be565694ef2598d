// The parts of the PDF font set that its source files share: the fonts as they are
// kept until they are written, and the pieces every font's objects are made of.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "font_file.h"
#include "metrics.h"
#include "pdf_fonts.h"

struct Fontconfig;

// A simple font of a URW file: a listing font, its codes the listing's bytes, or a
// companion holding glyphs shown by name, its codes handed out as they are asked for.
struct PdfFonts::SimpleFont {
    int table = 0; // in font_tables
    bool text_encoding = false;
    bool companion = false;
    int number = 0;   // the font dictionary's object
    int resource = 0; // its index in the pages' resources
    std::array<bool, 256> used{};
    FontWidths widths; // at size 1: 1/1000 em
    // A companion's codes: the glyph and the character of each, and the codes by glyph.
    std::array<const char *, 256> names{};
    std::array<std::uint32_t, 256> characters{};
    std::unordered_map<std::string_view, unsigned char> codes;
    int next_code = 0;
};

// A fallback font: one face of an installed file, shown as a composite font whose
// codes are the glyphs' own numbers or CIDs.
struct PdfFonts::CompositeFont {
    std::string file;
    unsigned index = 0;
    std::string postscript_name;
    std::unique_ptr<FontFile> font;
    int number = 0;   // the Type0 font dictionary's object
    int resource = 0; // its index in the pages' resources
    struct Shown {
        std::uint32_t glyph;
        std::int64_t advance;
        std::uint32_t character;
    };
    // By code: the glyph's number, or in a CID-keyed CFF font its CID, which the subset
    // keeps while it numbers the glyphs anew.
    std::map<std::uint32_t, Shown> glyphs;
};

// A font's subset program and what it is written with.
struct PdfFonts::FontProgram {
    std::array<std::string_view, 256> names; // a simple font's glyph of each code
    std::vector<std::uint32_t> glyphs;        // in the font file, ascending
    std::string bytes;                        // empty when it could not be made
    std::string compressed;                   // the bytes as the document's stream holds them
    FontMetrics metrics;
};

// The installed faces that fallback characters come from, through fontconfig.
class PdfFonts::FallbackSearch {
public:
    struct Face {
        std::string file;
        unsigned index = 0;
        std::string postscript_name;
    };
    // nullptr when fontconfig cannot be loaded or started (reported).
    static std::unique_ptr<FallbackSearch> start();
    ~FallbackSearch();
    // The first face in the program's order that has the character; nullopt when none has.
    std::optional<Face> face_for(std::uint32_t character);
    // The file of the font with that PostScript name, if fontconfig knows one.
    std::optional<std::string> file_named(std::string_view postscript_name);

private:
    struct Candidate;
    FallbackSearch() = default;
    std::optional<Candidate> candidate(void *pattern);

    const Fontconfig *fc = nullptr;
    void *config = nullptr; // FcConfig
    std::vector<Candidate> preferred;
    std::vector<Candidate> offered; // fontconfig's choices so far
};

// The character a glyph name stands for: the Adobe Glyph List's, or a uniXXXX or
// uXXXX[XX] name's; nullopt for any other name.
std::optional<std::uint32_t> glyph_character(std::string_view name);

// A ToUnicode CMap stream's data: each code (one byte, or two) and its character.
std::string to_unicode_cmap(const std::vector<std::pair<std::uint32_t, std::uint32_t>> &codes, bool two_bytes);

// A subset font's name: six capitals drawn from what sets it apart, '+', the font's name.
std::string subset_name(std::string_view name, const std::vector<std::uint32_t> &glyphs, int salt);

// The font descriptor's dictionary; font_file is its entry for the font program
// ("/FontFile3 12 0 R"), empty when the font is not embedded.
std::string font_descriptor(std::string_view name, const FontMetrics &metrics, bool symbolic,
                            std::string_view font_file);
