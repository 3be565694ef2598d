// Listing UTF-8 text (-eutf8): ASCII and the Latin-1 code points go into the strings as
// single bytes of the document's encoding, every other code point becomes a glyph call,
// and each byte of an ill-formed sequence is shown as the character of that byte.
#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "glyph_names.h"
#include "char_classes.h"
#include "listing.h"

// Whether every byte of text is ASCII: the bytes are or-ed together without an early
// exit, sixteen at a time, and the ends are taken by loads that may overlap the others,
// so that a short text costs a few instructions.
bool all_ascii(std::string_view text)
{
    auto load8 = [](const char *at) {
        std::uint64_t word;
        std::memcpy(&word, at, 8);
        return word;
    };
    auto load4 = [](const char *at) {
        std::uint32_t word;
        std::memcpy(&word, at, 4);
        return word;
    };
    const char *p = text.data();
    std::size_t n = text.size();
    std::uint64_t all = 0;
    if (n >= 16) {
#if defined(__SSE2__)
        __m128i any = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + n - 16));
        for (std::size_t i = 0; i + 16 < n; i += 16)
            any = _mm_or_si128(any, _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i)));
        return _mm_movemask_epi8(any) == 0;
#else
        for (std::size_t i = 0; i + 8 < n; i += 8)
            all |= load8(p + i);
        all |= load8(p + n - 8);
#endif
    } else if (n >= 8) {
        all = load8(p) | load8(p + n - 8);
    } else if (n >= 4) {
        all = load4(p) | load4(p + n - 4);
    } else if (n > 0) {
        all = static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[n / 2]) |
              static_cast<unsigned char>(p[n - 1]);
    }
    return (all & 0x8080808080808080u) == 0;
}

namespace {

// The length of the run of ASCII bytes that text begins with.
std::size_t ascii_prefix(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80)
        ++i;
    return i;
}

// The code points that the document's encoding holds as single bytes.
bool in_latin1(std::uint32_t code)
{
    return code < 0x80 || (code >= 0xA0 && code <= 0xFF);
}

const char *standard_names(std::uint32_t code)
{
    const GlyphNames *end = glyph_names + glyph_names_count;
    const GlyphNames *found =
        std::lower_bound(glyph_names, end, code, [](const GlyphNames &g, std::uint32_t c) { return g.code < c; });
    return found != end && found->code == code ? found->names : nullptr;
}

// "uni03B1" for a code point of the Basic Multilingual Plane, "u1F600" beyond it.
void append_uni_name(std::string &to, std::uint32_t code)
{
    int digits = code > 0xFFFFF ? 6 : code > 0xFFFF ? 5 : 4;
    to += digits == 4 ? "/uni" : "/u";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        to += "0123456789ABCDEF"[(code >> shift) & 0xF];
}

// The spacing accent of a combining mark of Latin, which the standard fonts hold.
const char *spacing_accent(std::uint32_t code)
{
    switch (code) {
    case 0x0300: return "/grave";
    case 0x0301: return "/acute";
    case 0x0302: return "/circumflex";
    case 0x0303: return "/tilde";
    case 0x0304: return "/macron";
    case 0x0306: return "/breve";
    case 0x0307: return "/dotaccent";
    case 0x0308: return "/dieresis";
    case 0x030A: return "/ring";
    case 0x030B: return "/hungarumlaut";
    case 0x030C: return "/caron";
    case 0x0327: return "/cedilla";
    case 0x0328: return "/ogonek";
    default: return nullptr;
    }
}

} // namespace

std::string glyph_names_of(std::uint32_t code)
{
    std::string list;
    if (const char *names = standard_names(code)) {
        list += names;
        list += ' ';
    }
    if (const char *accent = spacing_accent(code)) {
        list += accent;
        list += ' ';
    }
    append_uni_name(list, code);
    return list;
}

// The slow path of default_handler: a page to open, text under -eutf8, which is
// decoded unless it is all ASCII with no sequence held, or -w, where it is measured.
// Returns whether it wrote the text; if not, the page is open and default_handler
// writes the text as ever.
bool Listing::write_slowly(std::string_view text)
{
    if (utf8 && (decoder.holding() || !all_ascii(text))) {
        write_utf8(text);
        return true;
    }
    makenewpage();
    // Text that fits on the row is written as ever; the rest is broken into rows.
    if (wrap && !fits(text)) {
        write_wrapped(text);
        return true;
    }
    return false;
}

