# What the reference tokenizer (Pygments) says each character of a source file is, in
# the classes the oracle compares with the listing's fonts, and the places where the
# oracle overrules it. Every overruling is a row of a table below, and the oracle
# reports how many characters each changed.
import keyword
import re

from pygments.lexers import get_lexer_by_name
from pygments.token import Comment, Keyword, Name, Operator, String

# Classes of a character.
SPACE, OTHER, COMMENT, KEYWORD, EITHER, STRING, EXCLUDED = range(7)
LETTER = {SPACE: " ", OTHER: ".", COMMENT: "C", KEYWORD: "K", EITHER: "k", STRING: "S", EXCLUDED: "x"}

LEXERS = {"c": "c", "c++": "cpp", "python": "python", "shell": "bash", "perl": "perl", "ruby": "ruby",
          "javascript": "javascript", "typescript": "typescript", "java": "java", "go": "go", "rust": "rust",
          "php": "php", "lua": "lua", "sql": "sql", "tcl": "tcl", "make": "make", "cmake": "cmake",
          "pascal": "delphi", "ada": "ada", "fortran": "fortran", "fortran-fixed": "fortranfixed",
          "haskell": "haskell", "csharp": "csharp", "kotlin": "kotlin", "swift": "swift", "scala": "scala"}

C_WORDS = """alignas alignof auto bool break case char const constexpr continue default do double else enum
extern false float for goto if inline int long nullptr register restrict return short signed sizeof static
static_assert struct switch thread_local true typedef typeof typeof_unqual union unsigned void volatile
while _Alignas _Alignof _Atomic _BitInt _Bool _Complex _Decimal128 _Decimal32 _Decimal64 _Generic
_Imaginary _Noreturn _Static_assert _Thread_local"""
CXX_WORDS = """alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
char32_t class compl concept const consteval constexpr constinit const_cast continue co_await co_return
co_yield decltype default delete do double dynamic_cast else enum explicit export extern false float for
friend goto if inline int long mutable namespace new noexcept not not_eq nullptr operator or or_eq private
protected public register reinterpret_cast requires return short signed sizeof static static_assert
static_cast struct switch template this thread_local throw true try typedef typeid typename union unsigned
using virtual void volatile wchar_t while xor xor_eq"""
JS_WORDS = """await break case catch class const continue debugger default delete do else enum export extends
false finally for function if implements import in instanceof interface let new null package private
protected public return static super switch this throw true try typeof var void while with yield"""
SQL_WORDS = """ABS ALL ALLOCATE ALTER AND ANY ARE ARRAY ARRAY_AGG AS ASENSITIVE ASYMMETRIC AT ATOMIC
AUTHORIZATION AVG BEGIN BETWEEN BIGINT BINARY BLOB BOOLEAN BOTH BY CALL CALLED CARDINALITY CASCADED CASE CAST
CEIL CEILING CHAR CHARACTER CHARACTER_LENGTH CHAR_LENGTH CHECK CLOB CLOSE COALESCE COLLATE COLLECT COLUMN
COMMIT CONDITION CONNECT CONSTRAINT CONVERT CORR CORRESPONDING COUNT COVAR_POP COVAR_SAMP CREATE CROSS CUBE
CUME_DIST CURRENT CURRENT_CATALOG CURRENT_DATE CURRENT_PATH CURRENT_ROLE CURRENT_ROW CURRENT_SCHEMA
CURRENT_TIME CURRENT_TIMESTAMP CURRENT_USER CURSOR CYCLE DATE DAY DEALLOCATE DEC DECIMAL DECLARE DEFAULT
DELETE DENSE_RANK DEREF DESCRIBE DETERMINISTIC DISCONNECT DISTINCT DOUBLE DROP DYNAMIC EACH ELEMENT ELSE END
END-EXEC ESCAPE EVERY EXCEPT EXEC EXECUTE EXISTS EXP EXTERNAL EXTRACT FALSE FETCH FILTER FIRST_VALUE FLOAT
FLOOR FOR FOREIGN FREE FROM FULL FUNCTION FUSION GET GLOBAL GRANT GROUP GROUPING HAVING HOLD HOUR IDENTITY IN
INDICATOR INNER INOUT INSENSITIVE INSERT INT INTEGER INTERSECT INTERSECTION INTERVAL INTO IS JOIN LAG
LANGUAGE LARGE LAST_VALUE LATERAL LEAD LEADING LEFT LIKE LIKE_REGEX LN LOCAL LOCALTIME LOCALTIMESTAMP LOWER
MATCH MAX MEMBER MERGE METHOD MIN MINUTE MOD MODIFIES MODULE MONTH MULTISET NATIONAL NATURAL NCHAR NCLOB NEW
NO NONE NORMALIZE NOT NTH_VALUE NTILE NULL NULLIF NUMERIC OCCURRENCES_REGEX OCTET_LENGTH OF OFFSET OLD ON
ONLY OPEN OR ORDER OUT OUTER OVER OVERLAPS OVERLAY PARAMETER PARTITION PERCENT PERCENTILE_CONT
PERCENTILE_DISC PERCENT_RANK PERIOD POSITION POSITION_REGEX POWER PRECISION PREPARE PRIMARY PROCEDURE RANGE
RANK READS REAL RECURSIVE REF REFERENCES REFERENCING REGR_AVGX REGR_AVGY REGR_COUNT REGR_INTERCEPT REGR_R2
REGR_SLOPE REGR_SXX REGR_SXY REGR_SYY RELEASE RESULT RETURN RETURNS REVOKE RIGHT ROLLBACK ROLLUP ROW
ROWS ROW_NUMBER SAVEPOINT SCOPE SCROLL SEARCH SECOND SELECT SENSITIVE SESSION_USER SET SIMILAR SMALLINT SOME
SPECIFIC SPECIFICTYPE SQL SQLEXCEPTION SQLSTATE SQLWARNING SQRT START STATIC STDDEV_POP STDDEV_SAMP
SUBMULTISET SUBSTRING SUBSTRING_REGEX SUM SYMMETRIC SYSTEM SYSTEM_USER TABLE TABLESAMPLE THEN TIME TIMESTAMP
TIMEZONE_HOUR TIMEZONE_MINUTE TO TRAILING TRANSLATE TRANSLATE_REGEX TRANSLATION TREAT TRIGGER TRIM TRIM_ARRAY
TRUE TRUNCATE UESCAPE UNION UNIQUE UNKNOWN UNNEST UPDATE UPPER USER USING VALUE VALUES VARBINARY VARCHAR
VARYING VAR_POP VAR_SAMP WHEN WHENEVER WHERE WIDTH_BUCKET WINDOW WITH WITHIN WITHOUT YEAR"""

