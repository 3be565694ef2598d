// A page's record: the page operations the listing asked for, in order, as compactly
// as its PostScript page text says them. The page writer records them on the
// listing's thread; the page drawer (pdf_draw.h) turns them into the page's content on
// the threads that compress it, so that the listing's thread does little more for a
// PDF page than for a PostScript one.
//
// A record is a sequence of operations, each a byte and its operands. A string is
// "(" and the bytes the listing writes for PostScript, up to the ")" that ends it: a
// literal string's syntax, in which no byte but the escaped ones needs a look. The
// other operands are values as they are in memory, and texts as a 32-bit length and
// their bytes; a record is read where it was written, by the same program.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "metrics.h"
#include "page_font.h"
#include "pdf_fonts.h"

namespace record {

constexpr char SHOW = '(';    // a string at the current point, to its ")"
constexpr char NEWLINE = '\n';
constexpr char TAB = 't';      // int64 tabs
constexpr char FONT = 'f';     // PageFont
constexpr char GLYPH = 'g';    // GlyphChoice
constexpr char MARK = 'k';     // GlyphChoice: a combining mark over the character before
constexpr char WIDE = 'a';     // a wide character's second cell
constexpr char HEADER = 'h';   // int64 page, text date, title
constexpr char NUMBER = 'n';   // text: a line number or a continuation mark
constexpr char FOOT = 'p';     // text: the page's number in the document
constexpr char ROW = 'r';      // texts first, pages; title: a contents row, before its line's end
constexpr char CELL = 'c';     // int64 cell
constexpr char CELL_END = 'e';
constexpr char PAGE_END = 'E';

} // namespace record

// The fonts of the page text's font procedures.
enum PdfFont { HEAD, BODY, COMMENT, RESERVED };

// The colors the font procedures set under --color, as fill operators; one pointer
// each, compared to tell a change.
inline constexpr const char *PDF_BLACK = "0 g\n";
inline constexpr const char *PDF_COMMENT_COLOR = "0.1 0.6 0.2 rg\n";
inline constexpr const char *PDF_RESERVED_COLOR = "0.1 0.1 0.6 rg\n";
inline constexpr const char *PDF_STRING_COLOR = "0.7 0.1 0.1 rg\n";
inline constexpr const char *PDF_NUMBER_COLOR = "0.55 g\n"; // line numbers

// The font and color a font procedure selects.
constexpr std::pair<PdfFont, const char *> text_style(PageFont font)
{
    switch (font) {
    case PageFont::RESERVED: return {RESERVED, PDF_RESERVED_COLOR};
    case PageFont::COMMENT: return {COMMENT, PDF_COMMENT_COLOR};
    case PageFont::STRING: return {BODY, PDF_STRING_COLOR};
    case PageFont::NORMAL: break;
    }
    return {BODY, PDF_BLACK};
}

// The four fonts as the pages use them: their widths, their resources and the
// operator that selects each at its size.
struct PdfPageFonts {
    FontWidths widths[4];
    int resource[4] = {};
    std::string select[4]; // "/F0 10 Tf\n"
    std::int64_t tabsize = 0; // the tab stops' distance, 1/1000 point
};

// A character shown by its glyph, as the listing's thread found it: in the font's own
// file, in a fallback font, or in none ("?").
struct GlyphChoice {
    enum Kind : std::uint8_t { OWN, OTHER, NONE };
    PdfGlyph glyph;
    Kind kind = NONE;
    bool combining = false; // a combining mark, shown over the character before it
    bool wide = false;      // East Asian Wide or Fullwidth: two cells
};

// A piece of a UTF-8 title: a byte in the font's encoding ("?" for a character no font
// has), or a glyph; its width.
struct TitlePiece {
    char byte = 0;
    bool is_glyph = false;
    PdfGlyph glyph;
    std::int64_t width = 0;
};

// Reads the operands of a record's operations, from the byte after the operation's.
class RecordReader {
  public:
    RecordReader(const char *p, const char *end) : p(p), end(end) {}
    bool done() const { return p >= end; }
    char op() { return *p++; }
    template <class T>
    T value()
    {
        T v;
        std::memcpy(static_cast<void *>(&v), p, sizeof v);
        p += sizeof v;
        return v;
    }
    std::string_view text()
    {
        auto size = value<std::uint32_t>();
        std::string_view t(p, size);
        p += size;
        return t;
    }
    const char *at() const { return p; }
    void move_to(const char *to) { p = to; }
    const char *limit() const { return end; }

  private:
    const char *p, *end;
};

// Appends a value to a record held in a string (a title's, kept for the pages after).
template <class T>
void append_value(std::string &to, const T &v)
{
    to.append(reinterpret_cast<const char *>(&v), sizeof v);
}
