// The PDF font set: the listing's fonts and their companions, handed out as the pages
// are written and embedded as subsets of the URW fonts after the last page.
#include "pdf_fonts.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>

#include "font_cache.h"
#include "font_libraries.h"
#include "font_tables.h"
#include "output.h"
#include "pdf_document.h"
#include "pdf_font_parts.h"

namespace {

// The codes of a companion in the order they are handed out: 32 is left out, since a
// reader spaces words at it.
unsigned char companion_code(int place)
{
    return static_cast<unsigned char>(place < 223 ? 33 + place : place - 223);
}
constexpr int COMPANION_CODES = 255;

const GlyphWidth *glyph_in(const FontTable &table, std::string_view name)
{
    const GlyphWidth *end = table.glyphs + table.count;
    const GlyphWidth *found = std::lower_bound(table.glyphs, end, name, [](const GlyphWidth &g, std::string_view n) {
        return std::string_view(g.name) < n;
    });
    return found != end && found->name == name ? found : nullptr;
}

// The URW files hold no class of their own: the standard fonts' families, as their AFM
// files' descriptors give them (Courier is a slab serif).
FontMetrics with_style(FontMetrics metrics, std::string_view file)
{
    for (std::string_view serif : {"NimbusRoman", "NimbusMonoPS", "URWBookman", "C059", "P052"})
        metrics.serif |= file.starts_with(serif);
    metrics.script |= file.starts_with("Z003");
    return metrics;
}

// The standard name a table stands in for: the first of its names.
const char *standard_name(int table)
{
    for (std::size_t i = 0; i < font_aliases_count; ++i)
        if (font_aliases[i].table == table)
            return font_aliases[i].name;
    return font_tables[table].file;
}

// The glyph each code of a listing font shows, exactly as the PostScript encoding maps it
// (a name the font lacks shows .notdef).
std::array<std::string_view, 256> listing_glyphs(const PdfFonts::SimpleFont &font)
{
    const FontTable &table = font_tables[font.table];
    std::array<std::string_view, 256> names;
    std::string_view text = text_encoding_names;
    for (int code = 0; code < 256; ++code) {
        std::size_t end = std::min(text.find(' '), text.size());
        std::string_view name = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!font.text_encoding)
            name = table.code_glyphs[code] == NO_GLYPH ? "" : table.glyphs[table.code_glyphs[code]].name;
        names[code] = !name.empty() && glyph_in(table, name) != nullptr ? name : ".notdef";
    }
    return names;
}

std::string reference(int number)
{
    return std::to_string(number) + " 0 R";
}

// "[32 /space /exclam 65 /A]": each run of codes after its first code.
std::string differences(const std::array<bool, 256> &used, const std::array<std::string_view, 256> &names)
{
    std::string d = "[";
    for (int code = 0; code < 256; ++code) {
        if (!used[code])
            continue;
        if (code == 0 || !used[code - 1]) {
            if (d.size() > 1)
                d += ' ';
            d += std::to_string(code);
        }
        d += " /";
        d += names[code];
    }
    return d + ']';
}

// The codes a font's subset holds: those shown, or its space alone.
std::array<bool, 256> subset_codes(std::array<bool, 256> used)
{
    if (std::none_of(used.begin(), used.end(), [](bool u) { return u; }))
        used[' '] = true;
    return used;
}

// The URW font's OpenType file where the package puts it, if it is there.
std::optional<std::string> packaged_urw_file(const char *name)
{
    std::string path = std::string(SCRIVET_URW_FONT_DIR "/") + name + ".otf";
    if (FILE *file = std::fopen(path.c_str(), "rb")) {
        std::fclose(file);
        return path;
    }
    return std::nullopt;
}

// Font programs to make, claimed one at a time by the threads that work on them, so
// that a thread waiting for them works on them too.
class FontJobs {
  public:
    void add(std::function<void()> job) { jobs.push_back(std::move(job)); }
    bool empty() const { return jobs.empty(); }

    // Runs jobs until none is left to claim.
    void work()
    {
        for (std::size_t job; (job = next++) < jobs.size();)
            jobs[job]();
    }

