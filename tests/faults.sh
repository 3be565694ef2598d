#!/bin/bash
# Fault tests the golden cases cannot express: failing reads and writes, closed and
# unusable standard streams. Each check compares exit status, standard error and
# standard output (whole, or its end), as far as standard output can be read back.
#
# usage: faults.sh SCRIVET FAULT_INJECT_LIBRARY
set -u
bin=$(realpath "$1")
inject=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
export TZ=UTC LC_ALL=C
# No configuration file is read, also where the program runs as another user.
export XDG_CONFIG_HOME=$work/no-config-home
unset SCRIVET_OPTIONS
cd "$work" || exit 1

passed=0
failed=0

# check NAME: compares the run just made (status, err, out) with want_status,
# want_err, and either want_out (a file holding the whole expected standard output)
# or want_tail (its expected last bytes); both empty when it cannot be read back.
check() {
    local why=()
    [ "$status" = "$want_status" ] || why+=("exit status $status, expected $want_status")
    [ "$(cat err)" = "$want_err" ] || why+=("standard error \"$(cat err)\", expected \"$want_err\"")
    if [ -n "$want_out" ] && ! cmp -s "$want_out" out; then
        why+=("standard output differs from $want_out:")
        why+=("$(diff -u --text "$want_out" out | head -n 20)")
    fi
    # The "." keeps the tail's own final newlines from the command substitution.
    if [ -n "$want_tail" ] && [ "$(tail -c "${#want_tail}" out; echo .)" != "$want_tail." ]; then
        why+=("standard output ends with \"$(tail -c "${#want_tail}" out | tr '\n' '|')\"")
    fi
    if [ ${#why[@]} -eq 0 ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        printf 'FAIL %s: %s\n' "$1" "${why[*]}"
    fi
}

run() { # runs scrivet under the name "scrivet" with the given arguments
    (exec -a scrivet "$bin" "$@")
}

# The fault library, preloaded behind the sanitizer runtime when there is one,
# which must come first.
preload=$inject
asan=$(ldd "$bin" 2> /dev/null | awk '/libasan/ { print $3 }')
[ -n "$asan" ] && preload=$asan:$inject

skip() {
    echo "skipped $1: $2"
}

printf 'alpha\n' > a.txt
head -n 40 "$here/cases/pages/prolog-default.ps" > prolog.ps

# Standard input that is a directory: the prolog, then the read error; no trailer.
mkdir dir
run < dir > out 2> err
status=$?
want_status=2 want_err="scrivet: read error: Is a directory" want_out=prolog.ps want_tail=
check "standard input is a directory"

# A full disk on standard output.
if [ -w /dev/full ]; then
    run a.txt > /dev/full 2> err
    status=$?
    want_status=2 want_err="scrivet: write error: No space left on device" want_out= want_tail=
    check "standard output on /dev/full"
else
    skip "standard output on /dev/full" "/dev/full is not available"
fi

# --help and --version on a full disk and on a closed standard output: the answer is
# not written, and that is a failure, not a success.
if [ -w /dev/full ]; then
    for option in --help --version; do
        run $option > /dev/full 2> err
        status=$?
        want_status=2 want_err="scrivet: write error: No space left on device" want_out= want_tail=
        check "$option on /dev/full"
    done
else
    skip "--help and --version on /dev/full" "/dev/full is not available"
fi
run --help >&- 2> err
status=$?
want_status=2 want_err="scrivet: write error: Bad file descriptor" want_out= want_tail=
check "--help on a closed standard output"

# A closed standard output, listing standard input and listing a named file (whose
# stream then takes descriptor 1 itself).
want_status=2 want_err="scrivet: write error: Bad file descriptor" want_out= want_tail=
run < a.txt >&- 2> err
status=$?
check "closed standard output, standard input listed"
run a.txt >&- 2> err
status=$?
check "closed standard output, named file listed"

# A read that fails in the middle of standard input, after 1000 lines of 10 bytes:
# the listing up to there is flushed (the last page left open), then the message; no
# trailer. The date of standard input is the current time, so it is masked.
for i in $(seq 1 2000); do printf 'line %04d\n' "$i"; done > lines.txt
{
    cat prolog.ps
    for i in $(seq 1 1000); do
        page=$(((i - 1) / 64 + 1))
        [ $(((i - 1) % 64)) -eq 0 ] &&
            printf '\n%%%%Page: %d %d\nsave 0 setlinewidth\n%d (stdin) (DATE) makeheader\nnormfont\n' $page $page $page
        printf '(line %04d) show  newline\n' "$i"
        [ $((i % 64)) -eq 0 ] && printf ' showpage restore\n'
    done
} > read-error.ps
FAIL_READ_FD=0 FAIL_READ_AFTER=10000 LD_PRELOAD=$preload run < lines.txt > raw 2> err
status=$?
sed -E 's/\) \([A-Z][a-z]{2}, [A-Z][a-z]{2} [0-9]+, [0-9]+ [0-9]{2}:[0-9]{2}:[0-9]{2}\) makeheader$/) (DATE) makeheader/' raw > out
want_status=2 want_err="scrivet: read error: Input/output error" want_out=read-error.ps want_tail=
check "read error in the middle of standard input"

# A file whose status cannot be read is dated with the current time, not its own.
touch -d @826016823 a.txt
before=$(date +%s)
FAIL_STAT=1 LD_PRELOAD=$preload run a.txt > out 2> err
status=$?
after=$(date +%s)
for ((t = before; t <= after; t++)); do
    want_out=stat-$t.ps
    {
        cat prolog.ps
        printf '\n%%%%Page: 1 1\nsave 0 setlinewidth\n1 (a.txt) (%s) makeheader\nnormfont\n' \
            "$(date -d @$t '+%a, %b %-d, %Y %H:%M:%S')"
        printf '(alpha) show  newline\n normfont\nshowpage restore\n\n%%%%Trailer\n%%%%Pages: 1\n'
    } > "$want_out"
    cmp -s "$want_out" out && break
done
want_status=0 want_err= want_tail=
check "file status unreadable"

# A file that cannot be opened for reading is skipped like a missing one, and the
# run ends with status 1 after listing the others. As root every file is readable,
# so the program is then run as an unprivileged user, from a copy it can reach.
printf 'beta\n' > locked.txt
chmod 000 locked.txt
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    if command -v setpriv > /dev/null; then
        as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    elif command -v runuser > /dev/null; then
        as_user=(runuser -u nobody --)
    fi
fi
if [ "$(id -u)" -eq 0 ] && [ ${#as_user[@]} -eq 0 ]; then
    skip "unreadable file" "running as root, and neither setpriv nor runuser is there to run as another user"
else
    mkdir user-bin
    cp "$bin" user-bin/scrivet
    chmod 755 "$work" user-bin user-bin/scrivet
    # Found on PATH, so that its invocation name is "scrivet" under setpriv or runuser too.
    "${as_user[@]}" env PATH="$work/user-bin:$PATH" scrivet locked.txt a.txt > out 2> err
    status=$?
    want_status=1 want_err="scrivet: File open failed: locked.txt" want_out=
    want_tail=$'(alpha) show  newline\n normfont\nshowpage restore\n\n%%Trailer\n%%Pages: 1\n'
    check "unreadable file"
fi

# A read or a write failure ends the run with status 2 also after a failed open.
want_status=2 want_tail=
if [ -w /dev/full ]; then
    run missing.txt a.txt > /dev/full 2> err
    status=$?
    want_err=$'scrivet: File open failed: missing.txt\nscrivet: write error: No space left on device' want_out=
    check "missing file, then standard output on /dev/full"
else
    skip "missing file, then standard output on /dev/full" "/dev/full is not available"
fi
# The named file listed is the first the program opens, on descriptor 3 (closed
# here, as a test runner may leave it open).
FAIL_READ_FD=3 FAIL_READ_AFTER=10000 LD_PRELOAD=$preload run missing.txt lines.txt > out 2> err 3<&-
status=$?
want_err=$'scrivet: File open failed: missing.txt\nscrivet: read error: Input/output error' want_out=
want_tail=$'(line 1000) show  newline\n'
check "missing file, then a read error"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
