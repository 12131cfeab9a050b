#include "sdk/prepare/prepared_frame.h"

#include "sdk/validation.h"
#include "support/sdk_host.h"

namespace pav::test {

const ConversionTables& TestTables() {
    static const ConversionTables tables = [] {
        WorkerPool pool;
        ConversionTables made = {std::make_shared<ToneCurveTables>(pool)};
        made.luts.fill(std::make_shared<Lut3D>());
        return made;
    }();
    return tables;
}

PreparedFrame Prepare(const HostRequest& request, const PrepareOptions& options) {
    FrameRequest converted = {.layout = request.layout,
                              .inData = request.data.data(),
                              .inDataSize = static_cast<uint32_t>(request.data.size()),
                              .inHeaderBuffer = request.header.data(),
                              .inHeaderSize = static_cast<uint32_t>(request.header.size()),
                              .devParam = {request.devParam, nullptr},
                              .resParam = request.resParam};
    PreparedFrame frame = {
        PavValidateParams(converted, options.deviceKind, kPavProcessType_DecompressAndDevelop),
        std::vector<PavFrameRecord>(options.shares)};
    if (frame.result != kPavError_None) return frame;

    ShotMemory forgotten;
    std::vector<FrameShare> shares;
    shares.reserve(options.shares);
    for (PavFrameRecord& record : frame.records) {
        shares.push_back({&record, options.memory != nullptr ? options.memory : &forgotten});
    }
    frame.result = PavPrepareFrame(converted, options.deviceKind, *options.tables, shares);
    return frame;
}

PavDevelopBlock BlockOf(const HostRequest& request) {
    const PreparedFrame frame = Prepare(request);
    EXPECT_EQ(frame.result, kPavError_None) << LastErrorText();
    return frame.Block();
}

HostRequest HeaderOnlyRequest(const FrameDescription& frame) {
    HostRequest request = FlatRequest({}, kPavFormat_MovieFrame);
    request.header = WriteMovieHeader(frame);
    request.resParam.inDataType = kPavDataType_PAVCompressed;
    request.resParam.crop = {0, 0, frame.imageWidth, frame.imageHeight};
    return request;
}

}  // namespace pav::test
