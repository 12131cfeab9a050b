#pragma once

#include <string>
#include <string_view>

#include "develop_gpu/chains/chain.h"
#include "develop_gpu/chains/frame_params.h"

namespace pav {

/// What the last kernels of a chain read. Whatever a frame does without is null.
struct KernelSources {
    DeviceMemory image;
    DeviceMemory detail;
    DeviceMemory inputCurve;
    DeviceMemory toneCurve;
    DeviceMemory outputCurve;
    DeviceMemory lut3d;
};

/// Two buffers that kernels read and write in turn.
class PingPong {
public:
    explicit PingPong(const std::array<DeviceBuffer, 2>& pair) : pair_(pair) {}

    DeviceMemory Current() const { return pair_[current_].Memory(); }
    DeviceMemory Other() const { return pair_[1 - current_].Memory(); }
    void Flip() { current_ = 1 - current_; }

private:
    const std::array<DeviceBuffer, 2>& pair_;
    size_t current_ = 0;
};

/// One frame on its way through a chain: what both drivers keep, and the steps that they share.
class ChainRun {
protected:
    ChainRun(const ChainRequest& request, GpuProgram program);

    /// Makes sure of buffers for this many pixels, and uploads the lens record of a frame that has one.
    PavError Prepare(kernel::Extent largest);

    template <class... Arguments>
    PavError Launch(const char* name, WorkRange range, const Arguments&... arguments) {
        return request_.device.Launch(program_, name, range, arguments...);
    }

    /// Launches a kernel that makes the next image from the current one.
    template <class... Arguments>
    PavError Filter(const char* name, kernel::Extent size, const Arguments&... arguments) {
        const DeviceMemory in = images_.Current();
        images_.Flip();
        return Launch(name, Everywhere(size), in, images_.Current(), arguments...);
    }

    /// Launches a kernel that takes `where` to write, its sources and its parameters.
    template <class Params, class... Where>
    PavError LaunchWithSources(const char* name, WorkRange range, const KernelSources& from,
                               const Params& params, const Where&... where) {
        return Launch(name, range, where..., from.image, from.detail, from.inputCurve, from.toneCurve,
                      from.outputCurve, from.lut3d, params);
    }

    /// Launches the kernel of `family` that suits the target. The picture starts at (`x`, `y`) of its source.
    template <class Params>
    PavError Pack(std::string_view family, const KernelSources& from, const Params& params, int x, int y) {
        kernel::OutputFormat format = OutputFormatOf(frame_, x, y);
        format.firstImageRow = static_cast<int>(request_.target.firstRow);
        return LaunchWithSources(PackingKernel(family, format.bits).c_str(),
                                 {format.size.width / 2, format.size.height}, from, params,
                                 request_.target.memory, format);
    }

    PavError Undistort(const kernel::DistortionParams& params);

    /// The current image, with the curves and the LUT of the frame's output.
    KernelSources RecipeSources() const;
    int CurveLimit() const;

    /// Null without full metadata.
    DeviceMemory Lens() const;

    const ChainRequest& request_;
    const PavFrameRecord& frame_;
    const PavDevelopBlock& block_;
    PingPong planes_;
    PingPong images_;

private:
    std::string PackingKernel(std::string_view family, int bits) const;

    GpuProgram program_;
};

/// Whether a chain can make the frame's output from raw input, or from RGB input when it `takesRgb`.
bool HasKnownDataTypes(const PavResParam& resParam, bool takesRgb);

}  // namespace pav
