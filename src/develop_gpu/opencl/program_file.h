#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "develop_gpu/gpu_device.h"

// A resource file holds one device program, as a scrambled binary for each chip. It is little-endian:
//
//     int32  the offset of the first binary
//     int32  the size of each of the twenty binaries; 0 for none
//     "CK32", then uint32 the checksum of each of the twenty plain binaries
//     the binaries, one after the other
//
// The checksums lie where the offset leaves room, so a reader that skips to the first binary reads the file
// as before. A fallback file holds the plain binary for one chip, and a checksum file beside it holds "CK32",
// the binary's size and its checksum. A binary whose checksum does not match, or that has none, is not handed
// to a driver: drivers are not written for damaged binaries.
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

/// The offset and the twenty sizes.
inline constexpr size_t kProgramFileHeaderSize = 4 * (1 + OclDeviceCodeNames.size());
inline constexpr std::string_view kChecksumTag = "CK32";
/// Where the binaries begin in a file that has checksums.
inline constexpr size_t kFirstCheckedBinary =
    kProgramFileHeaderSize + kChecksumTag.size() + 4 * OclDeviceCodeNames.size();
/// The tag, the size and the checksum.
inline constexpr size_t kChecksumFileSize = kChecksumTag.size() + 8;

/// No program file is read that is larger, in bytes. A driver's binary of all three programs for one chip
/// takes a few megabytes (PoCL's: 1.6), and a resource file holds twenty at the most.
inline constexpr uint64_t kLargestProgramFile = uint64_t{256} << 20;

/// The CRC-32 of ISO-HDLC (the reflected polynomial 0xEDB88320): it finds every burst of damage of up to 32
/// bits and misses other damage once in 2^32. It guards against damage, not against a forger, who could as
/// well replace the library.
uint32_t ProgramChecksum(std::span<const uint8_t> binary);

/// The chip's row in OclDeviceCodeNames.
std::optional<size_t> FindCodeName(std::string_view codeName);

std::filesystem::path ResourceFilePath(const std::filesystem::path& folder, GpuProgram program);
std::filesystem::path FallbackFilePath(const std::filesystem::path& folder, GpuProgram program,
                                       std::string_view codeName);
/// The checksum file of a fallback file.
std::filesystem::path ChecksumFilePath(const std::filesystem::path& fallbackFile);

/// An XOR with the key word, so it also scrambles.
ProgramBinary OclDescrambleBinary(std::span<const uint8_t> stored);

/// The plain binary of one row of a resource file; empty when there is none, when it does not lie inside the
/// file, or when its checksum is missing or does not match.
ProgramBinary ExtractProgramBinary(std::span<const uint8_t> file, size_t row);

/// The bytes of a regular file no larger than kLargestProgramFile; empty when it cannot be read whole.
std::vector<uint8_t> ReadProgramFile(const std::filesystem::path& path);

/// The chip's binary from the resource file, or else from the fallback file. When neither has one it is
/// empty, and `refusal` says what was wrong with each file, as in "for Tonga, PavRsc1.bin is cut short, and
/// PavRsc1.Tonga is missing".
ProgramBinary LoadProgramBinary(const std::filesystem::path& folder, GpuProgram program,
                                std::string_view codeName, std::string& refusal);

}  // namespace pav
