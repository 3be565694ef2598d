#!/bin/sh
# Sets up a fresh Debian machine for scrivet, builds it, and then either lists an
# example file (./build.sh example) or runs every test, also under the sanitizers
# (./build.sh test). ./build.sh packages example|test prints, one a line, the
# packages that command installs where they are missing (the README lists them).
set -eu
cd "$(dirname "$0")"

# What the program needs to build, and what its tests need besides.
build_packages="g++ cmake make re2c aglfn fonts-urw-base35 unicode-data libharfbuzz-dev libfontconfig-dev libdeflate-dev
 libtomlplusplus-dev"
test_packages="googletest libgtest-dev ghostscript psutils poppler-utils qpdf diffutils python3 groff-base clang libclang-rt-14-dev
 fonts-noto-cjk fonts-dejavu-core mupdf-tools time"
# The oracle test's reference tokenizer, and packages whose real source files it lists
# (the Python, Perl, CMake and Tcl libraries, shell scripts, Go and Rust crates, Ruby,
# Lua, PHP, PostgreSQL's SQL, make include files, Pascal, Ada, Fortran and Haskell
# sources); npm fetches its JavaScript, TypeScript, Java, Kotlin and Swift packages.
oracle_packages="python3-pygments libpython3.11-stdlib perl-modules-5.36 cmake-data libtcl8.6 bash-completion
 golang-github-pkg-errors-dev golang-github-spf13-cobra-dev golang-github-stretchr-testify-dev
 librust-serde-dev librust-regex-syntax-dev librust-itoa-dev librust-libc-dev libruby3.1 lua-penlight
 libphp-phpmailer php-pear postgresql-15 cdbs dpkg-dev fpc-source-3.2.2 gnat-12 libfftw3-dev libhugs-base-bundled"

install_missing() { # package names
    missing=""
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
}

build() { # build directory, extra cmake arguments
    dir=$1
    shift
    cmake -S . -B "$dir" "$@" >/dev/null
    cmake --build "$dir" -j "$(nproc)"
}

case "${1:-}" in
example)
    install_missing $build_packages
    build build -DBUILD_TESTING=OFF
    build/scrivet examples/queue.c > queue.ps
    echo "listed examples/queue.c to queue.ps"
    ;;
test)
    install_missing $build_packages $test_packages $oracle_packages
    command -v npm >/dev/null || install_missing npm
    build build -DBUILD_TESTING=ON
    (cd build && ctest --output-on-failure --no-tests=error)
    build build-sanitize -DBUILD_TESTING=ON -DCMAKE_BUILD_TYPE=Debug -DSCRIVET_SANITIZE=ON
    (cd build-sanitize && ctest --output-on-failure --no-tests=error)
    ;;
packages)
    case "${2:-}" in
    example) printf '%s\n' $build_packages ;;
    test) printf '%s\n' $build_packages $test_packages $oracle_packages npm ;;
    *) echo "usage: $0 packages example|test" >&2; exit 2 ;;
    esac
    ;;
*)
    echo "usage: $0 example|test|packages example|test" >&2
    exit 2
    ;;
esac
