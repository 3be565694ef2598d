// The page text read as PDF pages: a reader of the prolog's vocabulary that keeps the
// current point as the PostScript interpreter does and writes each page's content
// stream. Strings are copied into the content stream as they are read (PDF's literal
// strings have PostScript's syntax), on the guess that show follows; the few strings
// that are operands of another procedure are taken back out.
#include "pdf_page.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "pdf_text.h"

namespace {

// A page's content goes into streams of about this size, so that a page of one very
// long line is not held whole.
constexpr std::size_t CONTENT_CHUNK = std::size_t{1} << 20;
// What a page of ordinary text takes, reserved at each page.
constexpr std::size_t CONTENT_START = std::size_t{1} << 14;

// The first byte from p on that a string's reading must look at: "\\", "(", ")" or
// a carriage return; end when there is none.
const char *string_special(const char *p, const char *end)
{
#if defined(__SSE2__)
    const __m128i backslash = _mm_set1_epi8('\\'), open = _mm_set1_epi8('('), close = _mm_set1_epi8(')'),
                  cr = _mm_set1_epi8('\r');
    for (; end - p >= 16; p += 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, backslash), _mm_cmpeq_epi8(v, open)),
                                   _mm_or_si128(_mm_cmpeq_epi8(v, close), _mm_cmpeq_epi8(v, cr)));
        if (unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit)))
            return p + __builtin_ctz(mask);
    }
#endif
    while (p < end && *p != '\\' && *p != '(' && *p != ')' && *p != '\r')
        ++p;
    return p;
}

// The classes of bytes between tokens: white space ends a token, a delimiter ends it
// and means something itself, any other byte is part of a name or number.
enum ByteClass : unsigned char { PART, SPACE, DELIMITER };

constexpr std::array<ByteClass, 256> byte_classes = [] {
    std::array<ByteClass, 256> classes{};
    for (unsigned char c : {' ', '\n', '\r', '\t', '\f', '\0'})
        classes[c] = SPACE;
    for (unsigned char c : {'(', ')', '[', ']', '{', '}', '<', '>', '/', '%'})
        classes[c] = DELIMITER;
    return classes;
}();

bool is_number(std::string_view word)
{
    std::size_t i = word.size() > 1 && (word[0] == '-' || word[0] == '+') ? 1 : 0;
    if (i == word.size())
        return false;
    for (; i < word.size(); ++i)
        if (word[i] < '0' || word[i] > '9')
            return false;
    return true;
}

std::int64_t number_of(std::string_view word)
{
    bool negative = word[0] == '-';
    std::int64_t value = 0;
    for (char c : word)
        if (c >= '0' && c <= '9')
            value = value * 10 + (c - '0');
    return negative ? -value : value;
}

// PostScript's round: to the nearest integer, halves upward.
std::int64_t round_points(std::int64_t thousandths)
{
    std::int64_t q = thousandths / 1000, r = thousandths % 1000;
    if (r < 0) {
        r += 1000;
        --q;
    }
    return r >= 500 ? q + 1 : q;
}

// The colors of --color, as the prolog's font procedures set them.
constexpr const char *BLACK = "0 g\n";
constexpr const char *COMMENT_COLOR = "0.1 0.6 0.2 rg\n";
constexpr const char *RESERVED_COLOR = "0.1 0.1 0.6 rg\n";
constexpr const char *STRING_COLOR = "0.7 0.1 0.1 rg\n";
constexpr const char *NUMBER_COLOR = "0.55 g\n";

} // namespace

PdfPages::PdfPages(const PdfLayout &layout, PdfDocument &document, PdfFonts &fonts)
    : layout(layout), document(document), fonts(fonts)
{
    for (int i = 0; i < 4; ++i) {
        bool known = measure_font(widths[i], layout.font_names[i], layout.font_sizes[i], layout.text_encoding);
        resource[i] = fonts.listing_font(known ? layout.font_names[i] : "Courier", layout.text_encoding);
        used[i] = &fonts.used(resource[i]);
    }
    tabsize = 8 * widths[BODY].byte[' '];
    content.reserve(CONTENT_START);
}

