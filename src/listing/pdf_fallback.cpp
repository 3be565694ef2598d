// Fallback fonts: the installed faces, found through fontconfig, that show what no
// listing font has, each embedded as a composite font whose codes are its glyphs'
// own numbers (the subset keeps them).
#include <algorithm>

#include "font_libraries.h"
#include "output.h"
#include "pdf_document.h"
#include "pdf_font_parts.h"

namespace {

// Monospace faces first, in the program's order; fontconfig's own first choice for an
// ideograph is a proportional face.
constexpr const char *preferred_families[] = {
    "Noto Sans Mono CJK SC", "Noto Sans Mono CJK JP", "Noto Sans Mono CJK TC", "Noto Sans Mono CJK KR",
    "Noto Sans Mono CJK HK", "DejaVu Sans Mono",      "Noto Sans Mono",
};

// PdfFonts::FallbackSearch holds the configuration as a plain void *, so each fontconfig call that
// needs it gets its type back here.
FcConfig *config_of(void *config)
{
    return static_cast<FcConfig *>(config);
}

// Copies the value at position at of a property out of the pattern, which owns the original, so
// the result outlives FcPatternDestroy. A missing property, or a position past the last value,
// gives an empty string, which the callers take as "not there".
std::string string_of(const Fontconfig &fc, FcPattern *pattern, const char *object, int at = 0)
{
    FcChar8 *value = nullptr;
    if (fc.FcPatternGetString(pattern, object, at, &value) != FcResultMatch || value == nullptr)
        return {};
    return reinterpret_cast<const char *>(value);
}

// A face can carry several family names, so each is compared in turn; the first empty result from
// string_of marks the end of the list.
bool has_family(const Fontconfig &fc, FcPattern *pattern, std::string_view family)
{
    for (int i = 0;; ++i) {
        std::string name = string_of(fc, pattern, FC_FAMILY, i);
        if (name.empty())
            return false;
        if (name == family)
            return true;
    }
}

// fontconfig's best match for the pattern, which the call takes.
FcPattern *best_match(const Fontconfig &fc, FcConfig *config, FcPattern *pattern)
{
    // Both substitutions have to come before FcFontMatch, which expects a pattern completed by the
    // configuration's rules and the defaults. The caller owns the match that comes back and must
    // destroy it; it can be null.
    fc.FcConfigSubstitute(config, pattern, FcMatchPattern);
    fc.FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = fc.FcFontMatch(config, pattern, &result);
    fc.FcPatternDestroy(pattern);
    return match;
}

std::string reference(int number)
{
    return std::to_string(number) + " 0 R";
}

// "[3 [600 600] 17 [1000]]": each run of consecutive codes after its first code.
std::string glyph_widths(const std::map<std::uint32_t, PdfFonts::CompositeFont::Shown> &glyphs)
{
    // For codes 3, 4 and 17 with advances 600, 600 and 1000: 3 opens "3 [600", 4 follows 3 and
    // adds " 600", 17 breaks the run and adds "] 17 [1000", and the return closes both brackets.
    // An empty map gives "[]".
    std::string w = "[";
    std::uint32_t previous = 0;
    for (const auto &[code, shown] : glyphs) {
        // The size test keeps a first code of 1 from being taken for the continuation of the
        // initial previous, 0; without it no run would have been opened.
        bool run = w.size() > 1 && code == previous + 1;
        if (!run)
            w += (w.size() > 1 ? "] " : "") + std::to_string(code) + " [";
        w += (run ? " " : "") + std::to_string(shown.advance);
        previous = code;
    }
    return w + (w.size() > 1 ? "]]" : "]");
}

} // namespace

// The characters pointer is borrowed from the pattern, so it is good only while the pattern lives.
// A candidate stored in preferred or offered stands for one reference to its pattern, which the
// destructor gives back.
struct PdfFonts::FallbackSearch::Candidate {
    Face face;
    FcPattern *pattern; // owns the character set
    FcCharSet *characters;
};

