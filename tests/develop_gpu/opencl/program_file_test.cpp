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
    std::memcpy(file.data(), words.data(), std::min(size, words.size() * sizeof(int32_t)));
    return file;
}

TEST(ProgramFile, UnscramblesTheBinaryOfARow) {
    const std::string_view key = PAV_RESOURCE_KEY;
    const std::vector<uint8_t> file = FileWithHeader({84, 100, 0, 50}, 234);
    ProgramBinary expected;
    for (size_t i = 0; i < 50; ++i) expected.push_back((184 + i) ^ (key[i % 20] - 'A'));
    EXPECT_EQ(ExtractProgramBinary(file, 2), expected);
    EXPECT_TRUE(ExtractProgramBinary(file, 1).empty());
}

TEST(ProgramFile, GivesNothingFromOutsideTheFile) {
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
    file = StoreProgramBinary(file, 0, ProgramBinary(500, 3));
    file = StoreProgramBinary(file, 0, first);
    EXPECT_EQ(file.size(), 84 + first.size() + last.size());
    EXPECT_EQ(ExtractProgramBinary(file, 0), first);
    EXPECT_EQ(ExtractProgramBinary(file, 19), last);
}

}  // namespace
}  // namespace pav::test
