// Reading a face with HarfBuzz, and its subsets with HarfBuzz's subsetter.
#include "font_file.h"

#include <cmath>

#include "font_libraries.h"

namespace {

// Rounds half away from zero, as llround does, without the maths library, which
// the PostScript path would otherwise load at every start.
long long round_to_integer(double x)
{
    return x >= 0 ? static_cast<long long>(x + 0.5) : -static_cast<long long>(-x + 0.5);
}


std::uint32_t big_endian(std::string_view bytes, std::size_t at, std::size_t count)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count && at + i < bytes.size(); ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::int16_t signed16(std::string_view bytes, std::size_t at)
{
    return static_cast<std::int16_t>(big_endian(bytes, at, 2));
}

// A CFF INDEX at 'at': the extent of its first entry; 'at' moves past the INDEX.
std::string_view first_in_index(std::string_view cff, std::size_t &at)
{
    std::uint32_t count = big_endian(cff, at, 2);
    if (count == 0) {
        at += 2;
        return {};
    }
    std::uint32_t size = big_endian(cff, at + 2, 1);
    std::size_t offsets = at + 3;
    std::size_t data = offsets + (count + 1) * size - 1;
    std::uint32_t first = big_endian(cff, offsets, size), second = big_endian(cff, offsets + size, size);
    at = data + big_endian(cff, offsets + count * size, size);
    if (first > second || data + second > cff.size())
        return {};
    return cff.substr(data + first, second - first);
}

// The operands of the operator in a CFF DICT (operators 0-21, 12 escaping a second byte).
std::vector<double> dict_operands(std::string_view dict, int wanted)
{
    std::vector<double> operands;
    for (std::size_t i = 0; i < dict.size();) {
        int b = static_cast<unsigned char>(dict[i]);
        if (b <= 21) {
            int op = b == 12 && i + 1 < dict.size() ? 1200 + static_cast<unsigned char>(dict[i + 1]) : b;
            if (op == wanted)
                return operands;
            operands.clear();
            i += b == 12 ? 2 : 1;
        } else if (b == 28 || b == 29) {
            std::size_t n = b == 28 ? 2 : 4;
            std::uint32_t v = big_endian(dict, i + 1, n);
            operands.push_back(n == 2 ? static_cast<std::int16_t>(v) : static_cast<std::int32_t>(v));
            i += 1 + n;
        } else if (b == 30) { // a real: nibbles up to 0xf; its value is not needed here
            operands.push_back(0);
            for (++i; i < dict.size() && (static_cast<unsigned char>(dict[i]) & 0xF) != 0xF; ++i) {
            }
            ++i;
        } else if (b <= 246) {
            operands.push_back(b - 139);
            ++i;
        } else if (b <= 254) {
            int w = static_cast<unsigned char>(i + 1 < dict.size() ? dict[i + 1] : 0);
            operands.push_back(b <= 250 ? (b - 247) * 256 + w + 108 : -(b - 251) * 256 - w - 108);
            i += 2;
        } else {
            ++i; // 255 is reserved in a DICT
        }
    }
    return {};
}

// The dominant vertical stem width of a name-keyed CFF font (its Private DICT's StdVW).
std::optional<double> cff_vertical_stem(std::string_view cff)
{
    std::size_t at = big_endian(cff, 2, 1);
    first_in_index(cff, at); // the Name INDEX
    std::string_view top = first_in_index(cff, at);
    std::vector<double> priv = dict_operands(top, 18);
    if (priv.size() != 2 || priv[1] < 0 || priv[0] < 0 || priv[1] + priv[0] > cff.size())
        return std::nullopt;
    std::vector<double> stem = dict_operands(cff.substr(std::size_t(priv[1]), std::size_t(priv[0])), 11);
    if (stem.size() != 1)
        return std::nullopt;
    return stem[0];
}

constexpr hb_tag_t tag_of(const char (&name)[5])
{
    return HB_TAG(name[0], name[1], name[2], name[3]);
}

// The tables a bare CFF subset is made from: its own, and the glyph count.
struct CffTables {
    const HarfBuzz *hb;
    hb_face_t *face;
};

hb_blob_t *cff_table(hb_face_t *, hb_tag_t tag, void *tables)
{
    const CffTables &t = *static_cast<const CffTables *>(tables);
    return tag == tag_of("CFF ") || tag == tag_of("maxp") ? t.hb->hb_face_reference_table(t.face, tag) : nullptr;
}

} // namespace

