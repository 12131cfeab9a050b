/*
 * Converts between packed BCD time codes, separate time fields and frame counts. Parse and
 * ToSMPTE12M handle the four bytes; FromFrameCount and ToFrameCount go through a code number,
 * counted as if none were dropped, and correct it for drop-frame. Increment steps one frame and
 * leaves the carrying to Normalize. Set `dropFrame` before counting, because it decides how codes
 * and frames correspond.
 */
#include "container/single_frame/timecode.h"

namespace pav {
namespace {

constexpr uint8_t kBit6 = 0x40;
constexpr uint8_t kBit7 = 0x80;
constexpr uint8_t kTwoBitTens = 0x3;
constexpr uint8_t kThreeBitTens = 0x7;

// Drop-frame counting leaves out the first two codes of nine minutes in every ten.
constexpr uint64_t kDroppedPerMinute = 2;
constexpr uint64_t kShortMinutesInTen = 9;

// The mask removes flag bits above the tens digit: a frames byte of 0x69 with the two-bit mask
// gives 9 + 10 * 2 = 29, while its bit 6 is the drop-frame flag.
uint16_t FromBcd(uint8_t byte, uint8_t tensMask) {
    return (byte & 0xF) + 10 * (byte >> 4 & tensMask);
}

// The tens digit must fit the mask, or its high bits are lost: 45 with the two-bit mask is stored
// as 0x05.
uint8_t ToBcd(uint16_t value, uint8_t tensMask, bool bit7, bool bit6 = false) {
    return value % 10 | (value / 10 & tensMask) << 4 | (bit6 ? kBit6 : 0) | (bit7 ? kBit7 : 0);
}

bool CountsPairs(uint32_t rate) {
    return rate == 50 || rate == 60;
}

// In 64 bits, so that no multiple of it wraps around to 0.
uint64_t CodesPerSecond(uint32_t rate) {
    return CountsPairs(rate) ? rate / 2 : rate;
}

template <class Timecode>
auto& FieldFlag(Timecode& code, uint32_t rate) {
    return rate == 25 || rate == 50 || rate == 100 ? code.bit59 : code.bit27;
}

// How many codes were dropped before the frame with this count.
uint64_t DroppedBeforeFrame(uint64_t count, uint64_t perSecond) {
    // At 30 codes a second, a minute holds 1800 or 1798 frames and ten minutes hold 17982. Frame
    // 1800 begins the first short minute, so 2 codes were dropped before it and it becomes code
    // 1802, 00:01:00:02.
    const uint64_t fullMinute = 60 * perSecond;
    const uint64_t shortMinute = fullMinute - kDroppedPerMinute;
    const uint64_t tenMinutes = fullMinute + kShortMinutesInTen * shortMinute;
    const uint64_t rest = count % tenMinutes;
    const uint64_t shortMinutesBegun = rest < fullMinute ? 0 : 1 + (rest - fullMinute) / shortMinute;
    return kDroppedPerMinute * (kShortMinutesInTen * (count / tenMinutes) + shortMinutesBegun);
}

// How many of the codes before this one, counted without dropping, are dropped ones.
uint64_t DroppedBeforeCode(uint64_t code, uint64_t perSecond) {
    // Every tenth minute drops nothing. Code 1802 lies in minute 1, so 2 * (1 - 0) = 2 codes are
    // gone and the frame is 1800, which undoes DroppedBeforeFrame.
    const uint64_t wholeMinutes = code / (60 * perSecond);
    return kDroppedPerMinute * (wholeMinutes - wholeMinutes / 10);
}

uint64_t FramesPerDay(uint64_t perSecond, bool dropFrame) {
    // At 30 with drop-frame: 2592000 - 2 * (1440 - 144) = 2589408.
    const uint64_t codes = perSecond * 24 * 60 * 60;
    return dropFrame ? codes - DroppedBeforeCode(codes, perSecond) : codes;
}

}  // namespace

std::shared_ptr<PavSMPTE12MTimecode> PavSMPTE12MTimecode::Create(const Bytes* timeCode,
                                                                 const Bytes* userBitBytes) {
    auto code = std::make_shared<PavSMPTE12MTimecode>();
    if (timeCode != nullptr) code->Parse(*timeCode);
    if (userBitBytes != nullptr) code->userBits = *userBitBytes;
    return code;
}

void PavSMPTE12MTimecode::Parse(const Bytes& timeCode) {
    const auto [framesByte, secondsByte, minutesByte, hoursByte] = timeCode;
    frames = FromBcd(framesByte, kTwoBitTens);
    seconds = FromBcd(secondsByte, kThreeBitTens);
    minutes = FromBcd(minutesByte, kThreeBitTens);
    hours = FromBcd(hoursByte, kTwoBitTens);
    dropFrame = (framesByte & kBit6) != 0;
    colorFrame = (framesByte & kBit7) != 0;
    bit27 = (secondsByte & kBit7) != 0;
    bit43 = (minutesByte & kBit7) != 0;
    bit58 = (hoursByte & kBit6) != 0;
    bit59 = (hoursByte & kBit7) != 0;
}

void PavSMPTE12MTimecode::ToSMPTE12M(Bytes* timeCode, Bytes* userBitBytes, Layout layout) const {
    if (timeCode != nullptr) {
        // Parse knows only the as-read placement, so bytes written rotated come back with these
        // three flags exchanged.
        const bool rotated = layout == Layout::kRotated;
        *timeCode = {ToBcd(frames, kTwoBitTens, colorFrame, dropFrame),
                     ToBcd(seconds, kThreeBitTens, rotated ? bit43 : bit27),
                     ToBcd(minutes, kThreeBitTens, rotated ? bit59 : bit43),
                     ToBcd(hours, kTwoBitTens, rotated ? bit27 : bit59, bit58)};
    }
    if (userBitBytes != nullptr) *userBitBytes = userBits;
}

void PavSMPTE12MTimecode::Increment(uint32_t rate) {
    if (CountsPairs(rate) || rate == 100 || rate == 120) {
        bool& secondOfPair = FieldFlag(*this, rate);
        secondOfPair = !secondOfPair;
        // At 60, one step sets the flag and keeps the code; the next clears it and moves to the
        // following code at the halved rate of 30.
        if (secondOfPair) return;
        rate /= 2;
    }
    ++frames;
    Normalize(rate);
}

void PavSMPTE12MTimecode::Normalize(uint32_t rate) {
    if (rate == 0) return;
    seconds += frames / CodesPerSecond(rate);
    frames %= CodesPerSecond(rate);
    minutes += seconds / 60;
    seconds %= 60;
    hours += minutes / 60;
    minutes %= 60;
    // Runs after the carries: at 30, one frame after 00:00:59:29 has by now become 00:01:00:00, a
    // dropped code, and must become 00:01:00:02.
    if (StartsShortMinute() && frames == 0) frames = kDroppedPerMinute;
    // Minute 0 is never short, so the step above has left the frames at 0 here.
    if (hours == 24 && minutes == 0 && seconds == 0 && frames == 0) hours = 0;
}

void PavSMPTE12MTimecode::FromFrameCount(uint64_t count, uint32_t rate) {
    FieldFlag(*this, rate) = CountsPairs(rate) && count % 2 != 0;
    if (rate == 0) {
        hours = minutes = seconds = frames = 0;
        return;
    }
    const uint64_t perSecond = CodesPerSecond(rate);
    // Wrapping while still counting frames, before the dropped codes are added, keeps the hours
    // below 24.
    uint64_t code = (CountsPairs(rate) ? count / 2 : count) % FramesPerDay(perSecond, dropFrame);
    if (dropFrame) code += DroppedBeforeFrame(code, perSecond);

    const uint64_t wholeSeconds = code / perSecond;
    frames = code % perSecond;
    seconds = wholeSeconds % 60;
    minutes = wholeSeconds / 60 % 60;
    hours = wholeSeconds / 3600;
}

uint64_t PavSMPTE12MTimecode::ToFrameCount(uint32_t rate, bool dropAdjust) const {
    const uint64_t perSecond = CodesPerSecond(rate);
    uint64_t count = (uint64_t{hours} * 3600 + uint64_t{minutes} * 60 + seconds) * perSecond + frames;
    // A rate of 0 would divide by zero in DroppedBeforeCode.
    if (dropFrame && dropAdjust && rate != 0) count -= DroppedBeforeCode(count, perSecond);
    return CountsPairs(rate) ? 2 * count + (FieldFlag(*this, rate) ? 1 : 0) : count;
}

PavSMPTE12MTimecode::Validity PavSMPTE12MTimecode::Set(uint32_t rate, uint16_t newHours, uint16_t newMinutes,
                                                       uint16_t newSeconds, uint16_t newFrames) {
    hours = newHours;
    minutes = newMinutes;
    seconds = newSeconds;
    frames = newFrames;
    // At rate 0 no frame number is in range, so the result is kOutOfRange.
    if (hours >= 24 || minutes >= 60 || seconds >= 60 || frames >= CodesPerSecond(rate)) {
        return Validity::kOutOfRange;
    }
    return StartsShortMinute() && frames < kDroppedPerMinute ? Validity::kDropped : Validity::kValid;
}

bool PavSMPTE12MTimecode::StartsShortMinute() const {
    return dropFrame && seconds == 0 && minutes % 10 != 0;
}

}  // namespace pav
