// The language table: every language the program knows, each one entry of data. An
// entry names its language, says which engine reads it (an automaton of the rule file,
// scanner.re, or the table scanner, table.cpp), how the options and file names choose
// it, its reserved words and, for the table scanner, its comment and string forms.
// The language codes, the classic options and extensions and --list-languages are
// all read from the entries. A new language is a new entry, built in or in a user's
// language file (language_file.cpp).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "words.h"

// How the table scanner reads a row, in program text (outside comments and strings):
// - A name begins at a letter, "_", a byte of name_bytes or a byte beyond ASCII, and
//   goes on over those and digits; a name that is one of words is reserved. A number
//   begins at a digit and goes on over name bytes and "." (and "'" before a digit or
//   letter with DIGIT_SEPARATORS). Neither ever opens a form in its middle.
// - At any other byte, the forms whose opener begins with it are tried, longest opener
//   first (comments before strings, then in row order); the first that matches whole
//   opens. An opener that begins with a letter is tried where a name begins (Rust's
//   r#"...", C++'s u8R"x(...)x").
// - Inside a comment only its closer (and, where it nests, its opener) acts; inside a
//   string its escape, its closer and the end of the line (unless multiline).
// - Everything else, and tabs, form feeds, line ends and the page text's escapes, as
//   in the rule file's languages.

// How the delimiters of a comment or string form are found.
enum class Delimiter {
    TEXT,    // open and close are fixed texts
    LEVELS,  // open, then "="* and "["; closed by "]", as many "=" and "]"; close is "]" (Lua, CMake)
    HASHES,  // open, then "#"* and close (the quote); closed by close and as many "#" (Rust raw)
    PAREN,   // open, then a delimiter of up to 16 bytes and "("; closed by ")", the
             // delimiter and close (C++ raw: open "R\"", close "\"")
    HEREDOC, // open, an optional "-" or "~", then a word, bare or quoted; the string
             // begins on the next line and ends at a line of that word (shell, Perl, Ruby, PHP)
    QUOTE_LIKE, // open, then right after it one of the bytes of close as its delimiter:
                // a bracket is closed by its partner, brackets of its kind nesting
                // inside, any other byte by itself (Perl's q{} s///, Ruby's %w[] %r||);
                // not where an operand ends (after a name byte or a closing bracket),
                // nor after "-", "->", ":" or "\" (Perl's -s, $x->s(), Foo::s, and the
                // \s+ of a regex taken for program text)
};

// Where a form's opener may stand.
enum class Where {
    ANYWHERE,
    LINE_START,    // in the first column only; closed by its closer in the first column,
                   // and it takes the rest of the closer's line (Ruby =begin, Perl POD)
    WORD_START,    // not right after a name byte or a "$", "{", "#" (shell, Tcl)
    COMMAND_START, // first on its line but for blanks, or after ";" or "{" (Tcl)
    OPERAND,       // where an operand may begin: at a line's start, after an operator or
                   // an opening bracket, or after a reserved word (a /regex/ of Ruby,
                   // Perl, JavaScript; after a name or a closing bracket "/" divides).
                   // Where such a string is multiline (Ruby's), it holds line ends only
                   // where it gives a value, after "=", "(" or "," (PATTERN = /...x);
                   // elsewhere its line's end closes it. There a multiline string of
                   // fixed delimiters opened after a "/" taken for a division on the
                   // same line ends with that line too: a quote of a regex not seen as
                   // one runs no further
    RECIPE,        // on a recipe line: one that begins with a tab, and the lines that a
                   // "\" at the end of such a line continues (make's shell text)
};

struct CommentForm {
    std::string_view open{};
    std::string_view close{}; // empty: a line comment, ended by the end of the line
    bool nests = false;     // each opener inside needs a closer of its own
    Delimiter delimiter = Delimiter::TEXT;
    Where where = Where::ANYWHERE;
    bool letter_after = false; // the opener counts only before a letter (Perl's "=head1")
};

