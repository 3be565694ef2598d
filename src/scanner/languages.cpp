// The language table. Each entry reads like a card of the language's reference manual:
// names, how a file is known to be in it, its reserved words, comment and string forms.
// The entries of the six languages of the rule file name its automaton, their options
// and extensions and their words; --list-languages lists the entries in this order.
#include "languages.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>


namespace {

using enum Delimiter;
using enum Where;

// The delimiters of Perl's quote-like operators. Left out, so that the word stays a
// name: blanks, "=" and "," (s => 1, (s, t)), ";" and the closing brackets (a hash key
// {s}), ":" (a package's s::), "-", "." and Perl's name bytes.
constexpr std::string_view perl_quote_delimiters = "/{([<|!#\"'~+";

// The delimiters of Ruby's percent literals with a letter: any byte but letters,
// digits, blanks and "=" (x %w= y is no literal).
constexpr std::string_view ruby_percent_delimiters = "([{<|!/^%#\"'~+-*.:;,?@&$`";

// A quote-like operator or percent literal: a string with "\" escapes over lines.
constexpr StringForm quote_like(std::string_view open, std::string_view delimiters, bool replacement = false)
{
    return {.open = open, .close = delimiters, .escape = '\\', .multiline = true, .delimiter = Delimiter::QUOTE_LIKE,
            .replacement = replacement};
}

// The comments and strings of today's C and C++ (raw strings with each prefix).
constexpr std::array<CommentForm, 6> c_family_comments = {{{.open = "//"}, {.open = "/*", .close = "*/"}}};
constexpr std::array<StringForm, 16> c_family_strings = {{{.open = "R\"", .close = "\"", .multiline = true, .delimiter = PAREN},
                                                          {.open = "u8R\"", .close = "\"", .multiline = true, .delimiter = PAREN},
                                                          {.open = "uR\"", .close = "\"", .multiline = true, .delimiter = PAREN},
                                                          {.open = "UR\"", .close = "\"", .multiline = true, .delimiter = PAREN},
                                                          {.open = "LR\"", .close = "\"", .multiline = true, .delimiter = PAREN},
                                                          {.open = "\"", .close = "\"", .escape = '\\'},
                                                          {.open = "'", .close = "'", .escape = '\\'}}};

// ECMAScript 2024, 12.7.2 Keywords and Reserved Words: the ReservedWords and the words
// reserved in strict mode code (modules are strict); its comments, with the "#!" line
// of a script, and its strings; TypeScript has them all.
constexpr std::string_view ecmascript_words =
    "await break case catch class const continue debugger default delete do else enum "
    "export extends false finally for function if import in instanceof new null return "
    "super switch this throw true try typeof var void while with yield implements "
    "interface let package private protected public static";
constexpr std::array<CommentForm, 6> ecmascript_comments = {
    {{.open = "#!", .where = LINE_START}, {.open = "//"}, {.open = "/*", .close = "*/"}}};
constexpr std::array<StringForm, 16> ecmascript_strings = {{{.open = "/", .close = "/", .escape = '\\', .where = OPERAND},
                                                            {.open = "'", .close = "'", .escape = '\\'},
                                                            {.open = "\"", .close = "\"", .escape = '\\'},
                                                            {.open = "`", .close = "`", .escape = '\\', .multiline = true}}};

// The words of the rule file's languages: Argus has CLU's and more, classic C++ has
// classic C's and more (string literals, so that each list is written once).
#define CLU_WORDS                                                                                            \
    "proc end iter cluster type returns yields signals where has in rep own null bool int real char "      \
    "string any cvt array sequence record struct oneof variant proctype itertype while do for if then "    \
    "elseif else tagcase others return yield signal exit break continue begin resignal except tag when "   \
    "cand cor force up is down"
#define CLASSIC_C_WORDS                                                                                      \
    "int char float double struct union long short unsigned auto extern register typedef static goto "     \
    "return sizeof break continue if else enum for do while switch case default entry"
constexpr std::string_view clu_words = CLU_WORDS;
constexpr std::string_view argus_words =
    CLU_WORDS " abort action atomic_array atomic_record atomic_variant background bind coenter creator "
              "creatortype enter equates fork guardian handler handlertype handles image leave mutex node "
              "pause process recover seize self stable tagtest tagwait terminate topaction transmit wtag";
constexpr std::string_view classic_c_words = CLASSIC_C_WORDS;
constexpr std::string_view classic_cxx_words =
    "asm catch const friend inline operator private public template throw try virtual volatile class "
    "new delete void this " CLASSIC_C_WORDS;
#undef CLU_WORDS
#undef CLASSIC_C_WORDS

constexpr Language table[] = {
    // ---- the languages of the rule file (scanner.re), with their classic options ----
    // The CLU words, in any letter case; Argus has them and more.
    {.name = "clu",
     .engine = Engine::CLU,
     .option = "-clu",
     .classic_extensions = ".clu",
     .extensions = ".clu",
     .mode_names = "clu",
     .letter_case = Case::ANY,
     .words = clu_words},
    {.name = "argus",
     .engine = Engine::ARGUS,
     .option = "-arg",
     .classic_extensions = ".arg",
     .extensions = ".arg",
     .mode_names = "argus",
     .letter_case = Case::ANY,
     .words = argus_words},
    {.name = "lisp",
     .engine = Engine::LISP,
     .option = "-lisp",
     .classic_extensions = ".lisp .lsp",
     .extensions = ".lisp .lsp .el .scm .ss .rkt .clj .cljs .cljc",
     .mode_names = "lisp emacs-lisp scheme"},
    {.name = "text", .engine = Engine::TEXT, .option = "-text", .mode_names = "text"},

    // ---- rows: first group ----

    // c: ISO/IEC 9899:2024 (C23), 6.4.1 Keywords, with the alternative spellings of its
    // Table 6.1. Raw strings are no C, but GNU C reads them, and a C string never opens
    // one: R"x" has no "(" before its closing quote and lists as a name and a string.
    // A name of a prefix (u8 u U L) before a quote lists as a plain name, then the string.
    // Approximation: a "\" at the end of a "//" comment does not carry the comment onto
    // the next line (the next line lists as code).
    {.name = "c",
     .extensions = ".c .h",
     .mode_names = "c",
     .words = "alignas alignof auto bool break case char const constexpr continue default do double "
              "else enum extern false float for goto if inline int long nullptr register restrict "
              "return short signed sizeof static static_assert struct switch thread_local true "
              "typedef typeof typeof_unqual union unsigned void volatile while _Alignas _Alignof "
              "_Atomic _BitInt _Bool _Complex _Decimal128 _Decimal32 _Decimal64 _Generic _Imaginary "
              "_Noreturn _Static_assert _Thread_local",
     .comments = c_family_comments,
     .strings = c_family_strings,
     .flags = C_PREPROCESSOR | DIGIT_SEPARATORS},

    // c++: ISO/IEC 14882:2024 (C++23), [lex.key] Table 5 keywords and Table 6 alternative
    // representations. final, override, import and module are names with a meaning in
    // places, not keywords, and list plain.
    {.name = "c++",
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
     .comments = c_family_comments,
     .strings = c_family_strings,
     .flags = C_PREPROCESSOR | DIGIT_SEPARATORS},

    // python: The Python Language Reference, 2.3.1 Keywords (keyword.kwlist); the soft
    // keywords match, case, type and _ are names. A string prefix (r, b, f, u and their
    // pairs) lists as a name before the string; "\" keeps a quote in a raw string too.
    // Approximation: an f-string's {expression} is string text, so a quote of the same
    // kind inside it (Python 3.12) closes the string; errs toward program text.
    {.name = "python",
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
    // string; "<<" before a name, also after blanks (cat << EOF), opens a heredoc even
    // in $((x << y)); errs toward string.
    // A "#" right after a closing quote ("a"#b) opens a comment; errs toward comment.
    {.name = "shell",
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
                  {.open = "<<-", .multiline = true, .delimiter = HEREDOC, .indented = true, .spaced = true},
                  {.open = "<<", .multiline = true, .delimiter = HEREDOC, .spaced = true}}},
     .flags = BACKSLASH_ESCAPES},

