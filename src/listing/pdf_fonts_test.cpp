// Unit tests of the PDF font set: a one-page document around the fonts, checked with
// the readers people use (qpdf, poppler, MuPDF, Ghostscript), and the fonts' widths,
// encodings and companions read back from the objects written.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "char_classes.h"
#include "font_tables.h"
#include "metrics.h"
#include "pdf_fonts.h"

namespace {

// Collects the objects, uncompressed, to write them out as one file.
struct TestObjects : PdfObjects {
    std::map<int, std::string> bodies; // "<< ... >>" or "<< ... >>\nstream\n...\nendstream"
    // The last number given out. Numbers run from 1 without gaps, since entry 0 of a PDF
    // cross-reference table is reserved for the head of the free list.
    int count = 0;
    int reserve() override { return ++count; }
    void object(int number, std::string_view body) override
    {
        // A number written twice fails the test here; the later body then replaces the earlier
        // one.
        EXPECT_EQ(bodies.count(number), 0u) << number;
        bodies[number] = body;
    }
    void stream(int number, std::string_view entries, std::string_view data) override
    {
        // /Length counts the data alone, not the newline put before endstream. With no entries and
        // five bytes of data the dictionary is "<< /Length 5 >>".
        object(number, "<< " + std::string(entries) + (entries.empty() ? "" : " ") + "/Length " +
                           std::to_string(data.size()) + " >>\nstream\n" + std::string(data) + "\nendstream");
    }
    // Lays the objects out in number order, noting the offset each starts at, so that one
    // cross-reference section from 0 to count can list them all.
    std::string pdf() const
    {
        std::string file = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
        std::vector<std::size_t> offsets;
        for (int n = 1; n <= count; ++n) {
            // A reserved number without a body fails the test, but "null" is still written in its
            // place so that the later offsets and the table stay consistent.
            EXPECT_EQ(bodies.count(n), 1u) << "object " << n << " reserved, never written";
            offsets.push_back(file.size());
            file += std::to_string(n) + " 0 obj\n" + (bodies.count(n) ? bodies.at(n) : "null") + "\nendobj\n";
        }
        std::size_t xref = file.size();
        file += "xref\n0 " + std::to_string(count + 1) + "\n0000000000 65535 f \n";
        for (std::size_t offset : offsets) {
            // A cross-reference entry is exactly 20 bytes, since readers find entry n by
            // multiplication: ten digits, a space, five digits, a space, the letter, a space and a
            // newline. The 21st char is for the terminating null.
            char entry[21];
            std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
            file += entry;
        }
        // The root is fixed as object 1, so a document meant for a reader must reserve its catalog
        // before anything else, as Page does.
        return file + "trailer\n<< /Size " + std::to_string(count + 1) + " /Root 1 0 R >>\nstartxref\n" +
               std::to_string(xref) + "\n%%EOF\n";
    }
};

// What a command left behind: its exit status, or -1 when it did not exit normally, and the whole
// of both outputs.
struct Ran {
    int status;
    std::string out, err;
};

// A command's status and both outputs.
Ran run(const std::string &command)
{
    // Every call writes the same two files, so commands must run one after another; the outputs
    // are read into strings before the next call can overwrite them.
    std::string dir = testing::TempDir();
    std::string out = dir + "pdf_fonts_out.txt", err = dir + "pdf_fonts_err.txt";
    int status = std::system((command + " >" + out + " 2>" + err).c_str());
    auto slurp = [](const std::string &path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // A command ended by a signal has no exit status of its own, and -1 keeps it from passing for
    // a success.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out), slurp(err)};
}

// The code as the digits of a PDF hex string. The width matters, because the reader splits the
// string by the font's code length: 0x41 is "41" in a simple font and "0041" in a two-byte one.
std::string hex(const PdfGlyph &g)
{
    char h[8];
    std::snprintf(h, sizeof h, g.two_bytes ? "%04X" : "%02X", g.code);
    return h;
}

// The page: each line in one font at 12 points, 20 points apart.
struct Page {
    // Declared before fonts, which keeps a reference to it: members are built in this order and
    // destroyed in reverse.
    TestObjects objects;
    PdfFonts fonts{objects};
    // These take numbers 1 to 4, since building PdfFonts reserves nothing; the trailer relies on
    // the catalog being 1. Fonts handed out later are numbered from 5.
    int catalog = objects.reserve(), pages = objects.reserve(), page = objects.reserve(),
        content = objects.reserve();
    std::string text;
    // Lines placed so far. It sets the next baseline, and afterwards tells the rendering test how
    // many bands to look at.
    int lines = 0;

    // A run of text in one font from the left margin of the next line; strings are hex.
    void line(const std::vector<std::pair<int, std::string>> &runs)
    {
        // The first baseline is at 760 on a page 800 points high, the next at 740, and so on.
        // ink_by_line computes its bands from these same numbers, so the two must change together.
        text += "BT 36 " + std::to_string(760 - 20 * lines++) + " Td";
        for (const auto &[font, codes] : runs)
            text += " /F" + std::to_string(font) + " 12 Tf <" + codes + "> Tj";
        text += " ET\n";
    }
    // Bytes of a listing font, marked as used.
    void bytes(int font, std::string_view s)
    {
        std::string codes;
        for (unsigned char c : s) {
            // Marking the code is what puts its glyph in the subset and its width in the
            // dictionary, so it has to happen before finish. The advance of 0 below does not
            // matter, as hex reads only the code.
            fonts.used(font)[c] = true;
            codes += hex(PdfGlyph{font, c, false, 0});
        }
        line({{font, codes}});
    }
    // Glyphs, each shown where the one before it ends (as the advances given say).
    void glyphs(const std::vector<PdfGlyph> &shown)
    {
        // One run for each glyph, since neighbours may come from different fonts. Nothing moves
        // the text position between runs, so a wrong width in a font dictionary would shift what
        // follows.
        std::vector<std::pair<int, std::string>> runs;
        for (const PdfGlyph &g : shown)
            runs.emplace_back(g.font, hex(g));
        line(runs);
    }
    // Completes the document and returns its path. Fonts must all be handed out by now: the page's
    // resource dictionary lists those known at this point, which works before finish because their
    // numbers are already reserved.
    std::string write(const std::string &name)
    {
        objects.object(catalog, "<< /Type /Catalog /Pages " + std::to_string(pages) + " 0 R >>");
        objects.object(pages, "<< /Type /Pages /Kids [" + std::to_string(page) + " 0 R] /Count 1 >>");
        objects.object(page, "<< /Type /Page /Parent " + std::to_string(pages) +
                                 " 0 R /MediaBox [0 0 400 800] /Resources << /Font << " + fonts.resource_entries() +
                                 " >> >> /Contents " + std::to_string(content) + " 0 R >>");
        objects.stream(content, "", text);
        fonts.finish();
        std::string path = testing::TempDir() + name;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before any reader is run on the path.
        std::ofstream(path, std::ios::binary) << objects.pdf();
        return path;
    }
};

// Unwraps a glyph that must exist. A missing one is recorded as a failure and replaced by a
// default with font -1, so that setting up the suite continues instead of throwing.
PdfGlyph found(const std::optional<PdfGlyph> &glyph)
{
    EXPECT_TRUE(glyph.has_value());
    return glyph.value_or(PdfGlyph{});
}

// How many dark pixels each 20-point line band of a 144 dpi grey rendering holds.
std::vector<int> ink_by_line(const std::string &pgm_path, int lines)
{
    std::ifstream in(pgm_path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, max = 0;
    in >> magic >> std::ws;
    while (in.peek() == '#') // a comment line
        in.ignore(1 << 20, '\n');
    in >> width >> height >> max;
    // Exactly one whitespace byte separates the header from the pixels. Skipping whitespace with
    // std::ws could swallow pixels whose values happen to be spaces or newlines.
    in.get();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height);
    in.read(reinterpret_cast<char *>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    EXPECT_EQ(magic, "P5");
    std::vector<int> ink(lines);
    // At 144 dpi a point is two pixels, and baseline n lies 40 + 20n points below the top. The
    // band reaches from 14 points above it to 5 below: rows 52 to 89 for the first line and 92 to
    // 129 for the second, so ink of one line is not counted for another. Each pixel darker than
    // 160 adds one.
    for (int line = 0; line < lines; ++line)
        for (int y = 2 * (40 + 20 * line - 14); y < 2 * (40 + 20 * line + 5) && y < height; ++y)
            for (int x = 0; x < width; ++x)
                ink[line] += pixels[static_cast<std::size_t>(y) * width + x] < 160;
    return ink;
}

// One document is built for the whole suite, and each test runs an outside reader on the finished
// file. The tests share only its path and the line count and change neither.
class PdfDocument : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        page = new Page;
        Page &p = *page;
        int courier = p.fonts.listing_font("Courier", false);
        int times = p.fonts.listing_font("Times-Roman", true);
        int symbol = p.fonts.listing_font("Symbol", false);
        p.fonts.listing_font("Helvetica", false); // handed out, never shown
        // Each call from here on makes one line of the page, eight in all, in the order that
        // TextComesBack expects them.
        p.bytes(courier, "It's `quoted'");
        // The high bytes are codes of the document's text encoding: e acute, the euro sign and the
        // degree sign. Under the font's built-in encoding they would show other glyphs.
        p.bytes(times, "caf\xE9 \x80 5\xB0");
        p.bytes(symbol, "abg");
        // The first lookup succeeds at its first name; the second has to pass over a name the font
        // lacks. Both land in one companion of the Times file, which is why that file appears
        // twice among the embedded fonts.
        p.glyphs({found(p.fonts.named_glyph(times, "/alpha /uni03B1", 0x3B1)),
                  found(p.fonts.named_glyph(times, "/nosuchname /afii10017", 0x410))});
        p.glyphs({found(p.fonts.fallback_glyph(0x4F60)), found(p.fonts.fallback_glyph(0x597D))});
        p.glyphs({found(p.fonts.fallback_glyph(0x2500)), found(p.fonts.fallback_glyph(0x2502))});
        p.glyphs({found(p.fonts.fallback_glyph(0x2654))});
        // A character above 0xFFFF, which the map back to text has to give as a UTF-16 surrogate
        // pair.
        p.glyphs({found(p.fonts.fallback_glyph(0x1F600))});
        // Writing finishes the fonts, so no test of this suite may ask for further glyphs.
        path = p.write("pdf_fonts.pdf");
    }
    static void TearDownTestSuite() { delete page; }
    static Page *page;
    static std::string path;
};
Page *PdfDocument::page = nullptr;
std::string PdfDocument::path;

TEST_F(PdfDocument, QpdfFindsNothingWrong)
{
    // A good file also gets a report on standard output, so that is only searched for warnings,
    // while the error output has to be empty.
    Ran r = run("qpdf --check " + path);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find("WARNING"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
}

TEST_F(PdfDocument, EveryFontEmbeddedAsSubsetWithMap)
{
    Ran r = run("pdffonts " + path);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::istringstream lines(r.out);
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line); // the heading and its rule
    // A multiset, since the Times file is embedded twice: for the listing font and for its
    // companion.
    std::multiset<std::string> names;
    // A row must have a six-letter subset tag, then the name, type and encoding, then yes for
    // embedded, subset and mapped to Unicode, then the object number and generation. Simple fonts
    // show as Custom because of their /Differences, composite ones as Identity-H.
    std::regex row(R"(^[A-Z]{6}\+(\S+) +(\S+(?: \S+)*) +(?:Custom|Identity-H) +yes +yes +yes +\d+ +0 *$)");
    while (std::getline(lines, line)) {
        std::smatch m;
        EXPECT_TRUE(std::regex_match(line, m, row)) << line;
        names.insert(m[1].str() + " " + m[2].str());
    }
    // NimbusSans is expected although no text uses Helvetica: a font handed out but not shown is
    // still written, with its space alone.
    std::multiset<std::string> expected = {
        "NimbusMonoPS-Regular Type 1C",     "NimbusRoman-Regular Type 1C", "StandardSymbolsPS Type 1C",
        "NimbusSans-Regular Type 1C",       "NimbusRoman-Regular Type 1C", // the companion
        "NotoSansMonoCJKsc-Regular CID Type 0C", "DejaVuSansMono CID TrueType", "DejaVuSans CID TrueType"};
    EXPECT_EQ(names, expected) << r.out;
}

TEST_F(PdfDocument, TextComesBack)
{
    // The final dash sends the text to standard output, where each page ends with a form feed.
    Ran r = run("pdftotext -enc UTF-8 " + path + " -");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // 39 and 96 are the curly quotes in StandardEncoding, as printed.
    EXPECT_EQ(r.out, "It\u2019s \u2018quoted\u2019\ncaf\u00e9 \u20ac 5\u00b0\n\u03b1\u03b2\u03b3\n\u03b1\u0410\n"
                     "\u4f60\u597d\n\u2500\u2502\n\u2654\n\U0001F600\n\n\f");
}

TEST_F(PdfDocument, ReadersRenderEveryLineSilently)
{
    std::string dir = testing::TempDir();
    // The resolution must stay at 144 dpi for each renderer, since ink_by_line counts on two
    // pixels to a point. pdftoppm adds the page number to the name it is given, hence
    // "poppler-1.pgm".
    const std::vector<std::pair<std::string, std::string>> renderers = {
        {"pdftoppm -r 144 -gray " + path + " " + dir + "poppler", dir + "poppler-1.pgm"},
        {"mutool draw -q -r 144 -c gray -o " + dir + "mupdf.pgm " + path, dir + "mupdf.pgm"},
        {"gs -q -dNOPAUSE -dBATCH -dSAFER -r144 -sDEVICE=pgmraw -sOutputFile=" + dir + "gs.pgm " + path,
         dir + "gs.pgm"},
    };
    for (const auto &[command, output] : renderers) {
        Ran r = run(command);
        // Debian's MuPDF says so of itself on every run, whatever the document.
        std::string unrelated = "warning: ICC support is not available\n";
        for (std::size_t at; (at = r.err.find(unrelated)) != std::string::npos;)
            r.err.erase(at, unrelated.size());
        EXPECT_EQ(r.status, 0) << command << "\n" << r.err;
        EXPECT_EQ(r.err, "") << command;
        EXPECT_EQ(r.out, "") << command;
        // A reader may skip a font it cannot use and still exit with 0 and no message, so each
        // line is also checked for ink.
        std::vector<int> ink = ink_by_line(output, page->lines);
        for (int line = 0; line < page->lines; ++line)
            EXPECT_GT(ink[line], 40) << command << ": nothing drawn on line " << line + 1;
    }
}

// The entries of the font dictionary of a resource, as written.
std::string font_object(const TestObjects &objects, const PdfFonts &fonts, int font)
{
    std::smatch m;
    std::string entries = fonts.resource_entries();
    // The space after the index keeps /F1 from matching /F10.
    std::regex entry("/F" + std::to_string(font) + " (\\d+) 0 R");
    if (!std::regex_search(entries, m, entry))
        return "";
    // The body exists only once finish has written the font; before that, at throws.
    return objects.bodies.at(std::stoi(m[1]));
}

std::vector<std::int64_t> numbers(const std::string &list)
{
    std::vector<std::int64_t> values;
    std::istringstream in(list);
    for (std::int64_t v; in >> v;)
        values.push_back(v);
    return values;
}

// What a reader takes from a simple font's dictionary: the width and glyph of each code.
struct SimpleFontRead {
    std::map<int, std::int64_t> widths;
    std::map<int, std::string> glyphs;
};

// Reads the dictionary back the way a PDF reader would, pairing /Widths with codes counted from
// /FirstChar and following the runs of /Differences.
SimpleFontRead read_simple_font(const std::string &font)
{
    SimpleFontRead read;
    std::smatch m;
    EXPECT_TRUE(std::regex_search(font, m, std::regex(R"(/FirstChar (\d+) /LastChar (\d+) /Widths \[([^\]]*)\])")))
        << font;
    std::vector<std::int64_t> widths = numbers(m[3]);
    // Taken now because the search for /Differences below reuses m.
    int first = std::stoi(m[1]);
    EXPECT_EQ(widths.size(), static_cast<std::size_t>(std::stoi(m[2]) - first + 1));
    for (std::size_t i = 0; i < widths.size(); ++i)
        read.widths[first + static_cast<int>(i)] = widths[i];
    EXPECT_TRUE(std::regex_search(font, m, std::regex(R"(/Differences \[([^\]]*)\])"))) << font;
    std::istringstream in(m[1].str());
    // A number sets the code and each name then takes the next one: "32 /space /exclam 65 /A"
    // gives 32, 33 and 65. The -1 stands until the first number, which /Differences has to begin
    // with.
    int code = -1;
    for (std::string item; in >> item;)
        if (item[0] == '/')
            read.glyphs[code++] = item.substr(1);
        else
            code = std::stoi(item);
    return read;
}

// Every code of several fonts in both encodings: the width a reader advances by is the
// width the PostScript interpreter advances by, and the glyph is the one its encoding names.
TEST(PdfFonts, WidthsAndGlyphsAreThePostScriptListings)
{
    TestObjects objects;
    PdfFonts fonts(objects);
    // Each name gives two cases, built-in encoding first and text encoding second. Even places are
    // thus built-in: 2 and 3 are Times-Roman, 8 and 9 Symbol, 10 ZapfDingbats.
    std::vector<std::pair<const char *, bool>> cases;
    for (const char *name : {"Courier", "Times-Roman", "Helvetica-Narrow-BoldOblique", "Palatino-Italic", "Symbol",
                             "ZapfDingbats", "NewCenturySchlbk-Bold"})
        for (bool text : {false, true})
            cases.emplace_back(name, text);
    std::vector<int> indices;
    for (const auto &[name, text] : cases) {
        int font = fonts.listing_font(name, text);
        // Marking all codes makes the dictionary run from 0 to 255, so that the comparison below
        // leaves none out.
        fonts.used(font).fill(true);
        FontWidths measured;
        measure_font(measured, name, 1, text);
        for (int code = 0; code < 256; ++code)
            EXPECT_EQ(fonts.width(font, static_cast<unsigned char>(code)), measured.byte[code]) << name << ' ' << code;
        indices.push_back(font);
    }
    fonts.finish();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto &[name, text] = cases[i];
        SimpleFontRead read = read_simple_font(font_object(objects, fonts, indices[i]));
        FontWidths measured;
        measure_font(measured, name, 1, text);
        ASSERT_EQ(read.widths.size(), 256u) << name;
        ASSERT_EQ(read.glyphs.size(), 256u) << name;
        for (int code = 0; code < 256; ++code) {
            EXPECT_EQ(read.widths[code], measured.byte[code]) << name << ' ' << text << ' ' << code;
            // The width looked up by glyph name must agree with the width of the code. This cannot
            // tell apart two glyphs of equal width, as in Courier, so some names are checked
            // outright below.
            std::int64_t glyph_width = measured.glyph(read.glyphs[code]);
            EXPECT_EQ(glyph_width, measured.byte[code]) << name << ' ' << code << ' ' << read.glyphs[code];
        }
    }
    struct Named {
        int at; // in cases
        int code;
        const char *glyph;
    };
    // Codes where the encodings differ: 39 in Times is quoteright when built in and quotesingle in
    // the text encoding. Symbol shows alpha at 'a' by its own encoding, but .notdef in the text
    // encoding, since it has no glyph named a.
    for (const Named &n : std::vector<Named>{{2, 39, "quoteright"}, {2, 96, "quoteleft"},  {2, 0xE9, "Oslash"},
                                             {2, 13, ".notdef"},    {3, 39, "quotesingle"}, {3, 96, "grave"},
                                             {3, 0xE9, "eacute"},   {3, 0x80, "Euro"},      {3, 0x81, "question"},
                                             {8, 'a', "alpha"},     {9, 'a', ".notdef"},    {10, 'a', "a60"}}) {
        SimpleFontRead read = read_simple_font(font_object(objects, fonts, indices[n.at]));
        EXPECT_EQ(read.glyphs[n.code], n.glyph) << cases[n.at].first << ' ' << cases[n.at].second << ' ' << n.code;
    }
}

