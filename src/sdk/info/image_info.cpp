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
    PAV_TRY(PavCheckGpuSpec(capability));
    return output.Write(capability);
}

template <class Frame>
PavError WriteItem(const std::shared_ptr<Frame>& frame, uint32_t infoCode, void* output,
                   PavError (*writeFrameItem)(const Frame&, uint32_t, InfoOutput)) {
    if (!frame || output == nullptr) return kPavError_InvalidParameter;
    if (infoCode == kPavInfo_GpuCapability) return WriteGpuCapability(InfoOutput(output));
    return writeFrameItem(*frame, infoCode, InfoOutput(output));
}

}  // namespace

ColorMatrix ReportedMatrix(const std::array<uint32_t, 9>& recorded) {
    return MatrixFromFixedPoint(recorded, kSignedZero, 1 << 24);
}

PavError PavGetImageInfoCore(uint32_t formatId, const void* buffer, uint32_t size, uint32_t infoCode,
                             void* output) {
    if (const auto name = DisplayName(infoCode)) {
        return output ? InfoOutput(output).Write(*name) : kPavError_InvalidParameter;
    }
    if (formatId == kPavFormat_SingleFrame) {
        PAV_TRY(ValidateInputSize(size, 0, kPavDataType_TEV));
        return WriteItem(PavVRFFrame::CreateFromMemory(buffer, size), infoCode, output, WriteSingleFrameInfo);
    }
    if (formatId != kPavFormat_MovieFrame) return kPavError_InvalidParameter;
    return WriteItem(OskImgProcessingSet::Create(buffer, size), infoCode, output, WriteMovieInfo);
}

PavError PavGetFormatIdCore(const void* buffer, uint32_t size, uint32_t* formatId) {
    if (formatId == nullptr) return kPavError_NullPointer;
    const InfoOutput output(formatId);
    output.Write(uint32_t{0});
    if (buffer == nullptr && size != 0) return kPavError_NullPointer;
    const FrameHeader header = OpenFrameHeader(buffer, size);
    if (header.movie) return output.Write(kPavFormat_MovieFrame);
    if (!header.singleFrame) return kPavError_InvalidParameter;
    PAV_TRY(ValidateInputSize(size, 0, kPavDataType_TEV));
    return header.singleFrame->GetFormatId() == 0 ? output.Write(kPavFormat_SingleFrame)
                                                  : kPavError_InvalidParameter;
}

}  // namespace pav
