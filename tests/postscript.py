# Renders a scrivet document with Ghostscript and checks it the way a printer would
# see it: clean exit, no messages, every page shown, nothing left on the operand stack,
# and the page count agreeing with the document's own structuring comments.
import re
import subprocess

GS = ["gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=nullpage"]

# showpage is counted in a dictionary in global VM, which the page's save and restore
# leave alone. After the document the count and the operand stack depth are printed;
# on an error, the count of pages finished before it.
COUNT_PAGES = (
    "currentglobal true setglobal /rendercheck 1 dict def setglobal "
    "rendercheck /pages 0 put "
    "/showpage { rendercheck /pages 2 copy get 1 add put systemdict /showpage get exec } bind def "
    "/rendercheck_handleerror errordict /handleerror get def "
    "errordict /handleerror { (rendercheck: failed after pages ) print rendercheck /pages get = "
    "rendercheck_handleerror } bind put"
)
REPORT = "(rendercheck: pages ) print rendercheck /pages get =only ( stack ) print count ="
REPORT_LINE = re.compile(rb"rendercheck: pages (\d+) stack (\d+)\n\Z")
FAILED_AFTER = re.compile(rb"rendercheck: failed after pages (\d+)\n")
PAGE_COMMENT = re.compile(rb"^%%Page: (-?\d+) (-?\d+)$", re.M)
# With --toc the trailer holds the document information's pdfmark before the count.
TRAILER = re.compile(rb"\n%%Trailer\n(?:\[[^\n]*/DOCINFO pdfmark\n)?%%Pages: (\d+)\n\Z")
POSITION = re.compile(rb"Current file position is (\d+)")


def describe_page(document, m):
    header = document[m.end() + 1:].split(b"\n", 2)[1][:120]
    return "on %s (%s)" % (m.group(0).decode("latin-1"), header.decode("latin-1"))


def failing_page(document, output):
    """The page Ghostscript stopped in: by the file position it reports, or else the
    page after the last one it finished."""
    pages = list(PAGE_COMMENT.finditer(document))
    where = POSITION.search(output)
    if where:
        before = [m for m in pages if m.start() <= int(where.group(1))]
        return describe_page(document, before[-1]) if before else "in the prolog"
    finished = FAILED_AFTER.search(output)
    if finished and int(finished.group(1)) < len(pages):
        return describe_page(document, pages[int(finished.group(1))])
    return "after the last page"


def gs_messages(output):
    """Ghostscript's messages without the stack dumps and our own report lines."""
    lines = output.decode("latin-1").splitlines()
    dumps = ("Operand stack:", "Execution stack:", "Dictionary stack:", "rendercheck: ")
    return [l for l in lines if l and not l[0].isspace() and not l.startswith(dumps)]


def structure_problems(document):
    """Problems with the trailer and the "%%Page:" comments, read from the text itself."""
    problems = []
    trailer = TRAILER.search(document)
    ordinals = [int(m.group(2)) for m in PAGE_COMMENT.finditer(document)]
    if trailer is None:
        problems.append("no trailer ending in a \"%%Pages:\" line")
    elif int(trailer.group(1)) != len(ordinals):
        problems.append("trailer says %%%%Pages: %s but %d \"%%%%Page:\" comments"
                        % (trailer.group(1).decode(), len(ordinals)))
    if ordinals != list(range(1, len(ordinals) + 1)):
        problems.append("page ordinals are not 1, 2, 3, ...: %s" % ordinals[:20])
    return problems


def render_problems(path, timeout=600):
    """Renders the document at path; returns a list of readable problems (empty: clean)."""
    with open(path, "rb") as f:
        document = f.read()
    problems = structure_problems(document)
    try:
        run = subprocess.run(GS + ["-c", COUNT_PAGES, "-f", path, "-c", REPORT],
                             capture_output=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        return problems + ["Ghostscript took longer than %d s" % timeout]
    report = REPORT_LINE.search(run.stdout)
    messages = run.stdout[:report.start()] if report else run.stdout
    if run.returncode != 0 or messages or run.stderr:
        output = messages + run.stderr
        problems.append("Ghostscript exit status %d %s:\n      %s"
                        % (run.returncode, failing_page(document, output),
                           "\n      ".join(gs_messages(output)[:6])))
    if report:
        pages, stack = int(report.group(1)), int(report.group(2))
        expected = len(PAGE_COMMENT.findall(document))
        if pages != expected:
            problems.append("%d pages rendered, %d \"%%%%Page:\" comments" % (pages, expected))
        if stack != 0:
            problems.append("%d operands left on the stack" % stack)
    elif run.returncode == 0:
        problems.append("Ghostscript did not reach the end of the document")
    return problems
