// Unit tests of UTF-8 listing: the decoder's verdict on every kind of sequence, and
// the bytes the writer gives for text beyond ASCII, also when a sequence reaches it in
// pieces or is cut by the text of another row.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "listing.h"

namespace {

// ---- the decoder ----

// The decoder's output as text: "U+00E9" for a code point, "!C3" for an ill-formed byte.
std::string decode(const std::string &bytes)
{
    Utf8Decoder d;
    std::string out;
    auto note = [&](std::uint32_t value, bool valid) {
        char item[16];
        std::snprintf(item, sizeof item, valid ? "U+%04X " : "!%02X ", value);
        out += item;
    };
    for (char c : bytes)
        d.put(static_cast<unsigned char>(c), note);
    d.finish(note);
    return out;
}

TEST(Utf8Decoder, ReadsEachKindOfSequence)
{
    struct Case {
        const char *what;
        std::string bytes;
        const char *decoded;
    } cases[] = {
        {"ASCII", "a\x7f", "U+0061 U+007F "},
        {"two bytes", "\xc3\xa9", "U+00E9 "},
        {"three bytes", "\xe2\x82\xac", "U+20AC "},
        {"four bytes", "\xf0\x9f\x98\x80", "U+1F600 "},
        {"the ends of each length", "\xc2\x80\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf",
         "U+0080 U+07FF U+0800 U+FFFF U+10000 U+10FFFF "},
        {"around the surrogates", "\xed\x9f\xbf\xee\x80\x80", "U+D7FF U+E000 "},
        {"stray continuation bytes", "\x80\xbf" "a", "!80 !BF U+0061 "},
        {"overlong two bytes", "\xc0\x80\xc1\xbf", "!C0 !80 !C1 !BF "},
        {"overlong three bytes", "\xe0\x80\x80\xe0\x9f\xbf", "!E0 !80 !80 !E0 !9F !BF "},
        {"overlong four bytes", "\xf0\x80\x80\x80\xf0\x8f\xbf\xbf", "!F0 !80 !80 !80 !F0 !8F !BF !BF "},
        {"surrogates", "\xed\xa0\x80\xed\xbf\xbf", "!ED !A0 !80 !ED !BF !BF "},
        {"above U+10FFFF", "\xf4\x90\x80\x80\xf5\x80", "!F4 !90 !80 !80 !F5 !80 "},
        {"bytes that are never UTF-8", "\xf8\xfe\xff", "!F8 !FE !FF "},
        {"a cut sequence before ASCII", "\xe2\x82" "a\xf0\x9f\x98" "b", "!E2 !82 U+0061 !F0 !9F !98 U+0062 "},
        {"a cut sequence before a new one", "\xe2\xc3\xa9\xc3\xe2\x82\xac", "!E2 U+00E9 !C3 U+20AC "},
        {"a sequence cut by the end", "x\xe2\x82", "U+0078 !E2 !82 "},
        {"Windows-1252 text", "caf\xe9 \x93q\x94", "U+0063 U+0061 U+0066 !E9 U+0020 !93 U+0071 !94 "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(decode(c.bytes), c.decoded) << c.what;
}

TEST(Utf8Decoder, HoldsOnlyWhileASequenceIsOpen)
{
    Utf8Decoder d;
    auto ignore = [](std::uint32_t, bool) {};
    EXPECT_FALSE(d.holding());
    d.put(0xe2, ignore);
    EXPECT_TRUE(d.holding());
    d.put(0x82, ignore);
    EXPECT_TRUE(d.holding());
    d.put(0xac, ignore);
    EXPECT_FALSE(d.holding());
    d.put(0xc3, ignore);
    d.finish(ignore);
    EXPECT_FALSE(d.holding());
}

TEST(AllAscii, LooksAtEveryByteOfEveryLength)
{
    for (std::size_t n = 0; n <= 40; ++n) {
        std::string text(n, 'a');
        EXPECT_TRUE(all_ascii(text)) << n;
        for (std::size_t i = 0; i < n; ++i) {
            std::string high = text;
            high[i] = '\x80';
            EXPECT_FALSE(all_ascii(high)) << n << " " << i;
        }
    }
}

// ---- the writer ----

using Writes = void (Listing::*)(std::string_view);
using Step = std::function<void(Listing &)>;

Step on(Writes op, std::string lexeme)
{
    return [op, lexeme](Listing &l) { (l.*op)(lexeme); };
}
Step text(std::string t)
{
    return on(&Listing::default_handler, std::move(t));
}
const Step nl = [](Listing &l) { l.end_of_line(); };
const Step eof = [](Listing &l) { l.yywrap(); };
const Step tab = [](Listing &l) { l.tab_run(1); };
// What choose_language does to the page count at the first byte of the next input.
const Step next_input = [](Listing &l) { l.pagenum = 0; };

std::string opening(int p, int m, const char *font = "normfont")
{
    return "\n%%Page: " + std::to_string(p) + " " + std::to_string(m) + "\nsave 0 setlinewidth\n" + std::to_string(p) +
           " (t.c) (D) makeheader\n" + font + "\n";
}

const std::string closing = " normfont\nshowpage restore\n";

std::string run(const std::vector<Step> &steps, int lines = 64, const char *title = "t.c")
{
    Listing l;
    l.max_lines = lines;
    l.utf8 = true;
    std::strcpy(l.name, title);
    std::strcpy(l.date, "D");
    testing::internal::CaptureStdout();
    for (const Step &s : steps)
        s(l);
    out_flush();
    return testing::internal::GetCapturedStdout();
}

struct Case {
    const char *what;
    std::vector<Step> steps;
    std::string expected;
    int lines = 64;
};

class Utf8Listing : public testing::TestWithParam<Case> {};

TEST_P(Utf8Listing, WritesExactBytes)
{
    const Case &c = GetParam();
    EXPECT_EQ(run(c.steps, c.lines), c.expected) << c.what;
}

constexpr std::size_t big = std::size_t{1} << 24; // the longest string Ghostscript takes

const Case cases[] = {
    {"ASCII as without the option", {text("ab"), nl, eof}, opening(1, 1) + "(ab) show  newline\n" + closing},
    {"Latin-1 as one byte in the string, C1 controls by name",
     {text("caf\xc3\xa9 \xc2\xa0\xc3\xbf\xc2\x85"), eof},
     opening(1, 1) + "(caf\xe9 \xa0\xff) show\n[/uni0085] glyph\n" + closing},
    {"other characters by their glyph names, the string closed and reopened",
     {text("a\xe2\x82\xac\xce\xb1" "b"), eof},
     opening(1, 1) + "(a) show\n[/Euro /euro /uni20AC] glyph\n[/alpha /uni03B1] glyph\n(b) show\n" + closing},
    {"several standard names, no name, and the planes beyond the first",
     {text("\xe2\x88\x86\xe4\xb8\xad\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf"), eof},
     opening(1, 1) + "[/Delta /increment /uni2206] glyph\n[/uni4E2D] glyph\n(?) stringwidth pop 0 rmoveto\n" +
         "[/u1F600] glyph\n(?) stringwidth pop 0 rmoveto\n[/u10FFFF] glyph\n" + closing},
    {"ill-formed bytes as themselves",
     {text("x\xc0\xaf\xed\xa0\x80\x80\xff"), eof},
     opening(1, 1) + "(x\xc0\xaf\xed\xa0\x80\x80\xff) show\n" + closing},
    {"a sequence split between two texts, at each place",
     {text("\xe2"), text("\x82\xac"), text("\xe2\x82"), text("\xac"), text("\xf0"), text("\x9f"), text("\x98"),
      text("\x80"), text("\xc3"), text("\xa9"), eof},
     opening(1, 1) + "[/Euro /euro /uni20AC] glyph\n[/Euro /euro /uni20AC] glyph\n[/u1F600] glyph\n" +
         "(?) stringwidth pop 0 rmoveto\n(\xe9) show\n" + closing},
    {"a glyph before a tab, a line end and the end of the input",
     {text("\xce\xb1"), tab, text("\xce\xb2"), nl, text("\xce\xb3"), eof},
     opening(1, 1) + "[/alpha /uni03B1] glyph\n 1 dotab\n[/beta /uni03B2] glyph\n newline\n[/gamma /uni03B3] glyph\n" +
         closing},
    {"held bytes cut by a tab, a reserved word, an escape and a line end",
     {text("\xc3"), tab, text("\xe2\x82"), on(&Listing::keyword, "int"), text("\xf0"), on(&Listing::special_char, "("),
      text("\xc3"), nl, eof},
     opening(1, 1) + "(\xc3) show\n 1 dotab\n(\xe2\x82) show\nreservefont (int) show \nnormfont (\xf0\\(\xc3) show  newline\n" +
         closing},
    {"held bytes before a line comment stay in the body font",
     {text("x\xc3"), on(&Listing::eol_comment_marker, "//"), text("\xc3\xa9"), nl, eof},
     opening(1, 1) + "(x\xc3) show commentfont (//\xe9) show  newline\nnormfont " + closing},
    {"held bytes before a block comment, a quote and a form feed",
     {text("\xc3"), on(&Listing::comment_start, "/*"), text("\xe2"), on(&Listing::comment_end, "*/"),
      on(&Listing::double_quote, "\""), text("\xe2"), on(&Listing::form_feed, "\f"), on(&Listing::double_quote, "\""),
      text("\xc3"), on(&Listing::form_feed, "\f"), eof},
     opening(1, 1) + "(\xc3) show commentfont (/*\xe2*/) show normfont (\"\xe2\f\"\xc3) show  showpage restore\n" +
         " normfont\n"},
    {"held bytes at the end of the input are shown before it closes",
     {text("a\xe2\x82"), eof},
     opening(1, 1) + "(a\xe2\x82) show\n" + closing},
    {"held bytes after a page end open the next page",
     {text("a"), nl, text("\xc3"), eof},
     opening(1, 1) + "(a) show  newline\n showpage restore\n" + opening(2, 2) + "(\xc3) show\n" + closing, 1},
    {"the byte-order mark that begins an input is not shown, even in pieces, nor one after it",
     {text("\xef\xbb"), text("\xbf" "a"), nl, eof, next_input, text("\xef\xbb\xbf"), text("\xef\xbb\xbf"), eof},
     opening(1, 1) + "(a) show  newline\n" + closing + " normfont\n"},
    {"zero-width characters, joiners and variation selectors show nothing",
     {on(&Listing::keyword, "int"), text("\xef\xbb\xbf" "a\xe2\x80\x8b" "b\xe2\x80\x8d\xef\xb8\x8f" "c\xf3\xa0\x84\x80"), eof},
     opening(1, 1) + "reservefont (int) show \nnormfont (abc) show\n" + closing},
    {"a combining mark over the character before: its name, its accent's, one cell back and no advance",
     {text("e\xcc\x81" "x\xcc\xa3"), eof},
     opening(1, 1) + "(e) show\ngsave (?) stringwidth pop neg 0 rmoveto\n[/acutecmb /acutecomb /acute /uni0301] glyph " +
         "grestore\n(x) show\ngsave (?) stringwidth pop neg 0 rmoveto\n[/dotbelowcmb /dotbelowcomb /uni0323] glyph " +
         "grestore\n" + closing},
    {"an input of a byte-order mark alone makes no page", {text("\xef\xbb\xbf"), eof}, " normfont\n"},
    {"Lisp character syntax: a sequence begun after #\\ and ended in the text after it",
     {on(&Listing::lisp_char_syntax, "#\\\xc3"), text("\xa9 "), on(&Listing::lisp_char_syntax, "#\\\xce"), text("\xb1"),
      on(&Listing::lisp_char_syntax, "#\\\x80"), on(&Listing::lisp_char_syntax, "#\\\xc3"), nl, eof},
     opening(1, 1) + "(#\\\\\xe9 #\\\\) show\n[/alpha /uni03B1] glyph\n(#\\\\\x80#\\\\\xc3) show  newline\n" + closing},
    {"a Latin-1 character that does not fit goes whole into the next string",
     {text(std::string(big - 1, 'a') + "\xc3\xa9\xc3\xa9"), eof},
     opening(1, 1) + "(" + std::string(big - 1, 'a') + "\xe9) show\n(\xe9) show\n" + closing},
};

INSTANTIATE_TEST_SUITE_P(Listing, Utf8Listing, testing::ValuesIn(cases));

TEST(Utf8Listing, TitleIsDecodedWithQuestionMarksBeyondLatin1)
{
    Listing l;
    l.utf8 = true;
    std::strcpy(l.name, "na\xc3\xafve (\xce\xa9)\\\xe2\x82\xac\xff\xc3.c");
    std::strcpy(l.date, "D");
    testing::internal::CaptureStdout();
    l.makenewpage();
    out_flush();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\n%%Page: 1 1\nsave 0 setlinewidth\n1 (na\xefve \\(?\\)\\\\?\xff\xc3.c) (D) makeheader\nnormfont\n");
}

} // namespace
