# Real source files per language, from the Debian packages that build.sh installs and
# from a few npm packages of pinned versions, packed into a work directory. Used by the
# oracle test and by the benchmark's corpora. A language with no files here has no
# practical source on a Debian machine (see MISSING).
import glob
import os
import random
import re
import subprocess
import tarfile

# npm packages, pinned, each unpacked under WORK/npm/NAME-VERSION/package.
NPM_PACKAGES = ["express@4.18.2", "commander@11.1.0", "acorn@8.11.2", "rxjs@7.8.1",
                "cordova-android@12.0.1", "expo-modules-core@1.11.8"]

SHELLS = re.compile(rb"#! *(/usr)?/bin/(env +)?(sh|bash|dash|ksh|zsh)\b")


def _newest(pattern):
    found = sorted(glob.glob(pattern))
    return found[-1] if found else None


def _walk(root, accept):
    """Regular files under root (no symbolic links), sorted, that accept(path) takes."""
    found = []
    if not root or not os.path.isdir(root):
        return found
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames.sort()
        for f in sorted(filenames):
            path = os.path.join(dirpath, f)
            if os.path.isfile(path) and not os.path.islink(path) and accept(path):
                found.append(path)
    return found


def ending(*suffixes):
    return lambda path: path.endswith(suffixes)


def _shell_script(path):
    try:
        with open(path, "rb") as f:
            return SHELLS.match(f.readline(64)) is not None
    except OSError:
        return False


def _c_header(path):
    """A .h file under /usr/include that is C: not one of the C++ libraries' trees,
    and not marked as C++ by a mode line."""
    if not path.endswith(".h") or re.search(r"/usr/include/(c\+\+|llvm|clang|boost)", path):
        return False
    with open(path, "rb") as f:
        return b"C++" not in f.read(300)


def npm_root(work, package):
    name, version = package.rsplit("@", 1)
    return os.path.join(work, "npm", "%s-%s" % (name.replace("/", "-"), version), "package")


def _plain_members(tar):
    """The regular files and folders of a tarball that stay inside the folder it is
    unpacked into."""
    for m in tar.getmembers():
        parts = m.name.split("/")
        if (m.isfile() or m.isdir()) and not m.name.startswith("/") and ".." not in parts:
            yield m


def fetch_npm(work, log=print):
    """Packs and unpacks the npm packages not yet in WORK/npm; returns the packages that
    could not be fetched."""
    failed = []
    base = os.path.join(work, "npm")
    os.makedirs(base, exist_ok=True)
    for package in NPM_PACKAGES:
        root = npm_root(work, package)
        if os.path.isdir(root):
            continue
        run = subprocess.run(["npm", "pack", "--silent", "--pack-destination", base, package],
                             capture_output=True, text=True, timeout=300)
        tarball = os.path.join(base, run.stdout.strip().splitlines()[-1]) if run.returncode == 0 and run.stdout.strip() else None
        if tarball is None or not os.path.exists(tarball):
            log("npm pack %s failed: %s" % (package, (run.stderr or run.stdout).strip()[:200]))
            failed.append(package)
            continue
        with tarfile.open(tarball) as t:
            t.extractall(os.path.dirname(root), members=_plain_members(t))
        os.remove(tarball)
    return failed


def candidates(work):
    """Per language, a list of (path, detect): detect False where the file's name and
    first line do not say its language, so that it is listed with --language=NAME."""
    python = _newest("/usr/lib/python3.[0-9]*")
    perl = _newest("/usr/share/perl/5.*[0-9]")
    ruby = _newest("/usr/lib/ruby/[0-9]*")
    cmake = _newest("/usr/share/cmake-*/Modules")
    tcl = _newest("/usr/share/tcltk/tcl8.*")
    npm = {package.rsplit("@", 1)[0]: npm_root(work, package) for package in NPM_PACKAGES}
    js = ending(".js", ".mjs", ".cjs")
    groups = {
        "c": [("/usr/include", _c_header, True)],
        "c++": [("/usr/include/c++", lambda p: True, True)],
        "python": [(python, ending(".py"), True)],
        "shell": [("/usr/bin", _shell_script, True), ("/usr/sbin", _shell_script, True),
                  ("/usr/share/bash-completion/completions", lambda p: True, False)],
        "perl": [(perl, ending(".pm", ".pl"), True)],
        "ruby": [(ruby, ending(".rb"), True)],
        "javascript": [(npm[n], js, True) for n in ["express", "commander", "acorn", "cordova-android"]],
        "typescript": [(os.path.join(npm["rxjs"], "src"), ending(".ts"), True),
                       (npm["expo-modules-core"], ending(".ts", ".tsx"), True)],
        "java": [(npm["cordova-android"], ending(".java"), True), (npm["expo-modules-core"], ending(".java"), True)],
        "kotlin": [(npm["expo-modules-core"], ending(".kt"), True)],
        "swift": [(npm["expo-modules-core"], ending(".swift"), True)],
        "go": [("/usr/share/gocode/src", ending(".go"), True)],
        "rust": [("/usr/share/cargo/registry", ending(".rs"), True)],
        "php": [("/usr/share/php", ending(".php"), True)],
        "lua": [("/usr/share/lua", ending(".lua"), True)],
        "sql": [("/usr/share/postgresql", ending(".sql"), True)],
        "tcl": [(tcl, ending(".tcl"), True)],
        "make": [("/usr/share/cdbs/1", ending(".mk"), True), ("/usr/share/dpkg", ending(".mk"), True)],
        "cmake": [(cmake, ending(".cmake", "CMakeLists.txt"), True)],
        "pascal": [(_newest("/usr/share/fpcsrc/*/rtl"), ending(".pp", ".pas"), True)],
        "ada": [(_newest("/usr/lib/gcc/*/*/adainclude"), ending(".ads", ".adb"), True)],
        "fortran": [("/usr/include", ending(".f90", ".f03", ".f08"), True)],
        "fortran-fixed": [("/usr/include", ending(".f", ".for"), True)],
        "haskell": [("/usr/lib/hugs/packages", ending(".hs"), True)],
    }
    return {lang: [(p, detect) for root, accept, detect in roots for p in _walk(root, accept)]
            for lang, roots in groups.items()}


# Languages of the table with no practical source of real files on a Debian machine.
MISSING = {
    "csharp": "Debian ships C# only compiled (mono); no npm package of a reasonable size carries C# sources",
    "scala": "Debian's scala packages hold jars only",
}


def readable(data):
    """Whether the oracle can align the file's listing with its text: UTF-8, and no
    control characters but tab, line feed, carriage return and form feed."""
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError:
        return False
    return not re.search("[\x00-\x08\x0b\x0e-\x1f\x7f]", text)


def sample(files, seed, max_files, max_bytes, largest):
    """A seeded choice of files: shuffled, then taken while they fit in max_bytes; each
    readable and at most largest bytes."""
    order = list(files)
    random.Random(seed).shuffle(order)
    chosen, total = [], 0
    for path, detect in order:
        if len(chosen) >= max_files:
            break
        size = os.path.getsize(path)
        if size == 0 or size > largest or total + size > max_bytes:
            continue
        with open(path, "rb") as f:
            if not readable(f.read()):
                continue
        chosen.append((path, detect))
        total += size
    return sorted(chosen)
