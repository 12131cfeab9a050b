#!/bin/bash
# usage: library_file_test.sh <objdump> <library>
#
# The library exports the names of its interface and no others, and loads with nothing but the runtimes.
set -euo pipefail
objdump=$1
library=$2

interface=(
    PavInitializeSDK PavInitializeSDKWithOpenCL PavInitializeSDKWithDevice PavTerminateSDK
    PavSetLUTsDirectory PavGetLastError
    PavCreateProcessRef PavResetProcessRef PavReleaseProcessRef
    PavGetImage PavGetImageAsync PavEnqueueImage PavDequeueImage
    PavPreProcessForGetImageWithGpuMemory PavGetImageWithGpuMemory
    PavGetFormatId PavGetImageInfo PavGetOutImageSize PavCreateHeaderPack
    PavGetWBGain PavGetAcesIDT PavGetColorSpace
    PavGetSdkInfo PavGetSdkInfoWithDevice PavGetGpuSystemInfo PavGetGpuSystemInfoWithDevice
    PavGetGpuInfoList PavGetGpuInfoListWithDevice PavGetGpuInfoListWithDeviceDS
    PavAllocate PavDeallocate PavDeviceAllocate PavDeviceDeallocate
    PavReadProcessInfo PavWriteProcessInfo
    PavAllocateD3DSurfacesForIntel PavCleanupDeviceHandleForIntel PavCreateDeviceHandleForIntel
    PavDeallocateD3DSurfacesForIntel PavSetDeviceHandleForIntel PavSetImageParamForIntel
)

if [[ $library == *.dll ]]; then
    exported=$("$objdump" -p "$library" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^\s*\[ *[0-9]*\].* //p')
    needed=$("$objdump" -p "$library" | sed -n 's/^\s*DLL Name: //p')
    runtimes='KERNEL32\.dll|msvcrt\.dll'
else
    exported=$("$objdump" -T "$library" | sed -n '/\*UND\*/!s/^[0-9a-f]\{16\} .* //p')
    needed=$("$objdump" -p "$library" | sed -n 's/^\s*NEEDED\s*//p')
    runtimes='(lib(c|m|dl|pthread|gcc_s|stdc\+\+)|ld-linux-x86-64)\.so\.[0-9]+'
fi

diff --unified=0 --label interface --label exported \
    <(printf '%s\n' "${interface[@]}" | sort) <(sort <<<"$exported")
if grep -vxE "$runtimes" <<<"$needed"; then
    echo "^ needed to load $library, and not a runtime" >&2
    exit 1
fi
echo "${#interface[@]} exports; needs ${needed//$'\n'/ }"
