/*
 * Checks a timecode as stored bytes, as a time of day and as a count of frames. Stored bytes begin
 * with the frames and hold two decimal digits each, with flags in the spare upper bits. Most tests
 * set a time, apply one operation and compare either the four numbers or the stored form, which
 * shows the flags as well. Rates above 30 that are handled in pairs give two frames one number and
 * tell them apart by a flag.
 */
#include "container/single_frame/timecode.h"

#include <gtest/gtest.h>

namespace pav {
namespace {

using Timecode = PavSMPTE12MTimecode;
using Time = std::array<uint16_t, 4>;  // Hours, minutes, seconds, frames.

Time TimeOf(const Timecode& code) {
    return {code.hours, code.minutes, code.seconds, code.frames};
}

Timecode At(Time time, bool dropFrame = false) {
    Timecode code;
    code.dropFrame = dropFrame;
    // The verdict is dropped on purpose of no check here: Set stores an hour of 24 too, which a
    // case below starts from.
    code.Set(30, time[0], time[1], time[2], time[3]);
    return code;
}

Timecode::Bytes Stored(const Timecode& code, Timecode::Layout layout = Timecode::Layout::kAsRead) {
    Timecode::Bytes bytes{};
    code.ToSMPTE12M(&bytes, nullptr, layout);
    return bytes;
}

TEST(Timecode, ParsesAndWritesDigitsAndUserBits) {
    const Timecode::Bytes bytes = {0x29, 0x58, 0x47, 0x23};
    const Timecode::Bytes userBits = {1, 2, 3, 4};
    const auto code = Timecode::Create(&bytes, &userBits);
    EXPECT_EQ(TimeOf(*code), (Time{23, 47, 58, 29}));
    EXPECT_EQ(Stored(*code), bytes);

    Timecode::Bytes found{};
    // A null pointer leaves out that half of the output; in Create it leaves that half zero.
    code->ToSMPTE12M(nullptr, &found);
    EXPECT_EQ(found, userBits);
    EXPECT_EQ(TimeOf(*Timecode::Create(nullptr, nullptr)), Time{});
}

TEST(Timecode, KeepsEachFlagInItsBit) {
    // The rotated layout moves the top bits of the last three bytes: from byte 1 to byte 3, from 2
    // to 1 and from 3 to 2. The flags in byte 0 and the 0x40 of byte 3 keep their place.
    const struct {
        bool Timecode::*flag;
        Timecode::Bytes bytes;
        Timecode::Bytes rotated;
    } cases[] = {
        {&Timecode::dropFrame, {0x40, 0, 0, 0}, {0x40, 0, 0, 0}},
        {&Timecode::colorFrame, {0x80, 0, 0, 0}, {0x80, 0, 0, 0}},
        {&Timecode::bit27, {0, 0x80, 0, 0}, {0, 0, 0, 0x80}},
        {&Timecode::bit43, {0, 0, 0x80, 0}, {0, 0x80, 0, 0}},
        {&Timecode::bit58, {0, 0, 0, 0x40}, {0, 0, 0, 0x40}},
        {&Timecode::bit59, {0, 0, 0, 0x80}, {0, 0, 0x80, 0}},
    };
    for (const auto& c : cases) {
        const Timecode code = *Timecode::Create(&c.bytes, nullptr);
        EXPECT_TRUE(code.*c.flag);
        EXPECT_EQ(TimeOf(code), Time{});
        EXPECT_EQ(Stored(code), c.bytes);
        EXPECT_EQ(Stored(code, Timecode::Layout::kRotated), c.rotated);
    }
}

TEST(Timecode, IncrementCarriesDropsAndWraps) {
    const struct {
        Time from;
        bool dropFrame;
        Time to;
    } cases[] = {
        {{0, 0, 59, 29}, false, {0, 1, 0, 0}},    {{0, 0, 59, 29}, true, {0, 1, 0, 2}},
        {{0, 9, 59, 29}, true, {0, 10, 0, 0}},    {{23, 59, 59, 29}, false, {0, 0, 0, 0}},
        {{24, 59, 59, 29}, false, {25, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        Timecode code = At(c.from, c.dropFrame);
        code.Increment(30);
        EXPECT_EQ(TimeOf(code), c.to);
    }
}

TEST(Timecode, HighRatesStepTheFieldFlagFirst) {
    for (const uint32_t rate : {50, 60, 100, 120}) {
        Timecode code;
        // The first step leaves the number at 0 and sets the flag: bit59 for 50 and 100, bit27 for
        // 60 and 120. The second clears it and moves on to frame 1.
        code.Increment(rate);
        EXPECT_EQ(code.frames, 0) << rate;
        EXPECT_EQ(code.bit59, rate % 50 == 0) << rate;
        EXPECT_EQ(code.bit27, rate % 60 == 0) << rate;
        code.Increment(rate);
        EXPECT_EQ(Stored(code), (Timecode::Bytes{1, 0, 0, 0})) << rate;
    }
}

// Stepping and counting share no arithmetic, so each checks the other: over the first minutes of a day, and
// across its end.
TEST(Timecode, CountsAgreeWithStepping) {
    const struct {
        uint32_t rate;
        bool dropFrame;
        uint64_t framesPerDay;
    } cases[] = {{24, false, 2073600}, {30, true, 2589408}, {50, false, 4320000}, {60, true, 5178816}};
    // At rate 30, drop-frame loses 2 numbers in 54 of the 60 minutes of an hour: 30 * 86400 - 2 *
    // 54 * 24 = 2589408. Rate 60 has twice that.
    for (const auto& c : cases) {
        Timecode stepped = At({23, 50, 0, 0}, c.dropFrame);
        Timecode counted = At({}, c.dropFrame);
        // A day has 144 spans of ten minutes, and with drop-frame they are equally long, 17982
        // frames at rate 30. The loop can therefore start exactly at 23:50 and run until 00:20.
        const uint64_t tenMinutes = c.framesPerDay / 144;
        for (uint64_t count = c.framesPerDay - tenMinutes; count < c.framesPerDay + 2 * tenMinutes; ++count) {
            counted.FromFrameCount(count, c.rate);
            // The stored form includes the field flags, so the two frames of a pair are told
            // apart.
            ASSERT_EQ(Stored(counted), Stored(stepped)) << c.rate << " at " << count;
            ASSERT_EQ(stepped.ToFrameCount(c.rate, true), count % c.framesPerDay) << c.rate;
            stepped.Increment(c.rate);
        }
    }
    // With false, the skipped numbers are not taken off: 60 * 30 + 2 = 1802, where true would give
    // 1800.
    EXPECT_EQ(At({0, 1, 0, 2}, true).ToFrameCount(30, false), 1802u);
}

TEST(Timecode, SetStoresEveryTimeAndJudgesIt) {
    using Validity = Timecode::Validity;
    const struct {
        uint32_t rate;
        Time time;
        Validity validity;
    } cases[] = {
        {30, {23, 59, 59, 29}, Validity::kValid},   {30, {0, 10, 0, 0}, Validity::kValid},
        {30, {0, 1, 0, 2}, Validity::kValid},       {30, {0, 1, 0, 1}, Validity::kDropped},
        {25, {0, 0, 0, 25}, Validity::kOutOfRange}, {60, {0, 0, 0, 30}, Validity::kOutOfRange},
        {30, {0, 0, 60, 0}, Validity::kOutOfRange}, {30, {0, 60, 0, 0}, Validity::kOutOfRange},
        {30, {24, 0, 0, 0}, Validity::kOutOfRange}, {0, {0, 0, 0, 0}, Validity::kOutOfRange},
    };
    for (const auto& c : cases) {
        Timecode code = At({}, true);
        EXPECT_EQ(code.Set(c.rate, c.time[0], c.time[1], c.time[2], c.time[3]), c.validity) << &c - cases;
        EXPECT_EQ(TimeOf(code), c.time);
    }
}

TEST(Timecode, NoRateDividesByZero) {
    // Each of these, or a multiple of it that the arithmetic forms, is 0 in 16 or 32 bits.
    for (const uint32_t rate : {0x10000u, 0x10000000u, 0x20000000u, 0x80000000u}) {
        Timecode code = At({}, true);
        code.FromFrameCount(uint64_t{rate} * 61, rate);
        code.Increment(rate);
        // At 61 seconds one minute has skipped two numbers, so the count lands on 0:01:01:02, and
        // the step makes it 3.
        EXPECT_EQ(TimeOf(code), (Time{0, 1, 1, 3})) << rate;
        EXPECT_EQ(code.ToFrameCount(rate, true), uint64_t{rate} * 61 + 1) << rate;
    }
    Timecode code = At({1, 2, 3, 4}, true);
    code.Increment(0);
    // At rate 0 a second holds no frames, so hours, minutes and seconds add nothing and only the
    // stepped frame number, 4 + 1, remains.
    EXPECT_EQ(code.ToFrameCount(0, true), 5u);
    code.FromFrameCount(1000, 0);
    EXPECT_EQ(TimeOf(code), Time{});
}

}  // namespace
}  // namespace pav
