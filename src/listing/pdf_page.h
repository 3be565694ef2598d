// The reader of the page text that draws PDF pages (pdf_page.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "metrics.h"
#include "pdf.h"
#include "pdf_document.h"
#include "pdf_fonts.h"

// Object numbers every page refers to, reserved when the document begins.
constexpr int CATALOG = 1;
constexpr int PAGES = 2;
constexpr int RESOURCES = 3;

// A bookmark: its title as the page text gives it, and the page object it opens.
struct PdfOutline {
    std::string title;
    int page = 0;
};

class PdfPages {
  public:
    PdfPages(const PdfLayout &layout, PdfDocument &document, PdfFonts &fonts);
    // The page text, in pieces as it was buffered.
    void consume(const char *bytes, std::size_t count);
    // After the last piece: ends an open page.
    void finish();

    std::vector<int> page_objects; // in page order
    std::vector<PdfOutline> outlines;

  private:
    enum Font { HEAD, BODY, COMMENT, RESERVED };
    static constexpr std::int64_t UNKNOWN = std::numeric_limits<std::int64_t>::min();

    // What the content stream has made current, kept so that a string copied on the
    // guess that it is shown can be taken back.
    struct State {
        std::size_t content_size;
        std::int64_t x, pdf_x, pdf_y, line_x, line_y;
        int font;
        std::int64_t size;
        const char *color;
        bool in_text, leading_set;
    };

    struct Operand {
        enum Kind { NUMBER, STRING, NAME, MARK, ARRAY, SHOWN } kind;
        std::int64_t number = 0;
        std::string text;      // STRING: its bytes; NAME: without the slash; ARRAY: "/a /b"
        std::size_t body = 0;  // SHOWN: where its bytes begin in the content, and end
        std::size_t end = 0;
        bool kept = false;     // SHOWN: partly written out already, so shown for good
        State snapshot{};      // SHOWN: the state before it

        explicit Operand(Kind kind, std::int64_t number = 0, std::string text = {})
            : kind(kind), number(number), text(std::move(text))
        {
        }
    };

    const PdfLayout &layout;
    PdfDocument &document;
    PdfFonts &fonts;
    FontWidths widths[4];
    int resource[4] = {};
    std::array<bool, 256> *used[4] = {};
    std::int64_t tabsize = 0; // eight spaces of the body font, 1/1000 point

    // Reading.
    enum class Lex { TOKEN, STRING, COMMENT } lex = Lex::TOKEN;
    std::string word; // a name, number or comment being read
    int string_depth = 0;
    bool string_escape = false;
    int escape_digits = 0;
    int escape_value = 0;
    std::vector<Operand> stack;

    // The current point and font, as the PostScript interpreter has them; 1/1000 point.
    std::int64_t x = 0, y = 0;
    int current = BODY;
    const char *current_color = nullptr;

    // The page being written.
    bool page_open = false;
    std::string content;
    std::vector<int> contents; // its content streams written so far
    std::string annotations;
    bool in_text = false;
    std::int64_t pdf_x = UNKNOWN, pdf_y = UNKNOWN;   // the content stream's text position
    std::int64_t line_x = 0, line_y = 0;             // and the start of its line (Td's origin)
    bool leading_set = false;                        // TL, the line spacing, is set on the page
    int emitted_font = -1;
    std::int64_t emitted_size = 0;
    const char *emitted_color = nullptr;

    const char *read_comment(const char *p, const char *end);
    void end_word();
    void token(std::string_view text);
    void comment(std::string_view text);
    void close_array();
    void begin_string();
    const char *read_string(const char *p, const char *end);
    const char *read_escape(const char *p, const char *end);
    void show_byte(unsigned char byte);
    void cut_string();
    void take_back_strings();
    State save_state() const;
    void restore_state(const State &state);
    std::string pop_string();
    std::int64_t pop_number();

    void execute(std::string_view op);
    void show();
    void newline();
    void dotab(std::int64_t tabs);
    void set_font(int font, const char *color);
    void open_text(int font, const char *color);
    void open_text(int font);
    void select(int font, std::int64_t size);
    void move_to(std::int64_t to_x, std::int64_t to_y);
    void close_text();
    void show_at(std::string_view text, int font, const char *color, std::int64_t at_x, std::int64_t at_y);
    std::int64_t text_width(std::string_view text, int font) const;
    void makeheader();
    void linenumber(std::string_view text);
    void glyph();
    void show_glyph(const PdfGlyph &glyph, std::int64_t width);
    void tocrow();
    void link(std::int64_t page);
    void pdfmark();

    void begin_page();
    void flush_content();
    void end_page();
};