    // perl: perlsyn (compound statements, declarations, the BEGIN ... END blocks), the
    // named operators of perlop and the special literals of perldata; the built-in
    // functions of perlfunc are names. POD is a comment from a line that begins with
    // "=" and a letter to the line of "=cut". A "#" right after "$" ($#array) opens none.
    // The quote-like operators q qq qw qr qx m s tr y, with their delimiter right after
    // the word, are strings: brackets nest, s tr y have two parts, the modifiers after
    // the last delimiter belong to it; a /regex/ is a string where an operand may
    // begin, also after split and grep. Approximations: an operator with blanks before
    // its delimiter, or with one of = , ; : . - or a closing bracket as its delimiter, is
    // program text, so that a word inside is marked and a quote inside opens a string; a
    // /regex/ after another name (join /,/) is taken for a division; the text after
    // __END__ or __DATA__ lists as code; errs toward program text.
    {.name = "perl",
     .extensions = ".pl .pm .t .pod",
     .file_names = "Makefile.PL Build.PL",
     .interpreters = "perl",
     .mode_names = "perl cperl",
     .words = "if elsif else unless while until for foreach continue do last next redo goto return "
              "sub package use no require my our local state BEGIN UNITCHECK CHECK INIT END and or "
              "not xor lt gt le ge eq ne cmp __FILE__ __LINE__ __PACKAGE__ __SUB__ __DATA__ __END__",
     .name_bytes = "$@%",
     .operand_names = "split grep",
     .comments = {{{.open = "=", .close = "=cut", .where = LINE_START, .letter_after = true},
                   {.open = "#", .where = WORD_START}}},
     .strings = {{{.open = "/", .close = "/", .escape = '\\', .where = OPERAND},
                  {.open = "'", .close = "'", .escape = '\\', .multiline = true},
                  {.open = "\"", .close = "\"", .escape = '\\', .multiline = true},
                  {.open = "`", .close = "`", .escape = '\\', .multiline = true},
                  {.open = "<<~", .multiline = true, .delimiter = HEREDOC, .indented = true},
                  {.open = "<<", .multiline = true, .delimiter = HEREDOC},
                  quote_like("q", perl_quote_delimiters),
                  quote_like("qq", perl_quote_delimiters),
                  quote_like("qw", perl_quote_delimiters),
                  quote_like("qr", perl_quote_delimiters),
                  quote_like("qx", perl_quote_delimiters),
                  quote_like("m", perl_quote_delimiters),
                  quote_like("s", perl_quote_delimiters, true),
                  quote_like("tr", perl_quote_delimiters, true),
                  quote_like("y", perl_quote_delimiters, true)}},
     .flags = PUNCTUATION_VARIABLES},

    // ruby: doc/keywords.rdoc of the Ruby distribution. A name may end in "?" or "!",
    // begin with "@" or "$" and hold ":", so that x.nil?, @class, $end, the symbol :end
    // and the key if: mark no word; $' $" $` are variables; a word right after "." is
    // a method's name (x.class, range.end). A /regex/ opens where an operand may begin.
    // The percent literals are strings: %[] %() %{} %<> %|| %!! and %q %Q %w %W %i %I
    // %r %x with a delimiter right after them, brackets nesting, the modifiers after
    // %r's closer included.
    // A /regex/ that gives a value (after "=", "(" or ",") may hold lines, its "#"
    // comments and #{} of the x flag included; elsewhere it ends with its line, so that
    // a misread where a division was meant (def /(other), alias / +) spoils one line
    // only. A quote after a "/" taken for a division ends with its line too: a regex
    // not seen (x.match /'/) spoils the rest of its line only. "?/" is the character
    // literal. Approximations: those misreads; a "%" right after a name or a
    // closing bracket is the operator (a%(b)), and %s and the rarer delimiters of bare
    // "%" are program text; "<<" glued to a name opens a heredoc (a<<b); a method
    // defined with a word's name (def begin) is marked; the text after __END__ lists as
    // code; errs toward program text on one line and toward string.
    {.name = "ruby",
     .extensions = ".rb .rake .gemspec .ru",
     .file_names = "Rakefile Gemfile Guardfile Vagrantfile Capfile",
     .interpreters = "ruby",
     .mode_names = "ruby",
     .words = "__ENCODING__ __LINE__ __FILE__ BEGIN END alias and begin break case class def defined? "
              "do else elsif end ensure false for if in module next nil not or redo rescue retry "
              "return self super then true undef unless until when while yield",
     .name_bytes = "@$?!:",
     .comments = {{{.open = "=begin", .close = "=end", .where = LINE_START}, {.open = "#"}}},
     .strings = {{{.open = "/", .close = "/", .escape = '\\', .multiline = true, .where = OPERAND},
                  {.open = "'", .close = "'", .escape = '\\', .multiline = true},
                  {.open = "\"", .close = "\"", .escape = '\\', .multiline = true},
                  {.open = "`", .close = "`", .escape = '\\', .multiline = true},
                  quote_like("%", "([{<|!"),
                  quote_like("%q", ruby_percent_delimiters),
                  quote_like("%Q", ruby_percent_delimiters),
                  quote_like("%w", ruby_percent_delimiters),
                  quote_like("%W", ruby_percent_delimiters),
                  quote_like("%i", ruby_percent_delimiters),
                  quote_like("%I", ruby_percent_delimiters),
                  quote_like("%r", ruby_percent_delimiters),
                  quote_like("%x", ruby_percent_delimiters),
                  {.open = "<<~", .multiline = true, .delimiter = HEREDOC, .indented = true},
                  {.open = "<<-", .multiline = true, .delimiter = HEREDOC, .indented = true},
                  {.open = "<<", .multiline = true, .delimiter = HEREDOC}}},
     .flags = BACKSLASH_ESCAPES | PUNCTUATION_VARIABLES | METHOD_NAMES},

