// What makes text found and copied: the characters of the glyphs' names, and the
// ToUnicode maps; and the other small pieces of a font's objects.
#include <cstdio>
#include <algorithm>
#include <charconv>
#include <cstring>

#include "glyph_unicode.h"
#include "pdf_font_parts.h"

namespace {

std::optional<std::uint32_t> hex_character(std::string_view digits)
{
    std::uint32_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    bool upper = std::none_of(digits.begin(), digits.end(), [](char c) { return c >= 'a' && c <= 'f'; });
    if (error != std::errc() || end != digits.data() + digits.size() || !upper || value > 0x10FFFF ||
        (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    return value;
}

void append_hex(std::string &to, std::uint32_t value, int digits)
{
    static const char hex[] = "0123456789ABCDEF";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        to += hex[value >> shift & 0xF];
}

// UTF-16BE, as the map's destinations are written.
void append_utf16(std::string &to, std::uint32_t character)
{
    if (character < 0x10000) {
        append_hex(to, character, 4);
        return;
    }
    character -= 0x10000;
    append_hex(to, 0xD800 | character >> 10, 4);
    append_hex(to, 0xDC00 | (character & 0x3FF), 4);
}

} // namespace

std::optional<std::uint32_t> glyph_character(std::string_view name)
{
    const GlyphUnicode *end = glyph_unicode + glyph_unicode_count;
    const GlyphUnicode *found = std::lower_bound(glyph_unicode, end, name, [](const GlyphUnicode &g, std::string_view n) {
        return std::string_view(glyph_unicode_names + g.name) < n;
    });
    if (found != end && std::string_view(glyph_unicode_names + found->name) == name)
        return found->code;
    if (name.size() == 7 && name.substr(0, 3) == "uni")
        return hex_character(name.substr(3));
    if (name.size() >= 5 && name.size() <= 7 && name[0] == 'u')
        return hex_character(name.substr(1));
    return std::nullopt;
}

std::string to_unicode_cmap(const std::vector<std::pair<std::uint32_t, std::uint32_t>> &codes, bool two_bytes)
{
    std::string map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n";
    map += two_bytes ? "<0000> <FFFF>\n" : "<00> <FF>\n";
    map += "endcodespacerange\n";
    // A map holds at most 100 entries between beginbfchar and endbfchar.
    for (std::size_t first = 0; first < codes.size(); first += 100) {
        std::size_t count = std::min<std::size_t>(100, codes.size() - first);
        map += std::to_string(count) + " beginbfchar\n";
        for (std::size_t i = first; i < first + count; ++i) {
            map += '<';
            append_hex(map, codes[i].first, two_bytes ? 4 : 2);
            map += "> <";
            append_utf16(map, codes[i].second);
            map += ">\n";
        }
        map += "endbfchar\n";
    }
    map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return map;
}

// The tag is the same for the same font, glyphs and salt, so a document's bytes are too.
std::string subset_name(std::string_view name, const std::vector<std::uint32_t> &glyphs, int salt)
{
    std::uint64_t hash = 0xcbf29ce484222325u; // FNV-1a
    auto mix = [&](std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            hash = (hash ^ (value >> 8 * i & 0xFF)) * 0x100000001b3u;
    };
    for (char c : name)
        mix(static_cast<unsigned char>(c));
    mix(static_cast<std::uint32_t>(salt));
    for (std::uint32_t glyph : glyphs)
        mix(glyph);
    std::string tag;
    for (int i = 0; i < 6; ++i, hash /= 26)
        tag += static_cast<char>('A' + hash % 26);
    tag += '+';
    // A name from an installed file becomes a PDF name: no delimiters, nothing outside ASCII.
    for (char c : name)
        tag += c > ' ' && c <= '~' && !std::strchr("()<>[]{}/%#", c) ? c : '-';
    return tag;
}

std::string font_descriptor(std::string_view name, const FontMetrics &m, bool symbolic, std::string_view font_file)
{
    int flags = (m.fixed_pitch ? 1 : 0) | (m.serif ? 2 : 0) | (symbolic ? 4 : 32) | (m.script ? 8 : 0) |
                (m.italic_angle != 0 ? 64 : 0);
    // Formatted by printf, which the C library holds: std::to_chars of a double would
    // bring in the maths library, which every run would then load.
    char angle[32];
    int length = std::snprintf(angle, sizeof angle, "%.1f", m.italic_angle);
    std::string d = "<< /Type /FontDescriptor /FontName /" + std::string(name) + " /Flags " + std::to_string(flags) +
                    " /FontBBox [" + std::to_string(m.bbox[0]) + ' ' + std::to_string(m.bbox[1]) + ' ' +
                    std::to_string(m.bbox[2]) + ' ' + std::to_string(m.bbox[3]) + "] /ItalicAngle " +
                    std::string(angle, static_cast<std::size_t>(std::max(length, 0))) + " /Ascent " + std::to_string(m.ascent) +
                    " /Descent " + std::to_string(m.descent) + " /CapHeight " + std::to_string(m.cap_height) +
                    " /StemV " + std::to_string(m.stem_v);
    if (!font_file.empty())
        d += ' ' + std::string(font_file);
    return d + " >>";
}
