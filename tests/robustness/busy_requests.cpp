/*
 * Builds the requests that the robustness tests send, and runs one through the asynchronous call
 * as if it were synchronous. The raw request is the picture request with its output settings
 * changed, so both start from the same kind of frame.
 */
#include "robustness/busy_requests.h"

#include "core/error.h"
#include "support/scene.h"

namespace pav::test {
namespace {

// Here userData points to the variable that holds the host's pointer, hence the two steps to reach
// the PavError.
PavError NoteResult(PavProcessRef, void*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                    const void*, uint32_t, tagPavDevParamV10*, tagPavResParamV10*, void** userData,
                    const void*, uint32_t, PavError result) {
    return *static_cast<PavError*>(*userData) = result;
}

}  // namespace

HostRequest PictureRequest(PavDebayerSetting chain, PavFormatId format, int shot) {
    FrameDescription frame;
    frame.lens.peripheral.on = frame.lens.chromatic.on = frame.lens.distortion.on = true;
    // The shot shifts blue alone: 0.1 for shot 0, 0.45 for shot 7.
    const Mosaic mosaic = RenderMosaic(frame, [shot](double x, double y) {
        return Rgb{0.1 + x / 100, 0.1 + y / 100, 0.1 + shot / 20.0};
    });
    HostRequest request = MakeRequest(frame, mosaic, kPavDataType_PAVCompressed, format);
    request.devParam.detailLevel = 5;
    request.devParam.outGamma = kPavGamma_BT709;
    request.devParam.outColorSpace = kPavColorSpace_BT709;
    request.resParam.debayerSetting = chain;
    request.resParam.downscale = kPavDownscaleHalf;
    return request;
}

HostRequest RawSamplesRequest(int shot) {
    HostRequest request = PictureRequest(kPavDebayer_Standard, kPavFormat_MovieFrame, shot);
    // Undoes the half size that PictureRequest sets.
    request.resParam.downscale = kPavDownscaleNone;
    request.resParam.outDataType = kPavDataType_PAVDecompressed;
    return request;
}

PavError GetImageThroughJob(PavProcessRef ref, const HostRequest& request, Bytes& output) {
    // Stays the answer if the job ends without a call of NoteResult.
    PavError result = kPavError_FrameNotReady;
    void* userData = &result;
    uint32_t written = 0;
    PAV_TRY(PavGetImageAsync(ref, output.data(), output.size(), &written, 0, 0, 0, 0, request.data.data(),
                             request.data.size(), &request.devParam, &request.resParam, &userData,
                             request.header.data(), request.header.size(), NoteResult));
    // The job writes to result through userData, both locals of this function, so its end must be
    // awaited before the return.
    PAV_TRY(PavResetProcessRef(ref));
    return result;
}

}  // namespace pav::test
