// The listing's strings in PDF: measured as they are handed on, shown where the
// PostScript interpreter shows them, in text objects whose font, color and position
// are set only where they change; a line end is T* (the page's leading is the line
// spacing), other moves Td from the line's start.
#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "pdf_content.h"
#include "pdf_page.h"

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

// The width of a string's bytes as PostScript reads them, in 1/1000 point: a
// backslash takes the byte after it as it is; a carriage return, alone or before a
// newline, is a newline. The bytes up to limit may be read.
std::int64_t string_width(const FontWidths &font, const char *p, const char *end, const char *limit,
                          StringState &state)
{
    std::int64_t width = 0;
    while (p < end) {
        if (state.escape_pending) {
            width += font.byte[static_cast<unsigned char>(*p++)];
            state.escape_pending = state.after_return = false;
            continue;
        }
        const char *stop = string_special(p, end, limit);
        if (stop != p) {
            state.after_return = false;
            if (font.each >= 0)
                width += font.each * (stop - p);
            else
                for (; p < stop; ++p)
                    width += font.byte[static_cast<unsigned char>(*p)];
            p = stop;
            if (p == end)
                break;
        }
        auto c = static_cast<unsigned char>(*p++);
        if (c == '\\') {
            state.escape_pending = true;
            continue;
        }
        if (c == '\n' && state.after_return) {
            state.after_return = false;
            continue;
        }
        state.after_return = c == '\r';
        width += font.byte[state.after_return ? '\n' : c];
    }
    return width;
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
            if (byte == '\\') { // the escaped byte is "(", ")" or "\\"
                p += p < end;
                after_return = false;
                continue;
            }
            if (byte == '\n' && after_return) {
                after_return = false;
                continue;
            }
            after_return = byte == '\r';
            if (after_return)
                byte = '\n';
            if ((byte < ' ' || byte > '~') && font >= 0)
                codes_of(shown, font)[byte] = true;
        }
    }
}

void PdfPageWriter::mark_shown(const std::vector<std::array<bool, 256>> &shown)
{
    for (int i = 0; i < 4; ++i) {
        auto font = static_cast<std::size_t>(resource[i]);
        if (font < shown.size())
            for (std::size_t code = 0; code < 256; ++code)
                (*used[i])[code] = (*used[i])[code] || shown[font][code];
    }
}

void PdfPageWriter::take(const char *bytes, std::size_t count)
{
    const char *limit = bytes == out_buffer ? out_buffer + OUT_BUFFER_SIZE : bytes + count;
    if (bytes == out_buffer)
        measure_shown(); // their bytes are about to go
    if (showing) {
        show_width += string_width(font_widths[current], bytes + show_from, bytes + count, limit, show_state);
        show_from = 0;
        show_written = true;
    }
    content.put_streamed(std::string_view(bytes, count));
    if (showing && content.size() >= CONTENT_CHUNK && !show_state.escape_pending) {
        // A long line: the string ends here and goes on in the page's next stream.
        content.put(") Tj\n");
        flush_content();
        content.put('(');
    }
}

void PdfPageWriter::measure_shown()
{
    if (unmeasured.empty()) [[likely]]
        return;
    std::int64_t width = 0;
    for (const Unmeasured &u : unmeasured) {
        StringState state;
        width += string_width(font_widths[u.font], out_buffer + u.from, out_buffer + u.to,
                              out_buffer + OUT_BUFFER_SIZE, state);
    }
    unmeasured.clear();
    x += width;
    if (pdf_x != UNKNOWN)
        pdf_x += width;
}

// At a line's end the point moves to the next line's start, wherever it was: the text
// position is no longer known.
void PdfPageWriter::forget_shown()
{
    if (unmeasured.empty()) [[likely]]
        return;
    unmeasured.clear();
    pdf_x = UNKNOWN;
}

void PdfPageWriter::begin_show()
{
    if (dropped)
        return;
    open_text(current, current_color);
    put('(');
    showing = true;
    show_from = out_used;
    show_written = false;
    show_width = 0;
    show_state = {};
}

