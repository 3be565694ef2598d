# The golden cases of tests/cases, read as run-cases reads them, for the tests that run
# them again with other options: a case's inputs copied into a working directory and
# pinned to one modification time, its arguments, environment and standard input.
import os
import re
import shutil
import subprocess

PINNED = 826016823  # Tue, Mar 5, 1996 09:07:03 UTC
# Files of a case that are not inputs.
NOT_INPUTS = (".args", ".stdin", ".env", ".ps", ".err", ".status", ".norender")
PAPERS = {"-pa3": (842, 1191), "-pa4": (595, 842), "-pa5": (420, 595), "-pletter": (612, 792),
          "-plegal": (612, 1008)}
LETTER = PAPERS["-pletter"]


def case_folders(cases):
    """Each folder under cases that holds cases, with the names of its cases, sorted; a
    case's own NAME.dir is not looked into."""
    for root, dirs, files in os.walk(cases):
        dirs[:] = sorted(d for d in dirs if not d.endswith(".dir"))
        stems = sorted(f[:-5] for f in files if f.endswith(".args"))
        if stems:
            yield root, stems


class Case:
    def __init__(self, folder, stem):
        self.cases, self.stem = folder, stem  # the case's own folder
        # Arguments and variables are bytes: read so that they are given back unchanged.
        with open(self.path(".args"), encoding="utf-8", errors="surrogateescape") as f:
            self.args = f.read().split("\n")
        if self.args and self.args[-1] == "":
            self.args.pop()
        self.env = {}
        if os.path.exists(self.path(".env")):
            with open(self.path(".env"), encoding="utf-8", errors="surrogateescape") as f:
                for line in f.read().splitlines():
                    name, _, value = line.partition("=")
                    self.env[name] = value
        self.stdin = self.path(".stdin") if os.path.exists(self.path(".stdin")) else None

    def path(self, suffix):
        return os.path.join(self.cases, self.stem + suffix)

    def expected_status(self):
        if not os.path.exists(self.path(".status")):
            return 0
        return int(open(self.path(".status")).read().strip())

    def complete_document(self):
        """The expected output is a whole document: status 0, or 1 for an input that could
        not be opened, and a trailer."""
        if self.expected_status() not in (0, 1):
            return False
        with open(self.path(".ps"), "rb") as f:
            return re.search(rb"\n%%Pages: \d+\n\Z", f.read()) is not None

    def options(self):
        """The arguments with the user's default options before them, as the program
        reads them (SCRIVET_OPTIONS split at blanks)."""
        return self.env.get("SCRIVET_OPTIONS", "").split() + self.args

    def sheeted(self, paper):
        """Listing pages scaled onto sheets, or turned: the PostScript turns a landscape
        sheet on upright paper, where the PDF's page is turned itself, and frames
        cells with hairlines, which each renderer draws its own way. render-sheets
        reads these documents instead."""
        return self.sheet(paper) != paper or any(a.startswith("--nup=") and a != "--nup=1" for a in self.options())

    def sheet(self, paper):
        """The PDF's page: the paper (as the listing asks for it), turned by --landscape,
        and turned again by two or eight pages a sheet (--nup)."""
        width, height = paper
        turned, nup = False, 1
        for arg in self.options():
            if arg == "--":
                break
            turned = {"--landscape": True, "--portrait": False}.get(arg, turned)
            if arg.startswith("--nup="):
                nup = int(arg[len("--nup="):])
        return (height, width) if turned != (nup in (2, 8)) else (width, height)

    def prepare(self, work):
        """Makes work/in the case's working directory, as run-cases makes it."""
        directory = os.path.join(work, "in")
        shutil.rmtree(directory, ignore_errors=True)
        os.makedirs(directory)
        prefix = self.stem + "."
        for entry in sorted(os.listdir(self.cases)):
            if not entry.startswith(prefix) or entry[len(self.stem):] in NOT_INPUTS:
                continue
            source = os.path.join(self.cases, entry)
            if entry.endswith(".dir"):
                shutil.copytree(source, directory, symlinks=True, dirs_exist_ok=True)
            else:
                shutil.copy(source, directory)
        for root, dirs, files in os.walk(directory):
            for name in dirs + files:
                os.utime(os.path.join(root, name), (PINNED, PINNED), follow_symlinks=False)
        os.utime(directory, (PINNED, PINNED))
        return directory

    def run(self, scrivet, directory, extra, out_path):
        """Runs the case with extra arguments first; standard output to out_path.
        Returns (status, standard error)."""
        env = {k: v for k, v in os.environ.items() if k != "SCRIVET_OPTIONS"}
        env.update(TZ="UTC", LC_ALL="C", SOURCE_DATE_EPOCH=str(PINNED))
        env.update(self.env)
        stdin = open(self.stdin, "rb") if self.stdin else subprocess.DEVNULL
        try:
            with open(out_path, "wb") as out:
                p = subprocess.run(["scrivet"] + extra + self.args, executable=scrivet, cwd=directory, env=env,
                                   stdin=stdin, stdout=out, stderr=subprocess.PIPE)
        finally:
            if self.stdin:
                stdin.close()
        return p.returncode, p.stderr


def listing_cases(cases):
    """The cases under cases whose expected output is a whole document, by name."""
    every = sorted((Case(folder, stem) for folder, stems in case_folders(cases) for stem in stems),
                   key=lambda c: c.stem)
    return [c for c in every if c.complete_document()]
