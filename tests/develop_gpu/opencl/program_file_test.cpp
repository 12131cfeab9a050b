/*
 * Checks the layout of a program file and the refusal to give out a binary that is not whole. The
 * header's first word is where the binaries start and the next ones are their sizes by row, so a
 * binary's place is the start plus the sizes of the rows before it. A tag and one checksum per row
 * follow the header, then the scrambled binaries. Some tests build files by hand to control single
 * words, others store with StoreProgramBinary and read back with ExtractProgramBinary.
 */
#include "develop_gpu/opencl/program_file.h"

#include <cstring>
#include <numeric>

#include <gtest/gtest.h>

#include "program_file_writer.h"

namespace pav::test {
namespace {

// A header that starts with these words, in a file whose byte i is i modulo 256.
std::vector<uint8_t> FileWithHeader(const std::vector<int32_t>& words, size_t size) {
    std::vector<uint8_t> file(size);
    std::iota(file.begin(), file.end(), uint8_t{0});
    // Copies no more than the file can hold: a file of 15 bytes cuts the fourth word short, which
    // one case needs.
    std::memcpy(file.data(), words.data(), std::min(size, words.size() * sizeof(int32_t)));
    return file;
}

// Expects the unscrambled binary, since the checksum covers what a driver would get and not the
// bytes in the file. The file must already reach past the row's slot.
void WriteChecksum(std::vector<uint8_t>& file, size_t row, std::span<const uint8_t> binary) {
    std::ranges::copy(kChecksumTag, file.begin() + kProgramFileHeaderSize);
    const uint32_t checksum = ProgramChecksum(binary);
    std::memcpy(&file[kProgramFileHeaderSize + kChecksumTag.size() + 4 * row], &checksum, sizeof(checksum));
}

TEST(ProgramFile, UnscramblesTheBinaryOfARow) {
    const std::string_view key = PAV_RESOURCE_KEY;
    std::vector<uint8_t> file =
        FileWithHeader({int32_t{kFirstCheckedBinary}, 100, 0, 50}, kFirstCheckedBinary + 150);
    ProgramBinary expected;
    // Row 2 starts after the 100 bytes of row 0 and the none of row 1. The key is counted from the
    // binary's own start and repeats after 20 bytes, so 50 bytes run through it two and a half
    // times.
    for (size_t i = 0; i < 50; ++i) expected.push_back((kFirstCheckedBinary + 100 + i) ^ (key[i % 20] - 'A'));
    WriteChecksum(file, 2, expected);
    EXPECT_EQ(ExtractProgramBinary(file, 2), expected);
    EXPECT_TRUE(ExtractProgramBinary(file, 1).empty());
}

TEST(ProgramFile, TheChecksumIsTheStandardCrc) {
    const std::string_view text = "123456789";
    // This is the well-known check value of CRC-32 for these nine digits.
    EXPECT_EQ(ProgramChecksum({reinterpret_cast<const uint8_t*>(text.data()), text.size()}), 0xCBF43926U);
}

// Only a binary known to be whole may reach a driver.
TEST(ProgramFile, RefusesABinaryThatIsDamagedOrUnchecked) {
    const ProgramBinary binary(300, 5);
    const std::vector<uint8_t> whole = StoreProgramBinary({}, 2, binary);
    ASSERT_EQ(ExtractProgramBinary(whole, 2), binary);
    // As the tool wrote it before there were checksums.
    std::vector<uint8_t> unchecked =
        FileWithHeader({int32_t{kProgramFileHeaderSize}, 0, 0, 300}, kProgramFileHeaderSize);
    // The scrambled bytes can be moved as they are, because scrambling depends on the place within
    // the binary and not within the file. Only the checksums are lacking.
    unchecked.insert(unchecked.end(), whole.begin() + kFirstCheckedBinary, whole.end());

    const struct {
        const char* what;
        size_t flipped;  ///< the byte, or 0 for none
        size_t size;
    } cases[] = {
        {"a byte of the binary", kFirstCheckedBinary + 150, whole.size()},
        {"its last byte", whole.size() - 1, whole.size()},
        {"a byte of its checksum", kProgramFileHeaderSize + 4 + 4 * 2, whole.size()},
        {"the tag", kProgramFileHeaderSize, whole.size()},
        {"a file cut inside the binary", 0, whole.size() - 1},
        {"a file cut inside the checksums", 0, kProgramFileHeaderSize + 10},
    };
    for (const auto& row : cases) {
        std::vector<uint8_t> file(whole.begin(), whole.begin() + row.size);
        // The flip comes after the cut, and its index lies inside the kept part. Index 0 can stand
        // for none because no row flips the header's first byte.
        if (row.flipped != 0) file[row.flipped] ^= 0x40;
        EXPECT_TRUE(ExtractProgramBinary(file, 2).empty()) << row.what;
    }
    EXPECT_TRUE(ExtractProgramBinary(unchecked, 2).empty()) << "a file of the layout without checksums";
}

TEST(ProgramFile, GivesNothingFromOutsideTheFile) {
    // The sound header would be {84, 100, 0, 50}: row 2 starts at 184 and ends at 234. Several
    // rows would pass a check of the end alone. In 32 bits, 86 and twice INT32_MAX wrap round to
    // 84, and -16 + 100 gives 84 too, both inside the file.
    const struct {
        const char* what;
        std::vector<int32_t> header;
        size_t size;
    } cases[] = {
        {"one byte short", {84, 100, 0, 50}, 233},
        {"a header cut short", {0, 0, 0, 1}, 15},
        {"a start beyond the end", {235, 0, 0, 1}, 234},
        {"a negative start", {-16, 100, 0, 50}, 234},
        {"a negative size", {84, 100, 0, -1}, 234},
        {"a negative size before", {84, 100, -50, 50}, 234},
        {"offsets that wrap round", {86, INT32_MAX, INT32_MAX, 50}, 234},
        {"a huge size", {84, 100, 0, INT32_MAX}, 234},
    };
    for (const auto& row : cases) {
        EXPECT_TRUE(ExtractProgramBinary(FileWithHeader(row.header, row.size), 2).empty()) << row.what;
    }
}

TEST(ProgramFile, StoringOneRowKeepsTheOthers) {
    const ProgramBinary first(30, 1);
    const ProgramBinary last(7, 2);
    std::vector<uint8_t> file = StoreProgramBinary({}, 19, last);
    // Row 0 goes in front of row 19 and then shrinks from 500 bytes to 30, so the later binary has
    // to move twice and its contents must survive.
    file = StoreProgramBinary(file, 0, ProgramBinary(500, 3));
    file = StoreProgramBinary(file, 0, first);
    // Replacing a row must leave nothing of the old 500 bytes behind.
    EXPECT_EQ(file.size(), kFirstCheckedBinary + first.size() + last.size());
    EXPECT_EQ(ExtractProgramBinary(file, 0), first);
    EXPECT_EQ(ExtractProgramBinary(file, 19), last);
}

}  // namespace
}  // namespace pav::test
