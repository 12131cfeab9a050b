#include "develop_gpu/chains/chain_rig.h"

#include <vector>

#include "core/error.h"
#include "platform/paths.h"
#include "sdk/prepare/prepare_frame.h"
#include "sdk/validation.h"

namespace pav::test {
namespace {

const ConversionTables& HostTables() {
    static const ConversionTables kTables = [] {
        WorkerPool pool(2);
        ConversionTables tables = {std::make_shared<ToneCurveTables>(pool)};
        LoadLutDirectory(PavGetModulePath(kLutFolderName), tables.luts, pool);
        return tables;
    }();
    return kTables;
}

}  // namespace

PavError ChainRig::Run(const HostRequest& request, const RigSetup& setup) {
    FrameRequest checked = {request.layout, request.data.data(), static_cast<uint32_t>(request.data.size()),
                            request.header.data(), static_cast<uint32_t>(request.header.size())};
    PAV_TRY(ConvertParamRecords(&checked.devParam, &checked.resParam, &request.devParam, &request.resParam));
    PAV_TRY(PavValidateParams(checked, device_.Kind(), kPavProcessType_DecompressAndDevelop));

    ShotMemory memory;
    std::vector<PavFrameRecord> records(setup.shares);
    std::vector<FrameShare> shares;
    shares.reserve(records.size());
    for (PavFrameRecord& record : records) shares.push_back({&record, &memory});
    PAV_TRY(PavPrepareFrame(checked, device_.Kind(), HostTables(), shares));

    for (PavFrameRecord& record : records) {
        if (setup.edit) setup.edit(record);
        PAV_TRY(RunShare(record, setup.image));
    }
    return kPavError_None;
}

PavError ChainRig::RunShare(const PavFrameRecord& frame, DeviceMemory image) {
    const PavDevelopBlock& block = frame.block;
    LutSet luts;
    if (block.lut3d) luts[block.lut3d.slot] = block.lut3d.table;
    GpuTables tables;
    PAV_TRY(tables.Upload(device_, std::array{block.toneCurve, block.inputCurve, block.outputCurve}, luts));

    PavGpuBuffers buffers;
    DeviceBuffer input;
    DeviceBuffer output;
    const auto* bytes = static_cast<const std::byte*>(frame.inData) + frame.dataOffset;
    PAV_TRY(input.Assign(device_, {bytes, UncompressedInputBytes(frame)}));
    PAV_TRY(output.Ensure(device_, DevelopedBytes(frame)));

    const ChainTarget target = {image ? image : output.Memory(), bool{image}};
    PAV_TRY(RunChainOf({device_, tables, buffers, frame, input.Memory(), target}));
    return device_.Finish(GpuQueue::kKernels);
}

}  // namespace pav::test
