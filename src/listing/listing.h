// The listing writer: the listing state and the operations that turn lexemes into
// PostScript page text on standard output. The driver owns one Listing for the run
// and hands it to the scanner, which calls one operation for every lexeme.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "metrics.h"
#include "output.h"
#include "page_font.h"
#include "sheets.h"
#include "utf8.h"

// Lexical states: they decide the font and whether reserved words are marked.
constexpr int STATE_CODE = 1;
constexpr int STATE_COMMENT = 2;      // block comment, and the CLU/Argus % comment
constexpr int STATE_STRING = 3;
constexpr int STATE_CHAR = 4;
constexpr int STATE_LINE_COMMENT = 5; // C++ //, Lisp ;

constexpr int NAME_SIZE = 256; // capacity of name, terminator included
constexpr int DATE_SIZE = 52;  // capacity of date, terminator included

// A row of the contents pages (--toc): an input's title, its first page in the
// document (0 when it made none) and its number of pages.
struct ContentsRow {
    std::string title;
    std::int64_t first = 0;
    std::int64_t pages = 0;
};

class PdfPageWriter;

// Writes the bytes of text as the inside of a PostScript string: a backslash before
// each "(", ")" and "\\".
void write_ps_string(std::string_view text);

// Every operation writes the lexeme it is given (or a fixed text) into the page text.
// A lexeme that an operation writes unchanged holds no "(", ")" or "\": the rule
// tables give those bytes rows of their own.
struct Listing {
    int state = STATE_CODE;    // lexical context; reset per file, changed by the token actions
    int paren_open = 0;        // a "(" string is open on the page; set by newparen, cleared by ") show"
    int newpage = 1;           // no page is open; set by page ends, cleared by makenewpage
    int linenum = 0;           // lines ended on the current page; 0 at each page opening
    std::int64_t pagenum = 0;  // page number within the file; 0 at each file, counted by makenewpage
    std::int64_t masterpagenum = 0; // pages in the document so far; counted by makenewpage
    int max_lines = 0;         // lines per page; set once by main from the geometry
    int preproc = 0;           // C: the current line is a preprocessor line
    int filename = 0;          // C: inside the <...> of a preprocessor line; reserved words plain
    int cxx_mode = 0;          // C: the C++ additions are in force; set per file by choose_language
    char name[NAME_SIZE] = ""; // header title; set by main per file or once by -h
    char date[DATE_SIZE] = ""; // header date; set by main per file
    int type = 0;              // language code of the current input (its entry in the language table); set by main
    int starting = 0;          // the next byte is a file's first; set by main, cleared by choose_language
    int utf8 = 0;              // 1 with -eutf8: listed text and the title are read as UTF-8; set by main
    int titles_utf8 = 0;       // 1 with -eutf8 in PDF: titles are written as their UTF-8, which the PDF shows; set by main
    PdfPageWriter *pdf = nullptr; // with PDF output, the page writer; set once by main

    // Line numbers (-n): the number of every number_every-th line of a file stands in the
    // left margin where the line begins. With number_every 0 no line is counted.
    std::int64_t number_every = 0; // set once by main
    std::int64_t source_line = 1;  // the current line: 1 + the newlines before it in its file
    int number_due = 0;            // the current line's number is drawn before its first page text

    // Long lines (-w): a row ends where the next character would pass the right margin,
    // and the line goes on in a continuation row, marked in the left margin.
    int wrap = 0;
    std::int64_t row_width = 0;    // from the left margin to the right one, in 1/1000 point
    const RowFonts *fonts = nullptr;
    std::int64_t uniform_width = -1; // the width of every byte in all three fonts, when alike
    // Turns -w on: rows of that width, the text measured in those fonts. Set once by main.
    void wrap_rows(std::int64_t width, const RowFonts &widths);

    // Colors (--color): the prolog's font procedures set a color with the font, and
    // stringfont shows string and character literals in theirs. Set once by main.
    int color = 0;
    // Under --color, after the state changed between program text and a literal: the
    // font of the state from here on. Without --color, nothing.
    void literal_color();

