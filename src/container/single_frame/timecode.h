#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "container/util/object.h"

namespace pav {

/// An SMPTE 12M time code with its flags and user bits.
///
/// Rates are whole frames per second, and any rate is safe, 0 included. At 50 and 60 the code counts pairs of
/// frames, and a field flag tells the two apart.
class PavSMPTE12MTimecode : public CUObject {
public:
    /// A time code in binary-coded decimal (frames, seconds, minutes, hours), or the user bits.
    using Bytes = std::array<uint8_t, 4>;

    /// Which flags go into the top bits of the seconds, minutes and hours. Any other value means `kAsRead`.
    enum class Layout : uint32_t {
        kAsRead = 0,   ///< bits 27, 43 and 59
        kRotated = 1,  ///< bits 43, 59 and 27
    };

    enum class Validity : uint32_t { kValid = 0, kDropped = 1, kOutOfRange = 2 };

    /// What is null stays 0. The digits are not checked.
    static std::shared_ptr<PavSMPTE12MTimecode> Create(const Bytes* timeCode, const Bytes* userBitBytes);

    /// Writes to the outputs that are not null.
    void ToSMPTE12M(Bytes* timeCode, Bytes* userBitBytes, Layout layout = Layout::kAsRead) const;

    /// Steps to the next frame.
    void Increment(uint32_t rate);

    /// Carries frames into seconds and onwards, steps over dropped codes and wraps at midnight.
    void Normalize(uint32_t rate);

    /// Sets the time, modulo 24 hours, and the field flag; `dropFrame` says how frames are counted.
    void FromFrameCount(uint64_t count, uint32_t rate);

    /// With `dropAdjust`, a drop-frame code leaves its dropped codes out of the count.
    uint64_t ToFrameCount(uint32_t rate, bool dropAdjust) const;

    /// Stores the time, whatever it says of it.
    Validity Set(uint32_t rate, uint16_t newHours, uint16_t newMinutes, uint16_t newSeconds,
                 uint16_t newFrames);

    uint16_t frames = 0;
    uint16_t seconds = 0;
    uint16_t minutes = 0;
    uint16_t hours = 0;
    Bytes userBits{};
    bool dropFrame = false;
    bool colorFrame = false;
    bool bit27 = false;  ///< the field flag at every rate but 25, 50 and 100
    bool bit43 = false;
    bool bit58 = false;
    bool bit59 = false;  ///< the field flag at rates 25, 50 and 100

private:
    void Parse(const Bytes& timeCode);
    bool StartsShortMinute() const;
};

}  // namespace pav
