#include "develop_gpu/opencl/program_file.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/regular_file.h"

namespace pav {
namespace {

constexpr std::string_view kKeyWord = PAV_RESOURCE_KEY;
static_assert(kKeyWord.size() == 20 &&
                  kKeyWord.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string_view::npos,
              "PAV_RESOURCE_KEY must be twenty capital letters");

// What was wrong with a program file, as its last-error text says it of the file.
enum class FileFault : uint8_t {
    kNone,
    kMissing,
    kNotRegularFile,
    kTooLarge,
    kCut,
    kDamaged,
    kNoPlace,
    kNoBinary,
    kNoChecksums,
    kChecksumMismatch,
    kChanged,
};

constexpr std::array<std::string_view, 11> kFaultTexts = {
    "",
    "is missing",
    "is not a regular file",
    "is larger than any program file",
    "is cut short",
    "is damaged",
    "has no place for the chip",
    "holds no binary for the chip",
    "has no checksums",
    "does not match its checksum",
    "changed while it was read",
};
static_assert(kFaultTexts.size() == static_cast<size_t>(FileFault::kChanged) + 1);

std::string Clause(const std::filesystem::path& file, FileFault fault) {
    return file.filename().string() + " " + std::string(kFaultTexts[static_cast<size_t>(fault)]);
}

// Where a binary lies in its file, and what its plain bytes sum to.
struct BinaryPlace {
    uint64_t offset = 0;
    uint64_t size = 0;
    uint32_t checksum = 0;
};

// Word `index` of a file that begins with `head`; nothing when the file is shorter.
std::optional<int32_t> HeaderWord(std::span<const uint8_t> head, size_t index) {
    int32_t word = 0;
    if (index >= head.size() / sizeof(word)) return std::nullopt;
    std::memcpy(&word, &head[index * sizeof(word)], sizeof(word));
    return word;
}

// `head` holds the first kFirstCheckedBinary bytes of a file of `fileSize` bytes, or all of a shorter one.
// The first offset and the sizes of the rows before are all distances to skip; in 64 bits they cannot wrap.
FileFault LocateBinary(std::span<const uint8_t> head, uint64_t fileSize, size_t row, BinaryPlace& place) {
    for (size_t index = 0; index <= row + 1; ++index) {
        const std::optional<int32_t> word = HeaderWord(head, index);
        if (!word) return FileFault::kCut;
        if (*word < 0) return FileFault::kDamaged;
        (index <= row ? place.offset : place.size) += static_cast<uint64_t>(*word);
    }
    if (place.size == 0) return FileFault::kNoBinary;
    if (place.offset > fileSize || place.size > fileSize - place.offset) return FileFault::kCut;
    if (*HeaderWord(head, 0) < static_cast<int32_t>(kFirstCheckedBinary) ||
        head.size() < kFirstCheckedBinary ||
        !std::ranges::equal(head.subspan(kProgramFileHeaderSize, kChecksumTag.size()), kChecksumTag)) {
        return FileFault::kNoChecksums;
    }
    const size_t checksum = kProgramFileHeaderSize + kChecksumTag.size() + row * sizeof(place.checksum);
    std::memcpy(&place.checksum, &head[checksum], sizeof(place.checksum));
    return FileFault::kNone;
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

// Only a regular file is read, so that no pipe can keep set-up waiting, and only one of a size that no real
// program comes near.
FileFault Opened(const std::filesystem::path& path, const RegularFile& file) {
    if (!file.Exists()) {
        std::error_code error;
        return std::filesystem::exists(path, error) ? FileFault::kNotRegularFile : FileFault::kMissing;
    }
    return file.Size() > kLargestProgramFile ? FileFault::kTooLarge : FileFault::kNone;
}

FileFault ReadAt(RegularFile& file, uint64_t offset, std::span<uint8_t> bytes) {
    const auto count = static_cast<std::streamsize>(bytes.size());
    const bool read = file.pubseekpos(static_cast<std::streamoff>(offset)) != std::streampos(-1) &&
                      file.sgetn(reinterpret_cast<char*>(bytes.data()), count) == count;
    return read && file.Unchanged() ? FileFault::kNone : FileFault::kChanged;
}

// Takes the binary only when its checksum matches.
FileFault Verify(ProgramBinary plain, uint32_t checksum, ProgramBinary& binary) {
    if (ProgramChecksum(plain) != checksum) return FileFault::kChecksumMismatch;
    binary = std::move(plain);
    return FileFault::kNone;
}

FileFault ReadBinary(RegularFile& file, const BinaryPlace& place, bool scrambled, ProgramBinary& binary) {
    ProgramBinary stored(place.size);
    if (const FileFault fault = ReadAt(file, place.offset, stored); fault != FileFault::kNone) return fault;
    return Verify(scrambled ? OclDescrambleBinary(stored) : std::move(stored), place.checksum, binary);
}

FileFault ReadResourceBinary(const std::filesystem::path& path, size_t row, ProgramBinary& binary) {
    RegularFile file(path);
    if (const FileFault fault = Opened(path, file); fault != FileFault::kNone) return fault;
    std::array<uint8_t, kFirstCheckedBinary> bytes{};
    const auto head = std::span(bytes).first(std::min<uint64_t>(file.Size(), bytes.size()));
    BinaryPlace place;
    if (const FileFault fault = ReadAt(file, 0, head); fault != FileFault::kNone) return fault;
    if (const FileFault fault = LocateBinary(head, file.Size(), row, place); fault != FileFault::kNone) {
        return fault;
    }
    return ReadBinary(file, place, true, binary);
}

// The size and the checksum that a checksum file gives.
FileFault ReadChecksumFile(const std::filesystem::path& path, BinaryPlace& place) {
    RegularFile file(path);
    if (const FileFault fault = Opened(path, file); fault != FileFault::kNone) return fault;
    std::array<uint8_t, kChecksumFileSize> record{};
    if (file.Size() != record.size())
        return file.Size() < record.size() ? FileFault::kCut : FileFault::kDamaged;
    if (const FileFault fault = ReadAt(file, 0, record); fault != FileFault::kNone) return fault;
    if (!std::ranges::equal(std::span(record).first(kChecksumTag.size()), kChecksumTag))
        return FileFault::kDamaged;
    uint32_t size = 0;
    std::memcpy(&size, &record[kChecksumTag.size()], sizeof(size));
    std::memcpy(&place.checksum, &record[kChecksumTag.size() + sizeof(size)], sizeof(place.checksum));
    place.size = size;
    return FileFault::kNone;
}

// What was wrong with the fallback file or its checksum file, or nothing when `binary` is set.
std::string ReadPlainBinary(const std::filesystem::path& path, ProgramBinary& binary) {
    RegularFile file(path);
    if (const FileFault fault = Opened(path, file); fault != FileFault::kNone) return Clause(path, fault);
    const std::filesystem::path checksumPath = ChecksumFilePath(path);
    BinaryPlace place;
    if (const FileFault fault = ReadChecksumFile(checksumPath, place); fault != FileFault::kNone) {
        return Clause(checksumPath, fault);
    }
    FileFault fault = FileFault::kNone;
    if (place.size == 0) {
        fault = FileFault::kNoBinary;
    } else if (file.Size() != place.size) {
        fault = file.Size() < place.size ? FileFault::kCut : FileFault::kChecksumMismatch;
    } else {
        fault = ReadBinary(file, place, false, binary);
    }
    return fault == FileFault::kNone ? std::string() : Clause(path, fault);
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

std::filesystem::path ChecksumFilePath(const std::filesystem::path& fallbackFile) {
    return std::filesystem::path(fallbackFile) += ".crc";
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

ProgramBinary ExtractProgramBinary(std::span<const uint8_t> file, size_t row) {
    BinaryPlace place;
    ProgramBinary binary;
    if (LocateBinary(file.first(std::min(file.size(), kFirstCheckedBinary)), file.size(), row, place) ==
        FileFault::kNone) {
        Verify(OclDescrambleBinary(file.subspan(place.offset, place.size)), place.checksum, binary);
    }
    return binary;
}

std::vector<uint8_t> ReadProgramFile(const std::filesystem::path& path) {
    RegularFile file(path);
    if (Opened(path, file) != FileFault::kNone) return {};
    std::vector<uint8_t> bytes(file.Size());
    if (ReadAt(file, 0, bytes) != FileFault::kNone) return {};
    return bytes;
}

ProgramBinary LoadProgramBinary(const std::filesystem::path& folder, GpuProgram program,
                                std::string_view codeName, std::string& refusal) {
    const std::filesystem::path resource = ResourceFilePath(folder, program);
    const std::optional<size_t> row = FindCodeName(codeName);
    ProgramBinary binary;
    const FileFault fault = row ? ReadResourceBinary(resource, *row, binary) : FileFault::kNoPlace;
    if (fault == FileFault::kNone) return binary;
    const std::string fallback = ReadPlainBinary(FallbackFilePath(folder, program, codeName), binary);
    if (fallback.empty()) return binary;
    refusal = "for " + std::string(codeName) + ", " + Clause(resource, fault) + ", and " + fallback;
    return {};
}

}  // namespace pav
