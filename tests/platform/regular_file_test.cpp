/*
 * Writes a small file on disk and checks how RegularFile reads it through a std::istream, seeks in
 * it and notices later changes. Each test gets a fresh directory from the fixture, which is
 * removed again afterwards. The expected sizes and positions all follow from the fixture's
 * content.
 */
#include "platform/regular_file.h"

#include <chrono>
#include <fstream>
#include <istream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace pav {
namespace {

namespace fs = std::filesystem;

class RegularFileTest : public testing::Test {
protected:
    RegularFileTest() {
        fs::remove_all(root_);
        fs::create_directories(root_);
        // The size is 100'000 + 3 = 100'003 bytes. The temporary stream closes at the end of the
        // statement, so the content is written out before a test opens the file.
        std::ofstream(file_, std::ios::binary) << std::string(100'000, 'x') << "end";
    }
    ~RegularFileTest() override { fs::remove_all(root_); }

    const fs::path root_ = fs::absolute("regular_file_test");
    // Built from root_, so it must stay declared after it.
    const fs::path file_ = root_ / "file";
};

TEST_F(RegularFileTest, ReadsAWholeFileAndNothingElse) {
    RegularFile file(file_);
    ASSERT_TRUE(file.Exists());
    std::istream stream(&file);
    const std::string text{std::istreambuf_iterator<char>(stream), {}};
    EXPECT_EQ(text.size(), 100'003U);
    EXPECT_TRUE(text.ends_with("xend"));
    EXPECT_TRUE(file.Unchanged());

    EXPECT_FALSE(RegularFile(root_).Exists());
    EXPECT_FALSE(RegularFile(root_ / "missing").Exists());
}

TEST_F(RegularFileTest, ReadsFromAPositionCountedFromTheStart) {
    RegularFile file(file_);
    EXPECT_EQ(file.Size(), 100'003U);
    std::istream stream(&file);
    EXPECT_EQ(stream.get(), 'x');
    std::string text;
    // Position 99'999 is the last x, so the word read from there is "xend".
    ASSERT_TRUE(stream.seekg(99'999) >> text);
    EXPECT_EQ(text, "xend");
    stream.clear();
    ASSERT_TRUE(stream.seekg(10));
    EXPECT_EQ(stream.get(), 'x');
    EXPECT_TRUE(file.Unchanged());
}

TEST_F(RegularFileTest, TellsAWriteOrANewTimeOfChange) {
    {
        RegularFile file(file_);
        std::ofstream(file_, std::ios::binary | std::ios::app) << "more";
        EXPECT_FALSE(file.Unchanged());
    }
    RegularFile file(file_);
    EXPECT_TRUE(file.Unchanged());
    // Only the time differs here, as the size stays what this object found when it opened the
    // file.
    fs::last_write_time(file_, fs::last_write_time(file_) - std::chrono::hours(1));
    EXPECT_FALSE(file.Unchanged());
}

}  // namespace
}  // namespace pav
