// Strings of the PDF back end: bytes written in PDF's literal string syntax, and the
// text strings of bookmarks and the document information (UTF-16 where they hold
// more than printable ASCII).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Appends bytes as the body of a literal string: "(", ")" and "\" escaped, and a
// carriage return written as "\r" so that no reader takes it for a line end.
void append_escaped(std::string &to, std::string_view bytes);

// The character a glyph list names by its last name: /uniXXXX or /uXXXXX[X].
std::uint32_t code_point_of(std::string_view names);

// How the bytes of titles are read: UTF-8, Windows-1252, or (without an encoding
// option) Latin-1.
enum class TitleBytes { LATIN1, WINDOWS_1252, UTF8 };

// A PDF text string, "(...)" or "<FEFF...>", of the bytes read as given.
std::string text_string(std::string_view bytes, TitleBytes as);

// The PDF date of a time: "(D:20270102155313+00'00')" in local time.
std::string pdf_date(std::int64_t seconds);
