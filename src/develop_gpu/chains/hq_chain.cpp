/*
 * Runs the high-quality chain on the GPU, from recorded mosaic to packed picture. The mosaic is
 * fetched, mirrored at its missing rows and optionally corrected and denoised in `planes_`;
 * demosaicing then moves the work to `images_`, where rows are doubled, colours balanced and
 * detail drawn out before delivery. `size_` and `origin_` describe the current image, and the
 * steps that change its shape update them, so later steps must read them afresh. The order of the
 * steps is fixed, because several reuse a buffer that an earlier one has finished with.
 */
#include <algorithm>

#include "core/error.h"
#include "develop_cpu/common/signal_range.h"
#include "develop_cpu/hq/balance_table.h"
#include "develop_cpu/hq/lapnr/param_sets.h"
#include "develop_cpu/hq/raw_correction.h"
#include "develop_gpu/chains/chain_run.h"
#include "develop_gpu/chains/hq_params.h"
#include "develop_gpu/chains/noise_reduction.h"

namespace pav {
namespace {

// `planes_` hold the mosaic, the green estimate and the detail; `images_` the colours in their various forms.
class HqRun : ChainRun {
public:
    explicit HqRun(const ChainRequest& request)
        : ChainRun(request, GpuProgram::kHighQuality), plane_(HqPlaneOf(frame_)) {}

    PavError Run() {
        // Row doubling happens later but in the same buffers, so they are made for the doubled
        // height from the start.
        PAV_TRY(Prepare({size_.width, size_.height * (DoublesRows(block_) ? 2 : 1)}));
        PAV_TRY(Fetch());
        PAV_TRY(MirrorMissingRows());
        if (CorrectsAberration(block_)) PAV_TRY(CorrectAberration());
        if (reducesNoise_) PAV_TRY(ReduceNoise());
        PAV_TRY(Demosaic());
        if (DoublesRows(block_)) PAV_TRY(DoubleRows());
        PAV_TRY(BalanceColors());
        // Takes the place of the noise reduction for frames that go without it; a frame never gets
        // both.
        if (!reducesNoise_) PAV_TRY(Filter("processHQ_nr33", size_, size_));
        if (DetailLevel(frame_) > 0) PAV_TRY(ExtractDetail());
        return CorrectsDistortion(block_) ? DeliverUndistorted() : Deliver();
    }

private:
    PavError Fetch() {
        // The input is read here and nowhere later, since it may share its memory with the target
        // that the last kernel writes. With an area that starts at row 8 and a band that starts at
        // 16, reading begins at row 24.
        const kernel::FetchParams params = {
            .raw = RawInputOf(frame_),
            .plane = {plane_.area.x, plane_.area.y + plane_.band.first, size_.width, size_.height},
            .firstRow = plane_.band.first};
        const kernel::SensorParams sensor = SensorParamsOf(frame_, true);
        if (IsLinearInput(frame_)) {
            return Launch("correctWB_DS1", Everywhere(size_), request_.input, Lens(),
                          tables_.dRandomTable.Memory(), planes_.Current(), params, sensor,
                          DitherReach(block_));
        }
        const DeviceMemory curve = IsRawTransfer(frame_) ? tables_.Curve(block_.inputCurve) : DeviceMemory{};
        return Launch("correctWB_HQ", Everywhere(size_), request_.input, curve, planes_.Current(), params,
                      sensor);
    }

    PavError CorrectAberration() {
        const DeviceMemory in = planes_.Current();
        planes_.Flip();
        return Launch("correctWB_DS2", Everywhere(size_), in, planes_.Current(), Lens(),
                      AberrationParamsOf(frame_, plane_));
    }

    // The rows that lie beyond the readout area become mirror images of corrected ones. As on the CPU, the
    // colour shift then moves them as rows of their own.
    PavError MirrorMissingRows() {
        const kernel::Area readout = RawInputOf(frame_).readout;
        const int first = plane_.area.y + plane_.band.first;
        // With a readout of 1080 rows from row 8 on, and a band of 1090 rows from row 4 on, 4 rows
        // are missing above and 6 below.
        const int top = std::max(readout.y - first, 0);
        const int bottom = std::max(first + size_.height - readout.y - readout.height, 0);
        // Without a single real row in the band there is nothing to mirror.
        if (top + bottom >= size_.height) return kPavError_None;
        return Launch("processHQ_ExpandV", {size_.width, top + bottom}, planes_.Current(), size_, top,
                      bottom);
    }

    // Works on the mosaic in place, and leaves the chroma in the first buffer of the pyramid.
    PavError ReduceNoise() {
        return RunKrtNR(request_.device, request_.buffers, planes_.Current(), size_,
                        lapnr::CurrentParamSet(frame_.devParam.nrMode));
    }

    PavError Demosaic() {
        const kernel::DemosaicParams params = DemosaicParamsOf(frame_, plane_);
        const DeviceMemory mosaic = planes_.Current();
        // The pair is not flipped here: the mosaic stays current, as the second kernel reads it
        // beside the green estimate.
        const DeviceMemory green = planes_.Other();
        const DeviceMemory transfer = InTransferCodes() ? tables_.dStaticCurveHQ.Memory() : DeviceMemory{};
        PAV_TRY(Launch(block_.halfHeight ? "processHQ_itp1_41" : "processHQ_itp1", Everywhere(size_), mosaic,
                       transfer, green, params));
        PAV_TRY(Launch(block_.halfHeight ? "processHQ_itp2_3_41" : "processHQ_itp2_3", Everywhere(size_),
                       mosaic, transfer, green, images_.Current(), params));
        return Filter("processHQ_itpYUV", size_, size_, int{reducesNoise_});
    }

