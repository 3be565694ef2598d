// The document's two fixed ends: the prolog with its fonts, geometry and procedures,
// and the trailer with the page count.
#include <algorithm>
#include <string>

#include "settings.h"

namespace {

// lookup: "findfont", or "recodefont" for the font in the inputs' encoding.
void write_font(const char *key, const char *font, std::int32_t size, const char *lookup)
{
    out_text(key);
    out_text(" /");
    out_text(font);
    out_char(' ');
    out_text(lookup);
    out_char(' ');
    out_number(size);
    out_text(" scalefont def\n");
}

void write_definition(const char *key, std::int64_t value)
{
    out_text(key);
    out_char(' ');
    out_number(value);
    out_text(" def\n");
}

// The header's horizontal lengths: the width its title is centred in, the x at which
// it ends and the length of the rule under it, half an inch in from either edge.
// Letter's are written in inches; a requested paper's from its width.
struct HeaderSpan {
    const char *width, *right_end, *rule;
};
constexpr HeaderSpan letter_span{"8.5 inch", "8 inch", "7.5 inch"};
constexpr HeaderSpan paper_span{"pagewidth", "pagewidth 0.5 inch sub", "pagewidth 1 inch sub"};

// Letter's inches are those of the page upright; a turned page's width is the paper's height.
const HeaderSpan &header_span(const Settings &s)
{
    return s.paper != nullptr || s.landscape ? paper_span : letter_span;
}

void write_makeheader(const Settings &s)
{
    if (!s.show_header) {
        out_text("/makeheader { pop pop pop leftmar toppos linespace sub moveto } def\n");
        return;
    }
    const HeaderSpan &span = header_span(s);
    // Ten characters hold any page number the counters reach.
    out_text("/makeheader {\n"
             "  gsave headfont 0.5 inch toppos moveto show\n"
             "  dup stringwidth pop ");
    out_text(span.width);
    out_text(" exch sub 2 div\n"
             "  toppos moveto show\n"
             "  10 string cvs\n"
             "  dup stringwidth pop ");
    out_text(span.right_end);
    out_text(" exch sub dup toppos\n"
             "  moveto exch show\n"
             "  (Page ) dup stringwidth pop\n"
             "  2 index exch sub\n"
             "  toppos moveto show pop\n"
             "  newpath 0.5 inch toppos 7 sub moveto\n  ");
    out_text(span.rule);
    out_text(" 0 rlineto stroke\n"
             "  grestore leftmar toppos 11 sub linespace sub moveto\n"
             "} def\n");
}

// The sheet's size in the form the media comment and the page device take it.
void write_size(const Paper &paper)
{
    out_number(paper.width);
    out_char(' ');
    out_number(paper.height);
}

void write_media_comment(const Paper &paper)
{
    out_text("%%DocumentMedia: ");
    out_text(paper.name);
    out_char(' ');
    write_size(paper);
    out_text(" 0 () ()\n");
}

// Asks the page device for the paper, upright: a turned page is turned in each page's
// set-up. Without the operator (a Level 1 interpreter) the request is skipped and the
// pages print on the sheet at hand; the request uses no Level 2 syntax for that reason.
void write_paper(const Paper &paper)
{
    out_text("/setpagedevice where { pop 1 dict dup /PageSize [");
    write_size(paper);
    out_text("] put setpagedevice } if\n");
}

// A number of thousandths (or of hundred-thousandths, places 5) as PostScript and PDF
// read it: no trailing zeros, no point when whole.
void write_decimal(std::int64_t value, int places)
{
    out_text(decimal(value, places));
}

// --nup: cells holds each cell's corner and scale on the sheet; "N cell" opens cell N
// in a gsave, placed, scaled, framed at the page's edges and clipped to them, as the
// paper's edges clip a page alone; endcell closes it.
void write_cells(const Settings &s, const SheetLayout &sheet)
{
    PageSize page = page_size(s);
    out_text("/cells [");
    for (const SheetCell &c : sheet.cells) {
        out_text("\n  [");
        write_decimal(c.x, 3);
        out_char(' ');
        write_decimal(c.y, 3);
        out_char(' ');
        write_decimal(c.scale, 5);
        out_char(']');
    }
    out_text("\n] def\n"
             "/cell {gsave cells exch get aload pop 3 1 roll translate dup scale\n"
             "  newpath 0 0 moveto ");
    out_number(page.width);
    out_text(" 0 rlineto 0 ");
    out_number(page.height);
    out_text(" rlineto ");
    out_number(-page.width);
    out_text(" 0 rlineto closepath\n"
             "  gsave stroke grestore clip newpath} def\n"
             "/endcell {grestore} def\n");
}

// Shows the string on the stack so that it ends one space of the body font left of the
// margin, on the current baseline, in the body font; the graphics state is kept. With
// -w, contmark shows the mark of a continuation row there.
void write_linenumber(const Settings &s)
{
    out_text(s.color ? "/linenumber {gsave normfont 0.55 setgray dup stringwidth pop\n"
                     : "/linenumber {gsave normfont dup stringwidth pop\n");
    out_text("  leftmar ( ) stringwidth pop sub exch sub\n"
             "  currentpoint exch pop moveto show grestore} def\n");
}

// With an encoding given: the document's encoding, ISO Latin-1 with ASCII's straight
// quote and hyphen and with the characters of Windows-1252 at 128-159, and the
// procedure that gives a font that encoding (operands: a key and a font name; results:
// the key and the font, defined under that key).
void write_recoding()
{
    out_text("/textencoding ISOLatin1Encoding 256 array copy\n"
             "  dup 39 /quotesingle put dup 45 /hyphen put dup 96 /grave put\n"
             "  dup 128 [/Euro /question /quotesinglbase /florin /quotedblbase /ellipsis\n"
             "  /dagger /daggerdbl /circumflex /perthousand /Scaron /guilsinglleft /OE\n"
             "  /question /Zcaron /question /question /quoteleft /quoteright /quotedblleft\n"
             "  /quotedblright /bullet /endash /emdash /tilde /trademark /scaron\n"
             "  /guilsinglright /oe /question /zcaron /Ydieresis] putinterval def\n"
             "/recodefont {findfont dup length dict copy dup /FID undef\n"
             "  dup /Encoding textencoding put 1 index exch definefont} def\n");
}

// With UTF-8: shows a character outside Latin-1 by the first of its glyph names
// (an array) that the current font holds, or as "?".
void write_glyph()
{
    out_text("/glyph {true currentfont /CharStrings 2 copy known {get} {pop pop 0 dict} ifelse\n"
             "  3 -1 roll {2 copy known {glyphshow exch pop false exch exit} {pop} ifelse} forall\n"
             "  pop {(?) show} if} def\n");
}

// --color: each font procedure sets its text's color as well; the header and program
// text are black. The colors print as distinct greys (0.30 R + 0.59 G + 0.11 B):
// reserved words 0.16, string and character literals 0.28, comments 0.41, and line
// numbers (in linenumber) 0.55.
void write_colored_fonts()
{
    out_text("/headfont {HF setfont 0 setgray} def\n"
             "/normfont {BF setfont 0 setgray} def\n"
             "/commentfont {CF setfont 0.1 0.6 0.2 setrgbcolor} def\n"
             "/reservefont {RF setfont 0.1 0.1 0.6 setrgbcolor} def\n"
             "/stringfont {BF setfont 0.7 0.1 0.1 setrgbcolor} def\n");
}

// --toc: a printer without pdfmark gets one that drops its operands; tocright shows a
// string ending at the given distance right of the margin, and tocrow a contents row
// (operands: title, page count, first page): the numbers right-aligned in columns
// ending one and two tab stops in, the title half a tab stop after them.
void write_contents_procedures()
{
    out_text("/pdfmark where {pop} {userdict /pdfmark /cleartomark load put} ifelse\n"
             "/tocright {exch dup stringwidth pop 3 -1 roll exch sub leftmar add\n"
             "  currentpoint exch pop moveto show} def\n"
             "/tocrow {tabsize tocright tabsize 2 mul tocright\n"
             "  tabsize 2.5 mul leftmar add currentpoint exch pop moveto show newline} def\n");
}

// --toc: pagefoot shows the string on the stack (a page's number in the document)
// centred as the header's title is, in the header font, with its baseline half the
// bottom margin above the paper's bottom edge; the graphics state is kept.
void write_pagefoot(const Settings &s)
{
    out_text("/pagefoot {gsave headfont dup stringwidth pop ");
    out_text(header_span(s).width);
    out_text(" exch sub 2 div ");
    out_number(s.bottom_margin);
    out_text(" 2 div moveto show grestore} def\n");
}

void write_document_info(const Settings &s, const Listing &listing, const std::vector<ContentsRow> &rows)
{
    std::string title = document_title(s, listing, rows);
    out_char('[');
    if (!title.empty()) { // none when no input was listed
        out_text("/Title (");
        write_ps_string(title);
        out_text(") ");
    }
    out_text("/Creator (scrivet) /DOCINFO pdfmark\n");
}

} // namespace