# Per language: the reserved words of its manual (for Tcl, make and CMake, which reserve
# none, the control commands and directives), whether letter case counts, and whether
# a word Pygments marks as a keyword but the list lacks must be plain ("strict", where
# the language's definition says so: Python's soft keywords, Go's predeclared names,
# SQL's words no standard reserves) or may show either way.
WORDS = {
    "c": (C_WORDS, True, False),
    "c++": (CXX_WORDS, True, False),
    "python": (" ".join(keyword.kwlist), True, True),
    "shell": ("if then else elif fi case esac for while until do done in function select time", True, False),
    "perl": ("""if elsif else unless while until for foreach do last next redo return sub my our local state
package use no require BEGIN END and or not xor eq ne lt gt le ge cmp""", True, False),
    "ruby": ("""__ENCODING__ __LINE__ __FILE__ BEGIN END alias and begin break case class def defined? do else
elsif end ensure false for if in module next nil not or redo rescue retry return self super then true undef
unless until when while yield""", True, False),
    "javascript": (JS_WORDS, True, False),
    "typescript": (JS_WORDS, True, False),
    "java": ("""abstract assert boolean break byte case catch char class const continue default do double else
enum extends final finally float for goto if implements import instanceof int interface long native new
package private protected public return short static strictfp super switch synchronized this throw throws
transient try void volatile while true false null""", True, False),
    "go": ("""break case chan const continue default defer else fallthrough for func go goto if import
interface map package range return select struct switch type var""", True, True),
    "rust": ("""as async await break const continue crate dyn else enum extern false fn for if impl in let loop
match mod move mut pub ref return self Self static struct super trait true type unsafe use where while
abstract become box do final macro override priv typeof unsized virtual yield try""", True, False),
    "php": ("""abstract and array as break callable case catch class clone const continue declare default do
echo else elseif empty enddeclare endfor endforeach endif endswitch endwhile enum eval exit die extends final
finally fn for foreach function global goto if implements include include_once instanceof insteadof
interface isset list match namespace new or print private protected public readonly require require_once
return static switch throw trait try unset use var while xor yield __CLASS__ __DIR__ __FILE__ __FUNCTION__
__LINE__ __METHOD__ __NAMESPACE__ __TRAIT__ __halt_compiler""", False, False),
    "lua": ("""and break do else elseif end false for function goto if in local nil not or repeat return then
true until while""", True, True),
    "sql": (SQL_WORDS, False, True),
    "tcl": ("if then else elseif for foreach while switch proc return break continue", True, False),
    "make": ("""ifeq ifneq ifdef ifndef else endif include -include sinclude define endef export unexport
override vpath undefine private""", True, False),
    "cmake": ("""if elseif else endif foreach endforeach while endwhile function endfunction macro endmacro
return break continue block endblock""", False, True),
    "pascal": ("""absolute and array asm begin case const constructor destructor div do downto else end file for
function goto if implementation in inherited inline interface label mod nil not object of operator or packed
procedure program record reintroduce repeat self set shl shr string then to type unit until uses var while
with xor as class dispinterface except exports finalization finally initialization is library on out
property raise resourcestring threadvar try""", False, False),
    "ada": ("""abort abs abstract accept access aliased all and array at begin body case constant declare delay
delta digits do else elsif end entry exception exit for function generic goto if in interface is limited loop
mod new not null of or others out overriding package parallel pragma private procedure protected raise range
record rem renames requeue return reverse select separate some subtype synchronized tagged task terminate
then type until use when while with xor""", False, True),
    "fortran": ("""program end module submodule contains use implicit none integer real complex character
logical double precision type class subroutine function call return if then else elseif endif do enddo while
select case default where elsewhere forall interface procedure recursive pure elemental intent in out inout
optional parameter dimension allocatable pointer target save data common equivalence external intrinsic
format goto go to continue stop pause print read write open close inquire rewind backspace endfile allocate
deallocate nullify cycle exit private public sequence bind value import abstract extends generic associate
block critical entry include namelist protected volatile asynchronous enum enumerator final non_overridable
nopass pass deferred kind len result""", False, False),
    "haskell": ("""case class data default deriving do else foreign if import in infix infixl infixr instance
let module newtype of then type where""", True, False),
    "kotlin": ("""as break class continue do else false for fun if in interface is null object package return
super this throw true try typealias typeof val var when while""", True, False),
    "swift": ("""associatedtype class deinit enum extension fileprivate func import init inout internal let open
operator private precedencegroup protocol public rethrows static struct subscript typealias var break case
catch continue default defer do else fallthrough for guard if in repeat return throw switch where while Any
as await false is nil self Self super throws true try""", True, False),
}
WORDS["fortran-fixed"] = WORDS["fortran"]
WORD = re.compile(r"-?[A-Za-z_][A-Za-z0-9_?]*( +[A-Za-z_]+)*")


