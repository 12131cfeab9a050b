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
    return OclDescrambleBinary(rest.first(*size));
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
