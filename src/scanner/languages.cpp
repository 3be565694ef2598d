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
    // "$" is a name byte, so that "$if" is a variable.
    // approximation: "#" after "{" opens a comment even where the braces hold data
    // (set x {#a}); a "\" at the end of a comment line does not carry the comment on;
    // a "\"" in the middle of a word (a"b) opens a string; a command's name as an
    // argument ($w selection set 0) is marked. Braces are program text.
    {.name = "tcl",
     .extensions = ".tcl .tk .tm",
     .interpreters = "tclsh wish",
     .mode_names = "tcl",
     .words = "after break catch continue elseif else error eval expr finally for foreach "
              "global if namespace proc return set switch then throw try unset uplevel upvar "
              "variable while",
     .name_bytes = "$",
     .comments = {{{.open = "#", .where = COMMAND_START}}},
     .strings = {{{.open = "\"", .close = "\"", .escape = '\\', .multiline = true}}}},

    // make (the GNU make manual, 3.3 and 6-7: the directives; BSD make's ".include"
    // stays a plain name). "#" comments where a word begins, so that "\#" and the "#"
    // of a recipe's shell text ("#", 's/#//') stay program text, and a recipe's silent
    // "@#" comment; make has no strings.
    // "-", "." and "/" are name bytes, so that "-include" is one word and "src/include"
    // or "x-define" none.
    // approximation: a "#" glued to a word (x = 1#note) opens no comment, and a "\" at
    // the end of a comment line does not carry the comment on; both err toward program
    // text. Recipe lines are not read as shell.
    {.name = "make",
     .extensions = ".mk .mak",
     .file_names = "Makefile GNUmakefile makefile",
     .interpreters = "make gmake",
     .mode_names = "make makefile makefile-gmake makefile-bsdmake",
     .words = "define else endef endif export ifdef ifeq ifndef ifneq include -include override "
              "private sinclude undefine unexport vpath",
     .name_bytes = "-./",
     .comments = {{{.open = "@#"}, {.open = "#", .where = WORD_START}}}},

    // CMake (cmake-language(7) and cmake-commands(7)): it reserves no word; its control
    // commands in any letter case. Bracket comments ("#[[", "#[=[") before "#" line
    // comments; bracket arguments ("[[", "[=[") and quoted arguments are strings, a
    // quoted one over lines with "\" escapes. Unquoted arguments are program text.
    // An escaped quote in an unquoted argument (--opt=\"${x}\") is read as a one-line
    // string up to the next quote, so that it opens no quoted argument.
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
                  {.open = "\\\"", .close = "\""},
                  {.open = "\"", .close = "\"", .escape = '\\', .multiline = true}}}},

    // Pascal (the Free Pascal reference guide, 1.3 Reserved words: those of Turbo Pascal
    // and of Object Pascal), in any letter case. "{ }" and "(* *)" comments, each closed
    // only by its own kind and not nested (Delphi's and ISO's rule), "//" line comments;
    // '...' strings with the quote doubled, no escape.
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
    // "C", "c", "*" or "!" in the first column makes the line a comment.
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

    // Kotlin language specification, Keywords and operators: the hard keywords (soft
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

    // The Scala language specification, 1.1 Identifiers (the reserved words of Scala 2)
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