def reserved_words(lang):
    words, case, strict = WORDS.get(lang, ("", True, False))
    return (set(words.split()) if case else {w.lower() for w in words.split()}), case, strict


def keyword_like(ttype):
    return ttype in Keyword or ttype in Operator.Word or ttype in Name.Builtin


def word_class(lang, ttype, value):
    """The class of a token Pygments marks as a keyword, operator word or built-in name."""
    words, case, strict = reserved_words(lang)
    if not WORD.fullmatch(value):
        return OTHER  # punctuation some lexers mark as keywords: $( in shell, { in Tcl, -> in Haskell
    parts = value.split() if case else value.lower().split()
    if all(p in words for p in parts):
        return KEYWORD
    if lang == "python" and value in keyword.softkwlist:
        return OTHER
    if strict or ttype in Name.Builtin or ttype in Keyword.Type:
        return OTHER  # built-in functions and predeclared types are not reserved
    return EITHER


PREPROC_DIRECTIVE = re.compile(r"\s*(#?)\s*([A-Za-z_-]+)")


def preproc_classes(lang, value):
    """Classes of a Pygments preprocessor token: C's and make's directive word is a
    keyword; Perl's POD blocks are comments; the rest of such a line may show either
    way (Pygments gives it one class, whatever words, strings or references it holds)."""
    classes = [EITHER] * len(value)
    if lang == "perl":
        return [COMMENT if value.lstrip().startswith(("=", "#")) else EXCLUDED] * len(value)
    if lang in ("c", "c++", "make"):
        m = PREPROC_DIRECTIVE.match(value)
        # A C directive begins with "#": a continued line of a macro is none.
        if m and (m.group(1) if lang != "make" else m.group(2) in reserved_words("make")[0]):
            classes[m.start(2):m.end(2)] = [KEYWORD] * (m.end(2) - m.start(2))
        return classes
    return [OTHER] * len(value)


def token_class(lang, ttype, value):
    if ttype in Comment.PreprocFile:
        return STRING  # <stdio.h> after #include
    if ttype in Comment.Preproc:
        return None  # by preproc_classes
    if ttype in Comment:
        return COMMENT
    if ttype in String:
        return STRING
    if keyword_like(ttype):
        return word_class(lang, ttype, value)
    return OTHER


