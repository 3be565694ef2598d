// Unit tests of the listing operations: call operations in sequence with their
// lexemes, compare the bytes written.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "listing.h"

namespace {

// One call of an operation with its lexeme.
struct Step {
    // Takes the listing by reference and keeps none of its own, so one list of steps can be
    // replayed on several listings, as the numbering and color tests do to compare output with an
    // option on and off.
    std::function<void(Listing &, std::string_view)> op;
    // Owned by the step, because the operation gets only a view into it at the time of the call.
    // The view carries the length, so a lexeme may hold NUL bytes.
    std::string lexeme;
};

using Writes = void (Listing::*)(std::string_view);
using Ends = void (Listing::*)();

// A literal converted to the lexeme stops at its first NUL, so a case with NUL bytes has to pass a
// std::string built with an explicit length.
Step on(Writes op, std::string lexeme)
{
    // The member pointer is captured by value, since the step is run long after this call has
    // returned.
    return {[op](Listing &l, std::string_view x) { (l.*op)(x); }, std::move(lexeme)};
}

// Gives an operation without a lexeme the same shape as the others, so that both kinds can stand
// in one sequence; the view it is handed is ignored.
Step at(Ends op)
{
    return {[op](Listing &l, std::string_view) { (l.*op)(); }, ""};
}

// The page opening of page p (ordinal m) of the test file, with its font line.
std::string opening(int p, int m, const char *font = "normfont")
{
    // The title and date here must be those that fresh sets. The page number p is written twice,
    // in the %%Page line and before the title, while the ordinal m appears once. The font line
    // comes last and names the font of the state in which the page opens.
    return "\n%%Page: " + std::to_string(p) + " " + std::to_string(m) + "\nsave 0 setlinewidth\n" + std::to_string(p) +
           " (t.c) (D) makeheader\n" + font + "\n";
}

// Sets only the page length, title and date; the rest keeps its member defaults. So no page is
// open, the state is code, and numbering, wrapping, colors and UTF-8 are off until a test turns
// them on before its first step.
Listing fresh(int lines)
{
    Listing l;
    l.max_lines = lines;
    std::strcpy(l.name, "t.c");
    std::strcpy(l.date, "D");
    return l;
}

// Each call starts from a new listing, so no open string, page or state leaks from one sequence
// into the next.
std::string run(const std::vector<Step> &steps, int lines = 64)
{
    Listing l = fresh(lines);
    testing::internal::CaptureStdout();
    for (const Step &s : steps)
        s.op(l, s.lexeme);
    // Has to come before the captured text is fetched: output still held by the writer would be
    // missing from this result and turn up in a later capture.
    out_flush();
    return testing::internal::GetCapturedStdout();
}

// The line end without a rule set's additions; cases about CLU or text line ends wrap those
// operations themselves. This and eof are defined ahead of the case table, which copies them
// during initialization, and objects of one file are initialized in order.
const Step nl = at(&Listing::end_of_line);
// Needs its own lambda because yywrap returns an int and so does not match Ends. With a page open
// it yields " normfont\nshowpage restore\n"; after a page that has already ended, just "
// normfont\n".
const Step eof{[](Listing &l, std::string_view) { l.yywrap(); }, ""};
Step text(std::string t)
{
    return on(&Listing::default_handler, std::move(t));
}
// One step is one call for the whole run, so tabs(3) is expected to give " 3 dotab" once, not
// three moves.
Step tabs(std::int64_t count)
{
    return {[count](Listing &l, std::string_view) { l.tab_run(count); }, ""};
}

// The longest string Ghostscript accepts.
constexpr std::size_t big = std::size_t{1} << 24;

// The page length stands last and has a default, so a row names it only when page ends matter to
// it.
struct Case {
    const char *what;
    std::vector<Step> steps;
    // The complete output, compared byte for byte, spaces included. An open string closes in one
    // of two ways: ") show " before a block comment, a line end or a form feed, which go on in the
    // same output line, and ") show\n" before a tab move, a reserved word, a percent comment or
    // the end of input.
    std::string expected;
    // With 2 the page ends at its second newline; with 1, and also with 0, at each newline. 64 is
    // more than any row that relies on it reaches.
    int lines = 64;
};

// Each row runs as a test of its own, so one failing sequence does not hide the others.
class Operations : public testing::TestWithParam<Case> {};

TEST_P(Operations, WriteExactBytes)
{
    const Case &c = GetParam();
    // The generated test names carry just the row's index, so the message adds the row's
    // description.
    EXPECT_EQ(run(c.steps, c.lines), c.expected) << c.what;
}

// A reserved word opens a new string right after itself, hence "() show" when nothing follows it
// on the line. A line comment changes font before its page opens, hence "commentfont " ahead of
// %%Page. The long rows probe the string limit: big + 4465 bytes split into big and 4465; after
// big - 1 bytes one is left, too few for the two of an escape, so both go into the next string;
// big - 1000 and 2000 bytes would exceed the limit by 1000, but the reserved word between them
// starts a new string and the count restarts at 0.
const Case cases[] = {
    {"worked example",
     {on(&Listing::keyword, "int"), text(" "), text("x"), text(";"), text(" "), on(&Listing::comment_start, "/*"), text(" "), text("c"),
      text(" "), on(&Listing::comment_end, "*/"), nl, tabs(1), text("y"), text(" "), text("="), text(" "),
      on(&Listing::double_quote, "\""), on(&Listing::special_char, "("), on(&Listing::double_quote, "\""), text(";"), nl, eof},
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
     {text("a"), on(&Listing::form_feed, "\f"), text("b"), nl, eof},
     opening(1, 1) + "(a) show  showpage restore\n" + opening(2, 2) + "(b) show  newline\n normfont\nshowpage restore\n"},
    {"two form feeds make a page of its header alone",
     {on(&Listing::form_feed, "\f"), on(&Listing::form_feed, "\f"), eof},
     opening(1, 1) + " showpage restore\n" + opening(2, 2) + " showpage restore\n normfont\n"},
    {"form feed in a string is written into it",
     {on(&Listing::double_quote, "\""), on(&Listing::form_feed, "\f"), on(&Listing::double_quote, "\""), eof},
     opening(1, 1) + "(\"\f\") show\n normfont\nshowpage restore\n"},
    {"form feed in a comment: the next page opens in the comment font",
     {on(&Listing::comment_start, "/*"), on(&Listing::form_feed, "\f"), text("x"), eof},
     opening(1, 1) + "commentfont (/*) show  showpage restore\n" + opening(2, 2, "commentfont") +
         "(x) show\n normfont\nshowpage restore\n"},
    {"tab run as the first text of a page, then mid-string",
     {tabs(3), text("a"), tabs(1), text("b"), nl, eof},
     opening(1, 1) + " 3 dotab\n(a) show\n 1 dotab\n(b) show  newline\n normfont\nshowpage restore\n"},
    {"reserved word mid-line, and two in a row at line start",
     {on(&Listing::keyword, "if"), text(" "), on(&Listing::keyword, "else"), text(" "), text("x"), on(&Listing::keyword, "do"), nl, eof},
     opening(1, 1) + "reservefont (if) show \nnormfont ( ) show\nreservefont (else) show \nnormfont ( x) show\n"
                     "reservefont (do) show \nnormfont () show  newline\n normfont\nshowpage restore\n"},
    {"reserved words are plain in file names, strings, literals and comments",
     {on(&Listing::preproc_name, "#include"), on(&Listing::filename_open, "<"), on(&Listing::keyword, "float"), on(&Listing::filename_close, ">"), on(&Listing::keyword, "if"),
      on(&Listing::double_quote, "\""), on(&Listing::keyword, "if"), on(&Listing::double_quote, "\""), on(&Listing::single_quote, "'"), on(&Listing::keyword, "do"),
      on(&Listing::single_quote, "'"), on(&Listing::comment_start, "/*"), on(&Listing::keyword, "int"), on(&Listing::comment_end, "*/"), eof},
     opening(1, 1) + "(#include<float>) show\nreservefont (if) show \nnormfont (\"if\"'do') show commentfont "
                     "(/*int*/) show normfont  normfont\nshowpage restore\n"},
    {"block comment spanning a page end",
     {on(&Listing::comment_start, "/*"), nl, text("a"), nl, on(&Listing::comment_end, "*/"), text("b"), eof},
     opening(1, 1) + "commentfont (/*) show  newline\n showpage restore\n" + opening(2, 2, "commentfont") +
         "(a) show  newline\n showpage restore\n" + opening(3, 3, "commentfont") +
         "(*/) show normfont (b) show\n normfont\nshowpage restore\n",
     1},
    {"comment openers and closers outside their state are plain",
     {on(&Listing::comment_end, "*/"), on(&Listing::double_quote, "\""), on(&Listing::comment_start, "/*"), on(&Listing::eol_comment_marker, "//"),
      on(&Listing::double_quote, "\""), eof},
     opening(1, 1) + "(*/\"/*//\") show\n normfont\nshowpage restore\n"},
    {"line comment as the first text of a page",
     {on(&Listing::eol_comment_marker, "//"), text(" x"), nl, text("y"), eof},
     "commentfont " + opening(1, 1, "commentfont") +
         "(// x) show  newline\nnormfont (y) show\n normfont\nshowpage restore\n"},
    {"line comment on the last line of a page: normfont between the pages",
     {on(&Listing::eol_comment_marker, "//"), nl, text("y"), eof},
     "commentfont " + opening(1, 1, "commentfont") + "(//) show  newline\n showpage restore\nnormfont " +
         opening(2, 2) + "(y) show\n normfont\nshowpage restore\n",
     1},
    {"percent comment mid-line and at line start",
     {text("x"), on(&Listing::percent_comment, "%"), text(" c"), at(&Listing::clu_end_of_line), on(&Listing::percent_comment, "%"),
      at(&Listing::clu_end_of_line), text("y"), eof},
     opening(1, 1) + "(x) show\ncommentfont (% c) show  newline\nnormfont\ncommentfont (%) show  newline\nnormfont\n"
                     "(y) show\n normfont\nshowpage restore\n"},
    {"percent inside a string is plain",
     {on(&Listing::double_quote, "\""), on(&Listing::percent_comment, "%"), on(&Listing::double_quote, "\""), at(&Listing::clu_end_of_line), eof},
     opening(1, 1) + "(\"%\") show  newline\n normfont\nshowpage restore\n"},
    {"a quote of the other kind changes nothing",
     {on(&Listing::single_quote, "'"), on(&Listing::double_quote, "\""), on(&Listing::single_quote, "'"), on(&Listing::keyword, "if"), eof},
     opening(1, 1) + "('\"') show\nreservefont (if) show \nnormfont () show\n normfont\nshowpage restore\n"},
    {"escapes, with NUL and high bytes unchanged",
     {on(&Listing::special_char, "("), on(&Listing::special_char, ")"), on(&Listing::special_char, "\\"), on(&Listing::special_char, "\\\""),
      on(&Listing::default_handler, std::string("\0\xff\r", 3)), on(&Listing::default_handler, std::string("a\0b", 3)), eof},
     opening(1, 1) + "(\\(\\)\\\\\\\\\"" + std::string("\0\xff\r", 3) + std::string("a\0b", 3) + ") show\n normfont\nshowpage restore\n"},
    {"lisp character syntax escapes only ( ) and backslash",
     {on(&Listing::lisp_char_syntax, "#\\a"), on(&Listing::lisp_char_syntax, "#\\("), on(&Listing::lisp_char_syntax, "#\\\\"), eof},
     opening(1, 1) + "(#\\\\a#\\\\\\(#\\\\\\\\) show\n normfont\nshowpage restore\n"},
    {"text of 65536 bytes and more stays in one string",
     {on(&Listing::default_handler, std::string(70000, 'a')), eof},
     opening(1, 1) + "(" + std::string(70000, 'a') + ") show\n normfont\nshowpage restore\n"},
    {"text beyond 16 MiB goes on in the next string",
     {on(&Listing::default_handler, std::string(big + 4465, 'a')), eof},
     opening(1, 1) + "(" + std::string(big, 'a') + ") show\n(" + std::string(4465, 'a') +
         ") show\n normfont\nshowpage restore\n"},
    {"an escape that does not fit is written whole in the next string",
     {on(&Listing::default_handler, std::string(big - 1, 'a')), on(&Listing::special_char, "("), eof},
     opening(1, 1) + "(" + std::string(big - 1, 'a') + ") show\n(\\() show\n normfont\nshowpage restore\n"},
    {"the string reopened after a reserved word starts empty",
     {on(&Listing::default_handler, std::string(big - 1000, 'a')), on(&Listing::keyword, "if"), on(&Listing::default_handler, std::string(2000, 'b')), eof},
     opening(1, 1) + "(" + std::string(big - 1000, 'a') + ") show\nreservefont (if) show \nnormfont (" +
         std::string(2000, 'b') + ") show\n normfont\nshowpage restore\n"},
};

INSTANTIATE_TEST_SUITE_P(Listing, Operations, testing::ValuesIn(cases));

// The title goes into a PostScript string, so "(", ")" and "\" each get a backslash: a(b)\c is
// written as a\(b\)\\c.
TEST(Listing, TitleIsEscapedInThePageOpening)
{
    Listing l = fresh(64);
    std::strcpy(l.name, "a(b)\\c");
    testing::internal::CaptureStdout();
    // Called alone, this opens the page but no string, so the output ends with the font line;
    // without an end of input the page is never closed.
    l.makenewpage();
    out_flush();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\n%%Page: 1 1\nsave 0 setlinewidth\n1 (a\\(b\\)\\\\c) (D) makeheader\nnormfont\n");
}

// Whatever operation a line's output begins with, numbering the line adds its number
// there, before the operation's first page text, and changes no other byte.
TEST(LineNumbers, StandBeforeTheFirstPageTextOfTheLine)
{
    struct First {
        const char *what;
        Step step;
        // The number is expected that many bytes later: 12 for "commentfont ", 0 for the other
        // operations.
        std::size_t ahead = 0; // bytes written ahead of the page text: a line comment's font change
    };
    // The operations that end a line or page count as well: on an empty line the number stands
    // before " newline", and with a form feed before " showpage restore", on the page being left,
    // and is not repeated on the next.
    const First firsts[] = {
        {"plain text", text("b")},
        {"reserved word", on(&Listing::keyword, "int")},
        {"tab run", tabs(2)},
        {"block comment", on(&Listing::comment_start, "/*")},
        {"comment closer", on(&Listing::comment_end, "*/")},
        {"line comment", on(&Listing::eol_comment_marker, "//"), std::strlen("commentfont ")},
        {"percent comment", on(&Listing::percent_comment, "%")},
        {"preprocessor name", on(&Listing::preproc_name, "#if")},
        {"file name", on(&Listing::filename_open, "<")},
        {"quote", on(&Listing::double_quote, "\"")},
        {"character quote", on(&Listing::single_quote, "'")},
        {"escape", on(&Listing::special_char, "(")},
        {"lisp character", on(&Listing::lisp_char_syntax, "#\\a")},
        {"form feed", on(&Listing::form_feed, "\f")},
        {"empty line", nl},
        {"empty CLU line", at(&Listing::clu_end_of_line)},
        {"empty text line", at(&Listing::text_end_of_line)},
    };
    for (const First &f : firsts) {
        const std::vector<Step> steps = {text("a"), nl, f.step, text("c"), nl, eof};
        std::string plain = run(steps);
        Listing l = fresh(64);
        l.number_every = 2;
        l.first_source_line();
        testing::internal::CaptureStdout();
        for (const Step &s : steps)
            s.op(l, s.lexeme);
        out_flush();
        std::size_t line2 = plain.find(" newline\n") + std::strlen(" newline\n") + f.ahead;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), plain.substr(0, line2) + "(2) linenumber\n" + plain.substr(line2))
            << f.what;
    }
}

