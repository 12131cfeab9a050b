// Both readers of LUT files. An input is an option byte and the head of a file. A whole file is too long to
// mutate and too slow to read at every input, so it is read only for a few of the inputs that ask for it,
// chosen by their hash so that their mutations do not all inherit the cost.

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <istream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>

#include "core/lut3d.h"
#include "fuzz/fuzz_target.h"

namespace pav::test {
namespace {

enum Option : uint8_t {
    kText = 1,
    kWhole = 2,      ///< a binary file goes on to its full length
    kWholeText = 6,  ///< both bits: a text file goes on with a node on each line, which is slower to read
};

constexpr size_t kBinaryFileBytes = size_t{Lut3D::kNodeCount} * 6;

/// The head, then as much of the rest as is asked for, without copying either.
class TwoPartFile : public std::streambuf {
public:
    TwoPartFile(std::string_view head, std::string_view rest) : rest_(rest) { Serve(head); }

private:
    int_type underflow() override {
        if (rest_.empty()) return traits_type::eof();
        Serve(std::exchange(rest_, {}));
        return traits_type::to_int_type(*gptr());
    }

    void Serve(std::string_view part) {
        char* begin = const_cast<char*>(part.data());
        setg(begin, begin, begin + part.size());
    }

    std::string_view rest_;
};

const std::string& BinaryRest() {
    static const std::string rest = [] {
        std::string bytes(kBinaryFileBytes, '\0');
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 % 251);
        return bytes;
    }();
    return rest;
}

const std::string& TextRest() {
    static const std::string rest = [] {
        std::string text;
        for (int node = 0; node < Lut3D::kNodeCount; ++node) text += node % 2 != 0 ? "1 0 .5\n" : "0 1 0\n";
        return text;
    }();
    return rest;
}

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
    return {ByteWriter().U8(kText).Text(kCube).Done(), ByteWriter().U8(kWholeText | kText).Text(kCube).Done(),
            ByteWriter().U8(0).U64(0x0123456789ABCDEF).Done(),
            ByteWriter().U8(kWhole).U64(0x0123456789ABCDEF).Done()};
}

// The head of a file: its header lines and its first nodes.
size_t FuzzMaxLen() {
    return 16384;
}

void FuzzOne(std::span<const uint8_t> input) {
    if (input.empty()) return;
    const uint8_t options = input[0];
    const bool text = (options & kText) != 0;
    const std::string_view head(reinterpret_cast<const char*>(input.data()) + 1, input.size() - 1);
    const size_t hash = std::hash<std::string_view>()(head);
    std::string_view rest;
    if (text && (options & kWholeText) == kWholeText && hash % 64 == 0) rest = TextRest();
    if (!text && (options & kWhole) != 0 && hash % 8 == 0) {
        rest = std::string_view(BinaryRest())
                   .substr(0, kBinaryFileBytes - std::min(head.size(), kBinaryFileBytes));
    }

    static Lut3D lut;
    TwoPartFile parts(head, rest);
    std::istream file(&parts);
    const bool read = (text ? ReadCubeLut(file, lut) : ReadBinaryLut(file, lut)) == kPavError_None;
    if (!text && read != (head.size() + rest.size() >= kBinaryFileBytes)) std::abort();
    if (text && read &&
        std::ranges::count(head, '\n') + std::ranges::count(rest, '\n') < Lut3D::kNodeCount - 1) {
        std::abort();
    }
    UseLut(lut);
}

}  // namespace pav::test
