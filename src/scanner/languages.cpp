// The language table. Each row reads like a card of the language's reference manual:
// names, how a file is known to be in it, its reserved words, comment and string forms.
// The rows of the six languages of the rule file only name them and say how they are
// detected; --list-languages lists the rows in this order.
#include "languages.h"

#include <iterator>

#include "../listing/listing.h"

namespace {

using enum Delimiter;
using enum Where;

constexpr Language table[] = {
    // ---- the languages of the rule file ----
    {.name = "clu", .type = TYPE_CLU, .extensions = ".clu", .mode_names = "clu"},
    {.name = "argus", .type = TYPE_ARGUS, .extensions = ".arg", .mode_names = "argus"},
    {.name = "lisp",
     .type = TYPE_LISP,
     .extensions = ".lisp .lsp .el .scm .ss .rkt .clj .cljs .cljc",
     .mode_names = "lisp emacs-lisp scheme"},
    {.name = "text", .type = TYPE_TEXT, .extensions = ".txt", .mode_names = "text"},

    // ---- rows: first group ----

    // c: ISO/IEC 9899:2024 (C23), 6.4.1 Keywords, with the alternative spellings of its
    // Table 6.1. Raw strings are no C, but GNU C reads them, and a C string never opens
    // one: R"x" has no "(" before its closing quote and lists as a name and a string.
    // A name of a prefix (u8 u U L) before a quote lists as a plain name, then the string.
    // Approximation: a "\" at the end of a "//" comment does not carry the comment onto
    // the next line (the next line lists as code).
    {.name = "c",
     .type = 0,
     .extensions = ".c .h",
     .mode_names = "c",
     .words = "alignas alignof auto bool break case char const constexpr continue default do double "
              "else enum extern false float for goto if inline int long nullptr register restrict "
              "return short signed sizeof static static_assert struct switch thread_local true "
              "typedef typeof typeof_unqual union unsigned void volatile while _Alignas _Alignof "
              "_Atomic _BitInt _Bool _Complex _Decimal128 _Decimal32 _Decimal64 _Generic _Imaginary "
              "_Noreturn _Static_assert _Thread_local",
     .comments = {{{.open = "//"}, {.open = "/*", .close = "*/"}}},
     .strings = {{{.open = "R\"", .close = "\"", .multiline = true, .delimiter = PAREN},
                  {.open = "u8R\"", .close = "\"", .multiline = true, .delimiter = PAREN},
                  {.open = "uR\"", .close = "\"", .multiline = true, .delimiter = PAREN},
                  {.open = "UR\"", .close = "\"", .multiline = true, .delimiter = PAREN},
                  {.open = "LR\"", .close = "\"", .multiline = true, .delimiter = PAREN},
                  {.open = "\"", .close = "\"", .escape = '\\'},
                  {.open = "'", .close = "'", .escape = '\\'}}},
     .flags = C_PREPROCESSOR | DIGIT_SEPARATORS},

    // c++: ISO/IEC 14882:2024 (C++23), [lex.key] Table 5 keywords and Table 6 alternative
    // representations. final, override, import and module are names with a meaning in
    // places, not keywords, and list plain.
    {.name = "c++",
     .type = 0,
     .extensions = ".C .cc .c++ .cpp .cxx .hpp .hxx .h++ .hh .ipp .tcc .cppm .ixx",
     .mode_names = "c++ cpp",
     .words = "alignas alignof asm auto bool break case catch char char8_t char16_t char32_t class "
              "concept const consteval constexpr constinit const_cast continue co_await co_return "
              "co_yield decltype default delete do double dynamic_cast else enum explicit export "
              "extern false float for friend goto if inline int long mutable namespace new noexcept "
              "nullptr operator private protected public register reinterpret_cast requires return "
              "short signed sizeof static static_assert static_cast struct switch template this "
              "thread_local throw true try typedef typeid typename union unsigned using virtual void "
              "volatile wchar_t while and and_eq bitand bitor compl not not_eq or or_eq xor xor_eq",
     .comments = {{{.open = "//"}, {.open = "/*", .close = "*/"}}},
     .strings = {{{.open = "R\"", .close = "\"", .multiline = true, .delimiter = PAREN},
                  {.open = "u8R\"", .close = "\"", .multiline = true, .delimiter = PAREN},
                  {.open = "uR\"", .close = "\"", .multiline = true, .delimiter = PAREN},
                  {.open = "UR\"", .close = "\"", .multiline = true, .delimiter = PAREN},
                  {.open = "LR\"", .close = "\"", .multiline = true, .delimiter = PAREN},
                  {.open = "\"", .close = "\"", .escape = '\\'},
                  {.open = "'", .close = "'", .escape = '\\'}}},
     .flags = C_PREPROCESSOR | DIGIT_SEPARATORS},

    // python: The Python Language Reference, 2.3.1 Keywords (keyword.kwlist); the soft
    // keywords match, case, type and _ are names. A string prefix (r, b, f, u and their
    // pairs) lists as a name before the string; "\" keeps a quote in a raw string too.
    // Approximation: an f-string's {expression} is string text, so a quote of the same
    // kind inside it (Python 3.12) closes the string; errs toward program text.
    {.name = "python",
     .type = 0,
     .extensions = ".py .pyi .pyw",
     .file_names = "SConstruct SConscript",
     .interpreters = "python pypy",
     .mode_names = "python",
     .words = "False None True and as assert async await break class continue def del elif else "
              "except finally for from global if import in is lambda nonlocal not or pass raise "
              "return try while with yield",
     .comments = {{{.open = "#"}}},
     .strings = {{{.open = "'''", .close = "'''", .escape = '\\', .multiline = true},
                  {.open = "\"\"\"", .close = "\"\"\"", .escape = '\\', .multiline = true},
                  {.open = "'", .close = "'", .escape = '\\'},
                  {.open = "\"", .close = "\"", .escape = '\\'}}}},

    // shell: POSIX Shell Command Language, 2.4 Reserved Words, and the Bash Reference
    // Manual, 3.2 (select, function, time, coproc, [[ ]]); "!", "{", "}", "[[" and "]]"
    // are no names and so no words here. A word may hold "-", ".", "/" and "=", so that
    // in ls -if, /usr/bin/time or x=done no reserved word is marked, nor is x=#y a comment.
    // Approximations: a reserved word is marked wherever it stands as a word, also where
    // it is only an argument (echo done); back quotes are program text (the command they
    // hold is code); a quote inside "$( )" within a double-quoted string closes the
    // string; "<<" glued to a name opens a heredoc even in $((x<<y)); errs toward string.
    // A "#" right after a closing quote ("a"#b) opens a comment; errs toward comment.
    {.name = "shell",
     .type = 0,
     .extensions = ".sh .bash .zsh .ksh",
     .file_names = ".bashrc .bash_profile .bash_login .bash_logout .bash_aliases .profile .kshrc "
                   ".zshrc .zshenv .zprofile .zlogin .zlogout",
     .interpreters = "sh bash dash ksh mksh zsh",
     .mode_names = "sh bash ksh zsh shell-script",
     .words = "if then else elif fi case esac for select while until do done in function time coproc",
     .name_bytes = "-./=",
     .comments = {{{.open = "#", .where = WORD_START}}},
     .strings = {{{.open = "'", .close = "'", .multiline = true},
                  {.open = "\"", .close = "\"", .escape = '\\', .multiline = true},
                  {.open = "$'", .close = "'", .escape = '\\', .multiline = true},
                  {.open = "<<-", .multiline = true, .delimiter = HEREDOC, .indented = true},
                  {.open = "<<", .multiline = true, .delimiter = HEREDOC}}},
     .flags = BACKSLASH_ESCAPES},

    // perl: perlsyn (compound statements, declarations, the BEGIN ... END blocks), the
    // named operators of perlop and the special literals of perldata; the built-in
    // functions of perlfunc are names. POD is a comment from a line that begins with
    // "=" and a letter to the line of "=cut". A "#" right after "$" ($#array) opens none.
    // Approximations: quote-like operators (q qq qw m s tr y) and /regex/ literals are
    // program text: a word inside them is marked, a quote inside opens a string and a
    // "#" used as their delimiter opens a comment; errs toward string and comment.
    // The text after __END__ or __DATA__ lists as code. $' and $" open a string.
    {.name = "perl",
     .type = 0,
     .extensions = ".pl .pm .t .pod",
     .file_names = "Makefile.PL Build.PL",
     .interpreters = "perl",
     .mode_names = "perl cperl",
     .words = "if elsif else unless while until for foreach continue do last next redo goto return "
              "sub package use no require my our local state BEGIN UNITCHECK CHECK INIT END and or "
              "not xor lt gt le ge eq ne cmp __FILE__ __LINE__ __PACKAGE__ __SUB__ __DATA__ __END__",
     .name_bytes = "$@%",
     .comments = {{{.open = "=", .close = "=cut", .where = LINE_START, .letter_after = true},
                   {.open = "#", .where = WORD_START}}},
     .strings = {{{.open = "/", .close = "/", .escape = '\\', .where = OPERAND},
                  {.open = "'", .close = "'", .escape = '\\', .multiline = true},
                  {.open = "\"", .close = "\"", .escape = '\\', .multiline = true},
                  {.open = "`", .close = "`", .escape = '\\', .multiline = true},
                  {.open = "<<~", .multiline = true, .delimiter = HEREDOC, .indented = true},
                  {.open = "<<", .multiline = true, .delimiter = HEREDOC}}},
     .flags = BACKSLASH_ESCAPES | PUNCTUATION_VARIABLES},

    // ruby: doc/keywords.rdoc of the Ruby distribution. A name may end in "?" or "!",
    // begin with "@" or "$" and hold ":", so that x.nil?, @class, $end, the symbol :end
    // and the key if: mark no word; $' $" $` are variables. A /regex/ opens where an
    // operand may begin; %w[] %w() %i[] %q() %r{} %r%...% are strings.
    // Approximations: the other percent literals (%Q, %r|...|, other delimiters) are
    // program text; a bracket nested in a percent literal closes it; a method call
    // named like a word (x.class) is marked; "<<" glued to a name opens a heredoc
    // (a<<b); the text after __END__ lists as code; errs toward marking and toward string.
    {.name = "ruby",
     .type = 0,
     .extensions = ".rb .rake .gemspec .ru",
     .file_names = "Rakefile Gemfile Guardfile Vagrantfile Capfile",
     .interpreters = "ruby",
     .mode_names = "ruby",
     .words = "__ENCODING__ __LINE__ __FILE__ BEGIN END alias and begin break case class def defined? "
              "do else elsif end ensure false for if in module next nil not or redo rescue retry "
              "return self super then true undef unless until when while yield",
     .name_bytes = "@$?!:",
     .comments = {{{.open = "=begin", .close = "=end", .where = LINE_START}, {.open = "#"}}},
     .strings = {{{.open = "/", .close = "/", .escape = '\\', .where = OPERAND},
                  {.open = "'", .close = "'", .escape = '\\', .multiline = true},
                  {.open = "\"", .close = "\"", .escape = '\\', .multiline = true},
                  {.open = "`", .close = "`", .escape = '\\', .multiline = true},
                  {.open = "%w[", .close = "]", .multiline = true},
                  {.open = "%w(", .close = ")", .multiline = true},
                  {.open = "%i[", .close = "]", .multiline = true},
                  {.open = "%q(", .close = ")", .escape = '\\', .multiline = true},
                  {.open = "%r%", .close = "%", .escape = '\\', .multiline = true},
                  {.open = "%r{", .close = "}", .escape = '\\', .multiline = true},
                  {.open = "<<~", .multiline = true, .delimiter = HEREDOC, .indented = true},
                  {.open = "<<-", .multiline = true, .delimiter = HEREDOC, .indented = true},
                  {.open = "<<", .multiline = true, .delimiter = HEREDOC}}},
     .flags = BACKSLASH_ESCAPES | PUNCTUATION_VARIABLES},

    // javascript: ECMAScript 2024, 12.7.2 Keywords and Reserved Words: the ReservedWords
    // and the words reserved in strict mode code (modules are strict). The "#!" line of a
    // script is its hashbang comment.
    // Approximations: a template literal is one string, its ${expression} included; a
    // /regex/ literal is program text (a quote in it opens a string to the line's end,
    // a "//" or "/*" in it a comment); errs toward string and comment.
    {.name = "javascript",
     .type = 0,
     .extensions = ".js .mjs .cjs .jsx",
     .interpreters = "node nodejs",
     .mode_names = "javascript js",
     .words = "await break case catch class const continue debugger default delete do else enum "
              "export extends false finally for function if import in instanceof new null return "
              "super switch this throw true try typeof var void while with yield implements "
              "interface let package private protected public static",
     .name_bytes = "$",
     .comments = {{{.open = "#!", .where = LINE_START}, {.open = "//"}, {.open = "/*", .close = "*/"}}},
     .strings = {{{.open = "/", .close = "/", .escape = '\\', .where = OPERAND},
                  {.open = "'", .close = "'", .escape = '\\'},
                  {.open = "\"", .close = "\"", .escape = '\\'},
                  {.open = "`", .close = "`", .escape = '\\', .multiline = true}}}},

    // typescript: JavaScript's reserved words (the TypeScript Language Specification,
    // 2.2.1, reserves no others). The predefined type names (any boolean number string
    // symbol bigint never object undefined unknown) and the contextual keywords (type,
    // declare, namespace, readonly, ...) may name variables, so they are names.
    // Approximations: those of javascript.
    {.name = "typescript",
     .type = 0,
     .extensions = ".ts .tsx .mts .cts",
     .interpreters = "ts-node",
     .mode_names = "typescript",
     .words = "await break case catch class const continue debugger default delete do else enum "
              "export extends false finally for function if import in instanceof new null return "
              "super switch this throw true try typeof var void while with yield implements "
              "interface let package private protected public static",
     .name_bytes = "$",
     .comments = {{{.open = "#!", .where = LINE_START}, {.open = "//"}, {.open = "/*", .close = "*/"}}},
     .strings = {{{.open = "/", .close = "/", .escape = '\\', .where = OPERAND},
                  {.open = "'", .close = "'", .escape = '\\'},
                  {.open = "\"", .close = "\"", .escape = '\\'},
                  {.open = "`", .close = "`", .escape = '\\', .multiline = true}}}},

    // java: The Java Language Specification (Java SE 21), 3.9 Keywords, with the literals
    // true, false and null that 3.8 forbids as names; contextual keywords (var, record,
    // sealed, yield, module, ...) are names.
    {.name = "java",
     .type = 0,
     .extensions = ".java",
     .mode_names = "java",
     .words = "abstract assert boolean break byte case catch char class const continue default do "
              "double else enum extends final finally float for goto if implements import "
              "instanceof int interface long native new package private protected public return "
              "short static strictfp super switch synchronized this throw throws transient try void "
              "volatile while _ true false null",
     .name_bytes = "$",
     .comments = {{{.open = "//"}, {.open = "/*", .close = "*/"}}},
     .strings = {{{.open = "\"\"\"", .close = "\"\"\"", .escape = '\\', .multiline = true},
                  {.open = "\"", .close = "\"", .escape = '\\'},
                  {.open = "'", .close = "'", .escape = '\\'}}}},

    // go: The Go Programming Language Specification, Keywords (the 25); predeclared
    // types, constants and functions are names.
    {.name = "go",
     .type = 0,
     .extensions = ".go",
     .mode_names = "go",
     .words = "break case chan const continue default defer else fallthrough for func go goto if "
              "import interface map package range return select struct switch type var",
     .comments = {{{.open = "//"}, {.open = "/*", .close = "*/"}}},
     .strings = {{{.open = "\"", .close = "\"", .escape = '\\'},
                  {.open = "`", .close = "`", .multiline = true},
                  {.open = "'", .close = "'", .escape = '\\'}}}},

    // rust: The Rust Reference, 2.2 Keywords: the strict and the reserved keywords up to
    // the 2021 edition (gen, reserved by the 2024 edition, is a common method name before
    // it); weak keywords (union, macro_rules, raw, safe) are names. "///" and "//!" doc
    // comments are line comments. 'a is a lifetime, not a character literal.
    // Approximations: in a raw identifier r#type and in the lifetime 'static the word is
    // marked; errs toward marking.
    {.name = "rust",
     .type = 0,
     .extensions = ".rs",
     .mode_names = "rust",
     .words = "as async await break const continue crate dyn else enum extern false fn for if impl "
              "in let loop match mod move mut pub ref return self Self static struct super trait "
              "true type unsafe use where while abstract become box do final macro override priv "
              "try typeof unsized virtual yield",
     .comments = {{{.open = "//"}, {.open = "/*", .close = "*/", .nests = true}}},
     .strings = {{{.open = "r", .close = "\"", .multiline = true, .delimiter = HASHES},
                  {.open = "br", .close = "\"", .multiline = true, .delimiter = HASHES},
                  {.open = "cr", .close = "\"", .multiline = true, .delimiter = HASHES},
                  {.open = "b\"", .close = "\"", .escape = '\\', .multiline = true},
                  {.open = "c\"", .close = "\"", .escape = '\\', .multiline = true},
                  {.open = "\"", .close = "\"", .escape = '\\', .multiline = true},
                  {.open = "b'", .close = "'", .escape = '\\'},
                  {.open = "'", .close = "'", .escape = '\\', .short_char = true}}}},

    // php: PHP Manual, Appendix "List of Reserved Words": the keywords and the compile-time
    // constants, in any letter case. A variable's "$" is a name byte, so $class marks no
    // word. Heredocs and nowdocs (<<<EOT, <<<"EOT", <<<'EOT') may close indented.
    // The text outside <?php ... ?> is not PHP: from "?>" to the next "<?" it is a string
    // (the body font, no word marked).
    // Approximations: the text before the first "<?php" of a file is read as PHP; the
    // "#[" of an attribute opens a line comment; errs toward comment.
    {.name = "php",
     .type = 0,
     .extensions = ".php .phtml .php3 .php4 .php5 .phps",
     .interpreters = "php",
     .mode_names = "php",
     .letter_case = Case::ANY,
     .words = "__halt_compiler abstract and array as break callable case catch class clone const "
              "continue declare default die do echo else elseif empty enddeclare endfor endforeach "
              "endif endswitch endwhile eval exit extends final finally fn for foreach function "
              "global goto if implements include include_once instanceof insteadof interface isset "
              "list match namespace new or print private protected public readonly require "
              "require_once return static switch throw trait try unset use var while xor yield "
              "__CLASS__ __DIR__ __FILE__ __FUNCTION__ __LINE__ __METHOD__ __PROPERTY__ "
              "__NAMESPACE__ __TRAIT__",
     .name_bytes = "$",
     .comments = {{{.open = "//"}, {.open = "#"}, {.open = "/*", .close = "*/"}}},
     .strings = {{{.open = "?>", .close = "<?", .multiline = true},
                  {.open = "'", .close = "'", .escape = '\\', .multiline = true},
                  {.open = "\"", .close = "\"", .escape = '\\', .multiline = true},
                  {.open = "`", .close = "`", .escape = '\\', .multiline = true},
                  {.open = "<<<", .multiline = true, .delimiter = HEREDOC, .indented = true, .word_then_code = true}}}},


    // ---- rows: second group ----

};

} // namespace

std::span<const Language> languages()
{
    return table;
}

int language_type(const Language &language)
{
    return language.type != 0 ? language.type : TYPE_TABLE + static_cast<int>(&language - table);
}

const Language *table_row(int type)
{
    auto index = static_cast<std::size_t>(type - TYPE_TABLE);
    if (type < TYPE_TABLE || index >= std::size(table) || table[index].type != 0)
        return nullptr;
    return &table[index];
}

const Language *language_named(std::string_view name)
{
    for (const Language &l : table)
        if (l.name == name)
            return &l;
    return nullptr;
}