    // javascript: ECMAScript's words and forms (above). The "#!" line of a script is its
    // hashbang comment; a /regex/ is a string where an operand may begin.
    // Approximations: a template literal is one string, its ${expression} included; a
    // regex after a name or a closing bracket is taken for a division, so a quote in it
    // opens a string to the line's end, a "//" or "/*" in it a comment; errs toward
    // string and comment.
    {.name = "javascript",
     .extensions = ".js .mjs .cjs .jsx",
     .interpreters = "node nodejs",
     .mode_names = "javascript js",
     .words = ecmascript_words,
     .name_bytes = "$",
     .comments = ecmascript_comments,
     .strings = ecmascript_strings},

    // typescript: JavaScript's reserved words (TypeScript's language reference,
    // 2.2.1, reserves no others). The predefined type names (any boolean number string
    // symbol bigint never object undefined unknown) and the contextual keywords (type,
    // declare, namespace, readonly, ...) may name variables, so they are names.
    // A "!" right after a name or a closing bracket asserts it is not null and ends
    // the operand: a "/" after it divides. Approximations: those of javascript.
    {.name = "typescript",
     .extensions = ".ts .tsx .mts .cts",
     .interpreters = "ts-node",
     .mode_names = "typescript",
     .words = ecmascript_words,
     .name_bytes = "$",
     .comments = ecmascript_comments,
     .strings = ecmascript_strings},

    // java: the Java language reference (Java SE 21), 3.9 Keywords, with the literals
    // true, false and null that 3.8 forbids as names; contextual keywords (var, record,
    // sealed, yield, module, ...) are names.
    {.name = "java",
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

    // go: the Go language reference, Keywords (the 25); predeclared
    // types, constants and functions are names.
    {.name = "go",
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
    // comments are line comments. 'a is a lifetime, not a character literal, and the
    // name of a lifetime or a label ('static, 'outer:) is no word.
    // Approximation: in a raw identifier r#type the word is marked; errs toward marking.
    {.name = "rust",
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
                  {.open = "'", .close = "'", .escape = '\\', .short_char = true}}},
     .flags = LIFETIMES},

