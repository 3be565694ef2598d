# Deterministic benchmark inputs: C, C++ and plain text from the machine's own files,
# CLU, Argus and Lisp from a small seeded generator, a corpus per language of the
# language table from the real files the oracle test lists (tests/sources.py), and the
# large inputs for the memory checks. Everything is written under a scratch directory.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
import sources  # noqa: E402

MB = 1000 * 1000


def _files_under(root, accept):
    found = []
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames.sort()
        for f in sorted(filenames):
            path = os.path.join(dirpath, f)
            if os.path.isfile(path) and accept(path):
                found.append(path)
    return found


def _fill(path, sources, size):
    """Writes the sources in order, repeated, up to size bytes, cut after a newline."""
    with open(path, "wb") as out:
        written = 0
        while written < size:
            for src in sources:
                with open(src, "rb") as f:
                    data = f.read()
                if written + len(data) >= size:
                    cut = data.rfind(b"\n", 0, size - written)
                    out.write(data[: cut + 1] if cut >= 0 else data[: size - written])
                    return
                out.write(data)
                written += len(data)


def _make_once(path, size, maker):
    """Makes the file unless it was already made at this size; a stamp beside it says so."""
    stamp = path + ".size"
    if os.path.exists(stamp) and open(stamp).read() == str(size) and os.path.exists(path):
        return
    maker()
    with open(stamp, "w") as f:
        f.write(str(size))


class Lcg:
    """A fixed generator, so that the corpora do not depend on Python's random module."""

    def __init__(self, seed):
        self.x = seed

    def next(self, n):
        self.x = (self.x * 6364136223846793005 + 1442695040888963407) % (1 << 64)
        return (self.x >> 33) % n

    def pick(self, items):
        return items[self.next(len(items))]


SYLLABLES = ["ab", "cur", "del", "fo", "gra", "hin", "ix", "jo", "kel", "lim", "mor", "nu",
             "pat", "quo", "ros", "sta", "tu", "val", "wex", "yor", "zen"]


def _ident(r):
    return "".join(r.pick(SYLLABLES) for _ in range(1 + r.next(3))) + (str(r.next(10)) if r.next(4) == 0 else "")


WORDS = ["the", "list", "of", "items", "is", "kept", "sorted", "so", "that", "lookups", "stay",
         "cheap", "when", "a", "value", "changes", "we", "signal", "overflow", "here", "note"]


def _prose(r, n):
    return " ".join(r.pick(WORDS) for _ in range(n))


def _clu_unit(r, argus):
    name = _ident(r)
    arg, acc, elt = _ident(r), _ident(r), _ident(r)
    kind = r.pick(["handler", "creator", "proc"]) if argus else r.pick(["proc", "iter"])
    lines = [
        f"% {name}: {_prose(r, 6 + r.next(6))}",
        f"% {_prose(r, 4 + r.next(8))} (see {_ident(r)})",
        f"{name} = {kind} ({arg}: array[int], {elt}: string) returns (int) signals (overflow, bad_{elt})",
        f"\t{acc}: int := {r.next(1000)}",
        f"\tfor x: int in array[int]$elements({arg}) do",
        f"\t\tif x > {r.next(500)} cand {acc} < {r.next(99999)} then",
        f"\t\t    {acc} := {acc} + x * {r.next(17)}   % {_prose(r, 3)}",
        f"\t\telseif x = 0 then exit bad_{elt}(\"zero at \" || int$unparse(x))",
        "\t\t    end",
        "\t\tend except when overflow: signal overflow end",
        f"\tstream$putl(stream$primary_output(), \"{_prose(r, 3)}: \" || {elt})",
    ]
    if argus:
        lines += [
            f"\tenter topaction",
            f"\t    {acc} := atomic_array[int]$fetch({arg}, {r.next(64)})",
            f"\t    seize {_ident(r)} do pause end",
            "\t    end",
            f"\tcoenter action foreach i: int in int$from_to(1, {r.next(9) + 1}) do {_ident(r)}(i) end",
        ]
    lines += [f"\treturn ({acc})", f"\tend {name}", ""]
    return "\n".join(lines) + "\n"


CHAR_NAMES = ["a", "Z", "(", ")", ";", "|", '"', "space"]


def _lisp_unit(r):
    name, a, b = _ident(r), _ident(r), _ident(r)
    lines = [
        f";;; {name}: {_prose(r, 6 + r.next(6))}",
        f"(defun {name} ({a} &optional ({b} {r.next(100)}))",
        f"  \"{_prose(r, 5)} \\\"{_ident(r)}\\\" {_prose(r, 2)}.\"",
        f"  (let ((acc '()) (ch #\\{r.pick(CHAR_NAMES)}))",
        f"    (dolist (x {a} (nreverse acc))   ; {_prose(r, 4)}",
        f"      (when (and (numberp x) (> x {b}))",
        f"        (push (list x ch `({name} ,x)) acc)))))",
    ]
    if r.next(3) == 0:
        lines += ["#|", f"   {_prose(r, 8)}", f"   {_prose(r, 5)} |#"]
    lines.append("")
    return "\n".join(lines) + "\n"


def _generate(path, size, unit, seed):
    r = Lcg(seed)
    with open(path, "w", encoding="ascii", newline="\n") as out:
        written = 0
        while written < size:
            chunk = "".join(unit(r) for _ in range(200))
            out.write(chunk)
            written += len(chunk)


