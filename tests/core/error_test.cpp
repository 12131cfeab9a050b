/*
 * Checks the last error message: its copy into a caller's buffer, its wholeness while two threads
 * write, and the codes and sentences that Guarded makes of exceptions.
 */
#include "core/error.h"

#include <array>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

#include <gtest/gtest.h>

namespace pav {
namespace {

std::string Text() {
    std::array<char, 1024> text{};
    EXPECT_EQ(CopyLastError(text.data(), text.size()), kPavError_None);
    return text.data();
}

TEST(LastError, IsCopiedWholeOrNotAtAll) {
    EXPECT_EQ(Refuse("code %08x", 4), kPavError_InvalidParameter);
    // "code 00000004" has 13 characters and needs a closing zero, so 14 is the smallest size that
    // fits.
    std::string buffer(14, '#');
    for (const int32_t size : {13, 0, -1}) {
        EXPECT_EQ(CopyLastError(buffer.data(), size), kPavError_BufferTooSmall);
    }
    // The refused copies must not have written even a part.
    EXPECT_EQ(buffer, std::string(14, '#'));
    EXPECT_EQ(CopyLastError(buffer.data(), 14), kPavError_None);
    EXPECT_STREQ(buffer.c_str(), "code 00000004");
    EXPECT_EQ(CopyLastError(nullptr, 14), kPavError_NullPointer);

    Refuse("%s", std::string(2000, 'x').c_str());
    // A longer message is cut to 1023 characters, which with the closing zero fill the 1024 of
    // Text.
    EXPECT_EQ(Text(), std::string(1023, 'x'));
}

TEST(LastError, IsNeverTornByTwoWriters) {
    // Letter and length both differ, so a mixture of the two messages matches neither.
    const std::string first(1000, 'a');
    const std::string second(600, 'b');
    const auto write = [](const std::string& text) {
        for (int i = 0; i < 2000; ++i) Refuse("%s", text.c_str());
    };
    // Set before the threads start, so that the first read cannot find a message from another
    // test.
    Refuse("%s", first.c_str());
    const std::jthread one(write, first);
    const std::jthread other(write, second);
    for (int i = 0; i < 2000; ++i) {
        const std::string text = Text();
        ASSERT_TRUE(text == first || text == second);
    }
}

TEST(Guarded, TurnsExceptionsIntoCodesWithASentence) {
    EXPECT_EQ(Guarded([]() -> PavError { throw std::bad_alloc(); }), kPavError_OutOfMemory);
    EXPECT_EQ(Text(), "Out of memory.");
    EXPECT_EQ(Guarded([]() -> PavError {
                  throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
              }),
              kPavError_Internal);
    EXPECT_EQ(Text(), "The system could not start a thread.");
    // An exception without text of its own gets the general sentence.
    EXPECT_EQ(Guarded([]() -> PavError { throw std::runtime_error(""); }), kPavError_Internal);
    EXPECT_EQ(Text(), "An internal step failed.");
    // If the next call set no message, this one would still be there and show it.
    Refuse("earlier");
    // A plain number is no std::exception, so a handler for that type alone would let it through.
    EXPECT_EQ(Guarded([]() -> PavError { throw 5U; }), kPavError_Internal);
    EXPECT_EQ(Text(), "An internal step failed.");
}

}  // namespace
}  // namespace pav
