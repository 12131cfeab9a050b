#pragma once

#include <array>
#include <cstdint>

#include "core/develop_block.h"
#include "develop_cpu/hq/base_proc.h"
#include "develop_cpu/hq/tuning_block.h"

namespace pav {

/// Makes the detail signal, from luma into the edge buffer, that the recipe adds to luma.
///
/// Three responses are taken: a vertical band-pass of luma smoothed along the row, a horizontal one of luma
/// smoothed along the column, and the mixed second difference. Each loses what may be noise at that
/// brightness. Their sum is limited and scaled, its darkening side about half as much as the other.
class PavHQ_DetectEdge : public PavHQBaseProc {
public:
    struct Filter {
        std::array<int32_t, 5> taps;
        int32_t divisor;  ///< never 0
        int32_t shift;    ///< of which the divisor is 2 to this power, or -1
    };

    /// A filter over luma, and one across it over the result.
    struct Response {
        Filter first;
        Filter second;
        bool firstAlongRow;
    };

    struct Shaping {
        float headroom;  ///< luma is divided by it first
        int32_t noiseScale;
        int32_t verticalGain;            ///< 32 is 1
        std::array<int32_t, 3> weights;  ///< of the responses; 16 is 1
        int32_t gain;                    ///< 32 is 1
        int32_t limit;
        int32_t brightening;  ///< 32 is 1
        int32_t darkening;
    };

    /// At a level of 0 the signal is zero, and the chain leaves the step out.
    static bool HasDetail(const PavHQTuningBlock& tuning) { return tuning.detailLevel > 0; }

    PavHQ_DetectEdge(const PavHQTuningBlock& tuning, const PavDevelopBlock& block);

    Area Needs(const Area& area) const override { return area.Grown(2, 2); }
    void Run(PavHQProcContext& context, const Area& area) const override;

private:
    void Respond(const Response& response, const PavHQProcContext& context, WorkPlane& between,
                 WorkPlane& out, const Area& area) const;

    std::array<Response, 3> responses_;
    Shaping shaping_;
    std::array<int32_t, 1024> noise_;  ///< the built-in noise ramp times the noise scale
    bool inIntegers_;
};

}  // namespace pav
