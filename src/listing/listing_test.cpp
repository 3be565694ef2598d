// Unit tests of the listing operations: set the lexeme, call operations in sequence,
// compare the bytes written.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "listing.h"
#include "scanner.h"

namespace {

struct Step {
    void (*op)();
    std::string lexeme;
};

// The page opening of page p (ordinal m) of the test file, with its font line.
std::string opening(int p, int m, const char *font = "normfont")
{
    return "\n%%Page: " + std::to_string(p) + " " + std::to_string(m) + "\nsave 0 setlinewidth\n" + std::to_string(p) +
           " (t.c) (D) makeheader\n" + font + "\n";
}

void reset(int lines)
{
    state = STATE_CODE;
    paren_open = 0;
    newpage = 1;
    linenum = 0;
    pagenum = 0;
    masterpagenum = 0;
    max_lines = lines;
    preproc = 0;
    filename = 0;
    cxx_mode = 0;
    std::strcpy(name, "t.c");
    std::strcpy(date, "D");
}

std::string run(const std::vector<Step> &steps, int lines = 64)
{
    reset(lines);
    testing::internal::CaptureStdout();
    for (const Step &s : steps) {
        std::string lexeme = s.lexeme; // NUL-terminated copy, as the scanner gives it
        yytext = lexeme.data();
        yyleng = static_cast<int>(lexeme.size());
        s.op();
    }
    out_flush();
    return testing::internal::GetCapturedStdout();
}

const Step nl{end_of_line, "\n"};
const Step eof{[] { yywrap(); }, ""};
Step text(const char *t)
{
    return {default_handler, t};
}

// The longest string Ghostscript accepts.
constexpr std::size_t big = std::size_t{1} << 24;

struct Case {
    const char *what;
    std::vector<Step> steps;
    std::string expected;
    int lines = 64;
};

class Listing : public testing::TestWithParam<Case> {};

TEST_P(Listing, WritesExactBytes)
{
    const Case &c = GetParam();
    EXPECT_EQ(run(c.steps, c.lines), c.expected) << c.what;
}

const Case cases[] = {
    {"worked example",
     {{keyword, "int"}, text(" "), text("x"), text(";"), text(" "), {comment_start, "/*"}, text(" "), text("c"),
      text(" "), {comment_end, "*/"}, nl, {tab_run, "\t"}, text("y"), text(" "), text("="), text(" "),
      {double_quote, "\""}, {special_char, "("}, {double_quote, "\""}, text(";"), nl, eof},
     opening(1, 1) + "reservefont (int) show \nnormfont ( x; ) show commentfont (/* c */) show normfont  newline\n"
                     " 1 dotab\n(y = \"\\(\";) show  newline\n normfont\nshowpage restore\n"},
    {"empty file", {eof}, " normfont\n"},
    {"last line without newline", {text("ab"), eof}, opening(1, 1) + "(ab) show\n normfont\nshowpage restore\n"},
    {"page ends at max_lines, nothing follows",
     {text("a"), nl, text("b"), nl, eof},
     opening(1, 1) + "(a) show  newline\n(b) show  newline\n showpage restore\n normfont\n", 2},
    {"page ends at max_lines, a line follows",
     {text("a"), nl, text("b"), nl, text("c"), nl, eof},
     opening(1, 1) + "(a) show  newline\n(b) show  newline\n showpage restore\n" + opening(2, 2) +
         "(c) show  newline\n normfont\nshowpage restore\n",
     2},
    {"max_lines 0 ends a page after every line",
     {nl, nl, eof},
     opening(1, 1) + " newline\n showpage restore\n" + opening(2, 2) + " newline\n showpage restore\n normfont\n", 0},
    {"form feed in code ends the page and the line goes on on the next",
     {text("a"), {form_feed, "\f"}, text("b"), nl, eof},
     opening(1, 1) + "(a) show  showpage restore\n" + opening(2, 2) + "(b) show  newline\n normfont\nshowpage restore\n"},
    {"two form feeds make a page of its header alone",
     {{form_feed, "\f"}, {form_feed, "\f"}, eof},
     opening(1, 1) + " showpage restore\n" + opening(2, 2) + " showpage restore\n normfont\n"},
    {"form feed in a string is written into it",
     {{double_quote, "\""}, {form_feed, "\f"}, {double_quote, "\""}, eof},
     opening(1, 1) + "(\"\f\") show\n normfont\nshowpage restore\n"},
    {"form feed in a comment: the next page opens in the comment font",
     {{comment_start, "/*"}, {form_feed, "\f"}, text("x"), eof},
     opening(1, 1) + "commentfont (/*) show  showpage restore\n" + opening(2, 2, "commentfont") +
         "(x) show\n normfont\nshowpage restore\n"},
    {"tab run as the first text of a page, then mid-string",
     {{tab_run, "\t\t\t"}, text("a"), {tab_run, "\t"}, text("b"), nl, eof},
     opening(1, 1) + " 3 dotab\n(a) show\n 1 dotab\n(b) show  newline\n normfont\nshowpage restore\n"},
    {"reserved word mid-line, and two in a row at line start",
     {{keyword, "if"}, text(" "), {keyword, "else"}, text(" "), text("x"), {keyword, "do"}, nl, eof},
     opening(1, 1) + "reservefont (if) show \nnormfont ( ) show\nreservefont (else) show \nnormfont ( x) show\n"
                     "reservefont (do) show \nnormfont () show  newline\n normfont\nshowpage restore\n"},
    {"reserved words are plain in file names, strings, literals and comments",
     {{preproc_name, "#include"}, {filename_open, "<"}, {keyword, "float"}, {filename_close, ">"}, {keyword, "if"},
      {double_quote, "\""}, {keyword, "if"}, {double_quote, "\""}, {single_quote, "'"}, {keyword, "do"},
      {single_quote, "'"}, {comment_start, "/*"}, {keyword, "int"}, {comment_end, "*/"}, eof},
     opening(1, 1) + "(#include<float>) show\nreservefont (if) show \nnormfont (\"if\"'do') show commentfont "
                     "(/*int*/) show normfont  normfont\nshowpage restore\n"},
    {"block comment spanning a page end",
     {{comment_start, "/*"}, nl, text("a"), nl, {comment_end, "*/"}, text("b"), eof},
     opening(1, 1) + "commentfont (/*) show  newline\n showpage restore\n" + opening(2, 2, "commentfont") +
         "(a) show  newline\n showpage restore\n" + opening(3, 3, "commentfont") +
         "(*/) show normfont (b) show\n normfont\nshowpage restore\n",
     1},
    {"comment openers and closers outside their state are plain",
     {{comment_end, "*/"}, {double_quote, "\""}, {comment_start, "/*"}, {eol_comment_marker, "//"},
      {double_quote, "\""}, eof},
     opening(1, 1) + "(*/\"/*//\") show\n normfont\nshowpage restore\n"},
    {"line comment as the first text of a page",
     {{eol_comment_marker, "//"}, text(" x"), nl, text("y"), eof},
     "commentfont " + opening(1, 1, "commentfont") +
         "(// x) show  newline\nnormfont (y) show\n normfont\nshowpage restore\n"},
    {"line comment on the last line of a page: normfont between the pages",
     {{eol_comment_marker, "//"}, nl, text("y"), eof},
     "commentfont " + opening(1, 1, "commentfont") + "(//) show  newline\n showpage restore\nnormfont " +
         opening(2, 2) + "(y) show\n normfont\nshowpage restore\n",
     1},
    {"percent comment mid-line and at line start",
     {text("x"), {percent_comment, "%"}, text(" c"), {clu_end_of_line, "\n"}, {percent_comment, "%"},
      {clu_end_of_line, "\n"}, text("y"), eof},
     opening(1, 1) + "(x) show\ncommentfont (% c) show  newline\nnormfont\ncommentfont (%) show  newline\nnormfont\n"
                     "(y) show\n normfont\nshowpage restore\n"},
    {"percent inside a string is plain",
     {{double_quote, "\""}, {percent_comment, "%"}, {double_quote, "\""}, {clu_end_of_line, "\n"}, eof},
     opening(1, 1) + "(\"%\") show  newline\n normfont\nshowpage restore\n"},
    {"a quote of the other kind changes nothing",
     {{single_quote, "'"}, {double_quote, "\""}, {single_quote, "'"}, {keyword, "if"}, eof},
     opening(1, 1) + "('\"') show\nreservefont (if) show \nnormfont () show\n normfont\nshowpage restore\n"},
    {"escapes, with NUL and high bytes unchanged",
     {{special_char, "("}, {special_char, ")"}, {special_char, "\\"}, {special_char, "\\\""},
      {default_handler, std::string("\0\xff\r", 3)}, {default_handler, std::string("a\0b", 3)}, eof},
     opening(1, 1) + "(\\(\\)\\\\\\\\\"" + std::string("\0\xff\r", 3) + std::string("a\0b", 3) + ") show\n normfont\nshowpage restore\n"},
    {"lisp character syntax escapes only ( ) and backslash",
     {{lisp_char_syntax, "#\\a"}, {lisp_char_syntax, "#\\("}, {lisp_char_syntax, "#\\\\"}, eof},
     opening(1, 1) + "(#\\\\a#\\\\\\(#\\\\\\\\) show\n normfont\nshowpage restore\n"},
    {"text of 65536 bytes and more stays in one string",
     {{default_handler, std::string(70000, 'a')}, eof},
     opening(1, 1) + "(" + std::string(70000, 'a') + ") show\n normfont\nshowpage restore\n"},
    {"text beyond 16 MiB goes on in the next string",
     {{default_handler, std::string(big + 4465, 'a')}, eof},
     opening(1, 1) + "(" + std::string(big, 'a') + ") show\n(" + std::string(4465, 'a') +
         ") show\n normfont\nshowpage restore\n"},
    {"an escape that does not fit is written whole in the next string",
     {{default_handler, std::string(big - 1, 'a')}, {special_char, "("}, eof},
     opening(1, 1) + "(" + std::string(big - 1, 'a') + ") show\n(\\() show\n normfont\nshowpage restore\n"},
    {"the string reopened after a reserved word starts empty",
     {{default_handler, std::string(big - 1000, 'a')}, {keyword, "if"}, {default_handler, std::string(2000, 'b')}, eof},
     opening(1, 1) + "(" + std::string(big - 1000, 'a') + ") show\nreservefont (if) show \nnormfont (" +
         std::string(2000, 'b') + ") show\n normfont\nshowpage restore\n"},
};

INSTANTIATE_TEST_SUITE_P(Operations, Listing, testing::ValuesIn(cases));

TEST(Listing, TitleIsEscapedInThePageOpening)
{
    reset(64);
    std::strcpy(name, "a(b)\\c");
    testing::internal::CaptureStdout();
    makenewpage();
    out_flush();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\n%%Page: 1 1\nsave 0 setlinewidth\n1 (a\\(b\\)\\\\c) (D) makeheader\nnormfont\n");
}

} // namespace
