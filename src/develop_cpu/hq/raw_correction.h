#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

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

        bool operator==(const ColorLevels&) const = default;
    };

    /// And for all colours.
    struct FrameLevels {
        uint16_t topCode;
        int shift;           ///< up to 14 bits
        uint32_t reference;  ///< the shot's green gain
        float drScale;

        bool operator==(const FrameLevels&) const = default;
    };

    class Cache;

    /// Where the correction is a table of results, it takes every result on through `foldCurve`, as value =
    /// foldCurve[min(value, last entry)]; `FoldsCurve()` says whether it does. The tables come from `cache`
    /// when they are those of its last frame.
    RawCorrection(const PavFrameRecord& frame, const RawMosaic& mosaic, Cache& cache,
                  std::span<const uint16_t> foldCurve = {});

    bool FoldsCurve() const { return tables_->folded; }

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

    /// Everything that the tables are built from.
    struct TableKey {
        Form form;
        FrameLevels levels;
        std::array<ColorLevels, 3> colors;
        int reach;
        bool linear;  ///< without a fall-off gain
        std::vector<uint16_t> inputCurve;
        std::vector<uint16_t> foldCurve;

        bool operator==(const TableKey&) const = default;
    };

    /// By colour, kRed to kBlue.
    struct Tables {
        std::array<SampleTable, 3> codes;
        /// Without a fall-off gain a linear form is a function of the shifted sample plus its dither, which
        /// these hold from minus the dither's reach on. Empty otherwise.
        std::array<SampleTable, 3> linear;
        std::array<int8_t, 4096> dither{};
        bool folded = false;
    };

    static Form ChooseForm(const PavFrameRecord& frame);
    /// `key` is this correction's.
    Tables BuildTables(const TableKey& key) const;
    template <auto Formula>
    void Tabulate(int reach, std::array<SampleTable, 3>& tables) const;
    template <auto Formula>
    void CorrectLinear(uint16_t* samples, int x, int y, int count) const;

    Form form_;
    BayerPattern pattern_;
    FrameLevels levels_;
    std::array<ColorLevels, 3> colors_;
    ShadingGain shading_;
    int reach_;
    std::shared_ptr<const Tables> tables_;
};

/// Keeps the tables of the last frame's correction for the frames after it, as long as their levels give the
/// same tables, which are otherwise built on one thread before the workers start. Corrections may be made
/// from several threads at a time; each keeps the tables that it was given.
class RawCorrection::Cache {
public:
    Cache();
    ~Cache();

private:
    friend class RawCorrection;
    struct Entry;

    std::mutex lock_;
    std::shared_ptr<const Entry> last_;
};

}  // namespace pav
