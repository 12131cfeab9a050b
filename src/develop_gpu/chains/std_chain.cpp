/*
 * Runs the standard chain on a GPU for both interfaces, whose differences are held in a StdProgram
 * table. StdRun lays out the plane, prepares the images, then unpacks RGB input or demosaics a
 * mosaic, undistorts where that applies, and packs the picture for the host. The steps hand the
 * image on through images_, where Current() is the latest one. A half-height frame also carries a
 * second plane through planes_, which the filters fill and Deliver reads as detail.
 */
#include <algorithm>

#include "core/error.h"
#include "develop_cpu/std/geometry.h"
#include "develop_gpu/chains/chain_run.h"
#include "develop_gpu/chains/std_params.h"

namespace pav {
namespace {

// Where the two interfaces differ.
struct StdProgram {
    // Indexed by the scale divided by 2, which maps 1, 2 and 4 to 0, 1 and 2.
    std::array<const char*, 3> fetch;  // for a mosaic reduced by 1, 2 and 4
    const char* develop;
    bool resizesWhilePacking;
    bool undistortsHalfHeight;  // where such a frame is not resized
};

constexpr StdProgram kCudaProgram = {.fetch = {"processResizeA", "processResizeA2", "processResizeA4"},
                                     .develop = "processF",
                                     .resizesWhilePacking = true,
                                     .undistortsHalfHeight = false};
constexpr StdProgram kOclProgram = {.fetch = {"processA", "processA2", "processA4"},
                                    .develop = "processFG",
                                    .resizesWhilePacking = false,
                                    .undistortsHalfHeight = true};

// The tuning library has no say on a GPU, and without it the gains of a half-height frame's detail are 0.
constexpr kernel::ApertureParams kApertureTuning = {};

class StdRun : ChainRun {
public:
    StdRun(const ChainRequest& request, const StdProgram& program)
        : ChainRun(request, GpuProgram::kStandard), program_(program), plane_(StdPlaneOf(frame_)) {}

    PavError Run() {
        // Doubling the rows can make the picture taller than the band, and Deliver may write the
        // resized picture into one of these images. A band of 560 rows that delivers 1080 needs
        // 1080.
        const int rows = std::max(plane_.band.count, static_cast<int>(block_.validRect.height));
        PAV_TRY(Prepare({plane_.width, rows}));
        PAV_TRY(IsRgbInput(frame_) ? Unpack() : Demosaic());
        if (Undistorts()) PAV_TRY(Undistort(DistortionParamsOf(frame_, plane_)));
        return Deliver();
    }

private:
    PavError Unpack() {
        // RGB input has no margins, so the band's first row is also a row of the crop.
        return Launch("processUnpack", Everywhere(size_), request_.input, images_.Current(), size_,
                      plane_.band.first, RgbInputRowStep(frame_));
    }

    PavError Demosaic() {
        const bool reduced = BayerScale(block_.scaleMode) > 1 || DecodeFactor(frame_.resParam) > 1;
        // At full scale one kernel fetches the samples and filters the columns. A reduced mosaic
        // is fetched into an image of its own first, which the column filter then reads.
        PAV_TRY(reduced ? FetchThenFilterColumns() : FetchAndFilterColumns());
        return FilterRows();
    }

    PavError FetchAndFilterColumns() {
        const kernel::PreprocessParams params = PreprocessParamsOf(frame_, plane_);
        const DeviceMemory out = images_.Current();
        return block_.halfHeight
                   ? Launch("processABDP", Tiles(), request_.input, Lens(), out, planes_.Current(), params,
                            maxValue_)
                   : Launch("processABD", Tiles(), request_.input, Lens(), out, params, maxValue_);
    }

    PavError FetchThenFilterColumns() {
        const DeviceMemory sparse = images_.Current();
        PAV_TRY(Launch(program_.fetch[BayerScale(block_.scaleMode) / 2], Everywhere(size_), request_.input,
                       Lens(), sparse, PreprocessParamsOf(frame_, plane_)));
        // The column filter reads the sparse image, so its output must go to the other one.
        images_.Flip();
        const DeviceMemory out = images_.Current();
        return block_.halfHeight
                   ? Launch("processBDP", Tiles(), sparse, out, planes_.Current(), size_, maxValue_)
                   : Launch("processBD", Tiles(), sparse, out, size_, maxValue_);
    }

