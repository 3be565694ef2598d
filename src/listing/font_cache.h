// Subset font programs kept between runs. Most of a short listing's PDF time goes to
// loading HarfBuzz and subsetting the listing fonts, and the next listing of the same
// kind shows the same glyphs of the same files: an entry gives it the program without
// HarfBuzz. Entries live in $XDG_CACHE_HOME/scrivet/fonts (by default
// ~/.cache/scrivet/fonts), a file each, named by a hash of what they are made from and
// holding it in full, with the identity of the subset library that made them. A
// reader checks all of it, so an entry of another font file, another library or
// another version of the program, or a damaged one, is a miss and is made anew. The
// cache only saves time: a failure to read or write it is silent, and a document
// made from it has the bytes of one made without it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "font_file.h"

struct CachedFont {
    std::vector<std::uint32_t> glyphs; // in the font file, in order (a glyph of two codes twice)
    std::string bytes;                 // the subset program
    std::string compressed;            // as the document's stream holds it
    FontMetrics metrics;
};

// What an entry of a font file's subset stands for: the file's identity and the glyph
// names shown, under the program's version; nullopt where there is no cache folder or
// the file cannot be looked at.
std::optional<std::string> font_cache_key(const std::string &font_path, std::string_view font_name,
                                          std::string_view glyph_names);

// The entry made for the key by the subset library installed now, if there is one.
std::optional<CachedFont> font_cache_find(const std::string &key);

// Keeps the font made for the key by the loaded subset library, one of whose
// functions is 'subsetter'.
void font_cache_keep(const std::string &key, const CachedFont &font, const void *subsetter);