// Reading.

void PdfPages::consume(const char *p, std::size_t count)
{
    const char *end = p + count;
    while (p < end) {
        if (lex == Lex::STRING) {
            p = read_string(p, end);
            continue;
        }
        if (lex == Lex::COMMENT) {
            p = read_comment(p, end);
            continue;
        }
        ByteClass kind = byte_classes[static_cast<unsigned char>(*p)];
        if (kind == PART) {
            const char *start = p;
            while (p < end && byte_classes[static_cast<unsigned char>(*p)] == PART)
                ++p;
            if (word.empty() && p < end) // the whole token is here
                token(std::string_view(start, static_cast<std::size_t>(p - start)));
            else
                word.append(start, static_cast<std::size_t>(p - start));
            continue;
        }
        char c = *p++;
        if (c == '/' && word.empty()) { // a literal name begins
            word += c;
            continue;
        }
        end_word();
        if (kind == SPACE)
            continue;
        if (c == '(')
            begin_string();
        else if (c == '%')
            lex = Lex::COMMENT;
        else if (c == '[')
            stack.emplace_back(Operand::MARK);
        else if (c == ']')
            close_array();
        else if (c == '/')
            word += c;
    }
}

const char *PdfPages::read_comment(const char *p, const char *end)
{
    const char *eol = static_cast<const char *>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    const char *stop = eol != nullptr ? eol : end;
    word.append(p, static_cast<std::size_t>(stop - p));
    if (eol == nullptr)
        return end;
    comment(word);
    word.clear();
    lex = Lex::TOKEN;
    return eol + 1;
}

void PdfPages::end_word()
{
    if (word.empty())
        return;
    token(word);
    word.clear();
}

void PdfPages::token(std::string_view text)
{
    if (text[0] == '/')
        stack.emplace_back(Operand::NAME, 0, std::string(text.substr(1)));
    else if (is_number(text))
        stack.emplace_back(Operand::NUMBER, number_of(text));
    else
        execute(text);
}

void PdfPages::comment(std::string_view text)
{
    if (text.starts_with("%Page:"))
        begin_page();
}

void PdfPages::close_array()
{
    std::string names;
    while (!stack.empty() && stack.back().kind != Operand::MARK) {
        if (stack.back().kind == Operand::NAME)
            names = "/" + stack.back().text + (names.empty() ? "" : " ") + names;
        stack.pop_back();
    }
    if (!stack.empty())
        stack.pop_back();
    stack.emplace_back(Operand::ARRAY, 0, names);
}

// Strings.

void PdfPages::begin_string()
{
    Operand shown(Operand::SHOWN);
    shown.snapshot = save_state();
    open_text(current);
    content += '(';
    shown.body = content.size();
    stack.push_back(shown);
    lex = Lex::STRING;
    string_depth = 0;
    string_escape = false;
}

// The bytes of a string up to its end or the end of what was read: copied as they are,
// measured and marked as used in the current font as PostScript decodes them.
const char *PdfPages::read_string(const char *p, const char *end)
{
    const FontWidths &font = widths[current];
    std::array<bool, 256> &marks = *used[current];
    while (p < end) {
        if (string_escape) {
            p = read_escape(p, end);
            continue;
        }
        const char *run = p;
        p = string_special(p, end);
        std::int64_t width = 0;
        if (font.each >= 0) {
            for (const char *q = run; q < p; ++q)
                marks[static_cast<unsigned char>(*q)] = true;
            width = font.each * (p - run);
        } else {
            for (const char *q = run; q < p; ++q) {
                unsigned char byte = static_cast<unsigned char>(*q);
                marks[byte] = true;
                width += font.byte[byte];
            }
        }
        x += width;
        content.append(run, static_cast<std::size_t>(p - run));
        if (p == end)
            break;
        char c = *p++;
        content += c;
        if (c == '\\') {
            string_escape = true;
            escape_digits = 0;
            escape_value = 0;
        } else if (c == '(') {
            ++string_depth;
            show_byte('(');
        } else if (c == '\r') {
            show_byte('\n'); // an end of line in a string is a newline byte
        } else if (string_depth > 0) {
            --string_depth;
            show_byte(')');
        } else {
            lex = Lex::TOKEN;
            stack.back().end = content.size() - 1;
            return p;
        }
        if (content.size() > CONTENT_CHUNK)
            cut_string();
    }
    return p;
}

