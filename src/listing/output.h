// The program's two output paths: the buffered document writer on standard output,
// and the one diagnostic helper on standard error. Every byte of the document goes
// through out_*; every message goes through diagnose or fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Exit statuses of the program.
constexpr int EXIT_OK = 0;      // the run reached its end
constexpr int EXIT_REFUSED = 1; // an option was refused; nothing was written
constexpr int EXIT_FATAL = 2;   // reading or writing failed while listing

// The invocation name, unchanged from argv[0]; set by main before anything else.
extern const char *progname;

void out_write(const char *bytes, std::size_t count);
void out_text(std::string_view text);
void out_char(char c);
void out_number(std::int64_t value);

// Hands everything buffered to standard output; a failed write ends the run
// with "write error" and EXIT_FATAL.
void out_flush();

// Writes "progname: message" and a newline to standard error.
void diagnose(std::string_view message);

// Flushes the document written so far, reports the message and ends the run.
[[noreturn]] void fail(int status, std::string_view message);
