// The listing writer: the global listing state and the operations that turn the
// current lexeme (yytext, yyleng) into PostScript page text on standard output.
#pragma once

#include <cstdint>

#include "output.h"

// Language codes: chosen by an option or the file extension, read by choose_language.
constexpr int TYPE_C = 1;
constexpr int TYPE_CLU = 2;
constexpr int TYPE_TEXT = 3;
constexpr int TYPE_ARGUS = 4;
constexpr int TYPE_LISP = 5;
constexpr int TYPE_CXX = 6;

// Lexical states: they decide the font and whether reserved words are marked.
constexpr int STATE_CODE = 1;
constexpr int STATE_COMMENT = 2;      // block comment, and the CLU/Argus % comment
constexpr int STATE_STRING = 3;
constexpr int STATE_CHAR = 4;
constexpr int STATE_LINE_COMMENT = 5; // C++ //, Lisp ;

constexpr int NAME_SIZE = 256; // capacity of name, terminator included
constexpr int DATE_SIZE = 52;  // capacity of date, terminator included

extern int state;         // lexical context; reset per file, changed by the token actions
extern int paren_open;    // a "(" string is open on the page; set by newparen, cleared by ") show"
extern int newpage;       // no page is open; set by page ends, cleared by makenewpage
extern int linenum;       // lines ended on the current page; 0 at each page opening
extern std::int64_t pagenum;       // page number within the file; 0 at each file, counted by makenewpage
extern std::int64_t masterpagenum; // pages in the document so far; counted by makenewpage
extern int max_lines;     // lines per page; set once by main from the geometry
extern int preproc;       // C: the current line is a preprocessor line
extern int filename;      // C: inside the <...> of a preprocessor line; reserved words plain
extern int cxx_mode;      // C: the C++ additions are in force; set per file by choose_language
extern char name[NAME_SIZE]; // header title; set by main per file or once by -h
extern char date[DATE_SIZE]; // header date; set by main per file
extern int type;          // language code of the current input; set by main
extern int starting;      // the next byte is a file's first; set by main, cleared by choose_language

// Page lifecycle.
void makenewpage();
void newparen();
void end_of_line();
void clu_end_of_line();
void text_end_of_line();
void form_feed();
void tab_run();
extern "C" int yywrap(); // end of an input: closes its listing and returns the scanner to INITIAL

// Token actions.
void default_handler();
void keyword();
void comment_start();
void comment_end();
void eol_comment_marker();
void percent_comment();
void double_quote();
void single_quote();
// Writes a backslash before the lexeme: Lisp's parentheses, and the escape write of
// every rule set for "(", ")", "\" and the backslash-quote pair.
void special_char();

// Rule-specific actions of the C and Lisp tables.
void cxx_keyword();
void cxx_comment_marker();
void preproc_name();
void filename_open();
void filename_close();
void c_end_of_line();
void lisp_char_syntax();