// Builds the list of preferred faces once, in the order of preferred_families, so that face_for
// can try them without asking fontconfig to match again.
std::unique_ptr<PdfFonts::FallbackSearch> PdfFonts::FallbackSearch::start()
{
    const Fontconfig *fc = fontconfig();
    if (fc == nullptr)
        return nullptr;
    FcConfig *config = fc->FcInitLoadConfigAndFonts();
    if (config == nullptr) {
        diagnose("cannot start fontconfig: characters without a font are shown as '?'");
        return nullptr;
    }
    std::unique_ptr<FallbackSearch> search(new FallbackSearch);
    search->fc = fc;
    search->config = config;
    for (const char *family : preferred_families) {
        FcPattern *pattern = fc->FcPatternCreate();
        fc->FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family));
        FcPattern *match = best_match(*fc, config, pattern);
        if (match == nullptr)
            continue;
        // fontconfig answers with the nearest face even when the family is not installed, hence
        // the check of the name. A match that is accepted passes to preferred with its pattern;
        // any other is destroyed here.
        std::optional<Candidate> found = has_family(*fc, match, family) ? search->candidate(match) : std::nullopt;
        if (found)
            search->preferred.push_back(*found);
        else
            fc->FcPatternDestroy(match);
    }
    return search;
}

// Gives back the pattern references of both lists, then the configuration. A face may stand in
// offered more than once, since each entry took a reference of its own.
PdfFonts::FallbackSearch::~FallbackSearch()
{
    for (const auto *list : {&preferred, &offered})
        for (const Candidate &c : *list)
            fc->FcPatternDestroy(c.pattern);
    fc->FcConfigDestroy(config_of(config));
}

// A face that can be embedded: outlines, in a TrueType or CFF font file.
std::optional<PdfFonts::FallbackSearch::Candidate> PdfFonts::FallbackSearch::candidate(void *match)
{
    FcPattern *pattern = static_cast<FcPattern *>(match);
    // The index stays 0 and the character set null until the checks below have read them. No
    // reference is taken here: whether or not a candidate results, the pattern remains the
    // caller's to keep or destroy.
    Candidate c{{string_of(*fc, pattern, FC_FILE), 0, string_of(*fc, pattern, FC_POSTSCRIPT_NAME)}, pattern, nullptr};
    int index = 0;
    FcBool outline = FcFalse, color = FcFalse;
    std::string format = string_of(*fc, pattern, FC_FONTFORMAT);
    // A face that doesn't state whether it has outlines is refused, while one that says nothing
    // about color is accepted. The index is checked for being negative before it is made unsigned
    // below.
    if (c.face.file.empty() || c.face.postscript_name.empty() || (format != "TrueType" && format != "CFF") ||
        fc->FcPatternGetInteger(pattern, FC_INDEX, 0, &index) != FcResultMatch || index < 0 ||
        fc->FcPatternGetBool(pattern, FC_OUTLINE, 0, &outline) != FcResultMatch || !outline ||
        (fc->FcPatternGetBool(pattern, FC_COLOR, 0, &color) == FcResultMatch && color) ||
        fc->FcPatternGetCharSet(pattern, FC_CHARSET, 0, &c.characters) != FcResultMatch)
        return std::nullopt;
    c.face.index = static_cast<unsigned>(index);
    return c;
}

// Tries the preferred faces by their character sets alone, and only then has fontconfig sort the
// installed fonts for this character. The Face returned is a copy, independent of the patterns.
std::optional<PdfFonts::FallbackSearch::Face> PdfFonts::FallbackSearch::face_for(std::uint32_t character)
{
    for (const Candidate &c : preferred)
        if (fc->FcCharSetHasChar(c.characters, character))
            return c.face;
    FcPattern *pattern = fc->FcPatternCreate();
    FcCharSet *wanted = fc->FcCharSetCreate();
    fc->FcCharSetAddChar(wanted, character);
    fc->FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    // The pattern holds its own reference to the set by now, so this one can go.
    fc->FcCharSetDestroy(wanted);
    fc->FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    fc->FcConfigSubstitute(config_of(config), pattern, FcMatchPattern);
    fc->FcDefaultSubstitute(pattern);
    // The best that can be embedded: fontconfig's first choice may be a Type 1 or bitmap file.
    FcResult result = FcResultNoMatch;
    FcFontSet *sorted = fc->FcFontSort(config_of(config), pattern, FcTrue, nullptr, &result);
    fc->FcPatternDestroy(pattern);
    std::optional<Candidate> found;
    // Takes the first face in fontconfig's order that passes both tests. The order is only one of
    // closeness, so a face high in the list may still lack the character and has to be asked.
    for (int i = 0; sorted != nullptr && i < sorted->nfont && !found; ++i) {
        found = candidate(sorted->fonts[i]);
        if (found && !fc->FcCharSetHasChar(found->characters, character))
            found.reset();
    }
    if (found) {
        // Destroying the sorted set drops its references; without this one the pattern and
        // character set in offered would be left dangling.
        fc->FcPatternReference(found->pattern); // kept past the set
        offered.push_back(*found);
    }
    if (sorted != nullptr)
        fc->FcFontSetDestroy(sorted);
    return found ? std::optional(found->face) : std::nullopt;
}