std::unique_ptr<FontFile> FontFile::open(const std::string &path, unsigned index)
{
    const HarfBuzz *hb = harfbuzz();
    if (hb == nullptr)
        return nullptr;
    hb_blob_t *blob = hb->hb_blob_create_from_file_or_fail(path.c_str());
    if (blob == nullptr)
        return nullptr;
    hb_face_t *face = hb->hb_face_create(blob, index);
    if (hb->hb_face_get_glyph_count(face) == 0) {
        hb->hb_face_destroy(face);
        hb->hb_blob_destroy(blob);
        return nullptr;
    }
    return std::unique_ptr<FontFile>(new FontFile(*hb, blob, face, hb->hb_font_create(face)));
}

FontFile::FontFile(const HarfBuzz &hb, hb_blob_t *blob, hb_face_t *face, hb_font_t *font)
    : hb(hb), blob(blob), face(face), font(font), upem(hb.hb_face_get_upem(face)),
      cff_blob(hb.hb_face_reference_table(face, tag_of("CFF ")))
{
    unsigned length = 0;
    const char *data = hb.hb_blob_get_data(cff_blob, &length);
    cff = std::string_view(data != nullptr ? data : "", length);
}

FontFile::~FontFile()
{
    hb.hb_blob_destroy(cff_blob);
    hb.hb_font_destroy(font);
    hb.hb_face_destroy(face);
    hb.hb_blob_destroy(blob);
}

std::string FontFile::table(std::uint32_t tag) const
{
    hb_blob_t *t = hb.hb_face_reference_table(face, tag);
    unsigned length = 0;
    const char *data = hb.hb_blob_get_data(t, &length);
    std::string bytes(data != nullptr ? data : "", length);
    hb.hb_blob_destroy(t);
    return bytes;
}

std::optional<std::uint32_t> FontFile::glyph_named(std::string_view name) const
{
    hb_codepoint_t glyph = 0;
    if (!hb.hb_font_get_glyph_from_name(font, name.data(), static_cast<int>(name.size()), &glyph))
        return std::nullopt;
    return glyph;
}

std::optional<std::uint32_t> FontFile::glyph_of(std::uint32_t character) const
{
    hb_codepoint_t glyph = 0;
    if (!hb.hb_font_get_nominal_glyph(font, character, &glyph) || glyph == 0)
        return std::nullopt;
    return glyph;
}

std::int64_t FontFile::advance(std::uint32_t glyph) const
{
    return round_to_integer(hb.hb_font_get_glyph_h_advance(font, glyph) * 1000.0 / static_cast<double>(upem));
}

bool FontFile::has_cff() const
{
    return !cff.empty();
}

std::optional<std::uint32_t> FontFile::cid_of(std::uint32_t glyph) const
{
    std::size_t at = big_endian(cff, 2, 1);
    first_in_index(cff, at); // the Name INDEX
    std::string_view top = first_in_index(cff, at);
    std::vector<double> charset = dict_operands(top, 15);
    if (dict_operands(top, 1230).empty() || charset.size() != 1 || charset[0] < 0) // no ROS: name-keyed
        return std::nullopt;
    if (glyph == 0)
        return 0;
    // Formats 0 (a CID per glyph), 1 and 2 (ranges of CIDs, their lengths less one in one byte or two).
    std::size_t place = static_cast<std::size_t>(charset[0]);
    std::uint32_t format = big_endian(cff, place++, 1);
    if (format == 0)
        return big_endian(cff, place + 2 * (glyph - 1), 2);
    std::uint32_t first_glyph = 1;
    for (std::size_t size = format == 1 ? 3 : 4; place + size <= cff.size(); place += size) {
        std::uint32_t first = big_endian(cff, place, 2), left = big_endian(cff, place + 2, size - 2);
        if (glyph <= first_glyph + left)
            return first + (glyph - first_glyph);
        first_glyph += left + 1;
    }
    return std::nullopt;
}

