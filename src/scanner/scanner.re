/* The rule tables of the language scanner: one table per language, rows in priority
 * order (longest match wins, then the earlier row), each action one listing
 * operation. re2c turns every table into a direct-coded automaton over the scanner's
 * own buffer.
 *
 * Rows whose lexeme the table writes unchanged (default_handler) have the action
 * { continue; }: the lexeme joins the span of unchanged bytes that ends where another
 * row matches, and the whole span is written with one copy (Scan::run). Before a
 * match, a skip loop may take a stretch of bytes that the rows would match as such
 * lexemes, one after another (skip_* below). */
#include <string_view>

#include "buffer.h"
#include "scanner.h"
#include "languages.h"
#include "skip.h"
#include "table.h"

namespace {

// The name row and the reserved-word rows of a language at once: the whole name is
// read, then looked up in the words; a reserved word is marked, any other name is
// plain. The longest match is the whole name either way. The runs of ordinary bytes,
// names, parentheses, runs of tabs and (with c_rows) "<" and ">" that follow are
// taken here too, as their rows would take them: each of those bytes begins no longer
// lexeme than its own row's, and none of those rows changes the lexical state. The
// look-ahead stops at a byte that begins another row.
unsigned char *word(Scan &s, unsigned char *end, const WordTable &words, const ByteClass &run_bytes, bool c_rows)
{
    unsigned char *&cur = s.cur;
    for (;;) {
        if (s.read_name(end, words.longest()) && words.has_padded(s.tok, static_cast<std::size_t>(cur - s.tok)))
            s.run(cur, &Listing::keyword);
        for (;;) {
            while (run_bytes[*cur])
                ++cur;
            s.tok = cur;
            if (*cur == '(' || *cur == ')')
                s.run(cur + 1, &Listing::special_char);
            else if (*cur == '\t')
                cur = s.tab_run(cur + 1);
            else if (*cur == '<' && c_rows)
                s.run(cur + 1, &Listing::filename_open);
            else if (*cur == '>' && c_rows)
                s.run(cur + 1, &Listing::filename_close);
            else
                break;
        }
        if (!NameEnd::name_start(*cur))
            return cur;
        s.tok = cur;
        end = cur + 1;
    }
}

/*!re2c
    re2c:api:style = free-form;
    re2c:define:YYCTYPE = "unsigned char";
    re2c:define:YYCURSOR = "cur";
    re2c:define:YYMARKER = "s.mar";
    re2c:define:YYLIMIT = "s.lim";
    re2c:define:YYFILL = "s.refill(cur)";
    re2c:eof = 10;

    name_start  = [A-Za-z_];
    // Runs of ordinary bytes in program text (also C_RUN and the others below), each
    // written as the "." row would write its bytes one by one: a run leaves out every byte that begins another
    // row of its language, so that inside a run no other row could have matched.
    // Digits may stand in one: a name lexeme takes all of its name, so a run never
    // begins inside one.
    c_run       = [^A-Za-z_\f\t\n"'()\\/*<>#]{1,32};
    clu_run     = [^A-Za-z_\f\t\n"'()\\%]{1,32};
    argus_run   = [^A-Za-z_\t\n"'()\\%]{1,32};
*/

/* ---- the reserved words: those of the file's entry, marked only as a whole name ---- */

// The word table of an entry read by this file's automata, made at its first use: one
// kept for each engine.
const WordTable &rule_words(const Language &language)
{
    static const Language *made_for[7] = {};
    static WordTable tables[7];
    auto engine = static_cast<std::size_t>(language.engine);
    if (made_for[engine] != &language) {
        tables[engine] = WordTable(language.words, language.letter_case);
        made_for[engine] = &language;
    }
    return tables[engine];
}

/* ---- C and C++ ---- */

// The bytes of c_run, clu_run and argus_run above, for the name row's look-ahead.
constexpr ByteClass C_RUN = run_bytes("\f\t\n\"'()\\/*<>#");
constexpr ByteClass CLU_RUN = run_bytes("\f\t\n\"'()\\%");
constexpr ByteClass ARGUS_RUN = run_bytes("\t\n\"'()\\%");

/*!rules:re2c:c
    "\f"        { s.run(cur, &Listing::form_feed); continue; }
    "\t"        { cur = s.tab_run(cur); continue; }
    "//"        { if (s.L.cxx_mode) s.run(cur, &Listing::eol_comment_marker); continue; }
    "\\\""      { s.run(cur, &Listing::special_char); continue; }
    "\""        { s.run(cur, &Listing::double_quote); continue; }
    "'"         { s.run(cur, &Listing::single_quote); continue; }
    "("         { s.run(cur, &Listing::special_char); continue; }
    ")"         { s.run(cur, &Listing::special_char); continue; }
    "\\"        { s.run(cur, &Listing::special_char); continue; }
    "<"         { s.run(cur, &Listing::filename_open); continue; }
    ">"         { s.run(cur, &Listing::filename_close); continue; }
    "\n"        { s.run(cur, &Listing::c_end_of_line); line_start = true; continue; }
    name_start  { cur = word(s, cur, words, C_RUN, true); continue; }
    .           { continue; }
    c_run       { continue; }
    "/*"        { s.run(cur, &Listing::comment_start); continue; }
    "*/"        { s.run(cur, &Listing::comment_end); continue; }
    $           { return s.end(); }
*/

// Outside program text no reserved word is marked and the quotes of the other kind
// are plain: a stretch stops only at the bytes that begin a row acting there (the
// comment closer, the literal's own quote, "<" and ">" of a preprocessor line) or a
// row that writes more than its lexeme, and at bytes that can begin such a lexeme.
// Parentheses stop none: the span is written before each match as their rows would
// write them (as in Lisp, below).
inline unsigned char *skip_c(int state, unsigned char *p)
{
    if (state == STATE_CODE) [[likely]]
        return p;
    switch (state) {
    case STATE_COMMENT:
        return CommentStopSet<'\n', '\t', '\f', '\\', '<', '>'>::skip(p);
    case STATE_STRING:
        return StopSet<'\n', '\t', '\f', '\\', '"', '<', '>'>::skip(p);
    case STATE_CHAR:
        return StopSet<'\n', '\t', '\f', '\\', '\'', '<', '>'>::skip(p);
    case STATE_LINE_COMMENT:
        return StopSet<'\n', '\t', '\f', '\\', '<', '>'>::skip(p);
    default:
        return p;
    }
}

int scan_c(Scan &s, const WordTable &words)
{
    // The preprocessor row is tried only at the beginning of a line: after a newline
    // row, never on a file's first line.
    bool line_start = false;
    unsigned char *cur = s.cur;
    for (;;) {
        if (unsigned char *p = skip_c(s.L.state, cur); p != cur) {
            cur = p;
            line_start = false;
        }
        s.tok = cur;
        if (s.L.state != STATE_CODE)
            s.end_span_with_parens();
        if (line_start) {
            line_start = false;
            /*!use:re2c:c
                "#" name_start  { s.run(cur, &Listing::preproc_name); cur = s.name_tail(cur); continue; }
            */
        }
        /*!use:re2c:c */
    }
}

/* ---- CLU and Argus ---- */

// The % comment and the literals: as in C, without the C rows.
inline unsigned char *skip_clu(int state, unsigned char *p)
{
    if (state == STATE_CODE) [[likely]]
        return p;
    switch (state) {
    case STATE_COMMENT:
        return StopSet<'\n', '\t', '\f', '(', ')', '\\'>::skip(p);
    case STATE_STRING:
        return StopSet<'\n', '\t', '\f', '(', ')', '\\', '"'>::skip(p);
    case STATE_CHAR:
        return StopSet<'\n', '\t', '\f', '(', ')', '\\', '\''>::skip(p);
    default:
        return p;
    }
}

int scan_clu(Scan &s, const WordTable &words)
{
    unsigned char *cur = s.cur;
    for (;;) {
        cur = skip_clu(s.L.state, cur);
        s.tok = cur;
        /*!re2c
            "\f"        { s.run(cur, &Listing::form_feed); continue; }
            "\t"        { cur = s.tab_run(cur); continue; }
            "\\\""      { s.run(cur, &Listing::special_char); continue; }
            "\""        { s.run(cur, &Listing::double_quote); continue; }
            "'"         { s.run(cur, &Listing::single_quote); continue; }
            "("         { s.run(cur, &Listing::special_char); continue; }
            ")"         { s.run(cur, &Listing::special_char); continue; }
            "\\"        { s.run(cur, &Listing::special_char); continue; }
            "\n"        { s.run(cur, &Listing::clu_end_of_line); continue; }
            "%"         { s.run(cur, &Listing::percent_comment); continue; }
            name_start  { cur = word(s, cur, words, CLU_RUN, false); continue; }
            .           { continue; }
            clu_run     { continue; }
            $           { return s.end(); }
        */
    }
}

// The CLU rows without the form feed, which is an ordinary byte here, and more words.
int scan_argus(Scan &s, const WordTable &words)
{
    unsigned char *cur = s.cur;
    for (;;) {
        cur = skip_clu(s.L.state, cur);
        s.tok = cur;
        /*!re2c
            "\t"        { cur = s.tab_run(cur); continue; }
            "\\\""      { s.run(cur, &Listing::special_char); continue; }
            "\""        { s.run(cur, &Listing::double_quote); continue; }
            "'"         { s.run(cur, &Listing::single_quote); continue; }
            "("         { s.run(cur, &Listing::special_char); continue; }
            ")"         { s.run(cur, &Listing::special_char); continue; }
            "\\"        { s.run(cur, &Listing::special_char); continue; }
            "\n"        { s.run(cur, &Listing::clu_end_of_line); continue; }
            "%"         { s.run(cur, &Listing::percent_comment); continue; }
            name_start  { cur = word(s, cur, words, ARGUS_RUN, false); continue; }
            .           { continue; }
            argus_run   { continue; }
            $           { return s.end(); }
        */
    }
}

/* ---- plain text ---- */

// Every byte but the six of the rows below the "." row is written unchanged.
int scan_text(Scan &s)
{
    unsigned char *cur = s.cur;
    for (;;) {
        cur = StopSet<'\n', '\t', '\f', '(', ')', '\\'>::skip(cur);
        s.tok = cur;
        /*!re2c
            "\f"        { s.run(cur, &Listing::form_feed); continue; }
            "\t"        { cur = s.tab_run(cur); continue; }
            "("         { s.run(cur, &Listing::special_char); continue; }
            ")"         { s.run(cur, &Listing::special_char); continue; }
            "\\"        { s.run(cur, &Listing::special_char); continue; }
            "\n"        { s.run(cur, &Listing::text_end_of_line); continue; }
            .           { continue; }
            $           { return s.end(); }
        */
    }
}

/* ---- Lisp ---- */

// Lisp has no reserved words, so program text is skipped too. "#" and "|" stop every
// stretch: they begin the comment rows and the character syntax. Parentheses, a third
// of Lisp's bytes that act, stop none: their rows change no state and write their
// byte after a backslash in every state, as the writer of a span that may hold them
// does, so the span is written that way before each match.
inline unsigned char *skip_lisp(int state, unsigned char *p)
{
    switch (state) {
    case STATE_CODE:
        return StopSet<'\n', '\t', '\f', '\\', '#', '|', ';', '"'>::skip(p);
    case STATE_STRING:
        return StopSet<'\n', '\t', '\f', '\\', '#', '|', '"'>::skip(p);
    default:
        return StopSet<'\n', '\t', '\f', '\\', '#', '|'>::skip(p);
    }
}

int scan_lisp(Scan &s)
{
    unsigned char *cur = s.cur;
    for (;;) {
        cur = skip_lisp(s.L.state, cur);
        s.tok = cur;
        s.end_span_with_parens();
        /*!re2c
            "\f"        { s.run(cur, &Listing::form_feed); continue; }
            "\t"        { cur = s.tab_run(cur); continue; }
            "\n"        { s.run(cur, &Listing::end_of_line); continue; }
            ";"         { s.run(cur, &Listing::eol_comment_marker); continue; }
            "#|"        { s.run(cur, &Listing::comment_start); continue; }
            "|#"        { s.run(cur, &Listing::comment_end); continue; }
            "\""        { s.run(cur, &Listing::double_quote); continue; }
            "\\\""      { s.run(cur, &Listing::special_char); continue; }
            "#\\" .     { s.run(cur, &Listing::lisp_char_syntax); continue; }
            "("         { s.run(cur, &Listing::special_char); continue; }
            ")"         { s.run(cur, &Listing::special_char); continue; }
            "\\"        { s.run(cur, &Listing::special_char); continue; }
            .           { continue; }
            $           { return s.end(); }
        */
    }
}

/* ---- the first byte of a file ---- */

// The file's first byte other than a newline: reset the per-file listing state. main
// sets starting before every yylex, so every such byte is a file's first.
void choose_language(Listing &L, const Language *language)
{
    if (language != nullptr && language->engine == Engine::CXX)
        L.cxx_mode = 1;
    else if (language != nullptr && language->engine == Engine::C)
        L.cxx_mode = 0;
    L.starting = 0;
    L.paren_open = 0;
    L.filename = 0;
    L.preproc = 0;
    L.state = STATE_CODE;
    L.newpage = 1;
    L.pagenum = 0;
}

// The engine of the file's entry reads it; a code that no entry has is plain text.
int scan_language(Scan &s, const Language *language)
{
    switch (language != nullptr ? language->engine : Engine::TEXT) {
    case Engine::TABLE:
        return scan_table(s, *language);
    case Engine::C:
    case Engine::CXX:
        return scan_c(s, rule_words(*language));
    case Engine::CLU:
        return scan_clu(s, rule_words(*language));
    case Engine::ARGUS:
        return scan_argus(s, rule_words(*language));
    case Engine::LISP:
        return scan_lisp(s);
    case Engine::TEXT:
        break;
    }
    return scan_text(s);
}

} // namespace

int yylex(Listing &listing, int yyin)
{
    Scan s(listing, yyin);
    unsigned char *cur = s.cur;
    for (;;) {
        s.tok = s.plain = cur; // nothing here is listed text
        /*!re2c
            // Newlines before a file's first other byte are copied raw and list no line.
            "\n"        { s.L.leading_newline(); continue; }
            .           { break; }
            $           { return s.end(); }
        */
    }
    // That byte is matched again in the language's rules.
    s.cur = s.tok;
    const Language *language = language_of_type(listing.type);
    choose_language(listing, language);
    return scan_language(s, language);
}
