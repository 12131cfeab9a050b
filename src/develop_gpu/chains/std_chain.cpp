#include "develop_gpu/chains/chain.h"

namespace pav {

PavError CudaRunStdPipeline(const ChainRequest&) {
    return kPavError_NotImplemented;
}

PavError OclRunStdPipeline(const ChainRequest&) {
    return kPavError_NotImplemented;
}

}  // namespace pav