    // Runs every job on up to 'threads' threads, this one among them, and waits for them.
    void run(unsigned threads)
    {
        std::size_t left = jobs.size() - std::min(jobs.size(), next.load());
        std::vector<std::thread> helpers(std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(left, 1)) - 1);
        for (std::thread &t : helpers)
            t = std::thread([this] { work(); });
        work();
        for (std::thread &t : helpers)
            t.join();
    }

  private:
    std::vector<std::function<void()>> jobs;
    std::atomic<std::size_t> next = 0;
};

} // namespace

// The listing fonts' programs made ahead, each from the codes its font held then.
struct PdfFonts::Prepared {
    struct Program {
        int resource;
        std::array<bool, 256> codes;
        FontProgram program;
    };
    std::vector<Program> programs; // never moved once the thread starts
    FontJobs jobs;
    std::thread thread;
};

PdfFonts::PdfFonts(PdfObjects &objects) : objects(objects) {}

PdfFonts::~PdfFonts()
{
    if (prepared != nullptr && prepared->thread.joinable())
        prepared->thread.join();
}

int PdfFonts::add_simple(std::unique_ptr<SimpleFont> font)
{
    font->number = objects.reserve();
    const int font_resource = font->resource = static_cast<int>(resources.size());
    resources.push_back({false, static_cast<int>(simple.size())});
    simple.push_back(std::move(font));
    return font_resource;
}

PdfFonts::SimpleFont &PdfFonts::simple_font(int font) const
{
    return *simple[resources[font].at];
}

int PdfFonts::listing_font(std::string_view name, bool text_encoding)
{
    auto font = std::make_unique<SimpleFont>();
    measure_font(font->widths, name, 1, text_encoding);
    font->table = static_cast<int>(font->widths.table - font_tables);
    font->text_encoding = text_encoding;
    for (std::size_t i = 0; i < resources.size(); ++i) {
        const Resource &r = resources[i];
        if (!r.composite && !simple[r.at]->companion && simple[r.at]->table == font->table &&
            simple[r.at]->text_encoding == text_encoding)
            return static_cast<int>(i);
    }
    return add_simple(std::move(font));
}

std::array<bool, 256> &PdfFonts::used(int font)
{
    return simple_font(font).used;
}

std::int64_t PdfFonts::width(int font, unsigned char code) const
{
    return simple_font(font).widths.byte[code];
}

int PdfFonts::companion_with_room(int table)
{
    for (const auto &font : simple)
        if (font->companion && font->table == table && font->next_code < COMPANION_CODES)
            return font->resource;
    auto font = std::make_unique<SimpleFont>();
    font->table = table;
    font->companion = true;
    return add_simple(std::move(font));
}

std::optional<PdfGlyph> PdfFonts::named_glyph(int font, std::string_view names, std::uint32_t codepoint)
{
    const int table = simple_font(font).table;
    while (!names.empty()) {
        std::size_t end = std::min(names.find(' '), names.size());
        std::string_view name = names.substr(0, end);
        names.remove_prefix(std::min(end + 1, names.size()));
        if (!name.empty() && name[0] == '/')
            name.remove_prefix(1);
        const GlyphWidth *glyph = glyph_in(font_tables[table], name);
        if (glyph == nullptr)
            continue;
        for (const auto &c : simple) {
            auto found = c->companion && c->table == table ? c->codes.find(glyph->name) : c->codes.end();
            if (found != c->codes.end())
                return PdfGlyph{c->resource, found->second, false, glyph->width};
        }
        int companion = companion_with_room(table);
        SimpleFont &c = simple_font(companion);
        unsigned char code = companion_code(c.next_code++);
        c.used[code] = true;
        c.names[code] = glyph->name;
        c.characters[code] = codepoint;
        c.widths.byte[code] = glyph->width;
        c.codes.emplace(glyph->name, code);
        return PdfGlyph{companion, code, false, glyph->width};
    }
    return std::nullopt;
}

std::string PdfFonts::resource_entries() const
{
    std::string entries;
    for (std::size_t i = 0; i < resources.size(); ++i) {
        const Resource &r = resources[i];
        int number = r.composite ? composite[r.at]->number : simple[r.at]->number;
        entries += (i == 0 ? "/F" : " /F") + std::to_string(i) + ' ' + reference(number);
    }
    return entries;
}

