// The language scanner: one rule table per language, compiled ahead of time by re2c
// into direct-coded automata, with skip loops over stretches of unchanged bytes. main
// calls yylex once for every input.
#pragma once

#include <cstddef>
#include <string_view>

#include "../listing/listing.h"

// Lists the input open on file descriptor yyin from its first byte to its end, one
// listing operation for every lexeme, then closes the file's listing. Returns 0. A
// failed read lists what was read before it and ends the run with "read error".
int yylex(Listing &listing, int yyin);

// Reads the start of an input into the scanner's buffer, where the next yylex on it
// begins: at most limit bytes, fewer when the input ends or a read brings a line's end
// after lines newlines. Returns what was read.
std::string_view peek_input(int fd, std::size_t limit, int lines);
// Forgets what peek_input read, for an input that is not listed after all.
void drop_peeked();
