#pragma once

#include <array>
#include <vector>

#include "core/frame_record.h"
#include "develop_cpu/hq/base_proc.h"
#include "develop_cpu/hq/ycbcr.h"

namespace pav {

/// Takes the work buffers to RGB, to exposed linear light, and back to luma and chroma, in place. A log frame
/// gets its white-balance gains here; a raw frame had them in its correction, and gets the colour matrix.
class PavHQ_WhiteBalanceRGB : public PavHQBaseProc {
public:
    struct RawMix {
        std::array<float, 9> matrix;
        int clipLevel;
    };

    /// After the pyramid noise reduction, `denoised`, the chroma planes hold blue and red less green, and a
    /// raw frame is linear already.
    PavHQ_WhiteBalanceRGB(const PavFrameRecord& frame, bool denoised);

    void Run(PavHQProcContext& context, const Area& area) const override;

private:
    template <auto Convert>
    void BalanceRun(const YCbCrRow& work, int count) const;

    bool raw_;
    bool denoised_;
    int topCode_;
    RawMix mix_;
    std::vector<float> exposedLight_;                ///< of a raw frame, by code, black at 0
    std::array<std::vector<int32_t>, 3> logTables_;  ///< of a log frame, by kRed, kGreen and kBlue
};

}  // namespace pav
