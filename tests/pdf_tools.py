# What PDF readers make of a document, for the PDF tests: qpdf's check, pdfinfo's pages,
# Ghostscript's txtwrite characters, pdftotext's words and text, pdffonts' table, and
# pages rendered by Ghostscript, poppler and MuPDF, each as plain Python values.
import glob
import html
import os
import re
import subprocess
import tempfile

GS = ["gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE"]
CHAR = re.compile(r'<char bbox="(-?\d+) (-?\d+) (-?\d+) (-?\d+)" c="([^"]*)"/>')
SPAN = re.compile(r'<span bbox="[^"]*" font="([^"]*)" size="([^"]*)">(.*?)</span>', re.S)
WORD = re.compile(r'<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>')
BBOX_PAGE = re.compile(r'<page width="[\d.]+" height="[\d.]+">(.*?)</page>', re.S)
PNM = re.compile(rb"P([56])\s+(?:#[^\n]*\n\s*)*(\d+)\s+(\d+)\s+255\s")
SUBSET_TAG = re.compile(r"^[A-Z]{6}\+")
# MuPDF says this on every run when built without colour management: about the tool,
# not about the document.
MUPDF_BUILD_NOTE = "warning: ICC support is not available"


def run(command, **kw):
    """(status, standard output, standard error) of a command."""
    p = subprocess.run(command, capture_output=True, **kw)
    return p.returncode, p.stdout, p.stderr


def output(command, **kw):
    """Standard output of a command that must succeed without a message."""
    status, out, err = run(command, **kw)
    if command[0] == "mutool":
        err = b"".join(l for l in err.splitlines(True) if l.strip() != MUPDF_BUILD_NOTE.encode())
    if status != 0 or err:
        raise RuntimeError("%s: status %d, %s" % (" ".join(command), status, err.decode("latin-1").strip()[:300]))
    return out


def gs_paper(size):
    return ["-dDEVICEWIDTHPOINTS=%d" % size[0], "-dDEVICEHEIGHTPOINTS=%d" % size[1]]


def qpdf_problems(pdf):
    status, out, err = run(["qpdf", "--check", pdf])
    text = (out + err).decode("latin-1")
    if status != 0 or "WARNING" in text or "No syntax or stream encoding errors found" not in text:
        return ["qpdf --check: status %d: %s" % (status, " | ".join(text.strip().splitlines()[-4:]))]
    return []


def page_sizes(pdf):
    """pdfinfo's size of every page, in points."""
    info = output(["pdfinfo", pdf]).decode("latin-1")
    pages = int(re.search(r"^Pages:\s+(\d+)$", info, re.M).group(1))
    if pages == 0:
        return []
    info = output(["pdfinfo", "-f", "1", "-l", str(pages), pdf]).decode("latin-1")
    return [(float(w), float(h)) for w, h in re.findall(r"^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts", info, re.M)]


def ps_pages(document):
    """The "%%Page:" comments of a PostScript listing."""
    return len(re.findall(rb"^%%Page: ", document, re.M))


def read_fontmap():
    """Ghostscript's Fontmap: each font name it knows, with the font that stands for it."""
    aliases = {}
    for fontmap in glob.glob("/usr/share/ghostscript/*/Resource/Init/Fontmap.GS"):
        for name, target in re.findall(r"^/(\S+)\s+/(\S+)\s*;", open(fontmap, encoding="latin-1").read(), re.M):
            aliases[name] = target
    return aliases


FONTMAP = read_fontmap()
# What Ghostscript shows for a font name it has no font for.
DEFAULT_FONT = "Courier"


def font_identity(name):
    """A font as the file it comes from: without a subset's tag, the standard names as
    the URW fonts that stand for them, a name no font has as the interpreter's default."""
    name = SUBSET_TAG.sub("", name)
    if name not in FONTMAP and name not in FONTMAP.values():
        name = DEFAULT_FONT
    seen = set()
    while name in FONTMAP and name not in seen:
        seen.add(name)
        name = FONTMAP[name]
    return name