// After a backslash: one escaped byte, or one to three octal digits.
const char *PdfPages::read_escape(const char *p, const char *end)
{
    while (p < end) {
        char c = *p;
        bool octal = c >= '0' && c <= '7';
        if (escape_digits == 0 && !octal) {
            content += c;
            ++p;
            string_escape = false;
            switch (c) {
            case 'n': show_byte('\n'); break;
            case 'r': show_byte('\r'); break;
            case 't': show_byte('\t'); break;
            case 'b': show_byte('\b'); break;
            case 'f': show_byte('\f'); break;
            case '\n': break; // the string goes on on the next line
            default: show_byte(static_cast<unsigned char>(c)); break;
            }
            return p;
        }
        if (!octal) {
            show_byte(static_cast<unsigned char>(escape_value & 0xFF));
            string_escape = false;
            return p;
        }
        content += c;
        ++p;
        escape_value = escape_value * 8 + (c - '0');
        if (++escape_digits == 3) {
            show_byte(static_cast<unsigned char>(escape_value & 0xFF));
            string_escape = false;
            return p;
        }
    }
    return p;
}

void PdfPages::show_byte(unsigned char byte)
{
    (*used[current])[byte] = true;
    x += widths[current].byte[byte];
}

// A string longer than a content stream holds: shown in pieces, never taken back.
void PdfPages::cut_string()
{
    content += ") Tj\n";
    flush_content();
    content += '(';
    stack.back().body = content.size();
    stack.back().kept = true;
}

// The strings on the stack that were copied on the guess that show follows, taken
// back: their bytes become operands, and the page is as it was before the first.
void PdfPages::take_back_strings()
{
    std::size_t first = stack.size();
    for (std::size_t i = stack.size(); i-- > 0;)
        if (stack[i].kind == Operand::SHOWN && !stack[i].kept)
            first = i;
    if (first == stack.size())
        return;
    State before = stack[first].snapshot;
    for (std::size_t i = first; i < stack.size(); ++i) {
        Operand &o = stack[i];
        if (o.kind != Operand::SHOWN || o.kept)
            continue;
        o.text = decode_string(std::string_view(content).substr(o.body, o.end - o.body));
        o.kind = Operand::STRING;
    }
    restore_state(before);
}

PdfPages::State PdfPages::save_state() const
{
    return {content.size(), x, pdf_x, pdf_y, line_x, line_y, emitted_font, emitted_size, emitted_color, in_text, leading_set};
}

void PdfPages::restore_state(const State &s)
{
    content.resize(s.content_size);
    x = s.x;
    pdf_x = s.pdf_x;
    pdf_y = s.pdf_y;
    line_x = s.line_x;
    line_y = s.line_y;
    emitted_font = s.font;
    emitted_size = s.size;
    emitted_color = s.color;
    in_text = s.in_text;
    leading_set = s.leading_set;
}

std::string PdfPages::pop_string()
{
    take_back_strings();
    if (stack.empty() || stack.back().kind != Operand::STRING) {
        if (!stack.empty())
            stack.pop_back();
        return {};
    }
    std::string text = std::move(stack.back().text);
    stack.pop_back();
    return text;
}

std::int64_t PdfPages::pop_number()
{
    take_back_strings();
    if (stack.empty())
        return 0;
    std::int64_t n = stack.back().kind == Operand::NUMBER ? stack.back().number : 0;
    stack.pop_back();
    return n;
}

