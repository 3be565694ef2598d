// --detect and --list-languages: the language table as the driver reads it.
#pragma once

#include <string_view>

struct Language;

// The language a file's name says: its extension, else its whole base name; nullptr
// when the name says none.
const Language *detect_by_name(const char *path);

// The language the first lines of an input say: an editor mode line, else the
// interpreter of a "#!" line; nullptr when they say none.
const Language *detect_by_content(std::string_view head);

// One line for each language on standard output: its name, extensions, file names
// and "#!" interpreters.
void list_languages();
