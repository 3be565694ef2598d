#!/bin/sh
# Sets up a fresh Debian machine for scrivet, builds it, and then either lists an
# example file (./build.sh example) or runs every test, also under the sanitizers
# (./build.sh test).
set -eu
cd "$(dirname "$0")"

# What the program needs to build, and what its tests need besides.
build_packages="g++ cmake make re2c aglfn fonts-urw-base35"
test_packages="googletest libgtest-dev ghostscript psutils poppler-utils diffutils python3 groff-base clang libclang-rt-14-dev"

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
    install_missing $build_packages $test_packages
    build build -DBUILD_TESTING=ON
    (cd build && ctest --output-on-failure --no-tests=error)
    build build-sanitize -DBUILD_TESTING=ON -DCMAKE_BUILD_TYPE=Debug -DSCRIVET_SANITIZE=ON
    (cd build-sanitize && ctest --output-on-failure --no-tests=error)
    ;;
*)
    echo "usage: $0 example|test" >&2
    exit 2
    ;;
esac
