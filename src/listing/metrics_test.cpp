// Unit tests of the width tables: widths known from the fonts' AFM metrics, the
// encodings bytes are read in, and the fallback for a font without metrics.
#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>

#include "metrics.h"
#include "settings.h"

namespace {

FontWidths measured(const char *font, std::int32_t size, bool recoded, bool known = true)
{
    FontWidths widths;
    EXPECT_EQ(measure_font(widths, font, size, recoded), known) << font;
    return widths;
}

TEST(Metrics, CourierIsOneWidthInEveryEncoding)
{
    for (bool recoded : {false, true}) {
        FontWidths courier = measured("Courier", 10, recoded);
        EXPECT_EQ(courier.each, 6000);
        EXPECT_EQ(courier.byte[0], 6000); // .notdef too
        EXPECT_EQ(courier.glyph("alpha"), 6000);
        EXPECT_EQ(measured("Courier-Bold", 12, recoded).each, 7200);
    }
}

// Widths in 1/1000 point: an AFM width (1/1000 em) times the size.
TEST(Metrics, ProportionalWidthsByEncoding)
{
    FontWidths times = measured("Times-Roman", 10, false);
    EXPECT_EQ(times.each, -1);
    EXPECT_EQ(times.byte['a'], 4440);
    EXPECT_EQ(times.byte[' '], 2500);
    EXPECT_EQ(times.byte['\r'], 2500);  // no glyph in StandardEncoding: .notdef
    EXPECT_EQ(times.byte['\''], 3330);  // StandardEncoding: quoteright
    EXPECT_EQ(times.byte[0xE9], 7220);  // StandardEncoding: Oslash
    FontWidths recoded = measured("Times-Roman", 10, true);
    EXPECT_EQ(recoded.byte['\''], 1800); // the document's encoding: quotesingle
    EXPECT_EQ(recoded.byte[0xE9], 4440); // eacute
    EXPECT_EQ(recoded.byte[0x80], 5000); // Euro
    EXPECT_EQ(recoded.glyph("uni03B1"), -1);
    // Symbol keeps its own encoding: a is alpha.
    EXPECT_EQ(measured("Symbol", 10, false).byte['a'], 6310);
}

TEST(Metrics, StandardAndUrwNamesAlike)
{
    FontWidths standard = measured("Helvetica-Narrow-BoldOblique", 9, false);
    FontWidths urw = measured("NimbusSansNarrow-BoldOblique", 9, false);
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(standard.byte[code], urw.byte[code]) << code;
    EXPECT_EQ(standard.byte['m'], 9 * 729);
}

TEST(Metrics, UnknownFontMeasuredAsCourier)
{
    EXPECT_EQ(measured("NoSuchFont", 10, false, false).each, 6000);
    EXPECT_EQ(measured("", 10, true, false).each, 6000);
    EXPECT_EQ(measured("courier", 10, false, false).each, 6000); // names are case-sensitive
}

// The names the prolog puts into the document's encoding are the names the widths
// are read by: each one's width is the width of its byte.
TEST(Metrics, TextEncodingAgreesWithProlog)
{
    Settings settings;
    settings.encoding = ENCODING_LATIN1;
    std::strcpy(settings.body_font, "Times-Roman");
    out_used = 0;
    write_prolog(settings);
    std::string prolog(out_buffer, out_used);
    out_used = 0;
    FontWidths times = measured("Times-Roman", 10, true);
    std::smatch m;
    int checked = 0;
    const std::regex single(R"(dup (\d+) /(\w+) put)");
    for (std::string rest = prolog; std::regex_search(rest, m, single); rest = m.suffix()) {
        EXPECT_EQ(times.byte[std::stoi(m[1])], times.glyph(m[2].str())) << m[2];
        ++checked;
    }
    EXPECT_EQ(checked, 3);
    ASSERT_TRUE(std::regex_search(prolog, m, std::regex(R"(dup 128 \[([^\]]*)\] putinterval)")));
    std::string names = m[1];
    int code = 128;
    const std::regex name(R"(/(\w+))");
    for (std::sregex_iterator i(names.begin(), names.end(), name), end; i != end; ++i, ++code) {
        std::int64_t width = times.glyph((*i)[1].str());
        EXPECT_EQ(times.byte[code], width >= 0 ? width : times.glyph(".notdef")) << (*i)[1];
    }
    EXPECT_EQ(code, 160);
}

} // namespace
