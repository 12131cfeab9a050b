#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/frame_record.h"
#include "develop_cpu/common/raw_mosaic.h"
#include "develop_cpu/common/sample_table.h"
#include "develop_cpu/common/shading_gain.h"
#include "develop_cpu/hq/bayer_sites.h"

namespace pav {

/// The dither of a linear sample runs from minus this to this.
int DitherReach(const PavDevelopBlock& block);

/// Turns raw samples into balanced 14-bit linear light with its black at 512. Full metadata brings black
/// levels, a dither and the lens's fall-off; without it the samples are codes of the block's input curve.
/// Samples of a log-coded frame are only limited to their depth.
class RawCorrection {
public:
    /// What the formulas take from the block for one colour.
    struct ColorLevels {
        int32_t black;
        uint32_t gain;
        float level;     ///< `wbLevel`
        float baseGain;  ///< `wbGainBase`
    };

    /// And for all colours.
    struct FrameLevels {
        uint16_t topCode;
        int shift;           ///< up to 14 bits
        uint32_t reference;  ///< the shot's green gain
        float drScale;
    };

    /// `frame` must outlive this object.
    RawCorrection(const PavFrameRecord& frame, const RawMosaic& mosaic);

    /// Takes every result on through `curve`, as value = curve[min(value, last entry)], where the correction
    /// is a table of results, and says whether it is.
    bool FoldCurve(std::span<const uint16_t> curve);

    /// Corrects the `count` samples, at most kRunLength, that `raw` holds from (`x`, `y`) of the frame on.
    void CorrectRawMosaic(const uint16_t* raw, int x, int y, int count, uint16_t* out) const;

private:
    enum class Form {
        kNone,
        kCodes,  ///< without full metadata
        kPlain,
        kRangeScaled,  ///< with the second-layout packet
        kReferenced,   ///< with that packet and 14 bits
    };

    static Form ChooseForm(const PavFrameRecord& frame);
    template <auto Formula>
    void Tabulate(int reach);
    template <auto Formula>
    void CorrectLinear(uint16_t* samples, int x, int y, int count) const;

    Form form_;
    BayerPattern pattern_;
    FrameLevels levels_;
    std::array<ColorLevels, 3> colors_;
    ShadingGain shading_;
    std::array<SampleTable, 3> codeTables_;
    /// Without a fall-off gain a linear form is a function of the shifted sample plus its dither, which these
    /// hold from minus the dither's reach on. Empty otherwise.
    std::array<SampleTable, 3> linearTables_;
    int reach_;
    std::array<int8_t, 4096> dither_{};
};

}  // namespace pav
