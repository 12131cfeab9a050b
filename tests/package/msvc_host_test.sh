#!/bin/bash
# usage: msvc_host_test.sh <build folder> <clang> <lld-link> <llvm-dlltool>
#
# Installs, builds a host as for MSVC, with no C runtime, links it with lld-link against the installed
# PavSdk.lib, and runs it under Wine from a folder that holds the files of the guide beside it.
set -euo pipefail
build=$1
clang=$2
lldLink=$3
dlltool=$4
work=$build/msvc_host_test
source=$(cd "$(dirname "$0")" && pwd)

rm -rf "$work"
cmake --install "$build" --prefix "$work/installed" >/dev/null
mkdir "$work/host"
cd "$work"

# No Windows SDK is at hand: the compiler's own stdint.h serves, and kernel32's import library is made from the
# one function that the host takes from it.
"$clang" --target=x86_64-pc-windows-msvc -ffreestanding -std=c99 -O2 -Wall -Wextra -Werror -I installed/include \
    -c "$source/msvc_host.c" -o msvc_host.obj
printf 'LIBRARY kernel32.dll\nEXPORTS\n    ExitProcess\n' >kernel32.def
"$dlltool" -m i386:x86-64 -d kernel32.def -l kernel32.lib
"$lldLink" /nologo /out:host/msvc_host.exe /entry:Start /subsystem:console /nodefaultlib \
    msvc_host.obj installed/lib/PavSdk.lib kernel32.lib

# The host exits with the number of the step that failed, or 0.
expect() {
    local status=0
    WINEDEBUG=-all wine host/msvc_host.exe || status=$?
    if ((status != $1)); then
        echo "msvc_host.exe exited with $status, not $1" >&2
        exit 1
    fi
}
test -f installed/lib/PavSdk.def
cp -r installed/bin/{PavSdk.dll,ridadi.dll,OrsanLUTs} host/
expect 0
# The status is the library's answer: without the decoder, initialisation fails.
rm host/ridadi.dll
expect 1
rm -rf "$work"
