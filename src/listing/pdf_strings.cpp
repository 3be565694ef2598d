// The listing's strings in PDF: measured as the page drawer reads them from a page's
// record, shown where the PostScript interpreter shows them, in text objects whose
// font, color and position are set only where they change; a line end is T* (the
// page's leading is the line spacing), other moves Td from the line's start. And the
// codes the strings of a content stream show, found where it is compressed.
#include <algorithm>
#include <tuple>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "pdf_draw.h"

namespace {

// The first byte from p on that measuring a string must look at alone: "\\", "(",
// ")", or a byte outside printable ASCII (a control byte, a carriage return, a byte
// above 126); end when there is none. Printable ASCII is used in every font already,
// so a run of it needs no more than its width. The bytes up to limit may be read.
const char *string_special(const char *p, const char *end, const char *limit)
{
#if defined(__SSE2__)
    const __m128i backslash = _mm_set1_epi8('\\'), open = _mm_set1_epi8('('), close = _mm_set1_epi8(')'),
                  space = _mm_set1_epi8(' '), del = _mm_set1_epi8(127);
    for (; p < end && limit - p >= 16; p += 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        // Signed, the bytes above 127 are below the space too.
        __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, backslash), _mm_cmpeq_epi8(v, open)),
                                   _mm_or_si128(_mm_cmpeq_epi8(v, close), _mm_cmplt_epi8(v, space)));
        hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, del));
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
        if (end - p < 16)
            mask &= (1u << (end - p)) - 1;
        if (mask != 0)
            return p + __builtin_ctz(mask);
    }
    if (p >= end)
        return end;
#endif
    while (p < end && *p != '\\' && *p != '(' && *p != ')' && *p >= ' ' && *p < 127)
        ++p;
    return p;
}

// PostScript's round: to the nearest integer, halves upward; of 1/1000 points.
std::int64_t round_points(std::int64_t thousandths)
{
    std::int64_t q = thousandths / 1000, r = thousandths % 1000;
    if (r < 0) {
        r += 1000;
        --q;
    }
    return r >= 500 ? q + 1 : q;
}

// A literal string's byte as a reader reads it: a carriage return as a newline, and a
// newline right after one as nothing (-1); after_return says a carriage return came
// last.
int read_return(unsigned char byte, bool &after_return)
{
    if (byte == '\n' && after_return) {
        after_return = false;
        return -1;
    }
    after_return = byte == '\r';
    return after_return ? '\n' : byte;
}

std::array<bool, 256> &codes_of(StreamCodes &shown, int font)
{
    for (ShownCodes &c : shown)
        if (c.font == font)
            return c.codes;
    shown.push_back({font, {}});
    return shown.back().codes;
}

} // namespace

// The streams are the page writer's own: a font is selected by "/F3 10 Tf", a literal
// string is one the listing shows, and no other "(" or "/" stands outside a string.
void find_shown_codes(std::string_view content, int font, StreamCodes &shown)
{
    const char *p = content.data(), *end = p + content.size();
    while (p < end) {
        char c = *p++;
        if (c == '/' && p < end && *p == 'F') {
            font = 0;
            for (++p; p < end && *p >= '0' && *p <= '9'; ++p)
                font = font * 10 + (*p - '0');
            continue;
        }
        if (c != '(')
            continue;
        bool after_return = false;
        for (;;) {
            const char *stop = string_special(p, end, end);
            if (stop != p)
                after_return = false;
            p = stop;
            if (p == end)
                return;
            auto byte = static_cast<unsigned char>(*p++);
            if (byte == ')')
                break;
            if (byte == '\\') { // the escaped byte is "(", ")", "\\", or "r" for a carriage return
                if (p < end && *p == 'r' && font >= 0)
                    codes_of(shown, font)['\r'] = true;
                p += p < end;
                after_return = false;
                continue;
            }
            int code = read_return(byte, after_return);
            if (code >= 0 && (code < ' ' || code > '~') && font >= 0)
                codes_of(shown, font)[static_cast<std::size_t>(code)] = true;
        }
    }
}