    PavError FilterRows() {
        if (!block_.halfHeight) return Filter("processCE", size_, size_, maxValue_);
        // The handle is taken before the flip: the kernel reads this plane and writes the other,
        // which is then the current one that Deliver takes as detail.
        const DeviceMemory aperture = planes_.Current();
        planes_.Flip();
        return Filter("processCEP", size_, aperture, planes_.Current(), size_, maxValue_, kApertureTuning);
    }

    WorkRange Tiles() const {
        // Rounds up, so that a partial tile at the edge gets its work item: with tiles 16 wide, 33
        // columns take (33 - 1) / 16 + 1 = 3.
        return {(size_.width - 1) / kernel::kTileWidth + 1, (size_.height - 1) / kernel::kTileHeight + 1};
    }

    bool Undistorts() const {
        if (!CorrectsDistortion(block_)) return false;
        // From here on the frame has half height and is not delivered debayered; it is undistorted
        // only if the interface does so and no stretch follows.
        if (!block_.halfHeight || IsDebayeredOutput(frame_)) return true;
        return program_.undistortsHalfHeight && plane_.stretch == kernel::kStretchNone;
    }

    PavError Deliver() {
        kernel::StdOutputParams params = OutputParamsOf(frame_, plane_);
        params.curveLimit = CurveLimit();
        KernelSources from = RecipeSources();
        if (!IsLinearInput(frame_)) from.inputCurve = request_.tables.Curve(block_.inputCurve);
        // Unpack leaves planes_ unfilled, so RGB input must not name it as a source.
        if (block_.halfHeight && !IsRgbInput(frame_)) from.detail = planes_.Current();

        const bool rows = plane_.stretch == kernel::kStretchRows;
        // Where the picture starts in the image. The row is already relative to the band and
        // includes validRect.y; it doubles with the rows, so a first row of 6 becomes 12. With
        // halved columns x counts without the margin, which the kernel gets as params.firstColumn.
        const kernel::Area picture = {(plane_.stretch == kernel::kStretchColumns ? 0 : plane_.marginX) +
                                          static_cast<int>(block_.validRect.x),
                                      plane_.firstDelivered * (rows ? 2 : 1),
                                      static_cast<int>(block_.validRect.width),
                                      static_cast<int>(block_.validRect.height)};
        const auto pack = [&](const char* family) {
            return Pack(family, from, params, picture.x, picture.y);
        };

        // Debayered output is tested first, as it takes this packer at half height too.
        if (IsDebayeredOutput(frame_)) return pack("processPack");
        if (!block_.halfHeight) return pack(program_.develop);
        if (plane_.stretch == kernel::kStretchNone) return pack("processFPG");
        if (program_.resizesWhilePacking) return pack(rows ? "processFPHG" : "processFPIG");

        // Resizing and packing are two launches here. The first takes the curves and the detail
        // and writes just the picture, so the second needs no source but that image and starts at
        // its corner.
        const kernel::Extent resized = {picture.width, picture.height};
        PAV_TRY(LaunchWithSources(rows ? "processFPH" : "processFPI", Everywhere(resized), from, params,
                                  images_.Other(), picture));
        return Pack("processG", {.image = images_.Other()}, resized, 0, 0);
    }

    const StdProgram& program_;
    const StdPlane plane_;
    const kernel::Extent size_ = plane_.BandSize();
    const int maxValue_ = StdMaxValue(frame_);
};

PavError RunStdPipeline(const ChainRequest& request, const StdProgram& program) {
    // Checked before StdRun exists, because its constructor already computes the plane from the
    // frame.
    if (!HasKnownDataTypes(request.frame.resParam, true)) return kPavError_InvalidParameter;
    return StdRun(request, program).Run();
}

}  // namespace

PavError CudaRunStdPipeline(const ChainRequest& request) {
    return RunStdPipeline(request, kCudaProgram);
}

PavError OclRunStdPipeline(const ChainRequest& request) {
    return RunStdPipeline(request, kOclProgram);
}

}  // namespace pav
