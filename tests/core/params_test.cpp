/*
 * Checks how versioned parameter records become the current structures, and how output buffer
 * sizes are worked out. Record builds a record as plain words, Convert passes it through the
 * conversion and returns the resulting structure as words again, so whole structures can be
 * compared at once. Refused records are also checked through the text of the last error, which
 * outlasts a call and is therefore overwritten before each case.
 */
#include "core/params.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/error.h"
#include "core/frame_record.h"

namespace pav {
namespace {

using Words = std::vector<uint32_t>;

// A record of exactly `count` words, so that reading past it shows under the sanitizer.
Words Record(size_t count, int32_t size, uint32_t version, uint32_t kind = 0x10002) {
    // The three header words are always there, even for a smaller count. Every later word holds
    // 7000 plus its index, so a word copied to the wrong place shows.
    Words words = {static_cast<uint32_t>(size), version, kind};
    while (words.size() < count) words.push_back(7000 + words.size());
    words.shrink_to_fit();
    return words;
}

PavError Convert(bool development, const Words& record, Words& converted) {
    PavDevParam dev{};
    PavResParam res{};
    const PavError result = ConvertParamRecords(
        &dev, &res, development ? reinterpret_cast<const tagPavDevParamV10*>(record.data()) : nullptr,
        development ? nullptr : reinterpret_cast<const tagPavResParamV10*>(record.data()));
    converted.resize(development ? 20 : 16);
    // The structure is copied out even after a refusal, so that a caller can see whether it was
    // left at zero.
    std::memcpy(converted.data(), development ? static_cast<void*>(&dev) : &res, 4 * converted.size());
    return result;
}

std::string LastErrorText() {
    std::array<char, 1024> text{};
    CopyLastError(text.data(), text.size());
    return text.data();
}

const Words kDevDefaults = {0, 0, 0,    1,    ~0U,  ~0U,  0, 0,          0, 0,
                            1, 2, 1024, 1024, 1024, 1024, 0, 0x99999999, 1, 800};
const Words kResDefaults = {0, 0, 0, 1, 1, 0, 0, 0, 0, 2, 0, 1, 1, 0x20001, 1, 1};

TEST(ParamRecords, EachVersionIsCopiedAsFarAsItReachesAndTheRestIsDefault) {
    const struct {
        bool development;
        size_t words;
        int32_t size;
        uint32_t version;
    } cases[] = {
        {true, 16, 64, 0x10001},  {true, 17, 68, 0x20001},  {true, 18, 72, 0x30001}, {true, 20, 80, 0x40001},
        {true, 20, 0, 0x40001},   {true, 16, -1, 0x70001},  {false, 9, 36, 0x10002}, {false, 10, 40, 0x20002},
        {false, 15, 60, 0x30002}, {false, 16, 64, 0x40002}, {false, 9, 0, 0x50002},
    };
    for (const auto& [development, words, size, version] : cases) {
        // Words past the record's end keep their defaults. A 64-byte development record sets words
        // 0 to 15 and leaves 16 to 19 as they are in kDevDefaults.
        const Words record = Record(words, size, version);
        Words expected = development ? kDevDefaults : kResDefaults;
        std::copy(record.begin(), record.end(), expected.begin());
        Words converted;
        EXPECT_EQ(Convert(development, record, converted), kPavError_None);
        EXPECT_EQ(converted, expected) << std::hex << version;
    }
    Words converted;
    // An empty vector has no storage, and in the usual libraries its data() is null, so this is
    // the case of no record at all.
    EXPECT_EQ(Convert(true, {}, converted), kPavError_None);
    EXPECT_EQ(converted, kDevDefaults);
}

TEST(ParamRecords, AHeaderMustAgreeWithItselfUnlessItsSizeIsZero) {
    const struct {
        bool development;
        Words record;
        const char* text;
    } cases[] = {
        {true, Record(3, 64, 0x20001),
         "PavDevParam::recordSize(64) does not go with PavDevParam::recordVersion(00020001)."},
        {true, Record(3, 64, 0x40002),
         "PavDevParam::recordSize(64) does not go with PavDevParam::recordVersion(00040002)."},
        {true, Record(3, 80, 0x40001, 0), "PavDevParam::recordKind(00000000) is unknown."},
        {false, Record(3, 36, 0x10002, 0x10003), "PavResParam::recordKind(00010003) is unknown."},
        {false, Record(3, 64, 0x50002),
         "PavResParam::recordSize(64) does not go with PavResParam::recordVersion(00050002)."},
    };
    Words converted;
    // These records own just the three header words, so a refusal has to come from the header
    // alone.
    for (const auto& [development, record, text] : cases) {
        Refuse("earlier");
        EXPECT_EQ(Convert(development, record, converted), kPavError_InvalidParameter);
        EXPECT_EQ(LastErrorText(), text);
        EXPECT_EQ(converted, Words(development ? 20 : 16));
    }
    // The same unknown kind that was refused above passes here, because a size of zero turns the
    // header checks off.
    EXPECT_EQ(Convert(false, Record(9, 0, 0x10002, 0x10003), converted), kPavError_None);
}

TEST(ParamRecords, TheExtensionVersionCarriesOnlyItsPointer) {
    const Words record = Record(6, 0, 0x50001);
    PavDevParam dev{};
    ConvertParamRecords(&dev, nullptr, reinterpret_cast<const tagPavDevParamV10*>(record.data()), nullptr);
    // Words 4 and 5 form the pointer, low word first. The fields checked next keep their defaults.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(dev.extBlock), (uint64_t{7005} << 32) + 7004);
    EXPECT_EQ(dev.WBSetting, kPavWB_AsShot);
    EXPECT_EQ(dev.wbPointX, -1);
}

// Fifteen samples of 12 bits are 22.5 bytes and give 24, while six bytes at 8 bits stay six. The
// last case needs 64-bit arithmetic throughout, as its result is beyond 32 bits.
static_assert(GetOutputBufferSize(12, 3, 5) == 24 && GetOutputBufferSize(10, 3, 6) == 24);
static_assert(GetOutputBufferSize(8, 3, 2) == 6 && GetOutputBufferSize(16, 4, 1U << 31) == uint64_t{1} << 34);

}  // namespace
}  // namespace pav