TEST(PdfFonts, DescriptorsDescribeTheFonts)
{
    struct Case {
        const char *font;
        int flags; // fixed pitch 1, serif 2, symbolic 4, script 8, nonsymbolic 32, italic 64
        const char *angle;
        const char *file;
    };
    // The flags are sums: Courier is 1 + 2 + 32 = 35, its oblique adds 64 for 99, and the chancery
    // face is 8 + 32 + 64 = 104. Symbol has 4 in place of 32, as a font is either symbolic or
    // nonsymbolic.
    const Case cases[] = {{"Courier", 35, "0.0", "NimbusMonoPS-Regular"},
                          {"Courier-Oblique", 99, "-12.0", "NimbusMonoPS-Italic"},
                          {"Times-Roman", 34, "0.0", "NimbusRoman-Regular"},
                          {"Helvetica-Bold", 32, "0.0", "NimbusSans-Bold"},
                          {"Symbol", 4, "0.0", "StandardSymbolsPS"},
                          {"ZapfChancery-MediumItalic", 104, "-14.0", "Z003-MediumItalic"}};
    TestObjects objects;
    PdfFonts fonts(objects);
    std::vector<int> indices;
    for (const Case &c : cases)
        indices.push_back(fonts.listing_font(c.font, false));
    fonts.finish();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::string font = font_object(objects, fonts, indices[i]);
        std::smatch m;
        // Only a font whose program was embedded has a descriptor, so this also fails where the
        // URW file could not be found or read.
        ASSERT_TRUE(std::regex_search(font, m, std::regex(R"(/FontDescriptor (\d+) 0 R)"))) << font;
        std::string descriptor = objects.bodies.at(std::stoi(m[1]));
        // The box must reach below the baseline and the descent must be negative, while ascent,
        // cap height and stem width must be above zero. The end anchor ensures that the font file
        // is the last entry.
        std::regex expected("/FontName /[A-Z]{6}\\+" + std::string(cases[i].file) + " /Flags " +
                            std::to_string(cases[i].flags) + " /FontBBox \\[-?\\d+ -\\d+ \\d+ \\d+\\] /ItalicAngle " +
                            cases[i].angle + " /Ascent [1-9]\\d* /Descent -[1-9]\\d* /CapHeight [1-9]\\d* /StemV [1-9]\\d* "
                                             "/FontFile3 \\d+ 0 R >>$");
        EXPECT_TRUE(std::regex_search(descriptor, expected)) << descriptor;
    }
}

