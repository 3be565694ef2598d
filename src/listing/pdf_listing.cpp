// The listing operations' PDF side: where PostScript page text names a procedure of
// the prolog, the PDF page writer's operation of the same meaning. The bytes of shown
// strings are written by the operations themselves, for both formats alike.
#include <string>

#include "char_classes.h"
#include "listing.h"
#include "pdf_page.h"
#include "utf8.h"

void Listing::pdf_set_font(PageFont font)
{
    pdf->set_font(font);
}

void Listing::pdf_open_string()
{
    pdf->begin_show();
}

void Listing::pdf_show()
{
    pdf->end_show();
}

void Listing::pdf_end_line()
{
    if (paren_open) {
        pdf->end_show();
        paren_open = 0;
    }
    pdf->newline();
}

void Listing::pdf_newline()
{
    pdf->newline();
}

void Listing::pdf_dotab(std::int64_t tabs)
{
    pdf->dotab(tabs);
}

// A reserved word in its font; the string it interrupted goes on after it.
void Listing::pdf_keyword(std::string_view word)
{
    if (paren_open)
        pdf->end_show();
    pdf->set_font(PageFont::RESERVED);
    pdf->show_word(word);
    pdf->set_font(PageFont::NORMAL);
    if (paren_open) {
        pdf->begin_show();
        string_used = 0;
    }
}

void Listing::pdf_begin_page()
{
    pdf->begin_page();
}

void Listing::pdf_header()
{
    pdf->makeheader(pagenum, name, date);
}

void Listing::pdf_end_page()
{
    pdf->end_page();
}

void Listing::pdf_line_number()
{
    pdf->linenumber(std::to_string(source_line));
}

void Listing::pdf_contmark()
{
    pdf->contmark();
}

void Listing::pdf_glyph(std::uint32_t code, bool mark)
{
    std::string names = glyph_names_of(code);
    if (mark)
        pdf->mark_glyph(names);
    else {
        pdf->glyph(names);
        if (wide_character(code))
            pdf->wide_advance();
    }
}

void Listing::pdf_page_foot()
{
    pdf->pagefoot(std::to_string(masterpagenum));
}

void Listing::pdf_outline()
{
    pdf->outline(entry);
}

void Listing::pdf_contents_heading()
{
    pdf->set_font(PageFont::RESERVED);
    pdf->tocrow(nup > 1 ? "File (pages of the listing, not sheets)" : "File", "Pages", "Page");
    pdf->set_font(PageFont::NORMAL);
}

void Listing::pdf_contents_row(const std::string &title, const char *pages, const char *first)
{
    pdf->tocrow(title, pages, first);
}

// A sheet outside --pages draws nothing until it ends.
void Listing::pdf_open_sheet(bool kept)
{
    pdf->drop(!kept);
    pdf->begin_page();
}

void Listing::pdf_open_cell()
{
    pdf->begin_cell(cell);
}

void Listing::pdf_close_cell()
{
    pdf->end_cell();
}

void Listing::pdf_keep_sheets()
{
    pdf->drop(false);
}