// The title: the -h title, or else the inputs' paths in order, cut to a title's
// length. Titles are the bytes of the names: with -eutf8 a PDF reader of the
// converted PostScript shows the UTF-8 of a name beyond ASCII as Latin-1 characters.
std::string document_title(const Settings &s, const Listing &listing, const std::vector<ContentsRow> &rows)
{
    std::string title;
    if (s.fixed_title)
        title = listing.name;
    for (std::size_t i = 0; !s.fixed_title && i < rows.size(); ++i)
        title += (i == 0 ? "" : ", ") + rows[i].title;
    title.resize(std::min(title.size(), std::size_t{NAME_SIZE - 1}));
    return title;
}

PdfLayout pdf_layout(const Settings &s)
{
    PdfLayout layout;
    PageSize page = page_size(s);
    layout.sheet = sheet_layout(s);
    layout.paper_width = layout.sheet.width;
    layout.paper_height = layout.sheet.height;
    layout.page_width = page.width;
    layout.page_height = page.height;
    layout.selection = s.pages;
    layout.tab_size = s.tab_size;
    layout.left_margin = s.left_margin;
    layout.top = page.height - s.top_margin;
    layout.line_spacing = line_spacing(s);
    layout.bottom_margin = s.bottom_margin;
    layout.show_header = s.show_header;
    // As the header's arithmetic in write_makeheader: Letter's in inches, else from the width.
    layout.header_width = page.width;
    layout.header_right = page.width - 36;
    layout.rule_length = page.width - 72;
    const char *names[] = {s.header_font, s.body_font, s.comment_font, s.reserved_font};
    const std::int32_t sizes[] = {s.header_size, s.body_size, s.comment_size, s.reserved_size};
    for (int i = 0; i < 4; ++i) {
        layout.font_names[i] = names[i];
        layout.font_sizes[i] = sizes[i];
    }
    layout.text_encoding = s.encoding != ENCODING_NONE;
    layout.utf8 = s.encoding == ENCODING_UTF8;
    layout.latin1 = s.encoding == ENCODING_LATIN1;
    layout.color = s.color;
    return layout;
}