// HarfBuzz is loaded and the listing fonts are subset on another thread while the
// pages are written, unless the cache holds them all. A font whose file is not where
// the package puts it is left to finish, which may ask fontconfig for it.
void PdfFonts::prepare()
{
    prepared = std::make_unique<Prepared>();
    prepared->programs.reserve(resources.size());
    for (const Resource &r : resources) {
        const SimpleFont &font = *simple[r.at];
        std::optional<std::string> path = r.composite || font.companion ? std::nullopt
                                                                        : packaged_urw_file(font_tables[font.table].file);
        if (!path)
            continue;
        Prepared::Program &p = prepared->programs.emplace_back();
        p.resource = font.resource;
        p.codes = subset_codes(font.used);
        p.program.names = listing_glyphs(font);
        if (!cached_program(p.codes, font.table, path, p.program))
            prepared->jobs.add([&p, table = font.table, path] { simple_program(p.codes, table, path, p.program); });
    }
    if (prepared->jobs.empty())
        return;
    prepared->thread = std::thread([&jobs = prepared->jobs] {
        harfbuzz();
        jobs.run(std::thread::hardware_concurrency());
    });
}

// The font programs not made ahead are made on several threads, since subsetting takes
// most of the time and HarfBuzz subsets separate faces independently; the objects are
// written in the same order whatever the threads do.
void PdfFonts::finish()
{
    std::vector<FontProgram> programs(resources.size());
    std::vector<bool> made(resources.size());
    for (std::size_t i = 0; i < resources.size(); ++i)
        if (!resources[i].composite)
            programs[i].names = simple_glyphs(*simple[resources[i].at]);
    if (prepared != nullptr)
        for (const Prepared::Program &p : prepared->programs)
            made[p.resource] = simple_font(p.resource).used == p.codes;
    FontJobs jobs;
    for (std::size_t i = 0; i < resources.size(); ++i) {
        if (made[i]) {
            continue;
        } else if (resources[i].composite) {
            CompositeFont &font = *composite[resources[i].at];
            jobs.add([&font, &program = programs[i]] { program = composite_program(font); });
        } else {
            SimpleFont &font = *simple[resources[i].at];
            std::optional<std::string> path = urw_file(font_tables[font.table].file);
            if (!cached_program(font.used, font.table, path, programs[i]))
                jobs.add([&font, &program = programs[i], path] { simple_program(font.used, font.table, path, program); });
        }
    }
    // HarfBuzz loaded, or its failure reported, before the threads start; not loaded
    // at all where the cache held every program.
    if (!jobs.empty() || (prepared != nullptr && prepared->thread.joinable()))
        harfbuzz_reported();
    jobs.run(std::thread::hardware_concurrency());
    if (prepared != nullptr && prepared->thread.joinable()) {
        prepared->jobs.work();
        prepared->thread.join();
    }
    if (prepared != nullptr) {
        for (Prepared::Program &p : prepared->programs)
            if (made[p.resource])
                programs[p.resource] = std::move(p.program);
    }

    for (std::size_t i = 0; i < resources.size(); ++i) {
        if (resources[i].composite)
            write_composite(*composite[resources[i].at], programs[i]);
        else
            write_simple(*simple[resources[i].at], programs[i]);
    }
}

// The URW font's OpenType file: where the package puts it, or else wherever fontconfig
// finds a font of that name.
std::optional<std::string> PdfFonts::urw_file(const char *name)
{
    if (std::optional<std::string> path = packaged_urw_file(name))
        return path;
    if (!search_started) {
        search_started = true;
        search = FallbackSearch::start();
    }
    return search != nullptr ? search->file_named(name) : std::nullopt;
}

// The glyph of each code; a font never used shows its space.
std::array<std::string_view, 256> PdfFonts::simple_glyphs(SimpleFont &font)
{
    font.used = subset_codes(font.used);
    if (!font.companion)
        return listing_glyphs(font);
    std::array<std::string_view, 256> names;
    for (int code = 0; code < 256; ++code)
        names[code] = font.names[code] != nullptr ? font.names[code] : ".notdef";
    return names;
}

