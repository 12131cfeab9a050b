#include "sdk/info/movie_shot_info.h"

#include <algorithm>
#include <cstdio>

#include "container/records/half_words.h"
#include "sdk/info/frame_info.h"
#include "sdk/prepare/exposure.h"
#include "sdk/prepare/frame_header.h"

namespace pav {
namespace {

using ExposurePack = tagPAV_EXPOSURE_PACK;

enum : uint8_t { kShutterSeconds = 1, kShutterDegrees = 2, kShutterHertz = 3 };
enum : uint8_t { kApertureF = 1, kApertureT = 2 };
enum : uint8_t { kFilterInStops = 1, kFilterAsFraction = 2 };

constexpr uint16_t kUnknown = 0xFFFF;
constexpr float kUnknownAngle = 4294967296.0F;

// A term of a fraction is unset when none or all of its bits are set.
template <class Term>
bool IsSet(Term term) {
    return term != 0 && term != static_cast<Term>(-1);
}

bool HasShutter(const ExposurePack& pack) {
    return pack.shutterKind >= kShutterSeconds && pack.shutterKind <= kShutterHertz;
}

bool HasSensitivity(const ExposurePack& pack, uint8_t kind) {
    return pack.isoKind == kind && IsSet(pack.isoNumerator) && IsSet(pack.isoDenominator);
}

std::optional<float> Quotient(float dividend, float divisor) {
    return divisor == 0 ? std::nullopt : std::optional(dividend / divisor);
}

uint32_t ApertureOfKind(const ExposurePack& pack, uint8_t kind) {
    return pack.apertureKind == kind ? HalfWords{pack.aperture}.Word() : kUnknownAperture;
}

}  // namespace

std::array<char, 24> DateTimeText(const _PavXsdDateAndTime& time) {
    // Room for fields with more digits than a date has; those push the end of the text out.
    std::array<char, 40> printed{};
    std::snprintf(printed.data(), printed.size(), "%04d:%02d:%02d:%02d:%02d:%02d%c%02d%02d", time.year,
                  time.month, time.day, time.hour, time.minute, time.second,
                  time.timeZoneSign < 0 ? '-' : '+', time.timeZoneHours, time.timeZoneMinutes);
    std::array<char, 24> text;
    std::copy_n(printed.begin(), text.size(), text.begin());
    return text;
}

std::optional<float> ShutterAngle(const ExposurePack& pack, uint32_t frameRate) {
    const float degreesPerSecond = static_cast<float>(frameRate) * 360;
    const float numerator = pack.shutter[0];
    const float denominator = pack.shutter[1];
    switch (pack.shutterKind) {
    case kShutterSeconds: return Quotient(degreesPerSecond * numerator, denominator);
    case kShutterDegrees: return Quotient(numerator, denominator);
    case kShutterHertz: return Quotient(degreesPerSecond * denominator, numerator);
    default: return kUnknownAngle;
    }
}

uint32_t ShutterValue(const ExposurePack& pack) {
    return HasShutter(pack) ? HalfWords{pack.shutter}.Word() : 0;
}

uint32_t ApertureF(const ExposurePack& pack) {
    return ApertureOfKind(pack, kApertureF);
}

uint32_t ApertureT(const ExposurePack& pack) {
    return ApertureOfKind(pack, kApertureT);
}

std::optional<uint16_t> NdFilter(const ExposurePack& pack) {
    const uint16_t numerator = pack.filterNumerator;
    const uint16_t denominator = pack.filterDenominator;
    if (numerator == kUnknown || !IsSet(denominator)) return kUnknown;
    if (pack.filterKind == kFilterAsFraction && numerator != 0) return denominator / numerator;
    if (pack.filterKind != kFilterInStops) return kUnknown;
    const int stops = numerator / denominator;
    if (stops >= 16) return std::nullopt;
    return numerator == 0 ? 0 : 1 << stops;
}

uint32_t RecordedIso(const ExposurePack& pack) {
    if (!HasSensitivity(pack, ExposurePack::kIsoSpeed)) return kUnknownIso;
    return (pack.isoNumerator - kSignedZero) / pack.isoDenominator;
}

uint16_t RecordedGain(const ExposurePack& pack) {
    if (!HasSensitivity(pack, ExposurePack::kGain)) return kUnknownGain;
    const int64_t numerator = int64_t{pack.isoNumerator} - kSignedZero;
    return static_cast<uint16_t>(numerator * 100 / pack.isoDenominator + kZeroDecibels);
}

uint32_t EffectiveIso(const ExposurePack& pack) {
    const uint32_t recorded = RecordedIso(pack);
    return recorded != kUnknownIso ? recorded : MovieIsoOfGain(RecordedGain(pack)).value_or(kUnknownIso);
}

uint16_t FocalLength(const tagPAV_ZOOM_PACK& pack) {
    if (!IsSet(pack.focalNumerator) || !IsSet(pack.focalDenominator)) return kUnknown;
    const bool scaled = IsSet(pack.scaleNumerator) && IsSet(pack.scaleDenominator);
    const float scale = scaled ? static_cast<float>(pack.scaleNumerator) / pack.scaleDenominator : 1;
    const float tenths = scale * 10 * pack.focalNumerator / pack.focalDenominator;
    return static_cast<uint16_t>(std::min(tenths, float{kUnknown}));
}

}  // namespace pav
