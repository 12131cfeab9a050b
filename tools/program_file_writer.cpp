/*
 * Builds in memory the bytes of a program resource file and of the checksum file for a fallback
 * binary; writing them to disk is left to the caller. A resource file is rebuilt from start to end
 * each time, since a binary of another size moves those behind it.
 */
#include "program_file_writer.h"

#include <algorithm>
#include <cstring>

#include "develop_gpu/opencl/program_file.h"

namespace pav {

std::vector<uint8_t> StoreProgramBinary(std::span<const uint8_t> file, size_t row,
                                        std::span<const uint8_t> binary) {
    std::array<uint32_t, 1 + OclDeviceCodeNames.size()> header = {kFirstCheckedBinary};
    std::array<uint32_t, OclDeviceCodeNames.size()> checksums{};
    static_assert(sizeof(header) == kProgramFileHeaderSize &&
                  sizeof(header) + kChecksumTag.size() + sizeof(checksums) == kFirstCheckedBinary);
    std::vector<uint8_t> result(kFirstCheckedBinary);
    for (size_t index = 0; index < OclDeviceCodeNames.size(); ++index) {
        const ProgramBinary kept = ExtractProgramBinary(file, index);
        const std::span<const uint8_t> plain = index == row ? binary : kept;
        // The checksum covers the plain bytes, whereas the size in the header is that of the
        // stored form. Binaries follow in row order without gaps, so stored sizes of 100, 0 and 40
        // put the third 100 bytes after the first.
        const ProgramBinary stored = OclDescrambleBinary(plain);
        header[1 + index] = stored.size();
        checksums[index] = ProgramChecksum(plain);
        result.insert(result.end(), stored.begin(), stored.end());
    }
    // Copied in last, when the sizes are known and the vector no longer grows.
    std::memcpy(result.data(), header.data(), sizeof(header));
    std::ranges::copy(kChecksumTag, result.begin() + sizeof(header));
    std::memcpy(&result[sizeof(header) + kChecksumTag.size()], checksums.data(), sizeof(checksums));
    return result;
}

std::vector<uint8_t> ChecksumFileOf(std::span<const uint8_t> binary) {
    const std::array<uint32_t, 2> words = {static_cast<uint32_t>(binary.size()), ProgramChecksum(binary)};
    std::vector<uint8_t> file(kChecksumFileSize);
    static_assert(kChecksumTag.size() + sizeof(words) == kChecksumFileSize);
    std::ranges::copy(kChecksumTag, file.begin());
    std::memcpy(&file[kChecksumTag.size()], words.data(), sizeof(words));
    return file;
}

}  // namespace pav