    // Linear raw is demosaiced in a log-like code, unless the noise reduction has run.
    bool InTransferCodes() const { return IsRawTransfer(frame_) && !reducesNoise_; }

    PavError DoubleRows() {
        // Changed before the launch, so the kernel is given the new height. A band of 540 rows
        // whose delivered part starts at row 4 becomes 1080 rows starting at 8.
        size_.height *= 2;
        origin_.y *= 2;
        return Filter("processHQ_H", size_, size_);
    }

    PavError BalanceColors() {
        const kernel::ColorParams color = ColorParamsOf(frame_);
        // The choice has to match the one in Demosaic, because pixels demosaiced in transfer codes
        // need the table that goes with them. Raw frames after noise reduction get no curve, and
        // frames that are not raw get their input curve.
        DeviceMemory curve = InTransferCodes() ? tables_.dStaticCurveWB.Memory() : DeviceMemory{};
        if (!color.isRaw) curve = tables_.Curve(block_.inputCurve);
        if (!reducesNoise_) return Filter("processHQ_wbRGB", size_, curve, size_, color, TopCode(block_));
        // Still holds the chroma that ReduceNoise left, so no step in between may write to this
        // buffer.
        const DeviceMemory chroma = request_.buffers.pyramid[0][0].Memory();
        return Filter("processHQ_wbRGB_NR", size_, chroma, curve, size_, color, TopCode(block_));
    }

    PavError ExtractDetail() {
        // The idle image serves as scratch space and the pair is not flipped, so the colours stay
        // current. The detail overwrites the mosaic, which no later step reads.
        const DeviceMemory edges = images_.Other();
        detail_ = planes_.Current();
        PAV_TRY(
            Launch("processHQ_DE_1", Everywhere(size_), images_.Current(), edges, size_, Headroom(block_)));
        return Launch("processHQ_DE_2", Everywhere(size_), edges, tables_.dEdgeTable1.Memory(), detail_,
                      size_, DetailLevel(frame_));
    }

    PavError HalveColumns() {
        // The old width and start are saved for the kernel before both are replaced. The kernel
        // applies the crop, so a start of 16 in a `srcRect` of 2880 columns turns into column 0 of
        // 1440.
        const int sourceWidth = size_.width;
        const int firstColumn = origin_.x;
        size_.width = static_cast<int>(block_.srcRect.width) / 2;
        origin_.x = 0;
        return Filter("processHQ_I", size_, size_, sourceWidth, firstColumn);
    }

    PavError Deliver() {
        if (HalvesColumns(block_)) PAV_TRY(HalveColumns());
        return PackPicture(IsDebayeredOutput(frame_) ? "processHQ_Pack" : "processHQ_Recipe_G",
                           OutputParams());
    }

    // The distortion step resamples the output's colours, and does so while the pixels are still square.
    PavError DeliverUndistorted() {
        // Writes over the image it reads; only Undistort after it flips the pair.
        PAV_TRY(LaunchWithSources(IsDebayeredOutput(frame_) ? "processHQ_Recipe2" : "processHQ_Recipe",
                                  Everywhere(size_), Sources(), OutputParams(), images_.Current()));
        PAV_TRY(Undistort(DistortionParamsOf(frame_, plane_)));
        if (HalvesColumns(block_)) PAV_TRY(HalveColumns());
        return PackPicture("processHQ_Pack", {.size = size_, .isYuv = false});
    }

    PavError PackPicture(const char* family, const kernel::HqOutputParams& params) {
        // A start of 16 and a `validRect` at 240 give column 256, or 240 once HalveColumns has set
        // the start to 0.
        return Pack(family, Sources(), params, origin_.x + static_cast<int>(block_.validRect.x), origin_.y);
    }

    KernelSources Sources() const {
        KernelSources sources = RecipeSources();
        sources.detail = detail_;
        return sources;
    }

    kernel::HqOutputParams OutputParams() const {
        kernel::HqOutputParams params = HqOutputParamsOf(frame_);
        // Taken from the run, not from the frame, because doubling and halving change it. Call
        // this only when the image has the shape that the kernel will read.
        params.size = size_;
        params.curveLimit = CurveLimit();
        return params;
    }

    const GpuTables& tables_ = request_.tables;
    // Declared ahead of `size_` and `origin_`, whose initial values are read from it.
    const HqPlane plane_;
    const bool reducesNoise_ = ReducesNoise(frame_);

    // The current image, and where in it the delivered pixels start.
    kernel::Extent size_ = plane_.BandSize();
    struct {
        int x, y;
    } origin_ = {plane_.cropX, plane_.firstDelivered};
    // Null until ExtractDetail has run, and so for every frame with a detail level of 0.
    DeviceMemory detail_;
};

PavError RunHqPipeline(const ChainRequest& request) {
    // This chain starts from a mosaic, so debayered RGB input is turned away before any kernel is
    // queued.
    if (!HasKnownDataTypes(request.frame.resParam, false)) return kPavError_InvalidParameter;
    return HqRun(request).Run();
}

}  // namespace

PavError CudaRunHQPipeline(const ChainRequest& request) {
    return RunHqPipeline(request);
}

PavError OclRunHQPipeline(const ChainRequest& request) {
    return RunHqPipeline(request);
}

}  // namespace pav
