// --detect and --list-languages: the language table as the driver reads it.
#pragma once

#include <string_view>

struct Language;

// The language a file's name says: its extension, else its whole base name; nullptr
// when the name says none.
const Language *detect_by_name(const char *path);

// Whether the first lines of an input may say its language: when its name says none,
// and for a ".h" header, which may be C or C++ (path nullptr: standard input).
bool content_decides(const char *path, const Language *by_name);

// The language of an input from what its name says and its first lines: an editor
// mode line, else the interpreter of a "#!" line. Of a header, the first lines
// change C to C++ only. nullptr when neither says one.
const Language *detect_by_content(const Language *by_name, std::string_view head);

// Whether an input whose first bytes are head is binary: they hold a NUL byte, or
// (utf8) more than a quarter of them are no part of a well-formed UTF-8 sequence.
bool looks_binary(std::string_view head, bool utf8);

// One line for each language on standard output: its name, extensions, file names
// and "#!" interpreters.
void list_languages();