TEST(PdfFonts, OneResourcePerFileAndEncoding)
{
    TestObjects objects;
    PdfFonts fonts(objects);
    int courier = fonts.listing_font("Courier", false);
    EXPECT_EQ(fonts.listing_font("Courier", false), courier);
    EXPECT_EQ(fonts.listing_font("NimbusMonoPS-Regular", false), courier);
    EXPECT_EQ(fonts.listing_font("NoSuchFont", false), courier); // shown in Courier's file
    int recoded = fonts.listing_font("Courier", true);
    EXPECT_NE(recoded, courier);
    int times = fonts.listing_font("Times-Roman", false);
    EXPECT_NE(times, courier);
    EXPECT_NE(times, recoded);
    // Six calls but three objects: a call that matches an existing table and encoding returns its
    // index before anything is reserved.
    EXPECT_EQ(objects.count, 3); // each reserved its object at once
    EXPECT_EQ(fonts.resource_entries(), "/F0 1 0 R /F1 2 0 R /F2 3 0 R");
}

// Named glyphs come from companions of the file: one code per glyph, never the space's,
// a second companion once the first has handed out all of its codes.
TEST(PdfFonts, NamedGlyphsShareCompanions)
{
    TestObjects objects;
    PdfFonts fonts(objects);
    int helvetica = fonts.listing_font("Helvetica", true);
    // The same file in its other encoding, a separate resource, used below to show that companions
    // belong to the file and not to the listing font.
    int oblique = fonts.listing_font("Helvetica", false);
    EXPECT_FALSE(fonts.named_glyph(helvetica, "/nosuch /uniFFFF", 0xFFFF).has_value());
    std::optional<PdfGlyph> alpha = fonts.named_glyph(helvetica, "/nosuch /alpha", 0x3B1);
    ASSERT_TRUE(alpha.has_value());
    EXPECT_NE(alpha->font, helvetica);
    EXPECT_FALSE(alpha->two_bytes);
    FontWidths widths;
    measure_font(widths, "Helvetica", 1, true);
    EXPECT_EQ(alpha->advance, widths.glyph("alpha"));
    std::optional<PdfGlyph> again = fonts.named_glyph(oblique, "/alpha", 0x3B1);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->font, alpha->font); // the same file's companion
    EXPECT_EQ(again->code, alpha->code);

    const FontTable &table = *widths.table;
    // Font and code pairs given out so far. A pair that cannot be inserted again means two glyphs
    // were given the same code.
    std::set<std::pair<int, int>> shown = {{alpha->font, alpha->code}};
    std::set<int> companions = {alpha->font};
    // One companion has 255 codes, so up to 300 glyphs need a second one but not a third.
    for (std::size_t i = 0; i < 300 && i < table.count; ++i) {
        std::string name = table.glyphs[i].name;
        // Alpha already has its code, and asking again would return the same pair and fail the
        // uniqueness check.
        if (name == "alpha")
            continue;
        // Private use characters, a different one for each glyph; they serve only the map back to
        // text and have no part in choosing the glyph or code.
        std::optional<PdfGlyph> g = fonts.named_glyph(helvetica, "/" + name, 0xE000 + static_cast<std::uint32_t>(i));
        ASSERT_TRUE(g.has_value()) << name;
        EXPECT_NE(g->code, ' ');
        EXPECT_EQ(g->advance, widths.glyph(name)) << name;
        EXPECT_TRUE(shown.emplace(g->font, g->code).second) << name;
        companions.insert(g->font);
    }
    EXPECT_EQ(companions.size(), 2u);
    fonts.finish();
    for (int companion : companions) {
        SimpleFontRead read = read_simple_font(font_object(objects, fonts, companion));
        // Goes by the glyphs and not the widths: a full companion has a width entry at 32, between
        // its codes, but no glyph there.
        for (const auto &[code, glyph] : read.glyphs)
            EXPECT_EQ(read.widths[code], widths.glyph(glyph)) << glyph;
    }
}