// Operators.

void PdfPages::execute(std::string_view op)
{
    if (op == "show")
        show();
    else if (op == "newline")
        newline();
    else if (op == "dotab")
        dotab(pop_number());
    else if (op == "normfont")
        set_font(BODY, BLACK);
    else if (op == "commentfont")
        set_font(COMMENT, COMMENT_COLOR);
    else if (op == "reservefont")
        set_font(RESERVED, RESERVED_COLOR);
    else if (op == "stringfont")
        set_font(BODY, STRING_COLOR);
    else if (op == "headfont")
        set_font(HEAD, BLACK);
    else if (op == "makeheader")
        makeheader();
    else if (op == "linenumber")
        linenumber(pop_string());
    else if (op == "contmark")
        linenumber("+");
    else if (op == "glyph")
        glyph();
    else if (op == "tocrow")
        tocrow();
    else if (op == "pdfmark")
        pdfmark();
    else if (op == "showpage")
        end_page();
    else if (op == "setlinewidth")
        pop_number();
    // save and restore bracket each page; nothing else is written on a page.
    if (stack.empty() && content.size() > CONTENT_CHUNK)
        flush_content();
}

void PdfPages::show()
{
    if (stack.empty() || stack.back().kind != Operand::SHOWN) {
        pop_string();
        return;
    }
    content += " Tj\n";
    pdf_x = x;
    stack.pop_back();
}

void PdfPages::newline()
{
    x = layout.left_margin * 1000;
    y -= layout.line_spacing * 1000;
}

// dotab: the column of the current point, in whole points from the margin, divided by
// the tab stop's whole points, plus the tabs, times the stop's exact width.
void PdfPages::dotab(std::int64_t tabs)
{
    std::int64_t from_margin = round_points(x - layout.left_margin * 1000);
    std::int64_t stop = std::max<std::int64_t>(1, round_points(tabsize));
    std::int64_t column = from_margin / stop;
    x = (column + tabs) * tabsize + layout.left_margin * 1000;
}

void PdfPages::set_font(int font, const char *color)
{
    current = font;
    current_color = color;
}

// Font, color and position made current in the content stream before text is shown.
void PdfPages::open_text(int font, const char *color)
{
    if (!in_text) {
        content += "BT\n";
        if (!leading_set) {
            put_points(content, layout.line_spacing * 1000);
            content += " TL\n";
            leading_set = true;
        }
        in_text = true;
        pdf_x = pdf_y = UNKNOWN;
        line_x = line_y = 0; // BT starts the text matrix afresh
    }
    select(resource[font], layout.font_sizes[font]);
    if (layout.color && color != emitted_color) {
        content += color;
        emitted_color = color;
    }
    move_to(x, y);
}

void PdfPages::open_text(int font)
{
    open_text(font, current_color);
}

void PdfPages::select(int font, std::int64_t size)
{
    if (font == emitted_font && size == emitted_size)
        return;
    content += "/F";
    put_points(content, font * 1000);
    content += ' ';
    put_points(content, size * 1000);
    content += " Tf\n";
    emitted_font = font;
    emitted_size = size;
}

// Moves the text position by the line matrix, as PDF's Td does: the next line's start
// is T*, which the page's leading makes a line end.
void PdfPages::move_to(std::int64_t to_x, std::int64_t to_y)
{
    if (to_x == pdf_x && to_y == pdf_y)
        return;
    if (to_x == line_x && to_y == line_y - layout.line_spacing * 1000)
        content += "T*\n";
    else {
        put_points(content, to_x - line_x);
        content += ' ';
        put_points(content, to_y - line_y);
        content += " Td\n";
    }
    line_x = pdf_x = to_x;
    line_y = pdf_y = to_y;
}

void PdfPages::close_text()
{
    if (in_text)
        content += "ET\n";
    in_text = false;
}

