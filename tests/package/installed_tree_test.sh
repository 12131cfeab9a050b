#!/bin/bash
# usage: installed_tree_test.sh <build folder> <folder of the library below the prefix> [<toolchain file>]
#
# Installs, moves the tree, builds the examples against it in the ways a host may find the library, and
# develops the sample frame with each. A toolchain file means Windows.
set -euo pipefail
build=$1
work=$build/installed_tree_test
prefix=$work/moved
modules=$prefix/$2
toolchain=${3:-}
examples=$(cd "$(dirname "$0")/../../examples" && pwd)

# With no library path, a program finds the library where it was told to look, or beside itself.
run() {
    if [[ $toolchain ]]; then
        WINEDEBUG=-all WINEPATH="${libraryPath:-}" wine "$1.exe" "${@:2}"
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
sample=(../sample.header ../sample.data)
libraryPath=${toolchain:+Z:$modules}
run ../bin/minimal "${sample[@]}" expected.ppm
run ./minimal_by_package "${sample[@]}" minimal_by_package.ppm
run ./queue_by_package "${sample[@]}" 3 queue_by_package.ppm
run ./async_by_package "${sample[@]}" async_by_package.ppm
libraryPath=${toolchain:+Z:}$modules run ./minimal_by_pkg_config "${sample[@]}" minimal_by_pkg_config.ppm
for picture in {minimal,queue,async}_by_package.ppm minimal_by_pkg_config.ppm; do cmp expected.ppm "$picture"; done

# The file is a whole PPM, and the chart in it has many shades.
read -r magic width height most <expected.ppm
(($(wc -c <expected.ppm) == $(wc -c <<<"$magic $width $height $most") + 3 * width * height))
(($(od -An -v -tu1 -w1 -j $((3 * width * height / 2)) -N $((30 * width)) expected.ppm | sort -u | wc -l) > 8))

# The header, the library, the CMake package and the pkg-config file agree on the version.
version=$(run ./versions | tr -d '\r')
[[ $version == "$(PKG_CONFIG_PATH=$prefix/lib/pkgconfig pkg-config --modversion PavSdk)" ]]

# A bundle carries the library's companions, and needs nothing of the installed tree.
cmake --install . --prefix bundle >/dev/null
mv "$prefix" "$prefix.away"
libraryPath='' run bundle/minimal_bundled "${sample[@]}" bundled.ppm
mv "$prefix.away" "$prefix"
cmp expected.ppm bundled.ppm

if [[ ! $toolchain ]]; then
    # The versioned file, with the links that a host's linker and loader look for.
    [[ $(readlink "$modules/libPavSdk.so") == libPavSdk.so.${version%%.*} ]]
    [[ $(readlink "$modules/libPavSdk.so.${version%%.*}") == libPavSdk.so.$version ]]
    objdump -p "$modules/libPavSdk.so" | grep -qE "^\s*SONAME\s+libPavSdk\.so\.${version%%.*}$"

    # The README's line for a host that pkg-config serves, which needs no library path to run.
    export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
    # shellcheck disable=SC2046 # the flags are words
    cc "$examples/minimal.c" -o by_readme $(pkg-config --cflags --libs PavSdk) \
        -Wl,-rpath,"$(pkg-config --variable=libdir PavSdk)"
    ./by_readme "${sample[@]}" by_readme.ppm
    cmp expected.ppm by_readme.ppm

    # Reached through a link in another folder, the library finds its companions beside its own file.
    mkdir linked
    ln -s "$modules/libPavSdk.so.${version%%.*}" linked/
    libraryPath=linked run ./minimal_by_pkg_config "${sample[@]}" linked.ppm
    cmp expected.ppm linked.ppm
else
    # The guide's line for a host that MinGW builds, run with the guide's files beside it.
    mkdir beside
    x86_64-w64-mingw32-gcc "$examples/minimal.c" -o beside/by_guide.exe -I"$prefix/include" -L"$prefix/lib" -lPavSdk
    cp -r "$modules"/{PavSdk.dll,ridadi.dll,OrsanLUTs} beside/
    libraryPath='' run beside/by_guide "${sample[@]}" by_guide.ppm
    cmp expected.ppm by_guide.ppm
fi

# It was the installed decoder that served, and the failure says where it was looked for.
rm "$modules"/*ridadi.*
if run ./minimal_by_package "${sample[@]}" minimal_by_package.ppm 2>failure.txt; then exit 1; fi
grep -q "Failed to initialize the decompressing library. Looked for .*ridadi\.[a-z]*\." failure.txt
rm -rf "$work"