// The match is only the nearest font, so its PostScript name must equal the one asked for, and its
// format must be CFF; otherwise the answer is nullopt. The file name is copied before the match is
// destroyed.
std::optional<std::string> PdfFonts::FallbackSearch::file_named(std::string_view postscript_name)
{
    FcPattern *pattern = fc->FcPatternCreate();
    fc->FcPatternAddString(pattern, FC_POSTSCRIPT_NAME,
                           reinterpret_cast<const FcChar8 *>(std::string(postscript_name).c_str()));
    FcPattern *match = best_match(*fc, config_of(config), pattern);
    if (match == nullptr)
        return std::nullopt;
    std::string file = string_of(*fc, match, FC_FILE);
    bool found = string_of(*fc, match, FC_POSTSCRIPT_NAME) == postscript_name &&
                 string_of(*fc, match, FC_FONTFORMAT) == "CFF";
    fc->FcPatternDestroy(match);
    return found ? std::optional(file) : std::nullopt;
}

// Remembers the answer for each character, including nullopt, so a character that no face has
// costs one search however often it is asked for.
std::optional<PdfGlyph> PdfFonts::fallback_glyph(std::uint32_t codepoint)
{
    auto [known, added] = fallbacks.try_emplace(codepoint);
    if (added)
        known->second = find_fallback(codepoint);
    return known->second;
}

// Goes from the character to a face, from the face to its one CompositeFont, and from there to a
// glyph and the code that shows it. The glyph is recorded in the font as it is handed out, which
// is how composite_program and write_composite know what to embed.
std::optional<PdfGlyph> PdfFonts::find_fallback(std::uint32_t codepoint)
{
    // The flag is separate from the pointer because start() may return nullptr: a failed start is
    // neither repeated nor reported again.
    if (!search_started) {
        search_started = true;
        search = FallbackSearch::start();
    }
    std::optional<FallbackSearch::Face> face = search != nullptr ? search->face_for(codepoint) : std::nullopt;
    if (!face)
        return std::nullopt;
    // Both file and index are compared, since one collection file can hold several faces.
    auto same = std::find_if(composite.begin(), composite.end(), [&](const auto &f) {
        return f->file == face->file && f->index == face->index;
    });
    if (same == composite.end()) {
        auto font = std::make_unique<CompositeFont>();
        font->file = face->file;
        font->index = face->index;
        font->postscript_name = face->postscript_name;
        font->font = FontFile::open(face->file, face->index);
        if (font->font == nullptr && harfbuzz_reported() != nullptr)
            diagnose("cannot read the font file " + face->file);
        // A font that could not be opened is kept too, with a null font, so later characters of
        // that face find it here and the file is not tried again.
        composite.push_back(std::move(font));
        same = composite.end() - 1;
    }
    CompositeFont &font = **same;
    std::optional<std::uint32_t> glyph = font.font != nullptr ? font.font->glyph_of(codepoint) : std::nullopt;
    std::optional<std::uint32_t> cid = glyph ? font.font->cid_of(*glyph) : std::nullopt;
    // The CID is the code where the font has one: glyph 1200 with CID 8000 gets code 8000, and
    // without a CID gets 1200. The final 0 is only a filler for a missing glyph, refused on the
    // next line, as is a code that would not fit in two bytes.
    const std::uint32_t code = cid.value_or(glyph.value_or(0));
    if (!glyph || code > 0xFFFF)
        return std::nullopt;
    if (font.glyphs.empty()) { // its first glyph: the font becomes a resource
        // This must run before the glyph is added below, as an empty map is what marks the first
        // use. The resource index is the size of resources before the push, thus the position of
        // the new entry.
        font.number = objects.reserve();
        font.resource = static_cast<int>(resources.size());
        resources.push_back({true, static_cast<int>(same - composite.begin())});
    }
    // If two characters lead to the same code, the entry of the first stays, and with it the
    // character written to the ToUnicode map.
    auto shown = font.glyphs.try_emplace(code, CompositeFont::Shown{*glyph, font.font->advance(*glyph), codepoint});
    return PdfGlyph{font.resource, static_cast<std::uint16_t>(code), true, shown.first->second.advance};
}

