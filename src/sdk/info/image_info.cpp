/*
 * Answers a host's questions about a frame in memory: which format it has, and the value of one
 * information item. PavGetImageInfoCore opens the buffer as the given format and passes a matching
 * writer to WriteItem, which handles what both formats share and turns the writer's bare error
 * code into a message.
 */
#include <array>

#include "core/error.h"
#include "develop_gpu/gpu_system.h"
#include "sdk/frame_queries.h"
#include "sdk/info/frame_info.h"
#include "sdk/info/names.h"
#include "sdk/prepare/frame_header.h"
#include "sdk/validation.h"

namespace pav {
namespace {

PavError WriteGpuCapability(InfoOutput output) {
    uint32_t capability = kPavGpuCapability_None;
    if (const PavError result = PavCheckGpuSpec(capability); result != kPavError_None) {
        return Fail(result, "Failed to ask the GPU runtime for the devices.");
    }
    return output.Write(capability);
}

// The frame's readers say nothing of what the frame lacks.
PavError ExplainItem(uint32_t infoCode, PavError result) {
    // NotSupported gets its own text. Any other failure is reported as an item that the frame
    // lacks, with the code itself unchanged.
    if (result == kPavError_None) return result;
    if (result == kPavError_NotSupported) {
        return Fail(result, "The frame has no ACES input transform for infoCode(%08x).", infoCode);
    }
    return Fail(result, "The frame does not hold infoCode(%08x).", infoCode);
}

// The frame is tested before the GPU question, so even that answer, which does not depend on the
// frame, needs a buffer that opens.
template <class Frame>
PavError WriteItem(const std::shared_ptr<Frame>& frame, uint32_t infoCode, void* output,
                   PavError (*writeFrameItem)(const Frame&, uint32_t, InfoOutput)) {
    PAV_TRY(RequireArguments({{output, "output"}}, kPavError_InvalidParameter));
    if (!frame) return RefuseUnknownFormat();
    if (infoCode == kPavInfo_GpuCapability) return WriteGpuCapability(InfoOutput(output));
    return ExplainItem(infoCode, writeFrameItem(*frame, infoCode, InfoOutput(output)));
}

}  // namespace

ColorMatrix ReportedMatrix(const std::array<uint32_t, 9>& recorded) {
    return MatrixFromFixedPoint(recorded, kSignedZero, 1 << 24);
}

PavError PavGetImageInfoCore(uint32_t formatId, const void* buffer, uint32_t size, uint32_t infoCode,
                             void* output) {
    // Names depend on the code alone, so they are answered before the format or buffer is looked
    // at, and both may be invalid here.
    if (const auto name = DisplayName(infoCode)) {
        PAV_TRY(RequireArguments({{output, "output"}}, kPavError_InvalidParameter));
        return InfoOutput(output).Write(*name);
    }
    if (formatId == kPavFormat_SingleFrame) {
        // Precedes the opening of the file, so a size that is refused never reaches the parser.
        PAV_TRY(ValidateInputSize(size, 0, kPavDataType_TEV));
        return WriteItem(PavVRFFrame::CreateFromMemory(buffer, size), infoCode, output, WriteSingleFrameInfo);
    }
    if (formatId != kPavFormat_MovieFrame) return Refuse("formatId(%08x) is unknown.", formatId);
    return WriteItem(OskImgProcessingSet::Create(buffer, size), infoCode, output, WriteMovieInfo);
}

PavError PavGetFormatIdCore(const void* buffer, uint32_t size, uint32_t* formatId) {
    PAV_TRY(RequireArguments({{formatId, "formatId"}}));
    const InfoOutput output(formatId);
    // Written first, so that each failure below leaves the host with a format of 0.
    output.Write(uint32_t{0});
    // A null buffer is accepted with a size of 0, and the header's reader then decides the
    // outcome.
    if (size != 0) PAV_TRY(RequireArguments({{buffer, "buffer"}}));
    const FrameHeader header = OpenFrameHeader(buffer, size);
    if (header.movie) return output.Write(kPavFormat_MovieFrame);
    if (!header.singleFrame) return RefuseUnknownFormat();
    PAV_TRY(ValidateInputSize(size, 0, kPavDataType_TEV));
    const uint32_t format = header.singleFrame->GetFormatId();
    // The file's own number is only tested, not reported: 0 is the one accepted value, and the
    // host receives kPavFormat_SingleFrame for it.
    if (format != 0) return Refuse("The single-frame file's format(%x) is unknown.", format);
    return output.Write(kPavFormat_SingleFrame);
}

}  // namespace pav