void write_prolog(const Settings &s)
{
    out_text("%!PS-Adobe-\n%%DocumentFonts: ");
    out_text(s.header_font);
    out_char(' ');
    out_text(s.body_font);
    out_char(' ');
    out_text(s.comment_font);
    out_char(' ');
    out_text(s.reserved_font);
    out_text("\n%%Creator: scrivet\n%%Pages: (atend)\n");
    SheetLayout sheet = sheet_layout(s);
    if (sheet.landscape)
        out_text("%%Orientation: Landscape\n");
    if (s.paper != nullptr)
        write_media_comment(*s.paper);
    out_text("%%EndComments\n\n");
    const char *lookup = "findfont";
    if (s.encoding != ENCODING_NONE) {
        write_recoding();
        if (s.encoding == ENCODING_UTF8)
            write_glyph();
        lookup = "recodefont";
    }
    write_font("/HF", s.header_font, s.header_size, lookup);
    write_font("/BF", s.body_font, s.body_size, lookup);
    write_font("/CF", s.comment_font, s.comment_size, lookup);
    write_font("/RF", s.reserved_font, s.reserved_size, lookup);
    if (s.color)
        write_colored_fonts();
    else
        out_text("/headfont {HF setfont} def\n"
                 "/normfont {BF setfont} def\n"
                 "/commentfont {CF setfont} def\n"
                 "/reservefont {RF setfont} def\n");
    out_text("/inch {72 mul} def\n");
    if (s.paper != nullptr)
        write_paper(*s.paper);
    if (s.paper != nullptr || s.landscape)
        write_definition("/pagewidth", page_size(s).width);
    write_definition("/toppos", page_size(s).height - s.top_margin);
    write_definition("/leftmar", s.left_margin);
    write_definition("/linespace", line_spacing(s));
    out_text("normfont\n/tabsize (");
    for (int i = 0; i < s.tab_size; ++i)
        out_char(' ');
    out_text(") stringwidth pop def\n"
             "/newline {currentpoint linespace sub exch pop leftmar exch moveto} def\n"
             "/dotab {currentpoint exch leftmar sub round cvi\n"
             "  tabsize round cvi idiv\n"
             "  2 index add tabsize mul leftmar add exch moveto pop} def\n");
    write_makeheader(s);
    if (s.number_every != 0 || s.wrap)
        write_linenumber(s);
    if (s.toc) {
        write_contents_procedures();
        write_pagefoot(s);
    }
    if (s.wrap)
        out_text("/contmark {(+) linenumber} def\n");
    if (s.nup > 1)
        write_cells(s, sheet);
    out_text("%%EndProlog\n\n");
}

void write_trailer(const Settings &settings, const Listing &listing, const std::vector<ContentsRow> &rows)
{
    out_text("\n%%Trailer\n");
    if (settings.toc)
        write_document_info(settings, listing, rows);
    out_text("%%Pages: ");
    out_number(listing.pages_written());
    out_char('\n');
}