TEST(PdfFonts, FallbackGlyphs)
{
    TestObjects objects;
    PdfFonts fonts(objects);
    EXPECT_FALSE(fonts.fallback_glyph(0x10FFFD).has_value()); // private use: no installed font has it
    std::optional<PdfGlyph> ni = fonts.fallback_glyph(0x4F60);
    ASSERT_TRUE(ni.has_value());
    EXPECT_TRUE(ni->two_bytes);
    EXPECT_EQ(ni->advance, 1000); // an ideograph of a monospace CJK face
    std::optional<PdfGlyph> king = fonts.fallback_glyph(0x2654);
    ASSERT_TRUE(king.has_value());
    EXPECT_NE(king->font, ni->font);
    EXPECT_EQ(king->advance, 602); // DejaVu Sans Mono's 1233 of 2048
    // Asking again must give the same font and code, not a second code for the same character.
    std::optional<PdfGlyph> same = fonts.fallback_glyph(0x4F60);
    ASSERT_TRUE(same.has_value());
    EXPECT_EQ(same->font, ni->font);
    EXPECT_EQ(same->code, ni->code);
    fonts.finish();
    // The composite font's widths are the advances handed out.
    std::string type0 = font_object(objects, fonts, king->font);
    std::smatch m;
    // A composite font's dictionary holds no widths itself; they are in the descendant font it
    // points to.
    ASSERT_TRUE(std::regex_search(type0, m, std::regex(R"(/DescendantFonts \[(\d+) 0 R\])"))) << type0;
    std::string descendant = objects.bodies.at(std::stoi(m[1]));
    // The king is the only glyph taken from its font here, so the widths array has this single
    // entry.
    EXPECT_NE(descendant.find("/W [" + std::to_string(king->code) + " [602]]"), std::string::npos) << descendant;
    EXPECT_NE(descendant.find("/CIDToGIDMap /Identity"), std::string::npos) << descendant;
}