// Shows text at a point in a font, as a procedure of the prolog does inside gsave and
// grestore: the current point stays where it was.
void PdfPages::show_at(std::string_view text, int font, const char *color, std::int64_t at_x, std::int64_t at_y)
{
    std::int64_t saved_x = x, saved_y = y;
    x = at_x;
    y = at_y;
    open_text(font, color);
    content += '(';
    append_escaped(content, text);
    content += ") Tj\n";
    for (unsigned char byte : text)
        (*used[font])[byte] = true;
    pdf_x = at_x + text_width(text, font);
    x = saved_x;
    y = saved_y;
}

std::int64_t PdfPages::text_width(std::string_view text, int font) const
{
    std::int64_t width = 0;
    for (unsigned char byte : text)
        width += widths[font].byte[byte];
    return width;
}

void PdfPages::makeheader()
{
    std::string date = pop_string();
    std::string title = pop_string();
    std::int64_t page = pop_number();
    std::int64_t top = layout.top * 1000;
    if (layout.show_header) {
        std::int64_t half_inch = 36000;
        show_at(date, HEAD, BLACK, half_inch, top);
        show_at(title, HEAD, BLACK, (layout.header_width * 1000 - text_width(title, HEAD)) / 2, top);
        std::string number = std::to_string(page).substr(0, 10);
        std::int64_t number_x = layout.header_right * 1000 - text_width(number, HEAD);
        show_at(number, HEAD, BLACK, number_x, top);
        show_at("Page ", HEAD, BLACK, number_x - text_width("Page ", HEAD), top);
        close_text();
        content += "0 w\n";
        put_points(content, half_inch);
        content += ' ';
        put_points(content, top - 7000);
        content += " m ";
        put_points(content, half_inch + layout.rule_length * 1000);
        content += ' ';
        put_points(content, top - 7000);
        content += " l S\n";
        y = top - 11000 - layout.line_spacing * 1000;
    } else
        y = top - layout.line_spacing * 1000;
    x = layout.left_margin * 1000;
}

// A line number or a continuation mark: ending one space of the body font left of the
// margin, on the current baseline.
void PdfPages::linenumber(std::string_view text)
{
    std::int64_t at = layout.left_margin * 1000 - widths[BODY].byte[' '] - text_width(text, BODY);
    show_at(text, BODY, layout.color ? NUMBER_COLOR : current_color, at, y);
}

// A glyph by name: from the font's own file where it has the glyph, else from a
// fallback font, fitted to the cells that PostScript's "?" would take; "?" where no
// installed font has the character.
void PdfPages::glyph()
{
    take_back_strings();
    if (stack.empty())
        return;
    std::string names = stack.back().kind == Operand::ARRAY ? stack.back().text : "";
    stack.pop_back();
    std::uint32_t code = code_point_of(names);
    if (std::optional<PdfGlyph> own = fonts.named_glyph(resource[current], names, code)) {
        show_glyph(*own, own->advance * layout.font_sizes[current]);
        return;
    }
    std::int64_t cell = widths[current].byte['?'] * (wide_character(code) ? 2 : 1);
    if (std::optional<PdfGlyph> other = fonts.fallback_glyph(code)) {
        show_glyph(*other, cell);
        return;
    }
    open_text(current);
    content += "(?) Tj\n";
    (*used[current])['?'] = true;
    x += widths[current].byte['?'];
    pdf_x = x;
}

// Shows one glyph of any font, scaled across so that it advances by width.
void PdfPages::show_glyph(const PdfGlyph &g, std::int64_t width)
{
    open_text(current);
    select(g.font, layout.font_sizes[current]);
    std::int64_t natural = g.advance * layout.font_sizes[current];
    bool scaled = natural > 0 && natural != width;
    if (scaled) {
        put_points(content, width * 100000 / natural);
        content += " Tz\n";
    }
    static const char hex[] = "0123456789ABCDEF";
    content += '<';
    if (g.two_bytes) {
        content += hex[(g.code >> 12) & 15];
        content += hex[(g.code >> 8) & 15];
    }
    content += hex[(g.code >> 4) & 15];
    content += hex[g.code & 15];
    content += "> Tj\n";
    if (scaled)
        content += "100 Tz\n";
    x += width;
    pdf_x = scaled ? UNKNOWN : x;
}

