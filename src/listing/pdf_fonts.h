// The PDF document's fonts: the listing's fonts, embedded as subsets of the URW fonts
// that stand in for the standard names, shown with the PostScript listing's own
// bytes and widths; companions of them for glyphs shown by name; and fallback fonts
// found through fontconfig for characters no listing font has. Every font is written
// after the last page, with only the glyphs shown and a map back to the characters.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "pdf_objects.h"

// What one glyph is shown with in a content stream.
struct PdfGlyph {
    int font = -1;            // resource index: shown after "/F<font> <size> Tf"
    std::uint16_t code = 0;   // the code in the string: one byte, or two (big-endian) when two_bytes
    bool two_bytes = false;
    std::int64_t advance = 0; // 1/1000 em: how far a PDF reader advances after it (its /Widths or /W entry)
};

class PdfFonts {
public:
    explicit PdfFonts(PdfObjects &objects);
    ~PdfFonts();
    PdfFonts(const PdfFonts &) = delete;
    PdfFonts &operator=(const PdfFonts &) = delete;

    // A listing font by its PostScript name (a standard name or a URW name), shown in the
    // font's built-in encoding or in the document's text encoding. The same name and
    // encoding give the same index; a name without a font file gets Courier's file (the
    // caller warns). Its object number is reserved at once.
    int listing_font(std::string_view name, bool text_encoding);
    // The codes shown in a listing font, set by the caller as it writes strings. The
    // reference stays valid as long as the PdfFonts.
    std::array<bool, 256> &used(int font);
    // The width of a code of a listing font, 1/1000 em: the AFM width, as measure_font
    // gives it and the PostScript interpreter advances; the /Widths written are these.
    std::int64_t width(int font, unsigned char code) const;
    // The first glyph of the names ("/alpha /uni03B1") that the listing font's file
    // holds, shown through a companion simple font of the same file with codes handed
    // out on demand; nullopt when the font holds none. codepoint is the character, for
    // the map back to text.
    std::optional<PdfGlyph> named_glyph(int font, std::string_view names, std::uint32_t codepoint);
    // A character no listing font shows: the glyph of the first installed font that has
    // it, in the order Noto Sans Mono CJK (SC first), DejaVu Sans Mono, Noto Sans Mono,
    // then any font fontconfig offers for it; nullopt when none has it. Fontconfig is
    // started at the first call. The advance is the glyph's own.
    std::optional<PdfGlyph> fallback_glyph(std::uint32_t codepoint);
    // The entries of the pages' /Font resource dictionary: "/F0 12 0 R /F1 13 0 R ...".
    std::string resource_entries() const;
    // Starts making the listing fonts' programs on another thread from the codes marked
    // so far, so that HarfBuzz is loaded and the fonts subset while the pages are
    // written; finish keeps each program whose font has been given no other code.
    void prepare();
    // After the last page: writes every font handed out (a font never used is written
    // with its space alone, so that every number reserved is a valid font).
    void finish();

    struct SimpleFont;
    struct CompositeFont;
    class FallbackSearch;
    struct FontProgram;
    struct Prepared;

private:
    struct Resource {
        bool composite;
        int at; // in simple or composite
    };
    PdfObjects &objects;
    std::vector<Resource> resources;
    std::vector<std::unique_ptr<SimpleFont>> simple;
    std::vector<std::unique_ptr<CompositeFont>> composite;
    std::unique_ptr<FallbackSearch> search;
    bool search_started = false;
    std::unordered_map<std::uint32_t, std::optional<PdfGlyph>> fallbacks; // by character
    std::unique_ptr<Prepared> prepared;

    SimpleFont &simple_font(int font) const;
    int add_simple(std::unique_ptr<SimpleFont> font);
    static std::array<std::string_view, 256> simple_glyphs(SimpleFont &font);
    static void simple_program(const std::array<bool, 256> &used, int table, const std::optional<std::string> &path,
                               FontProgram &program);
    static std::optional<std::string> cache_key(const std::array<bool, 256> &used, int table, const std::string &path,
                                                const FontProgram &program);
    static bool cached_program(const std::array<bool, 256> &used, int table, const std::optional<std::string> &path,
                               FontProgram &program);
    static FontProgram composite_program(const CompositeFont &font);
    void write_simple(const SimpleFont &font, const FontProgram &program);
    void write_composite(const CompositeFont &font, const FontProgram &program);
    std::optional<std::string> urw_file(const char *name);
    int companion_with_room(int table);
    std::optional<PdfGlyph> find_fallback(std::uint32_t codepoint);
};