def tokens(lexer, text):
    """Pygments' tokens with their offsets in text. The fixed-form Fortran lexer gives
    offsets within each line, so the offsets are counted here from the tokens' lengths
    (which add up to the text, else Pygments' own offsets are kept)."""
    unprocessed = list(lexer.get_tokens_unprocessed(text))
    if "".join(value for _, _, value in unprocessed) != text:
        return unprocessed
    counted, at = [], 0
    for _, ttype, value in unprocessed:
        counted.append((at, ttype, value))
        at += len(value)
    return counted


def classify(lang, text):
    """Per character of text, its class; and the tokens (start, end, class, value) of
    the words Pygments marks as keywords or built-ins."""
    lexer = get_lexer_by_name(LEXERS[lang], stripnl=False, stripall=False, ensurenl=False)
    classes = bytearray(len(text))
    words = []
    for start, ttype, value in tokens(lexer, text):
        cls = token_class(lang, ttype, value)
        per_char = preproc_classes(lang, value) if cls is None else [cls] * len(value)
        for i, (ch, c) in enumerate(zip(value, per_char)):
            classes[start + i] = SPACE if ch.isspace() else c
        if keyword_like(ttype) and WORD.fullmatch(value):
            words.append((start, start + len(value), per_char[0], value))
        elif cls is None and KEYWORD in per_char:
            s = per_char.index(KEYWORD)
            e = s + per_char[s:].count(KEYWORD)
            words.append((start + s, start + e, KEYWORD, value[s:e]))
    return classes, words


def perl_end_section(text, classes):
    """After __END__ or __DATA__ Pygments gives everything one class: there the POD
    blocks (a line starting with = up to =cut) are comments and the rest, data, is
    left out."""
    m = re.search(r"^__(END|DATA)__\b.*\n?", text, re.M)
    if not m:
        return 0
    changed, pod = 0, False
    for line in re.finditer(r".*\n?", text[m.end():]):
        pod = pod or line.group().startswith("=")
        cls = COMMENT if pod else EXCLUDED
        for i in range(m.end() + line.start(), m.end() + line.end()):
            if classes[i] != SPACE:
                changed += classes[i] != cls
                classes[i] = cls
        if line.group().startswith("=cut"):
            pod = False
    return changed


def reclass(text, classes, pattern, first, to):
    """Every match of pattern whose first character Pygments has in class first gets the
    class to (blanks aside); returns the characters changed."""
    changed = 0
    for m in pattern.finditer(text):
        if classes[m.start()] != first:
            continue
        for i in range(m.start(), m.end()):
            if classes[i] not in (SPACE, to):
                classes[i] = to
                changed += 1
    return changed


def cmake_bracket_comments(text, classes):
    """#[[ ]] and #[=[ ]=] are comments to their closing bracket; Pygments reads only
    the first line as one."""
    return reclass(text, classes, re.compile(r"#\[(=*)\[.*?\]\1\]", re.S), COMMENT, COMMENT)


def nested_block_comments(text, classes):
    """/* */ nests in these languages; Pygments ends the comment at the first */."""
    changed, i = 0, 0
    while True:
        i = text.find("/*", i)
        if i < 0:
            return changed
        if classes[i] != COMMENT:
            i += 2
            continue
        depth, j = 1, i + 2
        while depth and j < len(text):
            if text.startswith("/*", j):
                depth, j = depth + 1, j + 2
            elif text.startswith("*/", j):
                depth, j = depth - 1, j + 2
            else:
                j += 1
        for k in range(i, j):
            if classes[k] not in (SPACE, COMMENT):
                classes[k] = COMMENT
                changed += 1
        i = j


PERL_HEREDOC = re.compile(r"<<(~?)(?:([\"'])([^\"'\n]+)\2|([A-Za-z_]\w*))")


def perl_heredocs(text, classes):
    """From the line after a heredoc's opener to the line of its word, a string."""
    changed = 0
    for m in PERL_HEREDOC.finditer(text):
        if classes[m.start()] not in (OTHER, EITHER, KEYWORD):
            continue  # inside a string or comment: no opener
        body = text.find("\n", m.end()) + 1
        if body == 0:
            continue
        word = re.compile(r"^%s%s$" % (r"[ \t]*" if m.group(1) else "", re.escape(m.group(3) or m.group(4))), re.M)
        end = word.search(text, body)
        stop = end.start() if end else len(text)
        for i in range(body, stop):
            if classes[i] not in (SPACE, STRING):
                classes[i] = STRING
                changed += 1
    return changed


NAME_WORD = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")