// --color: a literal's quotes switch to its color and back, where a page is open; a
// page opening in a literal sets the color itself. Quotes elsewhere switch nothing.
TEST(Color, LiteralsSwitchWhereTheyBeginAndEnd)
{
    const Step dq = on(&Listing::double_quote, "\""), sq = on(&Listing::single_quote, "'");
    // Both quotes belong to the literal: the font changes before the opening quote and after the
    // closing one. If the opening quote also opens the page, the page's own font line already says
    // stringfont and no separate switch is written. Two literals side by side give "normfont
    // stringfont" with no string between the two switches.
    const Case colored[] = {
        {"a string after text", {text("x"), dq, text("a"), dq, text(";"), nl, eof},
         opening(1, 1) + "(x) show stringfont (\"a\") show normfont (;) show  newline\n normfont\nshowpage restore\n"},
        {"a string opens the page", {dq, text("a"), dq, text(";"), nl, eof},
         opening(1, 1, "stringfont") + "(\"a\") show normfont (;) show  newline\n normfont\nshowpage restore\n"},
        {"a character literal, then a string right after it", {sq, text("c"), sq, dq, dq, eof},
         opening(1, 1, "stringfont") + "('c') show normfont stringfont (\"\") show normfont  normfont\nshowpage restore\n"},
        {"a string over a page end", {text("x"), dq, text("a"), nl, text("b"), dq, nl, eof},
         opening(1, 1) + "(x) show stringfont (\"a) show  newline\n showpage restore\n" + opening(2, 2, "stringfont") +
             "(b\") show normfont  newline\n showpage restore\n normfont\n",
         1},
        {"quotes in a comment", {on(&Listing::comment_start, "/*"), dq, sq, on(&Listing::comment_end, "*/"), eof},
         opening(1, 1) + "commentfont (/*\"'*/) show normfont  normfont\nshowpage restore\n"},
        {"a quote in a character literal", {sq, dq, sq, eof},
         opening(1, 1, "stringfont") + "('\"') show normfont  normfont\nshowpage restore\n"},
    };
    for (const Case &c : colored) {
        Listing l = fresh(c.lines);
        // Set before the first step, because the page opening already depends on it when a literal
        // comes first.
        l.color = 1;
        testing::internal::CaptureStdout();
        for (const Step &s : c.steps)
            s.op(l, s.lexeme);
        out_flush();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.expected) << c.what;
        // The same steps with color left at 0 must never name the literal font, neither at a quote
        // nor in a page opening.
        EXPECT_EQ(run(c.steps, c.lines).find("stringfont"), std::string::npos) << c.what << ": without --color";
    }
}

} // namespace

