// Unit tests of the codes found in content streams: what the threads that compress a
// page's content mark as used in its fonts, read as a PDF reader reads the strings.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "pdf_document.h"

namespace {

// The (font, code) pairs marked.
std::set<std::pair<int, int>> shown(std::string_view content, int font)
{
    StreamCodes codes;
    find_shown_codes(content, font, codes);
    std::set<std::pair<int, int>> marked;
    for (const ShownCodes &c : codes)
        for (int code = 0; code < 256; ++code)
            if (c.codes[static_cast<std::size_t>(code)])
                marked.insert({c.font, code});
    return marked;
}

using Marks = std::set<std::pair<int, int>>;

TEST(ShownCodes, BytesBeyondPrintableAsciiInTheFontSelectedBeforeThem)
{
    const struct {
        std::string content;
        int font;
        Marks expected;
    } cases[] = {
        {"BT\n/F1 10 Tf\n72 700 Td\n(plain \\(text\\) \\\\ only) Tj\nT*\n", 0, {}},
        {"(\xE9t\xE9) Tj\n", 2, {{2, 0xE9}}},
        // The font where the stream begins, until one is selected.
        {"(\x01) Tj\n/F12 9 Tf\n(\xFF) Tj\n", 3, {{3, 1}, {12, 0xFF}}},
        // A carriage return reads as a newline, with or without the newline after it.
        {"(a\r\nb\rc) Tj\n", 0, {{0, '\n'}}},
        {"(\t\x7F) Tj\n", 1, {{1, '\t'}, {1, 0x7F}}},
        // Escaped bytes are "(", ")" and "\": nothing after an escape ends the string.
        {"(\\)\xA0) Tj\n", 0, {{0, 0xA0}}},
        // A title's carriage return is written "\r"; an escaped backslash before an "r"
        // is not one.
        {"(a\\rb) Tj\n", 4, {{4, '\r'}}},
        {"(a\\\\rb) Tj\n", 4, {}},
        // Glyphs by code are hex strings, in fonts of their own.
        {"/F7 10 Tf\n<00A1> Tj\n/F1 10 Tf\n(x) Tj\n", 0, {}},
        // No font selected yet: nothing to mark.
        {"(\xE9) Tj\n", -1, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shown(c.content, c.font), c.expected) << c.content;
}

TEST(ShownCodes, AStreamCutInsideAStringEndsWithIt)
{
    EXPECT_EQ(shown("(abc\xE9", 0), (Marks{{0, 0xE9}}));
    EXPECT_EQ(shown("(abc\\", 0), Marks{});
}

} // namespace
