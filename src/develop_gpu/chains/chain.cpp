/*
 * Picks the chain that matches a frame's debayer setting and its device, and works out how many
 * bytes that chain writes.
 */
#include "develop_gpu/chains/chain.h"

namespace pav {

bool FinishesOnHost(const PavFrameRecord& record) {
    return record.block.hostResize || record.block.hostOutput;
}

size_t DevelopedBytes(const PavFrameRecord& record) {
    if (FinishesOnHost(record)) return DevelopedSamples(record.block) * sizeof(uint16_t);
    return OutputRowBytes(record) * record.outHeight;
}

PavError RunChainOf(const ChainRequest& request) {
    const bool cuda = request.device.Kind() == kPavDevice_CUDA;
    if (request.frame.resParam.debayerSetting == kPavDebayer_Standard) {
        return cuda ? CudaRunStdPipeline(request) : OclRunStdPipeline(request);
    }
    // Every setting but the standard one comes here, and every device that is not CUDA counts as
    // OpenCL.
    return cuda ? CudaRunHQPipeline(request) : OclRunHQPipeline(request);
}

}  // namespace pav