// A CID-keyed CFF subset keeps each glyph's CID, the code; any other must keep the
// glyphs' numbers, which a reader takes the codes for (a name-keyed CFF subset numbered
// anew draws nothing in poppler).
PdfFonts::FontProgram PdfFonts::composite_program(const CompositeFont &font)
{
    FontProgram program;
    for (const auto &entry : font.glyphs)
        program.glyphs.push_back(entry.second.glyph);
    // The map is ordered by code, which for CIDs need not be the order of the glyph numbers, and
    // FontProgram keeps its glyphs ascending.
    std::sort(program.glyphs.begin(), program.glyphs.end());
    // Glyph 0 is present in every font, so asking for its CID tells whether the font is CID-keyed
    // at all.
    const bool cid_keyed = font.font->cid_of(0).has_value();
    program.bytes = font.font->subset(program.glyphs, !cid_keyed, font.font->has_cff());
    program.compressed = pdf_compressed(program.bytes);
    program.metrics = font.font->metrics();
    return program;
}

// Writes the font from the inside out: program, descriptor, descendant font, ToUnicode map, and
// last the Type0 dictionary that refers to them. It takes the program made by composite_program
// for the same font.
void PdfFonts::write_composite(const CompositeFont &font, const FontProgram &program)
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> characters;
    for (const auto &[code, shown] : font.glyphs)
        characters.emplace_back(code, shown.character);
    const bool cff = font.font->has_cff();
    std::string name = subset_name(font.postscript_name, program.glyphs, font.resource);
    std::string file_entry;
    // Without a subset the font is still written, its descriptor lacking a font file entry, so the
    // object number reserved for it has its dictionary.
    if (program.bytes.empty()) {
        diagnose("cannot embed the font " + font.postscript_name + " in PDF: its subset failed");
    } else {
        int program_number = objects.reserve();
        // Length1 is the size of a TrueType program before compression, hence bytes and not
        // compressed.
        objects.compressed_stream(
            program_number,
            cff ? std::string("/Subtype /CIDFontType0C") : "/Length1 " + std::to_string(program.bytes.size()),
            program.bytes, program.compressed);
        file_entry = (cff ? "/FontFile3 " : "/FontFile2 ") + reference(program_number);
    }
    int descriptor_number = objects.reserve();
    objects.object(descriptor_number, font_descriptor(name, program.metrics, true, file_entry));
    int descendant_number = objects.reserve();
    // The outline format decides the descendant's type. For TrueType the identity map states that
    // a code is the glyph's number, which holds because such a subset keeps its numbers.
    objects.object(descendant_number,
                   std::string("<< /Type /Font /Subtype ") + (cff ? "/CIDFontType0" : "/CIDFontType2") +
                       " /BaseFont /" + name +
                       " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
                       reference(descriptor_number) + " /W " + glyph_widths(font.glyphs) +
                       (cff ? "" : " /CIDToGIDMap /Identity") + " >>");
    int map_number = objects.reserve();
    objects.stream(map_number, "", to_unicode_cmap(characters, true));
    // The number was reserved at the font's first glyph. Identity-H reads two bytes per code,
    // matching the four hex digits the page drawer writes for a glyph with two_bytes set.
    objects.object(font.number, "<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
                                    " /Encoding /Identity-H /DescendantFonts [" + reference(descendant_number) +
                                    "] /ToUnicode " + reference(map_number) + " >>");
}

