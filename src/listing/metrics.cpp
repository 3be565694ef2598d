// Widths by font name, from the generated tables.
#include "metrics.h"

#include <algorithm>
#include <cstring>

#include "font_tables.h"

// The document's text encoding as the prolog defines it (textencoding): ISO Latin-1
// with the straight quote at 39, the hyphen at 45, the grave at 96, and the
// characters of Windows-1252 at 128-159. One name per code; "-" is .notdef.
const char text_encoding_names[] =
    "- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - "
    "space exclam quotedbl numbersign dollar percent ampersand quotesingle "
    "parenleft parenright asterisk plus comma hyphen period slash "
    "zero one two three four five six seven eight nine colon semicolon less equal greater question "
    "at A B C D E F G H I J K L M N O P Q R S T U V W X Y Z "
    "bracketleft backslash bracketright asciicircum underscore "
    "grave a b c d e f g h i j k l m n o p q r s t u v w x y z braceleft bar braceright asciitilde - "
    "Euro question quotesinglbase florin quotedblbase ellipsis dagger daggerdbl circumflex perthousand "
    "Scaron guilsinglleft OE question Zcaron question question quoteleft quoteright quotedblleft "
    "quotedblright bullet endash emdash tilde trademark scaron guilsinglright oe question zcaron Ydieresis "
    "space exclamdown cent sterling currency yen brokenbar section dieresis copyright ordfeminine "
    "guillemotleft logicalnot hyphen registered macron degree plusminus twosuperior threesuperior acute "
    "mu paragraph periodcentered cedilla onesuperior ordmasculine guillemotright onequarter onehalf "
    "threequarters questiondown Agrave Aacute Acircumflex Atilde Adieresis Aring AE Ccedilla Egrave "
    "Eacute Ecircumflex Edieresis Igrave Iacute Icircumflex Idieresis Eth Ntilde Ograve Oacute "
    "Ocircumflex Otilde Odieresis multiply Oslash Ugrave Uacute Ucircumflex Udieresis Yacute Thorn "
    "germandbls agrave aacute acircumflex atilde adieresis aring ae ccedilla egrave eacute ecircumflex "
    "edieresis igrave iacute icircumflex idieresis eth ntilde ograve oacute ocircumflex otilde "
    "odieresis divide oslash ugrave uacute ucircumflex udieresis yacute thorn ydieresis";

namespace {

const FontTable *table_named(std::string_view font)
{
    for (std::size_t i = 0; i < font_aliases_count; ++i)
        if (font == font_aliases[i].name)
            return &font_tables[font_aliases[i].table];
    return nullptr;
}

const FontTable &courier()
{
    return *table_named("Courier");
}

} // namespace

std::int64_t FontWidths::glyph(std::string_view name) const
{
    const GlyphWidth *end = table->glyphs + table->count;
    const GlyphWidth *found = std::lower_bound(table->glyphs, end, name, [](const GlyphWidth &g, std::string_view n) {
        return std::string_view(g.name) < n;
    });
    if (found == end || found->name != name)
        return -1;
    return std::int64_t{found->width} * size;
}

bool measure_font(FontWidths &widths, std::string_view font, std::int32_t size, bool recoded)
{
    const FontTable *table = table_named(font);
    widths.table = table != nullptr ? table : &courier();
    widths.size = size;
    if (recoded) {
        const std::int64_t notdef = widths.glyph(".notdef");
        std::string_view names = text_encoding_names;
        for (int code = 0; code < 256; ++code) {
            std::size_t end = std::min(names.find(' '), names.size());
            std::int64_t width = widths.glyph(names.substr(0, end));
            widths.byte[code] = width >= 0 ? width : notdef;
            names.remove_prefix(std::min(end + 1, names.size()));
        }
    } else {
        for (int code = 0; code < 256; ++code)
            widths.byte[code] = std::int64_t{widths.table->codes[code]} * size;
    }
    bool alike = std::all_of(widths.byte, widths.byte + 256, [&](std::int64_t w) { return w == widths.byte[0]; });
    widths.each = alike ? widths.byte[0] : -1;
    return table != nullptr;
}
