// One face of a font file, read with HarfBuzz: its glyphs by name and by character,
// their advances, the values of a PDF font descriptor, and subsets of it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct HarfBuzz;
struct hb_blob_t;
struct hb_face_t;
struct hb_font_t;

// In 1/1000 em, as a font descriptor gives them.
struct FontMetrics {
    std::int64_t bbox[4] = {};
    std::int64_t ascent = 0, descent = 0, cap_height = 0, stem_v = 0;
    double italic_angle = 0;
    bool fixed_pitch = false, serif = false, script = false;
};

class FontFile {
public:
    // nullptr when HarfBuzz cannot be loaded or the face cannot be read.
    static std::unique_ptr<FontFile> open(const std::string &path, unsigned index);
    ~FontFile();
    FontFile(const FontFile &) = delete;
    FontFile &operator=(const FontFile &) = delete;

    std::optional<std::uint32_t> glyph_named(std::string_view name) const;
    std::optional<std::uint32_t> glyph_of(std::uint32_t character) const;
    std::int64_t advance(std::uint32_t glyph) const; // 1/1000 em, rounded
    bool has_cff() const;                             // outlines in a CFF table, not TrueType's
    // A CID-keyed CFF font's CID of the glyph (its charset's); nullopt in any other font.
    std::optional<std::uint32_t> cid_of(std::uint32_t glyph) const;
    FontMetrics metrics() const;
    // A subset with .notdef and the glyphs: the bare CFF table when cff_only, else the
    // whole font file; retain_gids keeps every glyph's number. Empty when it fails.
    std::string subset(const std::vector<std::uint32_t> &glyphs, bool retain_gids, bool cff_only) const;

private:
    FontFile(const HarfBuzz &hb, hb_blob_t *blob, hb_face_t *face, hb_font_t *font);
    std::string table(std::uint32_t tag) const;

    const HarfBuzz &hb;
    hb_blob_t *blob;
    hb_face_t *face;
    hb_font_t *font;
    std::int64_t upem;
    hb_blob_t *cff_blob;  // the CFF table, read where it lies: a CJK font's is megabytes
    std::string_view cff; // empty in a TrueType font
};
