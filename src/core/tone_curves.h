#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/worker_pool.h"

namespace pav {

/// Exposure step k scales linear input by 2^(k / 12).
inline constexpr int kExposureSteps = 37;

/// The tone curves, in the order in which a GPU context uploads them. The `kStep` families hold one curve
/// per exposure step. Linear input has its black at 512, or at 1024 for the 16,384-entry curves.
enum class CurveFamily {
    kCurveLog14,        ///< 14-bit linear to OrsanLog
    kCurveLog10Inv,     ///< 10-bit OrsanLog to 14-bit linear
    kStepLog2,          ///< linear to OrsanLog2
    kStepLog2Inv,       ///< 10-bit OrsanLog2 to linear
    kRawInputCurve12,   ///< 12-bit raw code to 14-bit linear
    kRawInputCurve10,   ///< 10-bit raw code to 14-bit linear
    kCurve64kA,         ///< OrsanLog2 to ST 2084
    kCurve64kB,         ///< full-range OrsanLog2 to PQ through a display transform
    kCurve64kC,         ///< full-range OrsanLog2 to HLG
    kCurve64kD,         ///< OrsanLog2 to PQ through a display transform
    kCurve64kE,         ///< OrsanLog2 to HLG
    kStaticCurveBT709,  ///< 14-bit linear to BT.709, for frames recorded in OrsanLog
    kStaticCurveWide,
    kStaticCurveRolloff,
    kStepBT709,  ///< linear to BT.709
    kStepWide,
    kStepRolloff,
    kStepLog3,
};

/// One curve, or none.
struct CurveRef {
    std::span<const uint16_t> values;
    /// The curve's place in `ToneCurveTables::All()`, by which a GPU context finds its copy.
    int slot = -1;

    explicit operator bool() const { return !values.empty(); }
    uint16_t operator[](size_t index) const { return values[index]; }
};

/// Every curve of the library, built once and never changed.
class ToneCurveTables {
public:
    explicit ToneCurveTables(WorkerPool& pool);
    ToneCurveTables(const ToneCurveTables&) = delete;
    ToneCurveTables& operator=(const ToneCurveTables&) = delete;

    /// `step` is 0 to 36 for a `kStep` family and 0 for the others.
    CurveRef Get(CurveFamily family, int step = 0) const;

    std::span<const CurveRef> All() const { return curves_; }

    /// How many entries of an output curve are not zero, counted from its black at 512 downwards.
    int SpanScan(CurveFamily family, int step) const;

private:
    std::unique_ptr<uint16_t[]> storage_;
    std::vector<CurveRef> curves_;
};

}  // namespace pav
