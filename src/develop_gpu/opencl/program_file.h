#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "develop_gpu/gpu_device.h"

// A resource file holds one device program, as a scrambled binary for each chip. It is little-endian:
//
//     int32  the offset of the first binary
//     int32  the size of each of the twenty binaries; 0 for none
//     the binaries, one after the other
//
// A fallback file holds the plain binary for one chip.
namespace pav {

inline constexpr std::string_view kNvidiaCodeName = "Nvidia";

/// The chips in the order of their binaries: AMD's by the names its driver reports, and one for all of
/// NVIDIA's.
inline constexpr std::array<std::string_view, 20> OclDeviceCodeNames = {
    "Bonaire",  "Capeverde", "Fiji",   "Hainan",        "Hawaii", "Iceland",   "Oland",
    "Pitcairn", "Tahiti",    "Tonga",  kNvidiaCodeName, "Baffin", "Ellesmere", "gfx804",
    "gfx900",   "gfx901",    "gfx904", "gfx905",        "gfx906", "gfx907",
};

using ProgramBinary = std::vector<uint8_t>;

/// The chip's row in OclDeviceCodeNames.
std::optional<size_t> FindCodeName(std::string_view codeName);

std::filesystem::path ResourceFilePath(const std::filesystem::path& folder, GpuProgram program);
std::filesystem::path FallbackFilePath(const std::filesystem::path& folder, GpuProgram program,
                                       std::string_view codeName);

/// An XOR with the key word, so it also scrambles.
ProgramBinary OclDescrambleBinary(std::span<const uint8_t> stored);

/// The binary of one row of a resource file; empty when there is none or it does not lie inside the file.
ProgramBinary ExtractProgramBinary(std::span<const uint8_t> file, size_t row);

/// The bytes of a file; empty when it cannot be read.
std::vector<uint8_t> ReadProgramFile(const std::filesystem::path& path);

/// The chip's binary from the resource file, or else from the fallback file; empty when neither has one.
ProgramBinary LoadProgramBinary(const std::filesystem::path& folder, GpuProgram program,
                                std::string_view codeName);

}  // namespace pav
