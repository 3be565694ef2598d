// Interim: the listing fonts named, not embedded.
#include "pdf_fonts.h"

#include "metrics.h"

PdfFonts::PdfFonts(PdfObjects &o) : objects(o) {}

int PdfFonts::listing_font(std::string_view name, bool text_encoding)
{
    for (std::size_t i = 0; i < fonts.size(); ++i)
        if (fonts[i].name == name && fonts[i].text_encoding == text_encoding)
            return static_cast<int>(i);
    fonts.push_back({std::string(name), text_encoding, objects.reserve(), {}});
    return static_cast<int>(fonts.size() - 1);
}

std::array<bool, 256> &PdfFonts::used(int font) { return fonts[static_cast<std::size_t>(font)].used; }

std::int64_t PdfFonts::width(int font, unsigned char code) const
{
    FontWidths w;
    measure_font(w, fonts[static_cast<std::size_t>(font)].name, 1, fonts[static_cast<std::size_t>(font)].text_encoding);
    return w.byte[code];
}

std::optional<PdfGlyph> PdfFonts::named_glyph(int, std::string_view, std::uint32_t) { return std::nullopt; }
std::optional<PdfGlyph> PdfFonts::fallback_glyph(std::uint32_t) { return std::nullopt; }

std::string PdfFonts::resource_entries() const
{
    std::string s;
    for (std::size_t i = 0; i < fonts.size(); ++i)
        s += "/F" + std::to_string(i) + " " + std::to_string(fonts[i].number) + " 0 R ";
    return s;
}

void PdfFonts::finish()
{
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        std::string widths;
        for (int c = 0; c < 256; ++c)
            widths += std::to_string(width(static_cast<int>(i), static_cast<unsigned char>(c))) + " ";
        objects.object(fonts[i].number, "<< /Type /Font /Subtype /Type1 /BaseFont /" + fonts[i].name +
                                            " /FirstChar 0 /LastChar 255 /Widths [" + widths + "] /Encoding /" +
                                            (fonts[i].text_encoding ? "WinAnsiEncoding" : "StandardEncoding") + " >>");
    }
}

bool wide_character(std::uint32_t c) { return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0x1F300 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFD); }
