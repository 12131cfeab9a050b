/*
 * Queues a pyramid noise reduction that filters the luminance of a mosaic and then its chroma, on
 * two sets of buffers that both passes reuse. RunKrtNR uploads the parameters and makes room for
 * the pyramid before NoiseReductionRun launches any kernel. Each pass shrinks the image level by
 * level, computes coefficients for each level from it and the next coarser one, and adds the
 * levels up again from coarse to fine. The order of the launches matters, since one pass
 * overwrites what the other has left.
 */
#include "develop_gpu/chains/noise_reduction.h"

#include "core/error.h"
#include "develop_cpu/hq/lapnr/host_formulas.h"

namespace pav {
namespace {

static_assert(PavGpuBuffers::kPyramidLevels == lapnr::kNrLevels);

// The luminance pass shrinks colours in the buffers P and cores them into Q. The chroma pass shrinks colours
// in P, forms their differences in Q and cores those back into P.
class NoiseReductionRun {
public:
    NoiseReductionRun(GpuDevice& device, const PavGpuBuffers& buffers, DeviceMemory mosaic,
                      kernel::Extent size)
        : device_(device), buffers_(buffers), mosaic_(mosaic), size_(size) {}

    // The chroma pass takes its colours from the mosaic before that is rewritten.
    PavError Run() {
        const bool hasLuminanceLevels = last_ >= 1;
        if (hasLuminanceLevels) PAV_TRY(RebuildLuminance());
        PAV_TRY(Launch("processKRT_separatePlane_CNR", 0, mosaic_, P(0), size_));
        // This overwrites the luminance pass's colours in P from level 1 on, but leaves its result
        // in Q(1) alone.
        PAV_TRY(ShrinkFrom(0));
        if (hasLuminanceLevels) {
            // Must come before RebuildChroma, whose medians overwrite Q(1).
            PAV_TRY(Launch("processKRT_rebayerPlane", 1, Q(1), mosaic_, SetY(), size_.width, Size(1)));
        }
        return RebuildChroma();
    }

private:
    PavError RebuildLuminance() {
        PAV_TRY(Launch("processKRT_separatePlane", 1, mosaic_, P(1), size_.width, Size(1)));
        PAV_TRY(ShrinkFrom(1));
        // Level k needs level k + 1 too, which is why ShrinkFrom fills P up to last_ + 1. With
        // last_ = 3, levels 1 to 3 get coefficients and P(4) is only read.
        for (int k = 1; k <= last_; ++k) {
            PAV_TRY(Launch("processKRT_calculateYPP", k, P(k), P(k + 1), Q(k), SetY(), Size(k), k,
                           int{k == last_}));
        }
        // Downwards, because Q(k + 1) must already hold the sum of all coarser levels when it is
        // added to Q(k). The result is in Q(1).
        for (int k = last_ - 1; k >= 1; --k)
            PAV_TRY(Launch("processKRT_compositeYPP", k, Q(k), Q(k + 1), Size(k)));
        return kPavError_None;
    }

    PavError RebuildChroma() {
        // One level more than has coefficients, since the next loop reads Q(k + 1) for k = last_
        // as well.
        for (int k = 0; k <= last_ + 1; ++k)
            PAV_TRY(Launch("processKRT_nise_med", k, P(k), Q(k), SetC(), Size(k), k));
        for (int k = 0; k <= last_; ++k) {
            PAV_TRY(Launch("processKRT_calculateCPP", k, Q(k), Q(k + 1), P(k), SetC(), Size(k), k,
                           int{k == last_}));
        }
        // Goes down to level 0, unlike the luminance, so that P(0) ends up with chroma at full
        // resolution.
        for (int k = last_ - 1; k >= 0; --k)
            PAV_TRY(Launch("processKRT_compositeCPP", k, P(k), P(k + 1), Size(k)));
        return kPavError_None;
    }

    PavError ShrinkFrom(int level) {
        for (int k = level; k <= last_; ++k)
            PAV_TRY(Launch("processKRT_shrinkPlane", k + 1, P(k), P(k + 1), Size(k)));
        return kPavError_None;
    }

    // With one work item for each element of `level`.
    template <class... Arguments>
    PavError Launch(const char* name, int level, const Arguments&... arguments) {
        return device_.Launch(GpuProgram::kNoiseReduction, name, Everywhere(Size(level)), arguments...);
    }

    // Halves are rounded down: a width of 101 gives 50 at level 1 and 25 at level 2.
    kernel::Extent Size(int level) const { return {size_.width >> level, size_.height >> level}; }
    DeviceMemory P(int level) const { return buffers_.pyramid[0][level].Memory(); }
    DeviceMemory Q(int level) const { return buffers_.pyramid[1][level].Memory(); }
    DeviceMemory SetY() const { return buffers_.dNrSetY.Memory(); }
    DeviceMemory SetC() const { return buffers_.dNrSetC.Memory(); }

    GpuDevice& device_;
    const PavGpuBuffers& buffers_;
    const DeviceMemory mosaic_;
    const kernel::Extent size_;
    // Has to be declared after size_, from which it is initialised.
    const int last_ = lapnr::CoarsestLevel(size_.width, size_.height) - 1;  // that has coefficients
};

}  // namespace

PavError RunKrtNR(GpuDevice& device, PavGpuBuffers& buffers, DeviceMemory mosaic, kernel::Extent size,
                  const lapnr::LAPNR_PARAM_SET_T& set) {
    PAV_TRY(buffers.dNrSetY.Assign(device, std::as_bytes(std::span(&set, 1))));
    PAV_TRY(buffers.dNrSetC.Assign(device, std::as_bytes(std::span(&set, 1))));
    // The sizeof leads the product so that all of it is computed in size_t and not in int.
    PAV_TRY(
        buffers.EnsurePyramidBuffers(device, sizeof(int16_t[lapnr::kNrColors]) * size.width * size.height));
    return NoiseReductionRun(device, buffers, mosaic, size).Run();
}

}  // namespace pav