// Text that is not all ASCII: runs of ASCII in it are written as the default path
// writes them, so that only the bytes beyond ASCII go through the decoder one by one.
void Listing::write_utf8(std::string_view text)
{
    while (!text.empty()) {
        if (!decoder.holding()) {
            std::size_t ascii = ascii_prefix(text);
            if (ascii != 0) {
                makenewpage();
                write_text(text.substr(0, ascii));
                text.remove_prefix(ascii);
                continue;
            }
        }
        decode_byte(static_cast<unsigned char>(text.front()));
        text.remove_prefix(1);
    }
}

void Listing::decode_byte(unsigned char byte)
{
    decoder.put(byte, [this](std::uint32_t value, bool valid) { show_decoded(value, valid); });
}

void Listing::show_decoded(std::uint32_t value, bool valid)
{
    if (!valid || in_latin1(value))
        show_byte(static_cast<unsigned char>(value));
    else if (value == 0xFEFF && pagenum == 0 && !bom_dropped)
        bom_dropped = true; // the input's first character: its byte-order mark
    else if (ignorable_character(value))
        return; // zero-width characters, joiners, variation selectors
    else if (combining_mark(value))
        show_mark(value);
    else
        show_glyph(value);
}

void Listing::show_byte(unsigned char byte)
{
    makenewpage();
    if (wrap)
        fit_width(text_font().byte[byte]);
    if (!paren_open)
        open_string();
    make_room(1);
    out_char(static_cast<char>(byte));
}

// A wide character (East Asian Wide or Fullwidth) takes two cells: the glyph, or the
// "?" of a font that lacks it, and a move of one more "?".
void Listing::show_glyph(std::uint32_t code)
{
    makenewpage();
    close_string_newline();
    bool wide = wide_character(code);
    if (wrap)
        fit_glyph(standard_names(code), code, wide);
    if (pdf != nullptr) {
        pdf_glyph(code, false);
        return;
    }
    write_glyph_names(code);
    out_text("] glyph\n");
    if (wide)
        out_text("(?) stringwidth pop 0 rmoveto\n");
}

// A combining mark is drawn over the character before it, one "?" back, and takes no
// room: the font's glyph of the mark or of its spacing accent (the standard fonts have
// the accents of Latin), else "?".
void Listing::show_mark(std::uint32_t code)
{
    makenewpage();
    close_string_newline();
    if (pdf != nullptr) {
        pdf_glyph(code, true);
        return;
    }
    out_text("gsave (?) stringwidth pop neg 0 rmoveto\n");
    write_glyph_names(code);
    out_text("] glyph grestore\n");
}

// "[" and the names of the glyphs that show the character.
void Listing::write_glyph_names(std::uint32_t code)
{
    out_char('[');
    out_text(glyph_names_of(code));
}

// Held bytes that nothing can complete any more are shown one by one.
void Listing::release_utf8()
{
    decoder.finish([this](std::uint32_t value, bool valid) { show_decoded(value, valid); });
}

// At the end of an input: nothing follows the held bytes, and the next input may begin
// with a byte-order mark of its own.
void Listing::restart_utf8()
{
    settle_utf8();
    bom_dropped = false;
}

// Lisp's "#\" followed by a byte beyond ASCII: the byte may begin a sequence, which the
// text after it completes.
void Listing::lisp_char_utf8(unsigned char byte)
{
    make_room(3);
    out_text("#\\\\");
    decode_byte(byte);
}

// The header centres the title by its width, so it stays one string: a character
// outside Latin-1 is shown as "?". The result is never longer than the title.
const char *Listing::decode_title(const char *title, char (&decoded)[NAME_SIZE])
{
    Utf8Decoder title_decoder;
    std::size_t used = 0;
    auto keep = [&](std::uint32_t value, bool valid) {
        if (used + 1 < NAME_SIZE)
            decoded[used++] = static_cast<char>(!valid || in_latin1(value) ? value : '?');
    };
    for (; *title != '\0'; ++title)
        title_decoder.put(static_cast<unsigned char>(*title), keep);
    title_decoder.finish(keep);
    decoded[used] = '\0';
    return decoded;
}