struct StringForm {
    std::string_view open{};
    std::string_view close{};
    char escape = 0;          // makes the byte after it part of the string; 0: none
    bool multiline = false;   // may go on past the end of its line; else the line's end closes it
    bool doubled = false;     // the closer written twice stands for itself ('it''s')
    Delimiter delimiter = Delimiter::TEXT;
    // A character literal: it counts only when its closer follows within one character
    // or one escape, so that Rust's 'a lifetime or Ada's X'First stays program text.
    bool short_char = false;
    bool indented = false; // HEREDOC: the closing word may stand after blanks
    bool spaced = false;   // HEREDOC: blanks may stand between the opener and the word
    bool word_then_code = false; // HEREDOC: program text may follow the closing word
                                 // on its line (PHP's EOT;); else the word stands alone
    // QUOTE_LIKE: a second part follows the first, right after its closer, or for
    // brackets after blanks and line ends in brackets of its own (Perl's s, tr, y)
    bool replacement = false;
    Where where = Where::ANYWHERE;
};

// Named behaviours that forms alone cannot say; each has one implementation.
enum Flag : unsigned {
    C_PREPROCESSOR = 1u << 0,  // "#" first on a line but for blanks, then a name: a directive,
                               // in the reserved font; after an include, "<...>" is a string
    DIGIT_SEPARATORS = 1u << 1, // "'" between digits is part of the number (C23, C++14)
    BACKSLASH_ESCAPES = 1u << 2, // "\" in program text takes the byte after it: \" opens no
                                 // string, \# no comment (shell, Perl, Ruby, make, Tcl)
    PUNCTUATION_VARIABLES = 1u << 3, // "$" and a punctuation byte are a variable's name:
                                     // $' $" $` $# open nothing (Perl, Ruby)
    COMMAND_WORDS = 1u << 4, // a word is reserved only first in a command: first on its
                             // line but for blanks, or after ; { [ } (Tcl's commands)
    METHOD_NAMES = 1u << 5, // a word right after "." (not "..") names a method and is not
                            // reserved (Ruby's x.class, range.end)
    LIFETIMES = 1u << 6, // "'" before a name, where it opens no character literal, begins
                         // a lifetime or a label: the name is not reserved (Rust's 'static)
};

// The engine that reads a language: the table scanner, or one automaton of the rule
// file (C and C++ share one, which cxx_mode switches).
enum class Engine : std::uint8_t { TABLE, C, CXX, CLU, ARGUS, LISP, TEXT };

struct Language {
    std::string_view name{};         // as users type it: --language=NAME
    Engine engine = Engine::TABLE;
    std::string_view option{};       // the classic option that chooses it for every input (-clu)
    std::string_view classic_extensions{}; // space-separated: they choose it without --detect
    bool listed = true;              // --list-languages lists it
    std::string_view extensions{};   // space-separated, with the dot; letter case counts
    std::string_view file_names{};   // space-separated whole base names (Makefile)
    std::string_view interpreters{}; // space-separated base names of a "#!" interpreter
    std::string_view mode_names{};   // space-separated editor mode names (Emacs, Vim), lower case
    Case letter_case = Case::EXACT;  // how reserved words match
    std::string_view words{};        // space-separated reserved words (of every engine)
    std::string_view name_bytes{};   // bytes a name may hold besides letters, digits and "_"
    std::string_view operand_names{}; // space-separated names, not reserved, after which an
                                      // operand begins (a /regex/ after Perl's split)
    std::array<CommentForm, 6> comments{};
    std::array<StringForm, 16> strings{};
    unsigned flags = 0;
};

// The language code of an entry: its place in the table, from 1; 0 is none.
int language_type(const Language &language);
// The entry of a language code, or nullptr.
const Language *language_of_type(int type);

// Every entry, in the order --list-languages lists them.
std::span<const Language> languages();

// The entry of that name, or nullptr.
const Language *language_named(std::string_view name);
// The entry whose classic option is option, or nullptr.
const Language *language_with_option(std::string_view option);
// The entry that a classic extension (".c") chooses, or nullptr.
const Language *language_of_classic_extension(std::string_view extension);

// A user's entry: it replaces the entry of its name, or is added after the others.
void add_language(const Language &language);

// The name of an engine as a language file gives it ("table", "clu"), and the engine
// of such a name; false for a name no engine has.
std::string_view engine_name(Engine engine);
bool engine_named(std::string_view name, Engine &engine);

// Whether item is one of the space-separated words of list (a row's extensions, file
// names, interpreters, mode names or operand names).
bool listed(std::string_view list, std::string_view item);
