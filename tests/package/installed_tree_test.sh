#!/bin/bash
# usage: installed_tree_test.sh <build folder> <folder of the library below the prefix> [<toolchain file>]
#
# Installs, moves the tree, builds examples/minimal.c against it and develops the sample frame. A toolchain
# file means Windows.
set -euo pipefail
build=$1
work=$build/installed_tree_test
prefix=$work/moved
modules=$prefix/$2
toolchain=${3:-}

run() {
    if [[ $toolchain ]]; then
        WINEDEBUG=-all WINEPATH="Z:$modules" wine "$1.exe" "${@:2}"
    else
        LD_LIBRARY_PATH=${libraryPath:-} "$@"
    fi
}

rm -rf "$work"
cmake --install "$build" --prefix "$work/installed" >/dev/null
mv "$work/installed" "$prefix"
test -f "$prefix/include/PavDecoder.h"
diff --recursive "$build/bin/OrsanLUTs" "$modules/OrsanLUTs"

cmake -S "$(dirname "$0")/consumer" -B "$work" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
    ${toolchain:+--toolchain "$toolchain"}
cmake --build "$work"

cd "$work"
run ../bin/minimal ../sample.{header,data} expected.ppm
run ./by_package ../sample.{header,data} by_package.ppm
libraryPath=$modules run ./by_pkg_config ../sample.{header,data} by_pkg_config.ppm
cmp expected.ppm by_package.ppm
cmp expected.ppm by_pkg_config.ppm

# The file is a whole PPM, and the chart in it has many shades.
read -r magic width height most <expected.ppm
(($(wc -c <expected.ppm) == $(wc -c <<<"$magic $width $height $most") + 3 * width * height))
(($(od -An -v -tu1 -w1 -j $((3 * width * height / 2)) -N $((30 * width)) expected.ppm | sort -u | wc -l) > 8))

# It was the installed decoder that served.
rm "$modules"/*ridadi.*
if run ./by_package ../sample.{header,data} by_package.ppm; then exit 1; fi
rm -rf "$work"