// A string of the record, from the byte after its "(": shown at the current point,
// which moves on by its width. Returns where the record goes on, after its ")".
const char *PdfPageDrawer::show_string(const char *p, const char *limit)
{
    const FontWidths &font = fonts->widths[current];
    const char *from = p;
    std::int64_t width = 0;
    bool after_return = false;
    for (;;) {
        const char *stop = string_special(p, limit, limit);
        if (stop != p) {
            after_return = false;
            if (font.each >= 0)
                width += font.each * (stop - p);
            else
                for (; p < stop; ++p)
                    width += font.byte[static_cast<unsigned char>(*p)];
            p = stop;
        }
        if (p == limit || *p == ')')
            break;
        auto c = static_cast<unsigned char>(*p++);
        if (c == '\\') { // the byte after it, as it is
            if (p < limit)
                width += font.byte[static_cast<unsigned char>(*p++)];
            after_return = false;
            continue;
        }
        int code = read_return(c, after_return);
        if (code >= 0)
            width += font.byte[code];
    }
    show(std::string_view(from, static_cast<std::size_t>(p - from)), width);
    return p + (p < limit);
}

// A string written here, already escaped, and its width.
void PdfPageDrawer::show(std::string_view written, std::int64_t width)
{
    open_text(current, current_color);
    put('(');
    put(written);
    put(") Tj\n");
    x += width;
    pdf_x = x;
}

void PdfPageDrawer::newline()
{
    x = layout.left_margin * 1000;
    y -= layout.line_spacing * 1000;
}

// dotab: the column of the current point, in whole points from the margin, divided by
// the tab stop's whole points, plus the tabs, times the stop's exact width.
void PdfPageDrawer::dotab(std::int64_t tabs)
{
    std::int64_t from_margin = round_points(x - layout.left_margin * 1000);
    std::int64_t stop = std::max<std::int64_t>(1, round_points(fonts->tabsize));
    std::int64_t column = from_margin / stop;
    x = (column + tabs) * fonts->tabsize + layout.left_margin * 1000;
}

void PdfPageDrawer::set_font(PageFont font)
{
    std::tie(current, current_color) = text_style(font);
}

// Font, color and position made current in the content stream before text is shown.
void PdfPageDrawer::open_text(PdfFont font, const char *color)
{
    int resource = fonts->resource[font];
    std::int64_t size = layout.font_sizes[font];
    // Most strings go on where the one before ended, in its font.
    if (in_text && x == pdf_x && y == pdf_y && resource == emitted_font && size == emitted_size &&
        (color == emitted_color || !layout.color)) [[likely]]
        return;
    if (!in_text) {
        put("BT\n");
        if (!leading_set) {
            put_points(layout.line_spacing * 1000);
            put(" TL\n");
            leading_set = true;
        }
        in_text = true;
        pdf_x = pdf_y = UNKNOWN;
        line_x = line_y = 0; // BT starts the text matrix afresh
    }
    if (resource != emitted_font || size != emitted_size) {
        put(fonts->select[font]);
        emitted_font = resource;
        emitted_size = size;
    }
    if (layout.color && color != emitted_color) {
        put(color);
        emitted_color = color;
    }
    move_to(x, y);
}

void PdfPageDrawer::select(int font, std::int64_t size)
{
    if (font == emitted_font && size == emitted_size)
        return;
    put("/F" + std::to_string(font) + ' ' + std::to_string(size) + " Tf\n");
    emitted_font = font;
    emitted_size = size;
}

// Moves the text position by the line matrix, as PDF's Td does: the next line's start
// is T*.
void PdfPageDrawer::move_to(std::int64_t to_x, std::int64_t to_y)
{
    if (to_x == pdf_x && to_y == pdf_y)
        return;
    if (to_x == line_x && to_y == line_y - layout.line_spacing * 1000)
        put("T*\n");
    else {
        put_points(to_x - line_x);
        put(' ');
        put_points(to_y - line_y);
        put(" Td\n");
    }
    line_x = pdf_x = to_x;
    line_y = pdf_y = to_y;
}

void PdfPageDrawer::close_text()
{
    if (in_text)
        put("ET\n");
    in_text = false;
}
