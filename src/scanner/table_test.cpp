// Unit tests of the table scanner: rows made for the purpose, inputs read from a
// memory file as the program reads a file, the whole page text compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "buffer.h"
#include "languages.h"
#include "listing.h"
#include "table.h"
#include "table_rules.h"

namespace {

using enum Delimiter;
using enum Where;

// Lists text as one file of the row, as the program does after a file's leading
// newlines (the test inputs have none): a fresh listing state, then the table scanner.
std::string list(const Language &row, std::string_view text)
{
    // The text goes through a real descriptor, so the scanner's own reads and refills take part in
    // the listing tests. write leaves the file offset after the last byte, and lseek must take it
    // back to 0: without that the first read would meet the end of the file and nothing of the
    // text would be listed.
    int in = memfd_create("table-test", 0);
    // A short write counts as a failure too, because the result is compared with the whole size.
    // ADD_FAILURE only records the failure; the fatal macros return from the function without a
    // value, so they cannot stand in one that returns a string.
    if (in < 0 || write(in, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
        lseek(in, 0, SEEK_SET) != 0)
        ADD_FAILURE() << "no memory file";
    Listing l;
    // No input in these tests has as many as 64 lines, so the page breaks in the expected texts
    // come from form feeds alone. The name "t" and the date "D" set below are spelled out again in
    // the header that body() strips, and in the later pages' headers of the examples: change them
    // together.
    l.max_lines = 64;
    std::strcpy(l.name, "t");
    std::strcpy(l.date, "D");
    l.first_source_line();
    // Capturing has to begin before the scan, which writes the listing to standard output as it
    // goes; text written earlier would be missing from the returned string.
    testing::internal::CaptureStdout();
    Scan s(l, in);
    // The cursor goes through a local variable and is stored back, so that scan_table starts from
    // wherever ensure leaves it.
    unsigned char *cur = s.cur;
    s.ensure(cur, 1); // the cursor at the file's first byte, as yylex leaves it
    s.cur = cur;
    l.state = STATE_CODE;
    l.newpage = 1;
    scan_table(s, row);
    // The flush must come before the captured text is fetched, or output still waiting in the
    // program's buffer would be cut from the end of the document and body() would not find its
    // ending.
    out_flush();
    close(in);
    return testing::internal::GetCapturedStdout();
}

// The page text: what follows the first page's header, up to the last page's end. A
// listing that begins in a line comment writes the comment font before its first page.
std::string body(const std::string &document)
{
    constexpr std::string_view header = "\n%%Page: 1 1\nsave 0 setlinewidth\n1 (t) (D) makeheader\n";
    constexpr std::string_view ending = " normfont\nshowpage restore\n";
    // "commentfont " is 12 bytes long, its blank included. It is skipped together with the header,
    // so the expected text of such a listing starts with the font line that follows the header, as
    // in the Tcl example whose first byte is "#".
    std::size_t at = document.starts_with("commentfont ") ? 12 : 0;
    // A document of another shape comes back whole behind a message, so the comparison in the test
    // fails and prints what was really written. No tail of the header is also a beginning of the
    // ending, so once both are found they cannot overlap and the length computed below cannot wrap
    // below zero.
    if (document.compare(at, header.size(), header) != 0 || !document.ends_with(ending))
        return "not a listing of pages: " + document;
    at += header.size();
    return document.substr(at, document.size() - at - ending.size());
}

} // namespace

namespace {

// ---- rows made for the tests, each with the forms of one kind of language ----

constexpr Language py{.name = "py",
                      .words = "if in def",
                      .comments = {{{.open = "#"}}},
                      .strings = {{{.open = "\"", .close = "\"", .escape = '\\'},
                                   {.open = "'", .close = "'", .escape = '\\'},
                                   {.open = "\"\"\"", .close = "\"\"\"", .escape = '\\', .multiline = true},
                                   {.open = "'''", .close = "'''", .escape = '\\', .multiline = true}}}};

// Forms are tried longest opener first, so "--[" is tried before "--". It matches only when a
// second "[" follows the "=" signs: "--[==[" opens a long comment that "]==]" alone closes, past
// "]]" and "]=]", while "--[= if" falls back to the line comment. The string form follows the same
// rule, which leaves a[=1] as code.
constexpr Language lua{.name = "lua",
                       .words = "if end",
                       .comments = {{{.open = "--"}, {.open = "--[", .close = "]", .delimiter = LEVELS}}},
                       .strings = {{{.open = "\"", .close = "\"", .escape = '\\'},
                                    {.open = "[", .close = "]", .multiline = true, .delimiter = LEVELS}}}};

constexpr Language rust{.name = "rust",
                        .words = "fn if",
                        .comments = {{{.open = "//"}, {.open = "/*", .close = "*/", .nests = true}}},
                        .strings = {{{.open = "\"", .close = "\"", .escape = '\\', .multiline = true},
                                     {.open = "r", .close = "\"", .multiline = true, .delimiter = HASHES},
                                     {.open = "'", .close = "'", .escape = '\\', .short_char = true}}}};

// The raw string's closer repeats what stands between the quote and the "(": R"x( goes on past )"
// and ends at )x". Both raw openers begin with name bytes, "R" and "u8R", so this row also tests
// that a name running into a quote is taken as an opener. DIGIT_SEPARATORS keeps the quote of
// 1'000 from opening a string.
constexpr Language cpp{.name = "cpp",
                       .words = "int if",
                       .comments = {{{.open = "//"}, {.open = "/*", .close = "*/"}}},
                       .strings = {{{.open = "\"", .close = "\"", .escape = '\\'},
                                    {.open = "'", .close = "'", .escape = '\\'},
                                    {.open = "R\"", .close = "\"", .multiline = true, .delimiter = PAREN},
                                    {.open = "u8R\"", .close = "\"", .multiline = true, .delimiter = PAREN}}},
                       .flags = C_PREPROCESSOR | DIGIT_SEPARATORS};

// WORD_START makes "#" depend on the byte before it: " #c" is a comment, a#b, $# and ${#x} are
// code. With .spaced, blanks may stand between "<<" and the heredoc's word, yet the shift in 1 <<
// 2 must find no word and stay code. The single-quoted form has no escape, so a backslash inside
// it is plain text.
constexpr Language sh{.name = "sh",
                      .words = "if fi",
                      .comments = {{{.open = "#", .where = WORD_START}}},
                      .strings = {{{.open = "\"", .close = "\"", .escape = '\\', .multiline = true},
                                   {.open = "'", .close = "'", .multiline = true},
                                   {.open = "<<", .delimiter = HEREDOC, .spaced = true}}}};

// The block comment opens and closes in the first column only, and the delimiter must be a whole
// word: "=beginning" does not open it, "=endx" and " =end" do not close it. The line of the closer
// belongs to the comment to its end, so in "=end if" the "if" keeps the comment font.
constexpr Language rb{.name = "rb",
                      .words = "if end",
                      .comments = {{{.open = "#"}, {.open = "=begin", .close = "=end", .where = LINE_START}}},
                      .strings = {{{.open = "\"", .close = "\"", .escape = '\\', .multiline = true},
                                   {.open = "<<", .delimiter = HEREDOC}}}};

// With .letter_after the one-byte opener needs a letter behind it: "=head1" begins a comment, "=
// if" and "==if" are code with a reserved word in them.
constexpr Language pod{.name = "pod",
                       .words = "if",
                       .comments = {{{.open = "#"}, {.open = "=", .close = "=cut", .where = LINE_START, .letter_after = true}}}};

// COMMAND_START accepts "#" after blanks at the start of a line, or after ";" or "{". In a#b it is
// part of the code, and within "#if" in quotes the string form is already open, so no comment is
// looked for.
constexpr Language tcl{.name = "tcl",
                       .words = "if set",
                       .comments = {{{.open = "#", .where = COMMAND_START}}},
                       .strings = {{{.open = "\"", .close = "\"", .escape = '\\', .multiline = true}}}};

// With .doubled, two quotes inside the string stand for one and do not close it. So '''' is a
// single string: the first quote opens, the next two are the doubled pair, the last closes. A lone
// '' followed by a blank is an empty string. Case::ANY lets SELECT and From match the lower-case
// words, while the listing keeps their spelling.
constexpr Language sql{.name = "sql",
                       .letter_case = Case::ANY,
                       .words = "select from",
                       .comments = {{{.open = "--"}}},
                       .strings = {{{.open = "'", .close = "'", .multiline = true, .doubled = true}}}};

// The added name bytes make if-x and if$ single names, which are looked up whole and so are not
// the reserved word "if". Bytes beyond ASCII join a name without being listed here, as the example
// with an accented letter shows.
constexpr Language dash{.name = "dash", .words = "if", .name_bytes = "-$"};

struct Example {
    const char *what;
    // A reference suffices because the rows are constants of static storage, alive for the whole
    // run; a temporary row would dangle once the table of examples is made.
    const Language &row;
    std::string input;
    // Compared byte for byte, blanks included. Parentheses and backslashes of the input carry a
    // backslash in it. A line that ends right after a reserved word closes with "normfont () show
    // newline" if other text was shown on the line before the word, and with plain "normfont
    // newline" if the word came first or right after a tab.
    std::string expected; // the page text
};

// A failing case is named by what it shows.
void PrintTo(const Example &e, std::ostream *os)
{
    *os << e.what;
}

class Table : public testing::TestWithParam<Example> {};

TEST_P(Table, ListsThePageText)
{
    const Example &c = GetParam();
    // The text of body() is compared, not the raw output, so an expected string leaves out the
    // first header and the final page end. A listing whose last line ends in a comment has a
    // trailing "normfont " left over, for the font goes back to code before the page closes.
    EXPECT_EQ(body(list(c.row, c.input)), c.expected) << c.what;
}

// Reserved words serve as probes, mostly "if": in code one is set in reservefont, inside a string
// or heredoc it stays in the surrounding span, inside a comment it is under commentfont. A form
// that opens or closes at the wrong byte therefore changes the font of the next probe and fails
// the comparison. A new case should put one probe inside the form and one after it.
const Example examples[] = {
    {"triple quotes before one quote", py, "x = \"\"\"a \" if\nb\"\"\" if '''c' if''' if\n",
     "normfont\n"
     "(x = \"\"\"a \" if) show  newline\n"
     "(b\"\"\" ) show\n"
     "reservefont (if) show \n"
     "normfont ( '''c' if''' ) show\n"
     "reservefont (if) show \n"
     "normfont () show  newline\n"},
    {"a one-line string ends with its line; an escaped line end continues it", py, "\"a if\nif 'b\\\nif' if\n",
     "normfont\n"
     "(\"a if) show  newline\n"
     "reservefont (if) show \n"
     "normfont ( 'b\\\\) show  newline\n"
     "(if' ) show\n"
     "reservefont (if) show \n"
     "normfont () show  newline\n"},
    {"escape before the closer, and a line comment holds a quote", py, "'a\\'if' # \"if\nif\n",
     "normfont\n"
     "('a\\\\'if' ) show commentfont (# \"if) show  newline\n"
     "normfont reservefont (if) show \n"
     "normfont  newline\n"},
    {"long brackets: a closer of another level stays inside", lua, "--[==[ a ]] ]=] if\nif ]==] if [[x]=]if(\\)]] if\n",
     "normfont\n"
     "commentfont (--[==[ a ]] ]=] if) show  newline\n"
     "(if ]==]) show normfont ( ) show\n"
     "reservefont (if) show \n"
     "normfont ( [[x]=]if\\(\\\\\\)]] ) show\n"
     "reservefont (if) show \n"
     "normfont () show  newline\n"},
    {"a dash dash with no bracket level is a line comment; [= without [ is code", lua, "--[= if\nif a[=1] --[[if\n]] if\n",
     "commentfont\n"
     "(--[= if) show  newline\n"
     "normfont reservefont (if) show \n"
     "normfont ( a[=1] ) show commentfont (--[[if) show  newline\n"
     "(]]) show normfont ( ) show\n"
     "reservefont (if) show \n"
     "normfont () show  newline\n"},
    {"raw string: a closer with fewer hashes stays inside", rust, "r##\"a \"# if(\\)\"## if r\"x\" rif r#x\n",
     "normfont\n"
     "(r##\"a \"# if\\(\\\\\\)\"## ) show\n"
     "reservefont (if) show \n"
     "normfont ( r\"x\" rif r#x) show  newline\n"},
    {"nested block comments", rust, "/* a /* if */ if */ if /*/ if */ if\n",
     "normfont\n"
     "commentfont (/* a /* if */ if */) show normfont ( ) show\n"
     "reservefont (if) show \n"
     "normfont ( ) show commentfont (/*/ if */) show normfont ( ) show\n"
     "reservefont (if) show \n"
     "normfont () show  newline\n"},
    {"lifetimes are code, character literals strings", rust, "fn f<'a>(x: &'a if) '\"' if '\\\"' if '\\u{1F600}' if '\xc3\xa9' if '(' if\n",
     "normfont\n"
     "reservefont (fn) show \n"
     "normfont ( f<'a>\\(x: &'a ) show\n"
     "reservefont (if) show \n"
     "normfont (\\) '\"' ) show\n"
     "reservefont (if) show \n"
     "normfont ( '\\\\\"' ) show\n"
     "reservefont (if) show \n"
     "normfont ( '\\\\u{1F600}' ) show\n"
     "reservefont (if) show \n"
     "normfont ( '\xc3\xa9' ) show\n"
     "reservefont (if) show \n"
     "normfont ( '\\(' ) show\n"
     "reservefont (if) show \n"
     "normfont () show  newline\n"},
    {"a quote with no character and closer after it is code", rust, "'if '' if\n",
     "normfont\n"
     "(') show\n"
     "reservefont (if) show \n"
     "normfont ( '' ) show\n"
     "reservefont (if) show \n"
     "normfont () show  newline\n"},
    {"raw string with a delimiter: )\" alone does not close it", cpp, "R\"x( if )\" if )x\" if u8R\"(a)\" if\n",
     "normfont\n"
     "(R\"x\\( if \\)\" if \\)x\" ) show\n"
     "reservefont (if) show \n"
     "normfont ( u8R\"\\(a\\)\" ) show\n"
     "reservefont (if) show \n"
     "normfont () show  newline\n"},
    {"raw string over lines, with a backslash, parens and a tab inside", cpp, "R\"-(a\\(\n\tif)-\" if\n",
     "normfont\n"
     "(R\"-\\(a\\\\\\() show  newline\n"
     " 1 dotab\n"
     "(if\\)-\" ) show\n"
     "reservefont (if) show \n"
     "normfont () show  newline\n"},
    {"digit separators are no quotes", cpp, "1'000 if 0x1'F if 'x' if\n",
     "normfont\n"
     "(1'000 ) show\n"
     "reservefont (if) show \n"
     "normfont ( 0x1'F ) show\n"
     "reservefont (if) show \n"
     "normfont ( 'x' ) show\n"
     "reservefont (if) show \n"
     "normfont () show  newline\n"},
    {"preprocessor: directive after blanks, include file a string", cpp, "#include <if.h>\n  #  define if 1 < 2\nx # if\n\t#if\n",
     "normfont\n"
     "reservefont (#include) show \n"
     "normfont ( <if.h>) show  newline\n"
     "(  ) show\n"
     "reservefont (#  define) show \n"
     "normfont ( ) show\n"
     "reservefont (if) show \n"
     "normfont ( 1 < 2) show  newline\n"
     "(x # ) show\n"
     "reservefont (if) show \n"
     "normfont () show  newline\n"
     " 1 dotab\n"
     "reservefont (#if) show \n"
     "normfont  newline\n"},
    {"a directive on the file's first line; an include of quotes", cpp, "#if A\n#include \"if.h\" // if\nif\n",
     "normfont\n"
     "reservefont (#if) show \n"
     "normfont ( A) show  newline\n"
     "reservefont (#include) show \n"
     "normfont ( \"if.h\" ) show commentfont (// if) show  newline\n"
     "normfont reservefont (if) show \n"
     "normfont  newline\n"},
    {"heredoc: bare word; its body plain; the line of its word ends it", sh, "cat <<EOF | if\nif (x)\nEOFX\nEOF\nif\n",
     "normfont\n"
     "(cat <<EOF | ) show\n"
     "reservefont (if) show \n"
     "normfont () show  newline\n"
     "(if \\(x\\)) show  newline\n"
     "(EOFX) show  newline\n"
     "(EOF) show  newline\n"
     "reservefont (if) show \n"
     "normfont  newline\n"},
    {"heredoc: quoted words, a spaced opener", sh, "a <<'E1'\nif\nE1\nb << \"E2\"\nif\nE2\nif\n",
     "normfont\n"
     "(a <<'E1') show  newline\n"
     "(if) show  newline\n"
     "(E1) show  newline\n"
     "(b << \"E2\") show  newline\n"
     "(if) show  newline\n"
     "(E2) show  newline\n"
     "reservefont (if) show \n"
     "normfont  newline\n"},
    {"heredoc: an indented closing word after -, and \\ quoting", sh, "a <<-E\n\tif\n\tE\nif <<\\F\nif\nF\nif\n",
     "normfont\n"
     "(a <<-E) show  newline\n"
     " 1 dotab\n"
     "(if) show  newline\n"
     " 1 dotab\n"
     "(E) show  newline\n"
     "reservefont (if) show \n"
     "normfont ( <<\\\\F) show  newline\n"
     "(if) show  newline\n"
     "(F) show  newline\n"
     "reservefont (if) show \n"
     "normfont  newline\n"},
    {"heredoc: not closed, to the input's end", sh, "cat <<EOF\nif\n EOF\nif",
     "normfont\n"
     "(cat <<EOF) show  newline\n"
     "(if) show  newline\n"
     "( EOF) show  newline\n"
     "(if) show\n"},
    {"shell: # begins a comment only where a word begins", sh, "echo $# a#b ${#x} #c if\nif\n",
     "normfont\n"
     "(echo $# a#b ${#x} ) show commentfont (#c if) show  newline\n"
     "normfont reservefont (if) show \n"
     "normfont  newline\n"},
    {"heredoc with no word is code: arithmetic shift", sh, "x=$((1 << 2)) if\n",
     "normfont\n"
     "(x=$\\(\\(1 << 2\\)\\) ) show\n"
     "reservefont (if) show \n"
     "normfont () show  newline\n"},
    {"Ruby's =begin and =end in the first column, with text after", rb, "=begin if\nif\n =end\n=endx\n=end if\nif\n",
     "normfont\n"
     "commentfont (=begin if) show  newline\n"
     "(if) show  newline\n"
     "( =end) show  newline\n"
     "(=endx) show  newline\n"
     "(=end if) show normfont  newline\n"
     "reservefont (if) show \n"
     "normfont  newline\n"},
    {"=beginning is no opener, nor =begin after the first column", rb, "=beginning if\n =begin\nif\n",
     "normfont\n"
     "(=beginning ) show\n"
     "reservefont (if) show \n"
     "normfont () show  newline\n"
     "( =begin) show  newline\n"
     "reservefont (if) show \n"
     "normfont  newline\n"},
    {"Ruby heredoc with ~: an indented word", rb, "x = <<~EOS\n  if\n  EOS\nif\n",
     "normfont\n"
     "(x = <<~EOS) show  newline\n"
     "(  if) show  newline\n"
     "(  EOS) show  newline\n"
     "reservefont (if) show \n"
     "normfont  newline\n"},
    {"POD: = before a letter to =cut", pod, "=head1 if\nif\n=cut\nif\n= if\n==if\n",
     "normfont\n"
     "commentfont (=head1 if) show  newline\n"
     "(if) show  newline\n"
     "(=cut) show normfont  newline\n"
     "reservefont (if) show \n"
     "normfont  newline\n"
     "(= ) show\n"
     "reservefont (if) show \n"
     "normfont () show  newline\n"
     "(==) show\n"
     "reservefont (if) show \n"
     "normfont () show  newline\n"},
    {"Tcl: # begins a comment first on a line or after ; or {", tcl, "# if\n  # if\nset a#b 1 ;# if\nif {# if\n}\nset x \"#if\" if\n",
     "commentfont\n"
     "(# if) show  newline\n"
     "normfont (  ) show commentfont (# if) show  newline\n"
     "normfont reservefont (set) show \n"
     "normfont ( a#b 1 ;) show commentfont (# if) show  newline\n"
     "normfont reservefont (if) show \n"
     "normfont ( {) show commentfont (# if) show  newline\n"
     "normfont (}) show  newline\n"
     "reservefont (set) show \n"
     "normfont ( x \"#if\" ) show\n"
     "reservefont (if) show \n"
     "normfont () show  newline\n"},
    {"doubled quotes stand for themselves; letter case ignored", sql, "'it''s' SELECT 'a''' From '''' select '' select\n",
     "normfont\n"
     "('it''s' ) show\n"
     "reservefont (SELECT) show \n"
     "normfont ( 'a''' ) show\n"
     "reservefont (From) show \n"
     "normfont ( '''' ) show\n"
     "reservefont (select) show \n"
     "normfont ( '' ) show\n"
     "reservefont (select) show \n"
     "normfont () show  newline\n"},
    {"names with name bytes and bytes beyond ASCII hold no reserved word", dash, "if-x x-if $if if$ if\xc3\xa9 \xc3\xa9if if\n",
     "normfont\n"
     "(if-x x-if $if if$ if\xc3\xa9 \xc3\xa9if ) show\n"
     "reservefont (if) show \n"
     "normfont () show  newline\n"},
    {"parens and backslashes escaped in every form", cpp, "(\\) \"(\\)\" '(' /* ( \\ ) */ // ( \\ )\n",
     "normfont\n"
     "(\\(\\\\\\) \"\\(\\\\\\)\" '\\(' ) show commentfont (/* \\( \\\\ \\) */) show normfont ( ) show commentfont (// \\( \\\\ \\)) show  newline\n"
     "normfont "},
    {"parens and backslashes escaped in a heredoc", sh, "<<E\n(\\)\nE\n'(\\)'\n",
     "normfont\n"
     "(<<E) show  newline\n"
     "(\\(\\\\\\)) show  newline\n"
     "(E) show  newline\n"
     "('\\(\\\\\\)') show  newline\n"},
    {"tabs and form feeds in a comment and a string", cpp, "/*\ta\fb*/\"\tc\fd\" // e\ff\n",
     "normfont\n"
     "commentfont (/*) show\n"
     " 1 dotab\n"
     "(a) show  showpage restore\n"
     "\n"
     "%%Page: 2 2\n"
     "save 0 setlinewidth\n"
     "2 (t) (D) makeheader\n"
     "commentfont\n"
     "(b*/) show normfont (\") show\n"
     " 1 dotab\n"
     "(c\fd\" ) show commentfont (// e) show  showpage restore\n"
     "\n"
     "%%Page: 3 3\n"
     "save 0 setlinewidth\n"
     "3 (t) (D) makeheader\n"
     "commentfont\n"
     "(f) show  newline\n"
     "normfont "},
};

// The array gives one test an element, named by its position, as Forms/Table.ListsThePageText/0. A
// case inserted in the middle renumbers those after it, so a filter that picks a case by number
// may then run another.
INSTANTIATE_TEST_SUITE_P(Forms, Table, testing::ValuesIn(examples));

} // namespace

namespace {

// The stop sets of the forms: the vector path finds the first stop byte as the byte
// loop does, for sets of every size up to the most a set holds and past it, with and
// without a closer's pair of bytes, on random buffers laid out as the scanner's, with
// the stops and the pair at every offset of a vector.
TEST(Stops, VectorFindsTheFirstStopByteAsTheByteLoopDoes)
{
    // The seed is fixed and the standard defines the sequence of mt19937, so a failing round
    // number names the same set and buffer on the next run.
    std::mt19937 random(19);
    for (int round = 0; round < 20000; ++round) {
        Stops stops;
        // The newline must be in the set: neither skip takes an end pointer, and it is the newline
        // closing each buffer that halts both.
        stops.add('\n');
        std::vector<unsigned char> set{'\n'};
        // Up to 19 further bytes are drawn, so with the newline a set holds from 1 to 20 different
        // ones. Sixteen is the most the vectors have room for; larger sets test that the surplus
        // is taken without writing past them and that the answer stays right.
        for (std::size_t n = random() % (Stops::MOST + 4); n > 0; --n) {
            auto c = static_cast<unsigned char>(random());
            if (std::find(set.begin(), set.end(), c) == set.end())
                set.push_back(c);
            stops.add(c); // a byte twice counts once
        }
        auto first = static_cast<unsigned char>(random()), second = static_cast<unsigned char>(random());
        if (random() % 2 == 0) {
            // At most one pair goes into a set, since Stops stores a single one. Both bytes also
            // join the drawing pool, so that the first often appears with the second after it,
            // which stops, and with some other byte after it, which does not unless the first is a
            // stop byte by itself.
            stops.add_pair(first, second);
            set.push_back(first);
            set.push_back(second);
        }
        std::vector<unsigned char> b(random() % 100);
        // One byte in eight is drawn from the pool. Stops are then frequent enough to fall at many
        // places of a vector, yet where the set is small about one stretch of 16 in eight has none
        // drawn (7/8 to the power 16 is 0.12), so the loop's step to the next vector runs as well.
        for (unsigned char &c : b)
            c = random() % 8 == 0 ? set[random() % set.size()] : static_cast<unsigned char>(random());
        b.push_back('\n');
        // A load may begin at the newline itself and read 15 bytes past it, or 16 when a pair also
        // loads from p + 1, so the slack must be at least that long. Its random bytes may be stop
        // bytes too: the result has to be the lowest set bit of the mask, never a later hit.
        for (std::size_t n = 0; n < SKIP_SLACK; ++n)
            b.push_back(static_cast<unsigned char>(random())); // read by the vector path, never taken
        // Starting at 0 to 16 moves each stop through the places of a vector. The second bound
        // keeps the start at or before the newline: with an empty random part, b.size() -
        // SKIP_SLACK is 1 and only offset 0 is tried. Starting beyond the newline, nothing would
        // be sure to stop the search.
        for (std::size_t from = 0; from < 17 && from < b.size() - SKIP_SLACK; ++from)
            ASSERT_EQ(stops.skip(b.data() + from), stops.skip_bytes(b.data() + from)) << "round " << round;
    }
}

} // namespace

namespace {

// Where a "#" begins a shell word is known from the byte before it, also when the end
// of a read (in the build that reads 3 bytes at a time) falls right before it: each
// prefix puts it at another place of a read.
TEST(Table, WordStartWhereverAReadEnds)
{
    // The "#" is byte 2 + k of the input. With reads of 3 bytes, k = 1 puts it first in the second
    // read, and the blank or "$" that decides its meaning last in the first read; the other two
    // prefixes keep both bytes within one read.
    for (std::size_t k = 0; k < 3; ++k) {
        std::string x(k, 'x');
        EXPECT_EQ(body(list(sh, x + "a #c\n")), "normfont\n(" + x + "a ) show commentfont (#c) show  newline\nnormfont ")
            << "after " << k;
        EXPECT_EQ(body(list(sh, x + "a$#c\n")), "normfont\n(" + x + "a$#c) show  newline\n") << "after " << k;
    }
}

} // namespace

namespace {

// Faults once found, each held by the case that showed it.

// A "#" after blanks is a Tcl comment and a C directive wherever the reads of the
// input end: a refill keeps the bytes before the lexeme that the look back needs. The
// prefixes put the end of a read (of 3 bytes in the build of tiny reads, of 64 KiB in
// the program) at every place among the blanks.
TEST(Mended, HashAfterBlanksWhereverAReadEnds)
{
    // The newline is byte k, the blanks are k + 1 to k + 4 and the "#" is k + 5. With reads of 3
    // bytes, k = 1 ends one right before the "#". With reads of 65536 bytes, k = 65533 leaves two
    // blanks on each side of the boundary and k = 65532 leaves three before it and one after. The
    // newline is then in the earlier read, and losing it would hide that only blanks precede the
    // "#".
    for (std::size_t k : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{65533}, std::size_t{65532}}) {
        std::string before = std::string(k, 'x') + "\n";
        std::string first = "normfont\n(" + std::string(k, 'x') + ") show  newline\n";
        EXPECT_EQ(body(list(tcl, before + "    # if\n")), first + "(    ) show commentfont (# if) show  newline\nnormfont ")
            << "after " << k;
        // The same layout under the C row takes another path: the blanks are shown as code first,
        // then "#if" is one reserved lexeme, whereas Tcl turns the rest of the line into a
        // comment.
        EXPECT_EQ(body(list(cpp, before + "    #if\n")), first + "(    ) show\nreservefont (#if) show \nnormfont () show  newline\n")
            << "after " << k;
    }
}


// "<<<" is a here-string, not a heredoc tried again at its second "<"; a second
// heredoc on the opener's line begins after the first one's word; a line that begins
// with the word but goes on ("EOF more") does not end a heredoc of the shell (PHP's
// row allows "EOT;").
const Example mended[] = {
    {"here-string", sh, "cat <<< EOF\nif\n",
     "normfont\n"
     "(cat <<< EOF) show  newline\n"
     "reservefont (if) show \n"
     "normfont  newline\n"},
    {"two heredocs on one line", sh, "a <<A <<B\nif\nA\nif\nB\nif\n",
     "normfont\n"
     "(a <<A <<B) show  newline\n"
     "(if) show  newline\n"
     "(A) show  newline\n"
     "(if) show  newline\n"
     "(B) show  newline\n"
     "reservefont (if) show \n"
     "normfont  newline\n"},
    {"a line that only begins with the word", sh, "a <<EOF\nEOF more\nif\nEOF\nif\n",
     "normfont\n"
     "(a <<EOF) show  newline\n"
     "(EOF more) show  newline\n"
     "(if) show  newline\n"
     "(EOF) show  newline\n"
     "reservefont (if) show \n"
     "normfont  newline\n"},
};

// These cases run through the same TEST_P body as the examples above; the prefix alone sets them
// apart, as Mended/Table.ListsThePageText/0 and on, so they can be filtered on their own.
INSTANTIATE_TEST_SUITE_P(Mended, Table, testing::ValuesIn(mended));

} // namespace