    // Bookmarks (--toc): each input's first page carries an outline entry with the
    // title in entry. outline is set once by main, entry by main per input.
    int outline = 0;
    char entry[NAME_SIZE] = "";
    // After the last input: the contents pages, one row per input listed, titled and
    // dated by name and date (contents.cpp). A title wider than room (1/1000 point) in
    // the body font, whose widths are body, is cut at its start, after "...".
    void write_contents(const std::vector<ContentsRow> &rows, const FontWidths &body, std::int64_t room);
    // With --toc every page ends with its number in the document, which the prolog's
    // pagefoot shows at the foot of the page. Set once by main.
    int page_foot = 0;

    // Tab stops every tab_size spaces of the body font (-w's measure). Set once by main.
    std::int64_t tab_size = 8;

    // Sheets (sheet_pages.cpp): with --nup, --pages or --landscape the document's pages
    // are opened and ended here, each a sheet of nup listing pages in cells (nup 1: the
    // listing page itself); the pages outside selection are laid out and dropped.
    // Set once by main.
    bool sheeted = false;
    int nup = 1;
    const PageRanges *selection = nullptr;
    std::string sheet_opening = "save 0 setlinewidth\n"; // after %%Page:, with any page set-up
    // After the last page: ends a sheet that is not full.
    void finish_sheets();
    // The document's pages written: the count %%Pages: gives.
    std::int64_t pages_written() const { return sheeted ? written : masterpagenum; }

    // Page lifecycle.
    void makenewpage();
    void newparen();
    void end_of_line();
    void clu_end_of_line();
    void text_end_of_line();
    void form_feed(std::string_view lexeme);
    void tab_run(std::int64_t tabs); // a run of that many tabs: one tab move
    int yywrap();                    // end of an input: closes its string and page; returns 1

    // Line numbers.
    void first_source_line(); // before each input: its first line is line 1
    void leading_newline();   // a newline before a file's first other byte: raw, but counted

    // Token actions.
    void default_handler(std::string_view lexeme);
    // The same for a span of the scanner's buffer, which may be read OUT_SLACK bytes
    // past its end.
    void default_handler_padded(std::string_view span);
    // A span that may also hold "(" and ")": each is written as special_char writes it.
    // It may be read SPAN_SLACK bytes past its end. The scanners whose skips pass over
    // parentheses (Lisp's; C's in comments and literals) write the span before each
    // match.
    [[gnu::always_inline]] void write_span(std::string_view span);
    void keyword(std::string_view word);
    void comment_start(std::string_view lexeme);
    void comment_end(std::string_view lexeme);
    void eol_comment_marker(std::string_view lexeme);
    void percent_comment(std::string_view lexeme);
    void double_quote(std::string_view lexeme);
    void single_quote(std::string_view lexeme);
    // Writes a backslash before the lexeme: Lisp's parentheses, and the escape write of
    // every rule set for "(", ")", "\" and the backslash-quote pair.
    void special_char(std::string_view lexeme);

    // Rule-specific actions of the C and Lisp tables.
    void preproc_name(std::string_view lexeme);
    void filename_open(std::string_view lexeme);
    void filename_close(std::string_view lexeme);
    void c_end_of_line();
    void lisp_char_syntax(std::string_view lexeme);

  private:
    std::size_t string_used = 0; // bytes written into the open string

    // The page operations that differ between the formats: the PostScript text each
    // call writes, or the PDF page writer's operation (out of line, pdf_listing.cpp).
    void set_font(PageFont font, std::string_view text);
    void show_string(std::string_view text); // closes the open string
    [[gnu::noinline]] void pdf_set_font(PageFont font);
    [[gnu::noinline]] void pdf_open_string();
    [[gnu::noinline]] void pdf_show();
    [[gnu::noinline]] void pdf_end_line();
    [[gnu::noinline]] void pdf_keyword(std::string_view word);
    void pdf_begin_page();
    void pdf_header();
    void pdf_end_page();
    void pdf_dotab(std::int64_t tabs);
    void pdf_line_number();
    void pdf_newline();
    void pdf_contmark();
    void pdf_glyph(std::uint32_t code, bool mark);
    void pdf_contents_heading();
    void pdf_page_foot();
    void pdf_outline();
    void pdf_contents_row(const std::string &title, const char *pages, const char *first);
    void pdf_open_sheet(bool kept);
    void pdf_open_cell();
    void pdf_close_cell();
    void pdf_keep_sheets();

