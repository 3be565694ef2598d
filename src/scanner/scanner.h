// The language scanner: one rule table per language, compiled ahead of time by re2c
// into direct-coded automata, with skip loops over stretches of unchanged bytes. main
// calls yylex once for every input.
#pragma once

#include "../listing/listing.h"

// Lists the input open on file descriptor yyin from its first byte to its end, one
// listing operation for every lexeme, then closes the file's listing. Returns 0. A
// failed read lists what was read before it and ends the run with "read error".
int yylex(Listing &listing, int yyin);
