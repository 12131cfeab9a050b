#include "develop_gpu/opencl/program_file.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>

namespace pav {
namespace {

constexpr std::string_view kKeyWord = PAV_RESOURCE_KEY;
static_assert(kKeyWord.size() == 20 &&
                  kKeyWord.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string_view::npos,
              "PAV_RESOURCE_KEY must be twenty capital letters");

// Word `index` of the header; nothing when it is missing or negative.
std::optional<size_t> HeaderWord(std::span<const uint8_t> file, size_t index) {
    int32_t word = 0;
    if (index >= file.size() / sizeof(word)) return std::nullopt;
    std::memcpy(&word, &file[index * sizeof(word)], sizeof(word));
    return word >= 0 ? std::optional<size_t>(word) : std::nullopt;
}

// The CRC-32 of each byte value.
constexpr std::array<uint32_t, 256> kCrcTable = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t value = 0; value < table.size(); ++value) {
        uint32_t crc = value;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1) != 0 ? 0xEDB88320U : 0);
        table[value] = crc;
    }
    return table;
}();

bool ChecksumMatches(std::span<const uint8_t> file, size_t row, std::span<const uint8_t> binary) {
    const std::optional<size_t> first = HeaderWord(file, 0);
    if (!first || *first < kFirstCheckedBinary || file.size() < kFirstCheckedBinary) return false;
    const auto block = file.subspan(kProgramFileHeaderSize);
    if (!std::ranges::equal(block.first(kChecksumTag.size()), kChecksumTag)) return false;
    uint32_t stored = 0;
    std::memcpy(&stored, &block[kChecksumTag.size() + row * sizeof(stored)], sizeof(stored));
    return stored == ProgramChecksum(binary);
}

std::string FileStem(GpuProgram program) {
    return "PavRsc" + std::to_string(static_cast<int>(program) + 1);
}

}  // namespace

std::optional<size_t> FindCodeName(std::string_view codeName) {
    const auto* row = std::ranges::find(OclDeviceCodeNames, codeName);
    if (row == OclDeviceCodeNames.end()) return std::nullopt;
    return row - OclDeviceCodeNames.begin();
}

std::filesystem::path ResourceFilePath(const std::filesystem::path& folder, GpuProgram program) {
    return folder / (FileStem(program) + ".bin");
}

std::filesystem::path FallbackFilePath(const std::filesystem::path& folder, GpuProgram program,
                                       std::string_view codeName) {
    return folder / FileStem(program).append(".").append(codeName);
}

uint32_t ProgramChecksum(std::span<const uint8_t> binary) {
    uint32_t crc = UINT32_MAX;
    for (const uint8_t byte : binary) crc = kCrcTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

ProgramBinary OclDescrambleBinary(std::span<const uint8_t> stored) {
    ProgramBinary binary(stored.size());
    for (size_t i = 0; i < stored.size(); ++i) binary[i] = stored[i] ^ (kKeyWord[i % kKeyWord.size()] - 'A');
    return binary;
}

// The first offset and the sizes of the rows before are all distances to skip.
ProgramBinary ExtractProgramBinary(std::span<const uint8_t> file, size_t row) {
    std::span<const uint8_t> rest = file;
    for (size_t index = 0; index <= row; ++index) {
        const std::optional<size_t> distance = HeaderWord(file, index);
        if (!distance || *distance > rest.size()) return {};
        rest = rest.subspan(*distance);
    }
    const std::optional<size_t> size = HeaderWord(file, row + 1);
    if (!size || *size > rest.size()) return {};
    ProgramBinary binary = OclDescrambleBinary(rest.first(*size));
    if (!ChecksumMatches(file, row, binary)) return {};
    return binary;
}

std::vector<uint8_t> ReadProgramFile(const std::filesystem::path& path) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return {};
    std::vector<uint8_t> bytes(size);
    std::ifstream file(path, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return {};
    return bytes;
}

ProgramBinary LoadProgramBinary(const std::filesystem::path& folder, GpuProgram program,
                                std::string_view codeName) {
    if (const std::optional<size_t> row = FindCodeName(codeName)) {
        ProgramBinary binary = ExtractProgramBinary(ReadProgramFile(ResourceFilePath(folder, program)), *row);
        if (!binary.empty()) return binary;
    }
    return ReadProgramFile(FallbackFilePath(folder, program, codeName));
}

}  // namespace pav