def c_sources():
    return _files_under("/usr/include", lambda p: p.endswith(".h") and not p.startswith("/usr/include/c++/"))


def build(scratch, size):
    """Returns (label, path, scrivet language option) per corpus; option None means by extension."""
    os.makedirs(scratch, exist_ok=True)
    corpora = []

    def made(label, fname, maker, option=None):
        path = os.path.join(scratch, fname)
        _make_once(path, size, lambda: maker(path))
        corpora.append((label, path, option))

    made("C", "corpus.c", lambda p: _fill(p, c_sources(), size))
    made("C++", "corpus.cc", lambda p: _fill(p, _files_under("/usr/include/c++", lambda _: True), size))
    made("plain text", "corpus.txt", lambda p: _fill(p, _files_under("/usr/share/common-licenses", lambda _: True), size))
    made("CLU", "corpus.clu", lambda p: _generate(p, size, lambda r: _clu_unit(r, False), 11))
    made("Argus", "corpus.arg", lambda p: _generate(p, size, lambda r: _clu_unit(r, True), 23))
    made("Lisp", "corpus.lisp", lambda p: _generate(p, size, _lisp_unit, 37))
    c_path = corpora[0][1]
    corpora.append(("C listed as CLU", c_path, "-clu"))
    corpora.append(("C listed as Argus", c_path, "-arg"))
    corpora.append(("C listed as Lisp", c_path, "-lisp"))
    return corpora


def build_languages(scratch, size, languages, log):
    """Per language of the table that scrivet lists: today's C and C++ on the C and C++
    corpora, and for the others a corpus of the language's real files in their sorted
    order, repeated to size. Returns (label, path, option) per corpus; a language
    without files is skipped with a message."""
    made = []
    for lang, path in [("c", "corpus.c"), ("c++", "corpus.cc")]:
        if lang in languages:
            made.append((lang + " (--language)", os.path.join(scratch, path), "--language=" + lang))
    for package in sources.fetch_npm(scratch):
        log("npm package %s could not be fetched" % package)
    found = sources.candidates(scratch)
    for lang, files in found.items():
        if lang not in languages:
            log("no %s corpus: scrivet --list-languages does not list it" % lang)
            continue
        if lang in ("c", "c++"):
            continue
        readable = [p for p, _ in files if _readable_file(p)]
        if not readable:
            log("no %s corpus: no files of it on this machine (is its package installed? see build.sh)" % lang)
            continue
        path = os.path.join(scratch, "corpus-" + lang)
        _make_once(path, size, lambda: _fill(path, readable, size))
        made.append((lang, path, "--language=" + lang))
    for lang, reason in sources.MISSING.items():
        if lang in languages:
            log("no %s corpus: %s" % (lang, reason))
    return made


def _readable_file(path):
    with open(path, "rb") as f:
        return sources.readable(f.read())


def _repeat_to(path, block, size):
    with open(path, "wb") as out:
        written = 0
        while written < size:
            piece = block[: size - written]
            out.write(piece)
            written += len(piece)


def build_large(scratch, c_corpus, size):
    """Returns (label, path) of the large inputs: the C corpus repeated, the same text
    as one line (tabs and form feeds made blanks too), one enormous name and one
    enormous run of tabs."""
    with open(c_corpus, "rb") as f:
        text = f.read()
    blocks = [
        ("many lines", "large-lines", lambda: text),
        ("one line", "large-line", lambda: text.translate(bytes.maketrans(b"\n\t\f", b"   "))),
        ("one name", "large-name", lambda: b"abcdefghijklmnopqrstuvwxyz_ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789" * 65536),
        ("one tab run", "large-tabs", lambda: b"\t" * (1 << 22)),
    ]
    made = []
    for label, fname, block in blocks:
        path = os.path.join(scratch, fname)
        _make_once(path, size, lambda: _repeat_to(path, block(), size))
        made.append((label, path))
    return made


# Openers of block comments and of strings that may span lines, in many languages'
# forms: whatever a language of the table opens first stays open to the input's end.
OPEN_FORMS = b'/* (* {- --[[ --[==[ #[[ #[=[ """ \'\'\' ` r#" R"x( @" <!-- {  " \' <<EOF\n=begin\n=pod\n'


def build_hostile(scratch, size):
    """Returns (label, path) of the hostile inputs for the table's languages: the forms
    above left open to the end of size bytes of lines, and a million nested comment
    openers of each of three kinds."""
    lines = b"x y(z) \\ if while for\n" * 4096
    open_path = os.path.join(scratch, "hostile-open-forms")
    nested_path = os.path.join(scratch, "hostile-nested")

    def open_forms():
        with open(open_path, "wb") as out:
            out.write(OPEN_FORMS)
            written = len(OPEN_FORMS)
            while written < size:
                piece = lines[: size - written]
                out.write(piece)
                written += len(piece)

    def nested():
        with open(nested_path, "wb") as out:
            out.write(b"/*" * 1_000_000 + b"(*" * 1_000_000 + b"{-" * 1_000_000 + b"\n")

    _make_once(open_path, size, open_forms)
    _make_once(nested_path, 6_000_001, nested)
    return [("forms left open", open_path), ("a million nested openers, of 3 kinds", nested_path)]