void PdfFonts::simple_program(const std::array<bool, 256> &used, int table, const std::optional<std::string> &path,
                              FontProgram &program)
{
    std::unique_ptr<FontFile> file = path ? FontFile::open(*path, 0) : nullptr;
    if (file == nullptr)
        return;
    for (int code = 0; code < 256; ++code)
        if (std::optional<std::uint32_t> glyph = used[code] ? file->glyph_named(program.names[code]) : std::nullopt)
            program.glyphs.push_back(*glyph);
    std::sort(program.glyphs.begin(), program.glyphs.end());
    program.bytes = file->subset(program.glyphs, false, true);
    program.compressed = pdf_compressed(program.bytes);
    program.metrics = with_style(file->metrics(), font_tables[table].file);
    if (std::optional<std::string> key = cache_key(used, table, *path, program); key && !program.bytes.empty())
        font_cache_keep(*key, {program.glyphs, program.bytes, program.compressed, program.metrics},
                        reinterpret_cast<const void *>(harfbuzz()->hb_subset_or_fail));
}

// The cache's key of a simple font's subset: its file and the glyphs of the codes shown.
std::optional<std::string> PdfFonts::cache_key(const std::array<bool, 256> &used, int table, const std::string &path,
                                               const FontProgram &program)
{
    std::string names;
    for (int code = 0; code < 256; ++code)
        if (used[code]) {
            names += program.names[code];
            names += ' ';
        }
    return font_cache_key(path, font_tables[table].file, names);
}

// Takes the simple font's program from the cache, if it holds it.
bool PdfFonts::cached_program(const std::array<bool, 256> &used, int table, const std::optional<std::string> &path,
                              FontProgram &program)
{
    std::optional<std::string> key = path ? cache_key(used, table, *path, program) : std::nullopt;
    std::optional<CachedFont> cached = key ? font_cache_find(*key) : std::nullopt;
    if (!cached)
        return false;
    program.glyphs = std::move(cached->glyphs);
    program.bytes = std::move(cached->bytes);
    program.compressed = std::move(cached->compressed);
    program.metrics = cached->metrics;
    return true;
}

void PdfFonts::write_simple(const SimpleFont &font, const FontProgram &program)
{
    const FontTable &table = font_tables[font.table];
    std::vector<std::pair<std::uint32_t, std::uint32_t>> characters;
    for (int code = 0; code < 256; ++code) {
        std::optional<std::uint32_t> c = font.companion ? std::optional(font.characters[code])
                                                        : glyph_character(program.names[code]);
        if (font.used[code] && c)
            characters.emplace_back(code, *c);
    }
    int first = 0, last = 255;
    while (!font.used[first])
        ++first;
    while (!font.used[last])
        --last;
    std::string widths;
    for (int code = first; code <= last; ++code)
        widths += (code == first ? "" : " ") + std::to_string(font.widths.byte[code]);
    std::string name, descriptor;
    if (program.bytes.empty()) {
        if (harfbuzz() != nullptr) // else its loading was reported
            diagnose(std::string("cannot embed the font ") + table.file + " in PDF: its file cannot be read");
        name = standard_name(font.table);
    } else {
        name = subset_name(table.file, program.glyphs, font.resource);
        int program_number = objects.reserve();
        objects.compressed_stream(program_number, "/Subtype /Type1C", program.bytes, program.compressed);
        int descriptor_number = objects.reserve();
        objects.object(descriptor_number, font_descriptor(name, program.metrics, table.symbolic,
                                                          "/FontFile3 " + reference(program_number)));
        descriptor = " /FontDescriptor " + reference(descriptor_number);
    }
    int map_number = objects.reserve();
    objects.stream(map_number, "", to_unicode_cmap(characters, false));
    objects.object(font.number, "<< /Type /Font /Subtype /Type1 /BaseFont /" + name + " /FirstChar " +
                                    std::to_string(first) + " /LastChar " + std::to_string(last) + " /Widths [" +
                                    widths + "] /Encoding << /Type /Encoding /Differences " +
                                    differences(font.used, program.names) + " >>" + descriptor + " /ToUnicode " +
                                    reference(map_number) + " >>");
}