    void open_page();
    void open_string();
    void write_split(std::string_view lexeme);
    void split_string();
    void make_room(std::size_t count);
    template <bool padded = false>
    void write_lexeme(std::string_view lexeme);
    template <bool padded>
    [[gnu::always_inline]] void write_plain(std::string_view lexeme);
    [[gnu::noinline]] void write_span_escaped(const char *text, const char *paren, const char *end);
    const char *write_escaped_blocks(const char *text, const char *end);
    void write_escaped(const char *text);
    bool in_comment() const;
    bool in_literal() const;
    void close_string_spaced();
    void close_string_newline();
    void end_page();
    void close_page(bool spaced);
    std::int64_t sheets = 0;  // document pages begun, written or dropped
    std::int64_t written = 0; // document pages written
    int cell = 0;             // listing pages begun on the current sheet
    [[gnu::noinline]] void open_sheet_page();
    [[gnu::noinline]] void close_sheet_page(bool spaced);
    void close_sheet(std::string_view text);
    void end_line();
    void toggle_literal(int literal);
    void colored_quote(std::string_view lexeme, int literal);
    [[gnu::noinline]] void write_literal_color();
    PageFont page_font() const;
    void write_header();
    void write_outline();
    void write_contents_row(const char *title, const char *pages, const char *first, const FontWidths &body,
                            std::int64_t room);
    std::string contents_title(const char *title, const FontWidths &body, std::int64_t room);
    void write_page_foot();
    void count_line();
    void next_source_line();
    void count_source_line();
    void draw_line_number();
    void begin_page_text();

    // Long lines (wrap.cpp). Positions and widths are in 1/1000 point. The entries
    // from the hot operations are out of line, so that the operations stay as small
    // as they are without -w.
    std::int64_t row_x = 0;   // the current point's distance from the left margin
    bool in_reserved = false; // a reserved word is being shown
    void write_text(std::string_view text);
    bool fits(std::string_view text);
    bool fits_plainly(std::string_view text);
    [[gnu::noinline]] void write_wrapped(std::string_view text);
    [[gnu::noinline, gnu::flatten]] void special_wrapped(std::string_view lexeme);
    [[gnu::noinline]] bool tab_fits(std::int64_t tabs);
    [[gnu::noinline, gnu::flatten]] void keyword_wrapped(std::string_view word);
    [[gnu::noinline]] void show_wrapped(std::string_view text);
    std::size_t fitting(std::string_view text, const FontWidths &font);
    void fit_width(std::int64_t width);
    [[gnu::noinline]] void wrap_row();
    void fit_glyph(const char *names, std::uint32_t code, bool wide);
    const FontWidths &text_font() const;

    // Listing UTF-8 (utf8.cpp): a sequence is held until it ends, then shown whole.
    Utf8Decoder decoder;
    bool bom_dropped = false; // the current input began with a byte-order mark, not shown

    // Out of line: the code of default_handler is inlined into every loop of the
    // scanner, where anything added makes the compiler inline less of the scanner.
    [[gnu::noinline]] bool write_slowly(std::string_view text);
    [[gnu::noinline]] void write_utf8(std::string_view text);
    void decode_byte(unsigned char byte);
    void show_decoded(std::uint32_t value, bool valid);
    void show_byte(unsigned char byte);
    void show_glyph(std::uint32_t code);
    void show_mark(std::uint32_t code);
    void write_glyph_names(std::uint32_t code);
    void release_utf8();
    void settle_utf8();
    void restart_utf8();
    void lisp_char_utf8(unsigned char byte);
    static const char *decode_title(const char *title, char (&decoded)[NAME_SIZE]);
};

// Hot paths, inline so that the scanner's calls for every lexeme cost little.

// Ghostscript refuses a string longer than 16 MiB, so longer text is shown as several
// strings in a row; text up to that length stays in one string.
constexpr std::size_t STRING_CAPACITY = std::size_t{1} << 24;

// Every operation calls this before it writes page text (only a line comment's font
// change may come before it, outside any page), so here a line's number is drawn
// before the line's first page text.
inline void Listing::makenewpage()
{
    // Held bytes of a UTF-8 sequence that the text of another row cuts are shown first.
    if (newpage | number_due | decoder.holding()) [[unlikely]]
        begin_page_text();
}

// Without line numbers a line end costs one test here.
inline void Listing::next_source_line()
{
    if (number_every != 0) [[unlikely]]
        count_source_line();
}

inline void Listing::open_string()
{
    if (pdf != nullptr) [[unlikely]]
        pdf_open_string();
    else
        out_char('(');
    paren_open = 1;
    string_used = 0;
}

