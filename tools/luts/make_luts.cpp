// Writes the library's 3D LUTs. Each is made from its name alone: decode the source gamma, convert the gamut
// in linear light, apply the target gamma.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/lut_directory.h"
#include "luts/encodings.h"
#include "luts/gamuts.h"

namespace pav {
namespace {

constexpr int kCodesPerCell = 65536 / (Lut3D::kPoints - 1);

// Removes from `text` all up to and including `separator`, and returns what stood before that.
std::string_view TakeUntil(std::string_view& text, std::string_view separator) {
    const std::string_view word = text.substr(0, text.find(separator));
    text = text.substr(word.size() + separator.size());
    return word;
}

// The nodes as little-endian 16-bit triplets, red running fastest.
std::string MakeLut(std::string_view name) {
    const std::string_view sourceGamut = TakeUntil(name, "_");
    const Encoding& source = FindEncoding(TakeUntil(name, "-to-"));
    const Matrix3 conversion = GamutConversion(sourceGamut, TakeUntil(name, "_"));
    const Encoding& target = FindEncoding(TakeUntil(name, "_"));

    std::array<double, Lut3D::kPoints> axis{};
    for (size_t i = 0; i < axis.size(); ++i) axis[i] = source.Decode(static_cast<double>(i * kCodesPerCell));

    std::string bytes;
    for (size_t node = 0, n = axis.size(); node < Lut3D::kNodeCount; ++node) {
        for (const double linear :
             conversion* Vector3{axis[node % n], axis[node / n % n], axis[node / n / n]}) {
            const uint16_t code = target.Encode(linear);
            bytes += {static_cast<char>(code & 0xFF), static_cast<char>(code >> 8)};
        }
    }
    return bytes;
}

void WriteLuts(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const std::string_view name : kLutNames) {
        std::ofstream file;
        file.exceptions(std::ios::failbit | std::ios::badbit);
        file.open(folder / (std::string(name) + ".bin"), std::ios::binary);
        file << MakeLut(name);
        file.close();
    }
}

}  // namespace
}  // namespace pav

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: pav_make_luts <folder of the library>\n", stderr);
        return EXIT_FAILURE;
    }
    try {
        pav::WriteLuts(std::filesystem::path(argv[1]) / pav::kLutFolderName);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pav_make_luts: %s\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
