/*
 * Prepares a host request as one record per share and runs the shares in turn, each with freshly
 * made tables and buffers, stopping at the first error.
 */
#include "develop_gpu/chains/chain_rig.h"

#include <vector>

#include "core/error.h"
#include "support/prepare_request.h"

namespace pav::test {

PavError ChainRig::Run(const HostRequest& request, const RigSetup& setup) {
    std::vector<PavFrameRecord> records(setup.shares);
    PAV_TRY(PrepareRequest(request, device_.Kind(), records));
    for (PavFrameRecord& record : records) {
        // Comes after preparation, so the edited values are not validated again.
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
    PAV_TRY(input.Assign(device_, std::as_bytes(InputOf(frame))));
    // Sized to the developed picture exactly, and allocated even when an image is the target.
    PAV_TRY(output.Ensure(device_, DevelopedBytes(frame)));

    const ChainTarget target = {image ? image : output.Memory(), bool{image}};
    PAV_TRY(RunChainOf({device_, tables, buffers, frame, input.Memory(), target}));
    // Reached only after the chain succeeds, so a failure there keeps the previous share's record
    // and output.
    frame_ = frame;
    output_.resize(DevelopedBytes(frame));
    // Nothing is downloaded from an image, so output_ has the right size but not this picture.
    if (image) return device_.Finish(GpuQueue::kKernels);
    return device_.Download(std::as_writable_bytes(std::span(output_)), output.Memory());
}

}  // namespace pav::test