namespace {

// A span that holds parentheses is written as the pieces between them and a
// special_char for each, which is what the scanner wrote when each parenthesis was a
// lexeme of its own: in every mode, and across a row's end with -w.
TEST(Spans, ParenthesesAreWrittenAsTheirRowsWriteThem)
{
    // Runs of 40 parentheses make a span of 84 bytes, longer than one 64-byte mask. In the longest
    // span "(" is byte 1023, the last of the first chunk, and ")" the first of the second; its
    // final "(" is also the span's last byte. The last span has its parenthesis at byte 2100,
    // after two full chunks. The two-byte UTF-8 characters put high bytes directly beside a
    // parenthesis.
    const std::string spans[] = {"(", ")", "()", "a(b", "(a)", "((defun f (x) x))", "x)", "(x", "))))))",
                                 std::string(40, '(') + "long" + std::string(40, ')'),
                                 "(setq a \"b\") ; (c)", "\xc3\xa9(\xc3\xa9)",
                                 // across the writer's chunks of 1024 bytes
                                 std::string(1023, 'a') + "()" + std::string(1100, 'b') + ")" + std::string(900, 'c') + "(",
                                 std::string(2100, 'd') + "(" + std::string(40, 'e')};
    // Unscoped, so a failure message prints the mode as its number, 0 for PLAIN up to 3 for
    // NUMBERS.
    enum Mode { PLAIN, WRAP, UTF8, NUMBERS };
    // The listing refers to its fonts by pointer, so they have to outlive it; being static also
    // lets the lambda below use them without a capture.
    static RowFonts fonts;
    // Courier gives each character 600/1000 of the font size, so 6000 units of 1/1000 point at 10
    // points, and its oblique and bold faces have the same widths.
    measure_font(fonts.body, "Courier", 10, false);
    measure_font(fonts.comment, "Courier-Oblique", 10, false);
    measure_font(fonts.reserved, "Courier-Bold", 10, false);
    // Both ways of writing a span go through this same frame, so a difference in the results can
    // come only from the write itself.
    auto listed = [](Mode mode, const std::function<void(Listing &)> &write) {
        Listing l = fresh(3);
        if (mode == WRAP)
            l.wrap_rows(6 * 6000, fonts); // six Courier characters a row
        l.utf8 = mode == UTF8;
        if (mode == NUMBERS) {
            l.number_every = 1;
            l.first_source_line();
        }
        testing::internal::CaptureStdout();
        // Opens the page and a string first, so the span begins in the middle of both. With -w it
        // takes two of the row's six columns, and a span of more than four characters has to cross
        // the row's end.
        l.default_handler("ab");
        write(l);
        l.end_of_line();
        l.yywrap();
        out_flush();
        return testing::internal::GetCapturedStdout();
    };
    for (Mode mode : {PLAIN, WRAP, UTF8, NUMBERS})
        for (const std::string &span : spans) {
            // write_span may read SPAN_SLACK bytes past the span. The padding keeps those reads
            // inside this string, and a "z" that slipped from it into the output of write_span
            // alone would show as a mismatch.
            std::string padded = span + std::string(SPAN_SLACK, 'z');
            // Ends where the span does, leaving the padding out of the text; it points into
            // padded, which lives through both runs.
            std::string_view text(padded.data(), span.size());
            std::string expected = listed(mode, [&](Listing &l) {
                std::size_t from = 0;
                // Runs one step past the last byte, so that the piece after the last parenthesis
                // is written too. For "a(b", i = 1 writes "a" and the escaped "(", and i = 3
                // writes "b".
                for (std::size_t i = 0; i <= text.size(); ++i)
                    if (i == text.size() || text[i] == '(' || text[i] == ')') {
                        // Adjacent parentheses have no piece between them: "()" becomes two
                        // special_char calls and no call with empty text.
                        if (i > from)
                            l.default_handler_padded(text.substr(from, i - from));
                        if (i < text.size())
                            l.special_char(text.substr(i, 1));
                        from = i + 1;
                    }
            });
            EXPECT_EQ(listed(mode, [&](Listing &l) { l.write_span(text); }), expected) << span << " in mode " << mode;
        }
}

} // namespace