def reserved_names(lang):
    """A reserved word is a keyword wherever it stands in program text: Pygments lexes
    some of them as names (Ada's in out, access, with function; Pascal's set; Fortran's
    end type, and it cuts a fixed-form INTEGER into INT and EGER; Haskell's foreign;
    Kotlin's ::class). An Ada name after "'" is an
    attribute (X'Access), no word."""
    words, case, _ = reserved_words(lang)

    def fix(text, classes):
        changed = 0
        for m in NAME_WORD.finditer(text):
            w = m.group() if case else m.group().lower()
            if w not in words or any(classes[i] not in (OTHER, EITHER, KEYWORD) for i in range(m.start(), m.end())):
                continue
            if lang == "ada" and m.start() > 0 and text[m.start() - 1] == "'":
                continue
            for i in range(m.start(), m.end()):
                changed += classes[i] != KEYWORD
                classes[i] = KEYWORD
        return changed
    return fix


MAKE_DIRECTIVE = re.compile(r"^[ \t]*-?([a-z]+)\b", re.M)


def make_directive_lines(text, classes):
    """A directive first on its line is a keyword; Pygments lexes export, include and
    others there as plain text."""
    words = reserved_words("make")[0]
    changed = 0
    for m in MAKE_DIRECTIVE.finditer(text):
        if m.group(1) not in words or classes[m.start(1)] not in (OTHER, EITHER):
            continue
        for i in range(m.start(1), m.end(1)):
            classes[i] = KEYWORD
            changed += 1
    return changed


RUST_LIFETIME = re.compile(r"'([A-Za-z_][A-Za-z0-9_]*)(?!')")


def rust_lifetimes(text, classes):
    """A lifetime or a label ('static, 'a, 'outer:) is a name, not a keyword; Pygments
    gives 'static the class of a builtin, which counts as a keyword."""
    changed = 0
    for m in RUST_LIFETIME.finditer(text):
        for i in range(m.start(1), m.end(1)):
            if classes[i] == KEYWORD:
                classes[i] = OTHER
                changed += 1
    return changed


def doc_comments(pattern):
    """Doc comments are comments; Pygments gives them its string class (String.Doc)."""
    return lambda text, classes: reclass(text, classes, re.compile(pattern, re.S | re.M), STRING, COMMENT)


# Where the language's manual overrules Pygments: (language, what, why, fix). The
# oracle applies each fix to every file of its language and reports the characters
# it changed. (The word lists above settle which marked words are reserved.)
EXCEPTIONS = [
    ("perl", "after __END__/__DATA__: POD blocks are comments, other text left out",
     "Pygments gives the whole section one class", perl_end_section),
    ("cmake", "bracket comments #[[ ]] #[=[ ]=] are comments",
     "Pygments reads only the first line of a bracket comment as comment", cmake_bracket_comments),
    ("kotlin", "nested /* */ comments", "Pygments ends a comment at the first */", nested_block_comments),
    ("swift", "nested /* */ comments", "Pygments ends a comment at the first */", nested_block_comments),
    ("rust", "nested /* */ comments", "Pygments ends a comment at the first */", nested_block_comments),
    ("rust", "a lifetime's name ('static) is no keyword", "Pygments lexes 'static as a builtin name",
     rust_lifetimes),
    ("rust", "doc comments /// and //! are comments", "Pygments gives them the string class String.Doc",
     doc_comments(r"//[/!][^\n]*")),
    ("rust", "inner doc comments /*! */ and /** */ are comments", "Pygments gives them the string class String.Doc",
     doc_comments(r"/\*[*!].*?\*/")),
    ("perl", "a heredoc's text is a string, also where its opener is not followed by ; or its quoted word is no name",
     "Pygments lexes such a heredoc's text as code", perl_heredocs),
    ("make", "a directive first on its line is a keyword", "Pygments lexes make's directive lines as text",
     make_directive_lines),
] + [
    (lang, "a reserved word is a keyword wherever it stands as a name",
     "Pygments lexes some of the manual's reserved words as names", reserved_names(lang))
    for lang in ("ada", "pascal", "fortran", "fortran-fixed", "haskell", "kotlin")
] + [
    ("php", "doc comments /** */ are comments", "Pygments gives them the string class String.Doc",
     doc_comments(r"/\*\*.*?\*/")),
    ("scala", "nested /* */ comments", "Pygments ends a comment at the first */", nested_block_comments),
]


def apply_exceptions(lang, text, classes):
    """Applies the language's exceptions; returns {what: characters changed}."""
    return {what: fix(text, classes) for l, what, why, fix in EXCEPTIONS if l == lang}