    // php: PHP Manual, Appendix "List of Reserved Words": the keywords and the compile-time
    // constants, in any letter case. A variable's "$" is a name byte, so $class marks no
    // word. Heredocs and nowdocs (<<<EOT, <<<"EOT", <<<'EOT') may close indented.
    // The text outside <?php ... ?> is not PHP: from "?>" to the next "<?" it is a string
    // (the body font, no word marked).
    // Approximations: the text before the first "<?php" of a file is read as PHP; the
    // "#[" of an attribute opens a line comment; errs toward comment.
    {.name = "php",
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

    // Lua 5.4 reference manual, 3.1 Lexical Conventions: the 22 reserved words; "--"
    // comments, long comments and long strings with levels ("--[==[", "[==["); a
    // short string's escapes (a "\" before a line end continues it).
    // approximation: "\z" before a line end does not carry a short string onto the
    // next line; errs toward program text on that line.
    {.name = "lua",
     .extensions = ".lua",
     .interpreters = "lua luajit",
     .mode_names = "lua",
     .words = "and break do else elseif end false for function goto if in local nil not or "
              "repeat return then true until while",
     .comments = {{{.open = "--[", .close = "]", .delimiter = LEVELS}, {.open = "--"}}},
     .strings = {{{.open = "[", .close = "]", .multiline = true, .delimiter = LEVELS},
                  {.open = "\"", .close = "\"", .escape = '\\'},
                  {.open = "'", .close = "'", .escape = '\\'}}}},

    // SQL:2016 (ISO/IEC 9075-2), 5.2 <token> and <separator>: the reserved words of the
    // Foundation in any letter case (END-EXEC, not a name, left out); "--" comments and
    // bracketed comments, which nest; '...' strings and "..." delimited identifiers,
    // each quote doubled inside, over lines. The standard reserves the names of its
    // functions too (count, sum, upper), so they are in the list.
    // approximation: a dialect's backslash escape ('it\'s' in MySQL) is not one; the
    // string closes at the escaped quote and errs toward string text after it. Back
    // quotes are MySQL's identifier quotes and read as such.
    {.name = "sql",
     .extensions = ".sql",
     .mode_names = "sql mysql plsql",
     .letter_case = Case::ANY,
     .words =
            "abs absent acos all allocate alter and any are array array_agg "
            "array_max_cardinality as asensitive asin asymmetric at atan atomic authorization "
            "avg begin begin_frame begin_partition between bigint binary blob boolean both by "
            "call called cardinality cascaded case cast ceil ceiling char char_length character "
            "character_length check classifier clob close coalesce collate collect column "
            "commit condition connect constraint contains convert copy corr corresponding cos "
            "cosh count covar_pop covar_samp create cross cube cume_dist current "
            "current_catalog current_date current_default_transform_group current_path "
            "current_role current_row current_schema current_time current_timestamp "
            "current_transform_group_for_type current_user cursor cycle date day deallocate dec "
            "decimal decfloat declare default define delete dense_rank deref describe "
            "deterministic disconnect distinct double drop dynamic each element else empty end "
            "end_frame end_partition equals escape every except exec execute exists exp "
            "external extract false fetch filter first_value float floor for foreign frame_row "
            "free from full function fusion get global grant group grouping groups having hold "
            "hour identity in indicator initial inner inout insensitive insert int integer "
            "intersect intersection interval into is join json_array json_arrayagg json_exists "
            "json_object json_objectagg json_query json_table json_table_primitive json_value "
            "lag language large last_value lateral lead leading left like like_regex listagg ln "
            "local localtime localtimestamp log log10 lower match match_number match_recognize "
            "matches max measures member merge method min minute mod modifies module month "
            "multiset national natural nchar nclob new no none normalize not nth_value ntile "
            "null nullif numeric octet_length occurrences_regex of offset old omit on one only "
            "open or order out outer over overlaps overlay parameter partition pattern per "
            "percent percent_rank percentile_cont percentile_disc period permute portion "
            "position position_regex power precedes precision prepare primary procedure ptf "
            "range rank reads real recursive ref references referencing regr_avgx regr_avgy "
            "regr_count regr_intercept regr_r2 regr_slope regr_sxx regr_sxy regr_syy release "
            "result return returns revoke right rollback rollup row row_number rows running "
            "savepoint scope scroll search second seek select sensitive session_user set show "
            "similar sin sinh skip smallint some specific specifictype sql sqlexception "
            "sqlstate sqlwarning sqrt start static stddev_pop stddev_samp submultiset subset "
            "substring substring_regex succeeds sum symmetric system system_time system_user "
            "table tablesample tan tanh then time timestamp timezone_hour timezone_minute to "
            "trailing translate translate_regex translation treat trigger trim trim_array true "
            "truncate uescape union unique unknown unmatched unnest update upper user using "
            "value values value_of var_pop var_samp varbinary varchar varying versioning when "
            "whenever where width_bucket window with within without year",
     .comments = {{{.open = "/*", .close = "*/", .nests = true}, {.open = "--"}}},
     .strings = {{{.open = "'", .close = "'", .multiline = true, .doubled = true},
                  {.open = "\"", .close = "\"", .multiline = true, .doubled = true},
                  {.open = "`", .close = "`", .doubled = true}}}},

    // Tcl: it reserves no word; its control commands (Tcl.n's rules, the if, for,
    // foreach, while, switch, proc, return, catch, try, eval, uplevel, upvar, namespace
    // and set manual pages) with the words "then", "elseif", "else" and "finally" of
    // their syntax. "#" opens a comment where a command begins; "..." may span lines.
    // "$" is a name byte, so that "$if" is a variable; in program text "\" takes the
    // byte after it (\" \{ \#).
    // A word is marked only first in a command (after a line's start, ";", "{", "[" or
    // "}"), so that a command's name as an argument (return -code error) is plain.
    // approximation: "#" after "{" opens a comment even where the braces hold data
    // (set x {#a}); a "\" at the end of a comment line does not carry the comment on;
    // a "\"" in the middle of a word (a"b) opens a string; a word first in a braced
    // list of data ({set get}) is marked. Braces are program text.
    {.name = "tcl",
     .extensions = ".tcl .tk .tm",
     .interpreters = "tclsh wish",
     .mode_names = "tcl",
     .words = "break catch continue elseif else error eval expr finally for foreach global if "
              "namespace proc return set switch then throw try unset uplevel upvar variable while",
     .name_bytes = "$",
     .comments = {{{.open = "#", .where = COMMAND_START}}},
     .strings = {{{.open = "\"", .close = "\"", .escape = '\\', .multiline = true}}},
     .flags = BACKSLASH_ESCAPES | COMMAND_WORDS},

    // make (the GNU make manual, 3.3 and 6-7: the directives; BSD make's ".include"
    // stays a plain name). "#" comments where a word begins, so that the "#" of a
    // recipe's shell text ("#", 's/#//') stays program text, and a recipe's silent "@#"
    // comment; "\#" is an escaped "#". make has no strings.
    // "-", "." and "/" are name bytes, so that "-include" is one word and "src/include"
    // or "x-define" none.
    // A recipe line (one that begins with a tab, and the lines its "\" continues it on)
    // is shell text: its quotes are strings, so that the "#" of sed -e 's|#!|x|' opens no
    // comment.
    // approximation: a "#" glued to a word (x = 1#note) opens no comment, and a "\" at
    // the end of a comment line does not carry the comment on; both err toward program
    // text. A line of a define that begins with a tab is a recipe line too, and a quote
    // of a recipe line ends with its line; both err toward program text.
    {.name = "make",
     .extensions = ".mk .mak",
     .file_names = "Makefile GNUmakefile makefile",
     .interpreters = "make gmake",
     .mode_names = "make makefile makefile-gmake makefile-bsdmake",
     .words = "define else endef endif export ifdef ifeq ifndef ifneq include -include override "
              "private sinclude undefine unexport vpath",
     .name_bytes = "-./",
     .comments = {{{.open = "@#"}, {.open = "#", .where = WORD_START}}},
     .strings = {{{.open = "'", .close = "'", .where = RECIPE},
                  {.open = "\"", .close = "\"", .escape = '\\', .where = RECIPE}}},
     .flags = BACKSLASH_ESCAPES},

    // CMake (cmake-language(7) and cmake-commands(7)): it reserves no word; its control
    // commands in any letter case. Bracket comments ("#[[", "#[=[") before "#" line
    // comments; bracket arguments ("[[", "[=[") and quoted arguments are strings, a
    // quoted one over lines with "\" escapes. Unquoted arguments are program text.
    // In program text "\" takes the byte after it: an escaped quote in an unquoted
    // argument (--opt=\"${x}\") opens no quoted argument, \# no comment.
    // approximation: "[[" in the middle of an unquoted argument opens a bracket argument;
    // a control command's name as an unquoted argument (set(x if)) is marked.
    {.name = "cmake",
     .extensions = ".cmake",
     .file_names = "CMakeLists.txt",
     .interpreters = "cmake",
     .mode_names = "cmake",
     .letter_case = Case::ANY,
     .words = "block break continue else elseif endblock endforeach endfunction endif endmacro "
              "endwhile foreach function if macro return while",
     .comments = {{{.open = "#[", .close = "]", .delimiter = LEVELS}, {.open = "#"}}},
     .strings = {{{.open = "[", .close = "]", .multiline = true, .delimiter = LEVELS},
                  {.open = "\"", .close = "\"", .escape = '\\', .multiline = true}}},
     .flags = BACKSLASH_ESCAPES},

    // Pascal (the Free Pascal reference guide, 1.3 Reserved words: those of Turbo Pascal
    // and of Object Pascal), in any letter case. "{ }" and "(* *)" comments, each closed
    // only by its own kind and not nested (Delphi's and ISO's rule), "//" line comments;
    // '...' strings with the quote doubled, no escape.
    // approximation: the assembler text of an asm ... end block is read as Pascal, so
    // its ".set" directive is marked.
    {.name = "pascal",
     .extensions = ".pas .pp .dpr .lpr",
     .interpreters = "instantfpc",
     .mode_names = "pascal delphi opascal",
     .letter_case = Case::ANY,
     .words = "absolute and array as asm begin case class const constructor destructor "
              "dispinterface div do downto else end except exports file finalization finally "
              "for function goto if implementation in inherited initialization inline "
              "interface is label library mod nil not object of on operator or out packed "
              "procedure program property raise record reintroduce repeat resourcestring self "
              "set shl shr string then threadvar to try type unit until uses var while with xor",
     .comments = {{{.open = "(*", .close = "*)"}, {.open = "//"}, {.open = "{", .close = "}"}}},
     .strings = {{{.open = "'", .close = "'", .doubled = true}}}},

    // Ada 2022 reference manual, 2.9 Reserved Words (2.7 comments, 2.5 and 2.6 literals),
    // in any letter case. "--" comments; "..." strings with the quote doubled; 'x'
    // character literals only as one character between quotes, so that an attribute
    // (X'First, T'Image) stays program text.
    {.name = "ada",
     .extensions = ".adb .ads .ada",
     .mode_names = "ada",
     .letter_case = Case::ANY,
     .words = "abort abs abstract accept access aliased all and array at begin body case "
              "constant declare delay delta digits do else elsif end entry exception exit for "
              "function generic goto if in interface is limited loop mod new not null of or "
              "others out overriding package parallel pragma private procedure protected raise "
              "range record rem renames requeue return reverse select separate some subtype "
              "synchronized tagged task terminate then type until use when while with xor",
     .name_bytes = "'", // X'Access and X'Range are attributes: names, no words
     .comments = {{{.open = "--"}}},
     .strings = {{{.open = "\"", .close = "\"", .doubled = true},
                  {.open = "'", .close = "'", .short_char = true}}}},

    // Fortran 2018 (ISO/IEC 1539-1), free source form (6.3.2): Fortran reserves no word;
    // the statement keywords of the standard's statements and attributes, with their
    // one-word spellings (enddo, elseif, selectcase, inout), in any letter case. "!"
    // comments; '...' and "..." strings, the quote doubled. Preprocessor lines ("#if"
    // in .F90 files) are directives.
    // approximation: a string carried onto the next line by "&" ends at the line's end
    // and the next line reads as program text; dotted operators (.and.) are plain.
    {.name = "fortran",
     .extensions = ".f90 .f95 .f03 .f08 .f18 .F90 .F95 .F03 .F08 .F18",
     .mode_names = "fortran f90",
     .letter_case = Case::ANY,
     .words =
            "abstract allocatable allocate assign associate asynchronous backspace bind block "
            "blockdata call case character class close codimension common complex concurrent "
            "contains contiguous continue critical cycle data deallocate default deferred "
            "dimension do double doubleprecision elemental else elseif elsewhere end "
            "endassociate endblock endblockdata endcritical enddo endenum endfile endforall "
            "endfunction endif endinterface endmodule endprocedure endprogram endselect "
            "endsubmodule endsubroutine endtype endwhere entry enum enumerator equivalence "
            "error exit extends external final flush forall format function generic go goto if "
            "images implicit import impure in include inout inquire integer intent interface "
            "intrinsic is lock logical memory module namelist non_intrinsic non_overridable "
            "non_recursive none nopass nullify only open optional out parameter pass pause "
            "pointer precision print private procedure program protected public pure read real "
            "recursive result return rewind save select selectcase selecttype sequence stop "
            "submodule subroutine sync target then to type unlock use value volatile wait where "
            "while write",
     .comments = {{{.open = "!"}}},
     .strings = {{{.open = "'", .close = "'", .doubled = true},
                  {.open = "\"", .close = "\"", .doubled = true}}},
     .flags = C_PREPROCESSOR},

    // Fortran in fixed source form (6.3.3), the form of FORTRAN 77: as free form, and a
    // "C", "c", "*" or "!" in the first column makes the line a comment. (A mode line's
    // "fortran", which Vim gives both forms, chooses the free form.)
    // approximation: columns 73 and on (card sequence numbers) are read as program text.
    {.name = "fortran-fixed",
     .extensions = ".f .for .f77 .ftn .F .FOR .F77 .FTN",
     .letter_case = Case::ANY,
     .words =
            "abstract allocatable allocate assign associate asynchronous backspace bind block "
            "blockdata call case character class close codimension common complex concurrent "
            "contains contiguous continue critical cycle data deallocate default deferred "
            "dimension do double doubleprecision elemental else elseif elsewhere end "
            "endassociate endblock endblockdata endcritical enddo endenum endfile endforall "
            "endfunction endif endinterface endmodule endprocedure endprogram endselect "
            "endsubmodule endsubroutine endtype endwhere entry enum enumerator equivalence "
            "error exit extends external final flush forall format function generic go goto if "
            "images implicit import impure in include inout inquire integer intent interface "
            "intrinsic is lock logical memory module namelist non_intrinsic non_overridable "
            "non_recursive none nopass nullify only open optional out parameter pass pause "
            "pointer precision print private procedure program protected public pure read real "
            "recursive result return rewind save select selectcase selecttype sequence stop "
            "submodule subroutine sync target then to type unlock use value volatile wait where "
            "while write",
     .comments = {{{.open = "C", .where = LINE_START},
                   {.open = "c", .where = LINE_START},
                   {.open = "*", .where = LINE_START},
                   {.open = "!"}}},
     .strings = {{{.open = "'", .close = "'", .doubled = true},
                  {.open = "\"", .close = "\"", .doubled = true}}},
     .flags = C_PREPROCESSOR},

    // Haskell 2010 report, 2.4 Identifiers and Operators (reservedid), 2.3 comments, 2.6
    // literals. "--" comments and "{- -}" comments, which nest; "..." strings with "\"
    // escapes (a gap "\" before a line end carries the string on); 'c' characters. "'"
    // is a name byte (x', foldl').
    // approximation: "--" opens a comment even as part of an operator (-->, |--); errs
    // toward comment. Literate files (.lhs) are left out: their code is marked by "> "
    // or \begin{code}, which a row cannot say.
    {.name = "haskell",
     .extensions = ".hs",
     .interpreters = "runghc runhaskell",
     .mode_names = "haskell",
     .words = "case class data default deriving do else foreign if import in infix infixl "
              "infixr instance let module newtype of then type where _",
     .name_bytes = "'",
     .comments = {{{.open = "{-", .close = "-}", .nests = true}, {.open = "--"}}},
     .strings = {{{.open = "\"", .close = "\"", .escape = '\\'},
                  {.open = "'", .close = "'", .escape = '\\', .short_char = true}}}},

    // C# language reference, Keywords: the 77 reserved keywords (the contextual ones,
    // var, async, await, record, left plain as names). "//" and "/* */" comments;
    // "..." and $"..." with "\" escapes; verbatim @"...", $@"...", @$"..." over lines
    // with the quote doubled; raw """...""" over lines; 'c' characters; #if, #region
    // and the other preprocessor lines are directives.
    // approximation: a string inside an interpolation hole ($"{d["k"]}") closes the
    // outer string; a raw string opened by more than three quotes closes at the first
    // three.
    {.name = "csharp",
     .extensions = ".cs .csx",
     .mode_names = "csharp cs",
     .words = "abstract as base bool break byte case catch char checked class const continue "
              "decimal default delegate do double else enum event explicit extern false "
              "finally fixed float for foreach goto if implicit in int interface internal is "
              "lock long namespace new null object operator out override params private "
              "protected public readonly ref return sbyte sealed short sizeof stackalloc "
              "static string struct switch this throw true try typeof uint ulong unchecked "
              "unsafe ushort using virtual void volatile while",
     .comments = {{{.open = "/*", .close = "*/"}, {.open = "//"}}},
     .strings = {{{.open = "$@\"", .close = "\"", .multiline = true, .doubled = true},
                  {.open = "@$\"", .close = "\"", .multiline = true, .doubled = true},
                  {.open = "$\"\"\"", .close = "\"\"\"", .multiline = true},
                  {.open = "\"\"\"", .close = "\"\"\"", .multiline = true},
                  {.open = "@\"", .close = "\"", .multiline = true, .doubled = true},
                  {.open = "$\"", .close = "\"", .escape = '\\'},
                  {.open = "\"", .close = "\"", .escape = '\\'},
                  {.open = "'", .close = "'", .escape = '\\'}}},
     .flags = C_PREPROCESSOR},

    // Kotlin language reference, Keywords and operators: the hard keywords (soft
    // and modifier keywords left plain). "//" and "/* */" comments, which nest; "..."
    // with "\" escapes, raw """...""" over lines; 'c' characters; `...` names.
    // approximation: a string inside a template ("${m["k"]}") closes the outer string.
    {.name = "kotlin",
     .extensions = ".kt .kts",
     .interpreters = "kotlin",
     .mode_names = "kotlin",
     .words = "as break class continue do else false for fun if in interface is null object "
              "package return super this throw true try typealias typeof val var when while",
     .comments = {{{.open = "/*", .close = "*/", .nests = true}, {.open = "//"}}},
     .strings = {{{.open = "\"\"\"", .close = "\"\"\"", .multiline = true},
                  {.open = "\"", .close = "\"", .escape = '\\'},
                  {.open = "'", .close = "'", .escape = '\\'},
                  {.open = "`", .close = "`"}}}},

    // The Swift Programming Language, Lexical Structure, Keywords and Punctuation: the
    // keywords of declarations, statements, expressions and types, and "_" (those
    // reserved only in particular contexts left plain). "//" and "/* */" comments,
    // which nest; "..." and """...""" with "\" escapes; raw strings #"..."#, ##"..."##
    // and #"""..."""#; `...` names; #if, #elseif, #else, #endif lines are directives.
    // approximation: raw strings with three or more "#" are not known.
    {.name = "swift",
     .extensions = ".swift",
     .interpreters = "swift",
     .mode_names = "swift",
     .words = "Any Self _ as associatedtype await borrowing break case catch class consuming "
              "continue default defer deinit do else enum extension fallthrough false "
              "fileprivate for func guard if import in init inout internal is let nil open "
              "operator precedencegroup private protocol public repeat rethrows return self "
              "static struct subscript super switch throw throws true try typealias var where "
              "while",
     .comments = {{{.open = "/*", .close = "*/", .nests = true}, {.open = "//"}}},
     .strings = {{{.open = "#\"\"\"", .close = "\"\"\"#", .multiline = true},
                  {.open = "##\"", .close = "\"##"},
                  {.open = "#\"", .close = "\"#"},
                  {.open = "\"\"\"", .close = "\"\"\"", .escape = '\\', .multiline = true},
                  {.open = "\"", .close = "\"", .escape = '\\'},
                  {.open = "`", .close = "`"}}},
     .flags = C_PREPROCESSOR},

    // The Scala 2 language reference, 1.1 Identifiers (the reserved words of Scala 2)
    // and the Scala 3 reference's keywords (enum, export, given, then); soft keywords
    // left plain. "//" and "/* */" comments, which nest; "..." with "\" escapes,
    // """...""" over lines without escapes; 'c' characters only as one character
    // between quotes, so that the symbol 'sym stays program text; `...` names.
    {.name = "scala",
     .extensions = ".scala .sc",
     .interpreters = "scala",
     .mode_names = "scala",
     .words = "abstract case catch class def do else enum export extends false final finally "
              "for forSome given if implicit import lazy macro match new null object override "
              "package private protected return sealed super then this throw trait true try "
              "type val var while with yield",
     .comments = {{{.open = "/*", .close = "*/", .nests = true}, {.open = "//"}}},
     .strings = {{{.open = "\"\"\"", .close = "\"\"\"", .multiline = true},
                  {.open = "\"", .close = "\"", .escape = '\\'},
                  {.open = "'", .close = "'", .escape = '\\', .short_char = true},
                  {.open = "`", .close = "`"}}}},

    // AWK (POSIX, the awk utility's Lexical Conventions: its reserved words, with the
    // gawk manual's BEGINFILE, ENDFILE, func, nextfile, switch, case and default). "#"
    // comments; "..." strings with "\" escapes; a /regex/ where an operand may begin
    // (after a name or a closing bracket "/" divides).
    {.name = "awk",
     .extensions = ".awk",
     .interpreters = "awk gawk mawk nawk",
     .mode_names = "awk",
     .words = "BEGIN BEGINFILE END ENDFILE break case continue default delete do else exit for "
              "func function getline if in next nextfile print printf return switch while",
     .comments = {{{.open = "#"}}},
     .strings = {{{.open = "\"", .close = "\"", .escape = '\\'},
                  {.open = "/", .close = "/", .escape = '\\', .where = OPERAND}}}},

    // YAML 1.2 (chapters 6 and 7): it reserves no word. "#" comments where a word begins
    // (after a blank or at a line's start); '...' scalars with the quote doubled and
    // "..." scalars with "\" escapes, where a word begins, so that the quote of a plain
    // scalar (don't) opens nothing.
    // approximation: a quoted scalar over lines ends at its line's end; a "#" line inside
    // a block scalar (|, >) is read as a comment; both err toward the line's own reading.
    {.name = "yaml",
     .extensions = ".yaml .yml",
     .file_names = ".clang-format .clang-tidy",
     .mode_names = "yaml",
     .comments = {{{.open = "#", .where = WORD_START}}},
     .strings = {{{.open = "'", .close = "'", .doubled = true, .where = WORD_START},
                  {.open = "\"", .close = "\"", .escape = '\\', .where = WORD_START}}}},

    // TOML 1.0: the words of its boolean values, true and false. "#" comments; basic
    // strings "..." with "\" escapes, literal strings '...' without, and the multi-line
    // forms """...""" and '''...'''. "-" is a name byte (bare keys: false-positive).
    {.name = "toml",
     .extensions = ".toml",
     .file_names = "Cargo.lock Pipfile",
     .mode_names = "toml conf-toml",
     .words = "false true",
     .name_bytes = "-",
     .comments = {{{.open = "#"}}},
     .strings = {{{.open = "\"\"\"", .close = "\"\"\"", .escape = '\\', .multiline = true},
                  {.open = "'''", .close = "'''", .multiline = true},
                  {.open = "\"", .close = "\"", .escape = '\\'},
                  {.open = "'", .close = "'"}}}},

    // INI files and their kin (systemd.syntax(7), the desktop entry format, git
    // config): no words, no strings; ";" and "#" comment lines, first on their line but
    // for blanks.
    // approximation: a comment after a value (key = x ; note) is program text, as most
    // readers of these files take it.
    {.name = "ini",
     .extensions = ".ini .cfg .desktop .service .socket .timer .target .mount .automount .path "
                   ".slice .swap",
     .file_names = ".editorconfig .gitconfig .gitmodules",
     .mode_names = "ini dosini conf conf-unix conf-windows",
     .comments = {{{.open = ";", .where = COMMAND_START}, {.open = "#", .where = COMMAND_START}}}},

    // PowerShell (about_Reserved_Words), in any letter case. "#" and "<# #>" comments;
    // "..." with "`" escapes and '...' with the quote doubled, both over lines; here-
    // strings @"..."@ and @'...'@. "-" and "$" are name bytes, so that Get-Item, -in
    // and $type hold no word.
    // approximation: a here-string's closer counts anywhere, not only first on a line;
    // a word after "." ($x.Type) is marked.
    {.name = "powershell",
     .extensions = ".ps1 .psm1 .psd1",
     .interpreters = "pwsh powershell",
     .mode_names = "powershell ps1",
     .letter_case = Case::ANY,
     .words = "assembly base begin break catch class command configuration continue data "
              "define do dynamicparam else elseif end enum exit filter finally for foreach "
              "from function hidden if in inlinescript interface module namespace parallel "
              "param private process public return sequence static switch throw trap try "
              "type until using var while workflow",
     .name_bytes = "-$",
     .comments = {{{.open = "<#", .close = "#>"}, {.open = "#"}}},
     .strings = {{{.open = "@\"", .close = "\"@", .multiline = true},
                  {.open = "@'", .close = "'@", .multiline = true},
                  {.open = "\"", .close = "\"", .escape = '`', .multiline = true, .doubled = true},
                  {.open = "'", .close = "'", .multiline = true, .doubled = true}}}},

    // OCaml manual, 11.1 Lexical conventions: the keywords. "(* *)" comments, which
    // nest; "..." strings with "\" escapes, over lines; quoted strings {|...|}; 'c'
    // characters only as one character or escape between quotes, so that a type
    // variable ('a) stays program text. "'" is a name byte (x').
    // approximation: a string inside a comment ("*)") does not keep the comment open;
    // quoted strings with an identifier ({id|...|id}) are not known.
    {.name = "ocaml",
     .extensions = ".ml .mli",
     .interpreters = "ocaml",
     .mode_names = "ocaml tuareg caml",
     .words = "and as assert asr begin class constraint do done downto else end exception "
              "external false for fun function functor if in include inherit initializer land "
              "lazy let lor lsl lsr lxor match method mod module mutable new nonrec object of "
              "open or private rec sig struct then to true try type val virtual when while with",
     .name_bytes = "'",
     .comments = {{{.open = "(*", .close = "*)", .nests = true}}},
     .strings = {{{.open = "{|", .close = "|}", .multiline = true},
                  {.open = "\"", .close = "\"", .escape = '\\', .multiline = true},
                  {.open = "'", .close = "'", .escape = '\\', .short_char = true}}}},

    // Julia manual, Keywords (the two-word abstract type, mutable struct and primitive
    // type left to their names). "#" and "#= =#" comments, which nest; "..." and
    // """...""" strings with "\" escapes, over lines; `...` commands; 'c' characters
    // only as one character or escape between quotes, so that the transpose (a')
    // stays program text. "!" is a name byte (push!).
    // approximation: a string inside an interpolation ("$(f("x"))") closes the outer one.
    {.name = "julia",
     .extensions = ".jl",
     .interpreters = "julia",
     .mode_names = "julia",
     .words = "baremodule begin break catch const continue do else elseif end export false "
              "finally for function global if import let local macro module quote return "
              "struct true try using while",
     .name_bytes = "!",
     .comments = {{{.open = "#=", .close = "=#", .nests = true}, {.open = "#"}}},
     .strings = {{{.open = "\"\"\"", .close = "\"\"\"", .escape = '\\', .multiline = true},
                  {.open = "\"", .close = "\"", .escape = '\\', .multiline = true},
                  {.open = "`", .close = "`", .escape = '\\', .multiline = true},
                  {.open = "'", .close = "'", .escape = '\\', .short_char = true}}}},

    // R language definition, 10.3.3 Reserved words (?Reserved). "#" comments; "..." and
    // '...' strings with "\" escapes, over lines; raw strings r"(...)" with dashes
    // (r"-(...)-"); `...` names. "." is a name byte (is.na, .Call, ...).
    // approximation: raw strings with brackets or braces (r"[...]") are not known.
    {.name = "r",
     .extensions = ".R .r",
     .file_names = ".Rprofile",
     .interpreters = "Rscript",
     .mode_names = "r ess-r",
     .words = "... FALSE Inf NA NA_character_ NA_complex_ NA_integer_ NA_real_ NULL NaN TRUE "
              "break else for function if in next repeat while",
     .name_bytes = ".",
     .comments = {{{.open = "#"}}},
     .strings = {{{.open = "r\"", .close = "\"", .delimiter = PAREN},
                  {.open = "R\"", .close = "\"", .delimiter = PAREN},
                  {.open = "r'", .close = "'", .delimiter = PAREN},
                  {.open = "R'", .close = "'", .delimiter = PAREN},
                  {.open = "\"", .close = "\"", .escape = '\\', .multiline = true},
                  {.open = "'", .close = "'", .escape = '\\', .multiline = true},
                  {.open = "`", .close = "`"}}}},

    // Dart language reference, Reserved Words (built-in and contextual identifiers
    // such as import, async, await left plain). "//" and "/* */" comments, which nest;
    // '...' and "..." with "\" escapes, '''...''' and """...""" over lines, and raw
    // strings r'...', r"...", r'''...''', r"""...""" without escapes.
    // approximation: a string inside an interpolation ('${m['k']}') closes the outer one.
    {.name = "dart",
     .extensions = ".dart",
     .interpreters = "dart",
     .mode_names = "dart",
     .words = "assert break case catch class const continue default do else enum extends false "
              "final finally for if in is new null rethrow return super switch this throw true "
              "try var void while with",
     .comments = {{{.open = "/*", .close = "*/", .nests = true}, {.open = "//"}}},
     .strings = {{{.open = "r'''", .close = "'''", .multiline = true},
                  {.open = "r\"\"\"", .close = "\"\"\"", .multiline = true},
                  {.open = "'''", .close = "'''", .escape = '\\', .multiline = true},
                  {.open = "\"\"\"", .close = "\"\"\"", .escape = '\\', .multiline = true},
                  {.open = "r'", .close = "'"},
                  {.open = "r\"", .close = "\""},
                  {.open = "'", .close = "'", .escape = '\\'},
                  {.open = "\"", .close = "\"", .escape = '\\'}}}},

    // Zig language reference, Keyword Reference. "//" comments (with /// and //!);
    // "..." strings and 'c' characters with "\" escapes; "\\" line strings, each to
    // its line's end.
    {.name = "zig",
     .extensions = ".zig .zon",
     .mode_names = "zig",
     .words = "addrspace align allowzero and anyframe anytype asm async await break callconv "
              "catch comptime const continue defer else enum errdefer error export extern fn "
              "for if inline linksection noalias noinline nosuspend opaque or orelse packed pub "
              "resume return struct suspend switch test threadlocal try union unreachable "
              "usingnamespace var volatile while",
     .comments = {{{.open = "//"}}},
     .strings = {{{.open = "\\\\", .close = "\n"},
                  {.open = "\"", .close = "\"", .escape = '\\'},
                  {.open = "'", .close = "'", .escape = '\\'}}}},

    // The classic C and C++ of -c and -c++ and of the classic extensions, read by the
    // rule file. --list-languages has never listed them: c and c++ above are today's.
    {.name = "c-classic",
     .engine = Engine::C,
     .option = "-c",
     .classic_extensions = ".c .h",
     .listed = false,
     .words = classic_c_words},
    {.name = "c++-classic",
     .engine = Engine::CXX,
     .option = "-c++",
     .classic_extensions = ".C .cc .c++ .cpp .cxx .hpp .hxx .h++",
     .listed = false,
     .words = classic_cxx_words},
};

} // namespace