def txtwrite_pages(path, paper):
    """Per page, the characters Ghostscript's txtwrite reads: (x0, y0, x1, y1, char,
    font, size) in the order drawn; y from the top, whole points."""
    text = output(GS + gs_paper(paper) + ["-sDEVICE=txtwrite", "-dTextFormat=0", "-sOutputFile=-", path])
    pages = []
    for body in text.decode("utf-8", "replace").split("<page>")[1:]:
        chars = []
        for font, size, span in SPAN.findall(body):
            for x0, y0, x1, y1, c in CHAR.findall(span):
                chars.append((int(x0), int(y0), int(x1), int(y1), html.unescape(c), font_identity(font),
                              round(float(size), 2)))
        pages.append(chars)
    return pages


def bbox_pages(pdf):
    """Per page, pdftotext's words: (text, xMin, yMin, xMax, yMax)."""
    text = output(["pdftotext", "-bbox", pdf, "-"]).decode("utf-8")
    return [[(html.unescape(w[4]),) + tuple(float(v) for v in w[:4]) for w in WORD.findall(body)]
            for body in BBOX_PAGE.findall(text)]


STEXT_PAGE = re.compile(r'<page id="[^"]*" width="[^"]*" height="[^"]*">(.*?)</page>', re.S)
STEXT_CHAR = re.compile(r'<char quad="[^"]*" x="([-\d.e]+)" y="([-\d.e]+)" color="[^"]*" c="([^"]*)"/>')


def origin_pages(pdf):
    """Per page, MuPDF's characters: (char, x, y) of each one's origin, on its baseline."""
    text = output(["mutool", "draw", "-q", "-F", "stext", "-o", "-", pdf])
    return [[(html.unescape(c), float(x), float(y)) for x, y, c in STEXT_CHAR.findall(body)]
            for body in STEXT_PAGE.findall(text.decode("utf-8"))]


def text_pages(pdf, *options):
    """pdftotext's text of every page."""
    pages = output(["pdftotext"] + list(options) + [pdf, "-"]).decode("utf-8").split("\f")
    return pages[:-1] if pages and pages[-1] == "" else pages


def ps2pdf(ps, pdf, paper):
    output(["ps2pdf", "-sPAPERSIZE=%s" % {(612, 792): "letter", (595, 842): "a4", (842, 1191): "a3",
                                           (420, 595): "a5", (612, 1008): "legal"}[paper], ps, pdf])
    return pdf


def fonts(pdf):
    """pdffonts' rows: dicts of name, type, encoding, emb, sub, uni."""
    lines = output(["pdffonts", pdf]).decode("latin-1").splitlines()
    if len(lines) < 2:
        return []
    # The columns are where the header's rule of dashes puts them.
    spans = [(m.start(), m.end()) for m in re.finditer(r"-+", lines[1])]
    keys = ["name", "type", "encoding", "emb", "sub", "uni", "object", "generation"]
    return [{k: line[a:b + 1].strip() if i < len(spans) - 1 else line[a:].strip()
             for i, (k, (a, b)) in enumerate(zip(keys, spans))} for line in lines[2:]]


def font_problems(pdf):
    """Every font embedded, as a subset, with a ToUnicode map."""
    problems = []
    for row in fonts(pdf):
        lacks = [what for what, key in (("embedded", "emb"), ("a subset", "sub"), ("ToUnicode", "uni"))
                 if row[key] != "yes"]
        if lacks:
            problems.append("font %s (%s) is not %s" % (row["name"], row["type"], ", ".join(lacks)))
    return problems


def read_images(data):
    """The PGM or PPM images concatenated in data: (width, height, channels, pixels)."""
    images = []
    while data:
        m = PNM.match(data)
        if m is None:
            raise RuntimeError("not an image: %r" % data[:40])
        channels = 3 if m.group(1) == b"6" else 1
        width, height = int(m.group(2)), int(m.group(3))
        end = m.end() + width * height * channels
        images.append((width, height, channels, data[m.end():end]))
        data = data[end:]
    return images


def gs_gray(path, paper, resolution):
    """Ghostscript's rendering of every page, in grey."""
    return read_images(output(GS + gs_paper(paper) + ["-sDEVICE=pgmraw", "-r%d" % resolution,
                                                      "-dTextAlphaBits=1", "-dGraphicsAlphaBits=1",
                                                      "-sOutputFile=-", path]))


