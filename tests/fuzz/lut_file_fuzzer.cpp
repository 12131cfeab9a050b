// Both readers of LUT files. A whole file is too long to mutate, so the first byte of an input may ask for
// the rest to be repeated until it fills one.

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

#include "core/lut3d.h"
#include "fuzz/fuzz_target.h"

namespace pav::test {
namespace {

enum Option : uint8_t { kText = 1, kRepeated = 0xFE };

constexpr size_t kBinaryFileBytes = size_t{Lut3D::kNodeCount} * 6;

void UseLut(const Lut3D& lut) {
    for (const Rgb32& rgb : {Rgb32{0, 0, 0}, Rgb32{1000, 31000, 64000}, Rgb32{65535, 65535, 65535}}) {
        LutCorners corners{};
        if (!LookupLut3D(rgb, lut, corners)) std::abort();
        for (const Rgb32& corner : corners) {
            if (std::ranges::max(corner) > Lut3D::kMaxNodeValue) std::abort();
        }
        if (std::ranges::max(InterpolateLut3D(rgb, corners)) > 65535) std::abort();
    }
}

}  // namespace

std::vector<Bytes> FuzzSeeds() {
    constexpr std::string_view kCube =
        "# x\nTITLE \"t\"\nLUT_3D_SIZE 33\n0 .5 1.0\r\n-1 +2e3 nan\ninf 1e-50 1e50\n";
    return {ByteWriter().U8(kText).Text(kCube).Done(), ByteWriter().U8(kText | kRepeated).Text(kCube).Done(),
            ByteWriter().U8(kRepeated).U64(0x0123456789ABCDEF).Done()};
}

void FuzzOne(std::span<const uint8_t> input) {
    if (input.size() < 2) return;
    const bool text = (input[0] & kText) != 0;
    std::string bytes(input.begin() + 1, input.end());
    const auto fillsAFile = [&] {
        return bytes.size() >= (text ? 4 : 1) * kBinaryFileBytes ||
               std::ranges::count(bytes, '\n') > 2 * Lut3D::kNodeCount;
    };
    while ((input[0] & kRepeated) == kRepeated && !fillsAFile()) bytes += bytes;

    static Lut3D lut;
    std::istringstream file(bytes);
    const bool read = (text ? ReadCubeLut(file, lut) : ReadBinaryLut(file, lut)) == kPavError_None;
    if (!text && read != (bytes.size() >= kBinaryFileBytes)) std::abort();
    if (text && read && std::ranges::count(bytes, '\n') < Lut3D::kNodeCount - 1) std::abort();
    UseLut(lut);
}

}  // namespace pav::test
