// The table scanner: lists an input in a language of the language table, from the
// language's row. One scanner for every row.
#pragma once

#include "buffer.h"
#include "languages.h"

// Lists the rest of the input from the scan's cursor (a file's first byte other than
// a newline) to its end, then ends the file's listing. Returns 0.
int scan_table(Scan &s, const Language &language);