// Fonts made ahead from the codes marked so far give the document the bytes it has
// without them, whether their fonts show more codes later (Times, and a companion of
// Courier) or not (Courier, and Helvetica, never shown).
TEST(PdfFonts, FontsMadeAheadChangeNoByte)
{
    // Builds the same document with or without prepare. Each run has its own objects and fonts, so
    // the numbering starts afresh and the bytes can be compared.
    auto document = [](bool ahead) {
        TestObjects objects;
        PdfFonts fonts{objects};
        int courier = fonts.listing_font("Courier", false);
        int times = fonts.listing_font("Times-Roman", true);
        fonts.listing_font("Helvetica", false);
        for (unsigned char c : std::string_view("int main(void);"))
            fonts.used(courier)[c] = true;
        fonts.used(times)['x'] = true;
        // Called between the two codes of Times: its program is prepared for 'x' alone, no longer
        // matches once 0xE9 is marked, and is made again by finish. The Courier and Helvetica
        // programs still match and are kept.
        if (ahead)
            fonts.prepare();
        fonts.used(times)[0xE9] = true;
        EXPECT_TRUE(fonts.named_glyph(courier, "/alpha", 0x3B1).has_value());
        fonts.finish();
        return objects.pdf();
    };
    std::string made_at_the_end = document(false);
    // Without this, two documents that both failed to embed any font would also compare equal.
    EXPECT_NE(made_at_the_end.find("/FontFile3"), std::string::npos);
    EXPECT_EQ(document(true), made_at_the_end);
}

TEST(PdfFonts, WideCharacters)
{
    // Pairs on either side of a limit: 0x115F is wide and 0x1160 is not, and likewise 0x2FFFD and
    // 0x2FFFE. Fullwidth 0xFF21 is wide, halfwidth 0xFF61 is not.
    const std::pair<std::uint32_t, bool> cases[] = {
        {'A', false},    {0xE9, false},   {0x2500, false}, {0x1100, true},  {0x115F, true},   {0x1160, false},
        {0x3000, true},  {0x4F60, true},  {0xFF21, true},  {0xFF61, false}, {0x1F600, true},  {0x20000, true},
        {0x2FFFD, true}, {0x2FFFE, false}, {0x10FFFF, false}};
    for (const auto &[c, wide] : cases)
        EXPECT_EQ(wide_character(c), wide) << std::hex << c;
}

} // namespace
