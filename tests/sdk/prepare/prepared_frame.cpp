/*
 * Stands between the tests and PrepareRequest, which fills records that Prepare has allocated and
 * whose error is returned beside them, so a test can inspect a refusal as well as a block.
 */
#include "sdk/prepare/prepared_frame.h"

#include "support/prepare_request.h"
#include "support/sdk_host.h"

namespace pav::test {

const ConversionTables& TestTables() {
    // Built on first use and then shared, so the pointer that PrepareOptions takes by default
    // stays valid.
    static const ConversionTables tables = [] {
        WorkerPool pool;
        ConversionTables made = {std::make_shared<ToneCurveTables>(pool)};
        made.luts.fill(std::make_shared<Lut3D>());
        return made;
    }();
    return tables;
}

PreparedFrame Prepare(const HostRequest& request, const PrepareOptions& options) {
    PreparedFrame frame = {.records = std::vector<PavFrameRecord>(options.shares)};
    frame.result =
        PrepareRequest(request, options.deviceKind, frame.records, *options.tables, options.memory);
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
    // The crop has to follow the new size, since FlatRequest made it for the default frame.
    request.resParam.crop = {0, 0, frame.imageWidth, frame.imageHeight};
    return request;
}

}  // namespace pav::test
