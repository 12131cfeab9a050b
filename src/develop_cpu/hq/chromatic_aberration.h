#pragma once

#include <array>

#include "core/develop_block.h"
#include "develop_cpu/hq/base_proc.h"
#include "develop_cpu/hq/bayer_sites.h"

namespace pav {

/// Moves the mosaic's red and blue samples along their radius by the lens's lateral colour shift, in place.
///
/// A sample is read from a bilinear plane of its colour. The sharpness that this loses is measured on green,
/// by blurring green the same way, and added back.
class PavHQ_ChromaticAberration : public PavHQBaseProc {
public:
    /// One colour's shift against the image height: straight lines from the axis through the lens's points.
    struct ShiftCurve {
        int points = 0;
        std::array<float, kLensPoints + 1> radius{};
        std::array<float, kLensPoints + 1> shift{};  ///< mm
        float strength = 0;
        float pixelPitch = 0;
    };

    /// False too for a record without a single point or without a pixel pitch, which describes no shift.
    static bool IsWanted(const PavDevelopBlock& block);

    /// The optical axis is the middle of `window`, and no sample is taken from outside it.
    PavHQ_ChromaticAberration(const tagLensCorrectionInfo& lens, uint32_t cfaPattern, const Area& window);

    Area Needs(const Area& area) const override;
    void Run(PavHQProcContext& context, const Area& area) const override;

private:
    void Split(PavHQProcContext& context, const Area& area) const;

    BayerPattern pattern_;
    Area window_;
    ShiftCurve red_;
    ShiftCurve blue_;
};

}  // namespace pav