inline void Listing::newparen()
{
    makenewpage();
    if (!paren_open)
        open_string();
}

// The lexeme holds nothing that needs an escape, so it may be split anywhere.
template <bool padded>
inline void Listing::write_lexeme(std::string_view lexeme)
{
    if (lexeme.size() > STRING_CAPACITY - string_used) [[unlikely]] {
        write_split(lexeme);
        return;
    }
    if constexpr (padded)
        out_write_padded(lexeme.data(), lexeme.size());
    else
        out_write(lexeme.data(), lexeme.size());
    string_used += lexeme.size();
}

// newparen and write_lexeme, where one test takes a page to open, a line number to
// draw, -eutf8 and -w off the fast path, so that the path without them does no more.
template <bool padded>
inline void Listing::write_plain(std::string_view lexeme)
{
    if (newpage | number_due | utf8 | wrap) [[unlikely]] {
        // A span that -w alone takes off the path, and that fits on the row, goes on.
        if (!(padded && fits_plainly(lexeme)) && write_slowly(lexeme))
            return;
    }
    if (!paren_open)
        open_string();
    write_lexeme<padded>(lexeme);
}

// With -w alone, in fonts of one width: whether text fits on the row; if it does, its
// width is added to row_x.
inline bool Listing::fits_plainly(std::string_view text)
{
    std::int64_t width;
    if ((newpage | number_due | utf8) || uniform_width < 0 ||
        __builtin_mul_overflow(uniform_width, static_cast<std::int64_t>(text.size()), &width) ||
        width > row_width - row_x)
        return false;
    row_x += width;
    return true;
}

inline void Listing::default_handler(std::string_view lexeme)
{
    write_plain<false>(lexeme);
}

#if defined(__SSE2__)
// Bit i set where byte i of the 16 from p is "(" or ")".
inline unsigned paren_bits(const char *p)
{
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('(')), _mm_cmpeq_epi8(v, _mm_set1_epi8(')')));
    return static_cast<unsigned>(_mm_movemask_epi8(hit));
}
#endif

// The first "(" or ")" from p on, or end; the bytes up to 15 past end are read.
inline const char *find_paren(const char *p, const char *end)
{
#if defined(__SSE2__)
    for (; p < end; p += 16) {
        if (unsigned mask = paren_bits(p)) {
            const char *q = p + __builtin_ctz(mask);
            return q < end ? q : end;
        }
    }
    return end;
#else
    while (p < end && *p != '(' && *p != ')')
        ++p;
    return p;
#endif
}

constexpr std::size_t SPAN_SLACK = 64;

// Bit i set where byte i of the 64 from p is "(" or ")".
inline std::uint64_t paren_mask(const char *p)
{
    std::uint64_t mask = 0;
#if defined(__SSE2__)
    for (int k = 0; k < 4; ++k)
        mask |= std::uint64_t{paren_bits(p + 16 * k)} << (16 * k);
#else
    for (int i = 0; i < 64; ++i)
        mask |= std::uint64_t{p[i] == '(' || p[i] == ')'} << i;
#endif
    return mask;
}

inline void Listing::default_handler_padded(std::string_view span)
{
    write_plain<true>(span);
}

inline void Listing::write_span(std::string_view span)
{
    const char *end = span.data() + span.size();
    const char *paren = find_paren(span.data(), end);
    if (paren != end) {
        write_span_escaped(span.data(), paren, end);
        return;
    }
    write_plain<true>(span);
}

// Plain text into a string, opened if none is: measured with -w.
inline void Listing::write_text(std::string_view text)
{
    if (wrap) [[unlikely]] {
        write_wrapped(text);
        return;
    }
    if (!paren_open)
        open_string();
    write_lexeme(text);
}

inline void Listing::literal_color()
{
    if (color) [[unlikely]]
        write_literal_color();
}

inline void Listing::set_font(PageFont font, std::string_view text)
{
    if (pdf != nullptr) [[unlikely]]
        pdf_set_font(font);
    else
        out_text(text);
}

inline void Listing::show_string(std::string_view text)
{
    if (pdf != nullptr) [[unlikely]]
        pdf_show();
    else
        out_text(text);
}

// For the paths that do not begin with makenewpage.
inline void Listing::settle_utf8()
{
    if (decoder.holding()) [[unlikely]]
        release_utf8();
}