def poppler_gray(pdf, resolution):
    """poppler's rendering of every page, in grey, and what it said."""
    with tempfile.TemporaryDirectory() as work:
        status, out, err = run(["pdftoppm", "-gray", "-r", str(resolution), pdf, os.path.join(work, "p")])
        images = []
        for name in sorted(os.listdir(work), key=lambda n: int(re.search(r"(\d+)\.pgm$", n).group(1))):
            with open(os.path.join(work, name), "rb") as f:
                images += read_images(f.read())
    return images, status, (out + err).decode("latin-1").strip()


def mupdf_gray(pdf, resolution):
    """MuPDF's rendering of every page, in grey, and what it said (besides the note
    about its own build)."""
    with tempfile.TemporaryDirectory() as work:
        status, out, err = run(["mutool", "draw", "-q", "-c", "gray", "-r", str(resolution),
                                "-o", os.path.join(work, "m%06d.pgm"), pdf])
        images = []
        for name in sorted(os.listdir(work)):
            with open(os.path.join(work, name), "rb") as f:
                images += read_images(f.read())
    said = [l for l in (out + err).decode("latin-1").splitlines() if l.strip() and l.strip() != MUPDF_BUILD_NOTE]
    return images, status, " | ".join(said)


def differing_pixels(a, b, threshold=64):
    """The pixels of two grey images of one size that differ by more than threshold."""
    return sum(1 for p, q in zip(a[3], b[3]) if abs(p - q) > threshold)


def darkness_rows(image):
    """Per pixel row, the sum of how far its pixels are from white."""
    width, height, _, pixels = image
    return [width * 255 - sum(pixels[y * width:(y + 1) * width]) for y in range(height)]


def ink_bands(a, b):
    """Two grey images of one page cut into bands of pixel rows at the rows blank in
    both: per band, (first row, rows, darkness in a, darkness in b)."""
    bands, current = [], None
    for y, (p, q) in enumerate(zip(darkness_rows(a), darkness_rows(b))):
        if p == 0 and q == 0:
            current = None
            continue
        if current is None:
            current = [y, 0, 0, 0]
            bands.append(current)
        current[1] += 1
        current[2] += p
        current[3] += q
    return [tuple(band) for band in bands]


# Where the listing's fonts lack a character the PostScript listing shows "?" (the
# glyph procedure given names the font has none of, or a byte the encoding gives the
# name /question) or nothing (a byte whose name is /.notdef). Ghostscript runs the
# listing with show watched and prints each page (counted by showpage, in global VM so
# that a page's restore keeps the count) where that happens.
WATCH_SHOWS = (
    "currentglobal true setglobal /pdftoolswatch 2 dict def setglobal "
    "pdftoolswatch /page 1 put pdftoolswatch /in false put "
    "/pdftoolslacks { (lacking on page ) print pdftoolswatch /page get = } bind def "
    "/showpage { pdftoolswatch /page 2 copy get 1 add put systemdict /showpage get exec } bind def "
    "/show { pdftoolswatch /in get { pdftoolslacks } if "
    "dup { "
    "dup 63 ne exch currentfont /Encoding get exch get dup /.notdef eq 3 1 roll /question eq and or "
    "{ pdftoolslacks } if } forall "
    "systemdict /show get exec } bind def")
WATCHED_GLYPH = (b"\n/pdftoolsglyph /glyph load def "
                 b"/glyph { pdftoolswatch /in true put pdftoolsglyph pdftoolswatch /in false put } bind def\n")
LACKING = re.compile(rb"^lacking on page (\d+)$", re.M)


def pages_lacking_characters(ps, paper):
    """The pages (from 1) on which the PostScript listing's fonts lack a character it
    lists."""
    with open(ps, "rb") as f:
        document = f.read()
    if b"\n/glyph {" in document:
        document = document.replace(b"\n%%EndProlog\n", WATCHED_GLYPH + b"%%EndProlog\n", 1)
    with tempfile.NamedTemporaryFile(suffix=".ps") as f:
        f.write(document)
        f.flush()
        out = output(GS + gs_paper(paper) + ["-sDEVICE=nullpage", "-c", WATCH_SHOWS, "-f", f.name])
    return {int(n) for n in LACKING.findall(out)}
