#pragma once

#include <cstdint>

#include "core/vectorize.h"
#include "develop_cpu/common/row_sink.h"
#include "develop_cpu/common/saturate.h"
#include "develop_cpu/hq/base_proc.h"

namespace pav {

// The chain's luma and chroma: the BT.601 matrices in 4096ths.

struct Rgb {
    int red;
    int green;
    int blue;
};

/// For `ConvertToRgb`, which clamps at 0: a negative sum is floored by the shift where the formula truncates
/// it, and the clamp takes either to 0.
constexpr Rgb ToRgb(int y, int cb, int cr) {
    return {(2 * (2048 * y + 2871 * cr - cb) + 2048) >> 12, (4098 * y - 2925 * cr - 1412 * cb + 2048) >> 12,
            (4095 * y + 7254 * cb + 2048) >> 12};
}

/// Of a colour without negative components, whose luma the shift truncates.
constexpr int LumaOf(const Rgb& c) {
    return (1224 * c.red + 2404 * c.green + 468 * c.blue) >> 12;
}

constexpr int ChromaBlueOf(const Rgb& c) {
    return (2048 * c.blue - 1356 * c.green - 691 * c.red) / 4096;
}

constexpr int ChromaRedOf(const Rgb& c) {
    return (2048 * c.red - 1714 * c.green - 333 * c.blue) / 4096;
}

/// One row of the work buffers.
struct YCbCrRow {
    uint16_t* luma;
    int16_t* blue;
    int16_t* red;
};

inline YCbCrRow WorkAt(PavHQProcContext& context, int x, int y) {
    return {context.work[kLuma].At(x, y), context.work[kChromaBlue].SignedAt(x, y),
            context.work[kChromaRed].SignedAt(x, y)};
}

/// `Luma` is a pointer to the luma samples, or anything else whose `[x]` gives the luma of pixel x.
template <auto Convert, class Luma, class Sample>
void ToRgbRow(Luma luma, const int16_t* cb, const int16_t* cr, int ceiling, Sample* __restrict red,
              Sample* __restrict green, Sample* __restrict blue, int count) {
    for (int x = 0; x < count; ++x) {
        const Rgb c = Convert(luma[x], cb[x], cr[x]);
        red[x] = Clamp(c.red, 0, ceiling);
        green[x] = Clamp(c.green, 0, ceiling);
        blue[x] = Clamp(c.blue, 0, ceiling);
    }
}

/// Converts `luma` and the chroma of `work` to RGB within 0 to `ceiling`.
template <auto Convert, class Luma, class Sample>
void ConvertToRgb(Luma luma, const YCbCrRow& work, int ceiling, const RgbRowView<Sample>& rgb, int count) {
    Vectorized<ToRgbRow<Convert, Luma, Sample>>(luma, work.blue, work.red, ceiling, rgb.red, rgb.green,
                                                rgb.blue, count);
}

}  // namespace pav
