// Languages of the user's own: language files (TOML, one language a file) read into
// entries of the language table, and an entry written in that format.
#pragma once

#include <string>
#include <vector>

struct Language;

// The language files of the user's directory ($XDG_CONFIG_HOME/scrivet/languages, by
// default ~/.config/scrivet/languages): every *.toml there, by name; none when the
// directory is missing.
std::vector<std::string> user_language_files();

// Reads a language file into the language table: its entry replaces the entry of its
// name or is added. A file that cannot be read or is wrong ends the run before any
// output: "FILE:LINE: what is wrong; aborting", EXIT_REFUSED.
void read_language_file(const std::string &path);

// The entry in the format of a language file: read back, it is the same entry.
std::string language_card(const Language &language);
