// Unit tests of the option helpers: the font-name split and the number rule.
#include <gtest/gtest.h>

#include <string>

#include "settings.h"

TEST(StrcpyUntilNum, SplitsNameFromSize)
{
    struct Case {
        const char *src;
        const char *name;
        const char *rest;
    } cases[] = {
        {"Courier9", "Courier", "9"},
        {"Courier", "Courier", ""},
        {"12", "", "12"},
        {"", "", ""},
        {"Font2x7", "Font", "2x7"},
        {"a b\t9", "a b\t", "9"},
        {"\xd9\xa3" "5", "\xd9\xa3", "5"}, // bytes of a non-ASCII digit are not digits
    };
    for (const Case &c : cases) {
        char dst[52];
        const char *rest = strcpy_until_num(dst, c.src);
        EXPECT_STREQ(dst, c.name) << c.src;
        EXPECT_STREQ(rest, c.rest) << c.src;
    }
}

TEST(StrcpyUntilNum, CutsAtCapacityButStillFindsTheDigit)
{
    char dst[4];
    const char *rest = strcpy_until_num(dst, "Helvetica11");
    EXPECT_STREQ(dst, "Hel");
    EXPECT_STREQ(rest, "11");
}

TEST(ReadNumber, FollowsTheNumberRule)
{
    struct Case {
        const char *text;
        std::int32_t value;
    } cases[] = {
        {"", 0},          {"abc", 0},        {"12", 12},          {"  \t12", 12},  {"+7", 7},
        {"-7", -7},       {"-", 0},          {"12abc", 12},       {"1 2", 1},      {"007", 7},
        {"\n12", 0},      {"\v12", 0},       {"- 5", 0},          {"+-5", 0},      {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},    {"000000000000000000042", 42},
    };
    for (const Case &c : cases) {
        std::int32_t value = -99;
        EXPECT_TRUE(read_number(c.text, value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(ReadNumber, RefusesDigitsBeyond32Bits)
{
    for (const char *text : {"2147483648", "-2147483649", "99999999999999999999", "+2147483648"}) {
        std::int32_t value = 5;
        EXPECT_FALSE(read_number(text, value)) << text;
    }
}

TEST(Geometry, MaxLinesFromMarginsBodySizeAndPaper)
{
    const Paper a4{"-pa4", "A4", 595, 842};
    const Paper letter{"-pletter", "Letter", 612, 792};
    constexpr std::int32_t least = -2147483647 - 1;
    struct Case {
        std::int32_t body, top, bottom;
        bool header;
        const Paper *paper;
        int max_lines;
    } cases[] = {
        {10, 36, 36, true, nullptr, 64},    {10, 36, 36, false, nullptr, 65},  {0, 36, 36, true, nullptr, 709},
        {10, 400, 400, true, nullptr, -1},  {10, 390, 391, true, nullptr, 0},  {2147483647, 36, 36, true, nullptr, 0},
        {0, least, least, true, nullptr, 2147483647},
        {10, 36, 36, true, &letter, 64},    {10, 36, 36, false, &letter, 65},
        {10, 36, 36, true, &a4, 69},        {10, 36, 36, false, &a4, 70},      {0, 36, 36, true, &a4, 759},
        {10, 420, 420, true, &a4, 0},       {10, 430, 430, true, &a4, -2},     {10, 400, 400, true, &a4, 2},
        {2147483647, 36, 36, true, &a4, 0}, {0, least, least, false, &a4, 2147483647},
    };
    for (const Case &c : cases) {
        Settings s;
        s.body_size = c.body;
        s.top_margin = c.top;
        s.bottom_margin = c.bottom;
        s.show_header = c.header;
        s.paper = c.paper;
        EXPECT_EQ(compute_max_lines(s), c.max_lines)
            << c.body << " " << c.top << " " << c.bottom << " " << (c.paper != nullptr ? c.paper->name : "none");
    }
}