FontMetrics FontFile::metrics() const
{
    FontMetrics m;
    auto em = [&](double units) { return round_to_integer(units * 1000.0 / static_cast<double>(upem)); };
    std::string head = table(tag_of("head"));
    for (int i = 0; i < 4; ++i)
        m.bbox[i] = em(signed16(head, 36 + 2 * i));
    hb_position_t position = 0;
    if (hb.hb_ot_metrics_get_position(font, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &position))
        m.ascent = em(position);
    if (hb.hb_ot_metrics_get_position(font, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, &position))
        m.descent = em(position);
    m.cap_height = hb.hb_ot_metrics_get_position(font, HB_OT_METRICS_TAG_CAP_HEIGHT, &position) && position > 0
                       ? em(position)
                       : m.ascent;
    m.italic_angle = hb.hb_style_get_value(font, HB_STYLE_TAG_SLANT_ANGLE);
    m.fixed_pitch = big_endian(table(tag_of("post")), 12, 4) != 0;
    std::string os2 = table(tag_of("OS/2"));
    // sFamilyClass's class, or else PANOSE's family kind and serif style.
    std::uint32_t family_class = big_endian(os2, 30, 1), kind = big_endian(os2, 32, 1), serif = big_endian(os2, 33, 1);
    m.serif = (family_class >= 1 && family_class <= 5) || family_class == 7 ||
              (family_class == 0 && kind == 2 && serif >= 2 && serif <= 10);
    m.script = family_class == 10 || (family_class == 0 && kind == 3);
    // Without a StdVW, a stem width from the weight class, as PDF writers commonly estimate it.
    std::optional<double> stem = cff_vertical_stem(cff);
    double weight = hb.hb_style_get_value(font, HB_STYLE_TAG_WEIGHT);
    m.stem_v = stem ? em(*stem) : round_to_integer(10 + 220 * (weight - 50) / 900);
    return m;
}

std::string FontFile::subset(const std::vector<std::uint32_t> &glyphs, bool retain_gids, bool cff_only) const
{
    hb_subset_input_t *input = hb.hb_subset_input_create_or_fail();
    if (input == nullptr)
        return {};
    hb_set_t *set = hb.hb_subset_input_glyph_set(input);
    hb.hb_set_add(set, 0);
    for (std::uint32_t glyph : glyphs)
        hb.hb_set_add(set, glyph);
    // A PDF reader uses neither the layout tables nor the character map.
    hb_set_t *dropped = hb.hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const char *t : {"GSUB", "GPOS", "GDEF", "BASE", "JSTF", "MATH", "kern", "DSIG", "vhea", "vmtx", "VORG"})
        hb.hb_set_add(dropped, HB_TAG(t[0], t[1], t[2], t[3]));
    // Subroutines inlined: the subset is made in less time, and its stream compresses
    // to fewer bytes (the hints stay, so readers draw the same).
    hb_subset_flags_t flags = HB_SUBSET_FLAGS_DESUBROUTINIZE;
    if (retain_gids)
        flags = static_cast<hb_subset_flags_t>(flags | HB_SUBSET_FLAGS_RETAIN_GIDS);
    hb.hb_subset_input_set_flags(input, flags);
    // The bare CFF table is made from a face that shows no other table: the plan then
    // reads no character map or layout table, and no other table is made.
    CffTables tables{&hb, face};
    hb_face_t *source = cff_only ? hb.hb_face_create_for_tables(cff_table, &tables, nullptr) : hb.hb_face_reference(face);
    hb_face_t *subset = hb.hb_subset_or_fail(source, input);
    hb.hb_face_destroy(source);
    hb.hb_subset_input_destroy(input);
    if (subset == nullptr)
        return {};
    hb_blob_t *bytes = cff_only ? hb.hb_face_reference_table(subset, tag_of("CFF ")) : hb.hb_face_reference_blob(subset);
    unsigned length = 0;
    const char *data = hb.hb_blob_get_data(bytes, &length);
    std::string result(data != nullptr ? data : "", length);
    hb.hb_blob_destroy(bytes);
    hb.hb_face_destroy(subset);
    return result;
}