// The built-in entries, until a user's entry is added: then a copy with it.
std::vector<Language> *with_users = nullptr;

std::span<const Language> languages()
{
    if (with_users != nullptr)
        return *with_users;
    return table;
}

void add_language(const Language &language)
{
    if (with_users == nullptr)
        with_users = new std::vector<Language>(std::begin(table), std::end(table));
    for (Language &l : *with_users)
        if (l.name == language.name) {
            l = language;
            return;
        }
    with_users->push_back(language);
}

int language_type(const Language &language)
{
    return static_cast<int>(&language - languages().data()) + 1;
}

const Language *language_of_type(int type)
{
    std::span<const Language> all = languages();
    if (type < 1 || static_cast<std::size_t>(type) > all.size())
        return nullptr;
    return &all[static_cast<std::size_t>(type) - 1];
}

const Language *language_named(std::string_view name)
{
    for (const Language &l : languages())
        if (l.name == name)
            return &l;
    return nullptr;
}

const Language *language_with_option(std::string_view option)
{
    for (const Language &l : languages())
        if (!l.option.empty() && l.option == option)
            return &l;
    return nullptr;
}

const Language *language_of_classic_extension(std::string_view extension)
{
    for (const Language &l : languages())
        if (listed(l.classic_extensions, extension))
            return &l;
    return nullptr;
}

namespace {

constexpr std::string_view engine_names[] = {"table", "c", "c++", "clu", "argus", "lisp", "text"};

} // namespace

std::string_view engine_name(Engine engine)
{
    return engine_names[static_cast<std::size_t>(engine)];
}

bool engine_named(std::string_view name, Engine &engine)
{
    for (std::size_t i = 0; i < std::size(engine_names); ++i)
        if (engine_names[i] == name) {
            engine = static_cast<Engine>(i);
            return true;
        }
    return false;
}

bool listed(std::string_view list, std::string_view item)
{
    while (!list.empty()) {
        std::size_t end = std::min(list.find(' '), list.size());
        if (list.substr(0, end) == item)
            return true;
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return false;
}
