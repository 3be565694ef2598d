// The language scanner: a flex-generated longest-match scanner with one start
// condition per language. main points yyin at an input and calls yylex once for it.
#pragma once

#include <cstdio>

extern FILE *yyin;  // the input being listed; set by main
extern char *yytext; // the current lexeme, followed by a NUL while its action runs
extern int yyleng;   // its length in bytes; the lexeme itself may hold NULs

int yylex();

// Puts the scanner back into INITIAL, so that the next byte runs choose_language.
void begin_initial();