// A contents row: the first page and the page count right-aligned in columns ending
// one and two tab stops in, the title half a stop after them; a link to the first page.
void PdfPages::tocrow()
{
    std::string first = pop_string();
    std::string pages = pop_string();
    std::string title = pop_string();
    std::int64_t margin = layout.left_margin * 1000;
    show_at(first, current, current_color, margin + tabsize - text_width(first, current), y);
    show_at(pages, current, current_color, margin + 2 * tabsize - text_width(pages, current), y);
    x = margin + tabsize * 5 / 2;
    show_at(title, current, current_color, x, y);
    if (is_number(first))
        link(number_of(first));
    newline();
}

void PdfPages::link(std::int64_t page)
{
    if (page < 1 || page > static_cast<std::int64_t>(page_objects.size()))
        return;
    std::int64_t line = layout.line_spacing * 1000;
    std::string rect;
    put_points(rect, layout.left_margin * 1000);
    rect += ' ';
    put_points(rect, y - line / 4);
    rect += ' ';
    put_points(rect, layout.header_right * 1000);
    rect += ' ';
    put_points(rect, y + line * 3 / 4);
    annotations += "<< /Type /Annot /Subtype /Link /Border [0 0 0] /Rect [" + rect + "] /Dest [" +
                   std::to_string(page_objects[static_cast<std::size_t>(page - 1)]) + " 0 R /XYZ null null null] >>\n";
}

// [/Title (text) /OUT pdfmark: a bookmark of the current page.
void PdfPages::pdfmark()
{
    take_back_strings();
    std::string title;
    bool outline = false;
    while (!stack.empty() && stack.back().kind != Operand::MARK) {
        Operand &o = stack.back();
        if (o.kind == Operand::NAME && o.text == "OUT")
            outline = true;
        if (o.kind == Operand::STRING)
            title = o.text;
        stack.pop_back();
    }
    if (!stack.empty())
        stack.pop_back();
    if (outline && page_open)
        outlines.push_back({title, page_objects.back()});
}

// Pages.

void PdfPages::begin_page()
{
    if (page_open)
        end_page();
    page_open = true;
    page_objects.push_back(document.reserve());
    in_text = false;
    leading_set = false;
    emitted_font = -1;
    emitted_size = 0;
    emitted_color = BLACK;
    x = layout.left_margin * 1000;
    y = layout.top * 1000;
}

void PdfPages::flush_content()
{
    if (!page_open) {
        content.clear();
        return;
    }
    int number = document.reserve();
    contents.push_back(number);
    document.queued_stream(number, std::move(content));
    content.clear();
    content.reserve(CONTENT_START);
}

void PdfPages::end_page()
{
    take_back_strings();
    stack.clear();
    if (!page_open)
        return;
    close_text();
    flush_content();
    std::string page = "<< /Type /Page /Parent " + std::to_string(PAGES) + " 0 R /MediaBox [0 0 " +
                       std::to_string(layout.paper_width) + ' ' + std::to_string(layout.paper_height) +
                       "] /Resources " + std::to_string(RESOURCES) + " 0 R /Contents ";
    if (contents.size() == 1)
        page += std::to_string(contents[0]) + " 0 R";
    else {
        page += '[';
        for (int c : contents)
            page += std::to_string(c) + " 0 R ";
        page += ']';
    }
    if (!annotations.empty())
        page += "\n/Annots [\n" + annotations + "]";
    page += " >>";
    document.object(page_objects.back(), page);
    contents.clear();
    annotations.clear();
    page_open = false;
}

void PdfPages::finish()
{
    end_word();
    if (page_open)
        end_page();
}
