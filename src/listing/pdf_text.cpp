// Strings of the PDF back end.
#include "pdf_text.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include "utf8.h"

// Reads what follows the last slash, up to a space, as upper-case hex after "uni" or "u": "/alpha
// /uni03B1" gives 0x3B1. A list without a slash, another kind of name or a character that is no
// such digit gives "?".
std::uint32_t code_point_of(std::string_view names)
{
    std::size_t last = names.rfind('/');
    if (last == std::string_view::npos)
        return '?';
    std::string_view name = names.substr(last + 1);
    name = name.substr(0, name.find(' '));
    if (name.starts_with("uni"))
        name.remove_prefix(3);
    else if (name.starts_with("u"))
        name.remove_prefix(1);
    else
        return '?';
    std::uint32_t value = 0;
    for (char c : name) {
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        // Tested before each multiplication, so value cannot wrap in 32 bits however many digits
        // follow.
        if (digit < 0 || value > 0x10FFFF)
            return '?';
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

namespace {

// Windows-1252's characters at 128-159; 0 where it has none (the byte is kept).
constexpr std::uint16_t windows_1252[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

std::vector<std::uint32_t> characters_of(std::string_view bytes, TitleBytes as)
{
    std::vector<std::uint32_t> chars;
    if (as == TitleBytes::UTF8) {
        Utf8Decoder decoder;
        // Each byte of an ill-formed sequence becomes its own U+FFFD.
        auto keep = [&](std::uint32_t value, bool valid) { chars.push_back(valid ? value : 0xFFFD); };
        for (unsigned char byte : bytes)
            decoder.put(byte, keep);
        // Without this, a sequence cut off by the end of the bytes would vanish.
        decoder.finish(keep);
        return chars;
    }
    for (unsigned char byte : bytes) {
        std::uint32_t c = byte;
        if (as == TitleBytes::WINDOWS_1252 && byte >= 128 && byte < 160 && windows_1252[byte - 128] != 0)
            c = windows_1252[byte - 128];
        chars.push_back(c);
    }
    return chars;
}

} // namespace

std::string text_string(std::string_view bytes, TitleBytes as)
{
    std::vector<std::uint32_t> chars = characters_of(bytes, as);
    bool plain = true;
    for (std::uint32_t c : chars)
        plain = plain && c >= 32 && c < 127;
    // Characters 32 to 126 are the same as their bytes in all three readings, so the bytes can be
    // written directly; an empty title gives "()".
    if (plain) {
        std::string s = "(";
        append_escaped(s, bytes);
        return s + ")";
    }
    static const char hex[] = "0123456789ABCDEF";
    std::string s = "<FEFF";
    // Four hex digits, high byte first, the order that the leading FEFF announces.
    auto unit = [&](std::uint32_t u) {
        for (int shift = 12; shift >= 0; shift -= 4)
            s += hex[(u >> shift) & 15];
    };
    for (std::uint32_t c : chars) {
        // A surrogate pair: for U+1F600 the rest is 0xF600, whose upper bits 0x3D give D83D and
        // whose lower ten, 0x200, give DE00.
        if (c >= 0x10000) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else
            unit(c);
    }
    return s + ">";
}

std::string pdf_date(std::int64_t seconds)
{
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    long offset = local.tm_gmtoff / 60;
    char sign = offset < 0 ? '-' : '+';
    // The sign is taken off before the division, so that hours and minutes both print without one:
    // -210 minutes becomes "-03'30'".
    if (offset < 0)
        offset = -offset;
    char text[64];
    std::snprintf(text, sizeof text, "(D:%04d%02d%02d%02d%02d%02d%c%02ld'%02ld')", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, sign, offset / 60,
                  offset % 60);
    return text;
}