void PdfPageWriter::end_show()
{
    if (!showing)
        return;
    showing = false;
    if (!show_written && show_from == out_used) {
        --out_used; // an empty string shows nothing: its "(" is taken back
        cut_content();
        return;
    }
    if (show_written) {
        // Its first bytes are measured already, and the rest go on from their state.
        show_width += string_width(font_widths[current], out_buffer + show_from, out_buffer + out_used,
                                   out_buffer + OUT_BUFFER_SIZE, show_state);
        x += show_width;
        pdf_x = x;
    } else
        unmeasured.push_back({static_cast<std::uint32_t>(show_from), static_cast<std::uint32_t>(out_used), current});
    put(") Tj\n");
    cut_content();
}

// Between operations: a page's content goes on in another stream once it is long.
void PdfPageWriter::cut_content()
{
    if (content.size() + out_used < CONTENT_CHUNK || dropped) [[likely]]
        return;
    out_flush();
    flush_content();
}

// A reserved word, shown whole: it holds no byte that needs an escape, and its codes
// are found in the stream as every string's are.
void PdfPageWriter::show_word(std::string_view word)
{
    if (dropped)
        return;
    const FontWidths &font = font_widths[current];
    std::int64_t width = 0;
    if (font.each >= 0)
        width = font.each * static_cast<std::int64_t>(word.size());
    else
        for (char c : word)
            width += font.byte[static_cast<unsigned char>(c)];
    show(word, width);
}

// A string written here, already escaped, and its width.
void PdfPageWriter::show(std::string_view written, std::int64_t width)
{
    open_text(current, current_color);
    put('(');
    put(written);
    put(") Tj\n");
    x += width;
    pdf_x = x;
}

void PdfPageWriter::newline()
{
    if (layout.line_spacing == 0)
        measure_shown(); // the next line's start is where this line's text was
    else
        forget_shown();
    x = layout.left_margin * 1000;
    y -= layout.line_spacing * 1000;
    cut_content();
}

// dotab: the column of the current point, in whole points from the margin, divided by
// the tab stop's whole points, plus the tabs, times the stop's exact width.
void PdfPageWriter::dotab(std::int64_t tabs)
{
    measure_shown();
    std::int64_t from_margin = round_points(x - layout.left_margin * 1000);
    std::int64_t stop = std::max<std::int64_t>(1, round_points(tabsize));
    std::int64_t column = from_margin / stop;
    x = (column + tabs) * tabsize + layout.left_margin * 1000;
}

void PdfPageWriter::set_font(PageFont font)
{
    switch (font) {
    case PageFont::NORMAL: select_text(BODY, PDF_BLACK); break;
    case PageFont::RESERVED: select_text(RESERVED, PDF_RESERVED_COLOR); break;
    case PageFont::COMMENT: select_text(COMMENT, PDF_COMMENT_COLOR); break;
    case PageFont::STRING: select_text(BODY, PDF_STRING_COLOR); break;
    }
}

void PdfPageWriter::select_text(PdfFont font, const char *color)
{
    current = font;
    current_color = color;
}

// Font, color and position made current in the content stream before text is shown.
void PdfPageWriter::open_text(PdfFont font, const char *color)
{
    // Most strings go on where the one before ended, in its font.
    if (in_text && x == pdf_x && y == pdf_y && resource[font] == emitted_font &&
        layout.font_sizes[font] == emitted_size && (color == emitted_color || !layout.color)) [[likely]]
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
    if (resource[font] != emitted_font || layout.font_sizes[font] != emitted_size) {
        put(select_font[font]);
        emitted_font = resource[font];
        emitted_size = layout.font_sizes[font];
    }
    if (layout.color && color != emitted_color) {
        put(color);
        emitted_color = color;
    }
    if (x != pdf_x || y != pdf_y) {
        measure_shown();
        move_to(x, y);
    }
}

void PdfPageWriter::select(int font, std::int64_t size)
{
    if (font == emitted_font && size == emitted_size)
        return;
    put("/F" + std::to_string(font) + ' ' + std::to_string(size) + " Tf\n");
    emitted_font = font;
    emitted_size = size;
}

// Moves the text position by the line matrix, as PDF's Td does: the next line's start
// is T*.
void PdfPageWriter::move_to(std::int64_t to_x, std::int64_t to_y)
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

void PdfPageWriter::close_text()
{
    if (in_text)
        put("ET\n");
    in_text = false;
}
