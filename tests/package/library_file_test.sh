#!/bin/bash
# usage: library_file_test.sh <objdump> <library> <module-definition file> <header> [<nm> <import library>...]
#
# The library exports the functions that the module-definition file lists and no others, the import libraries
# import the same, and the header declares the same. The library loads with nothing but the runtimes.
set -euo pipefail
objdump=$1
library=$2
definitions=$3
header=$4
nm=${5:-}
importLibraries=("${@:6}")

listed=$(sed -n '1,/^EXPORTS$/d; s/;.*//; s/[[:space:]]//g; /./p' "$definitions")

if [[ $library == *.dll ]]; then
    exported=$("$objdump" -p "$library" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^\s*\[ *[0-9]*\].* //p')
    needed=$("$objdump" -p "$library" | sed -n 's/^\s*DLL Name: //p')
    runtimes='KERNEL32\.dll|msvcrt\.dll'
else
    exported=$("$objdump" -T "$library" | sed -n '/\*UND\*/!s/^[0-9a-f]\{16\} .* //p')
    needed=$("$objdump" -p "$library" | sed -n 's/^\s*NEEDED\s*//p')
    runtimes='(lib(c|m|dl|pthread|gcc_s|stdc\+\+)|ld-linux-x86-64)\.so\.[0-9]+'
fi

# Each list against the module-definition file's, in any order.
compare() {
    diff --unified=0 --label "$definitions" --label "$1" <(sort <<<"$listed") <(sort <<<"$2")
}
compare "$library" "$exported"
compare "$header" "$(sed -n 's/^PAV_API [^(]* \(Pav[A-Za-z0-9]*\)(.*/\1/p' "$header")"
for importLibrary in "${importLibraries[@]}"; do
    compare "$importLibrary" "$("$nm" "$importLibrary" | sed -n 's/^.* __imp_//p')"
done
if grep -vxE "$runtimes" <<<"$needed"; then
    echo "^ needed to load $library, and not a runtime" >&2
    exit 1
fi
echo "$(wc -l <<<"$listed") exports; needs ${needed//$'\n'/ }"
