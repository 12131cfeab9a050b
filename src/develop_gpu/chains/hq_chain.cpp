#include "develop_gpu/chains/chain.h"

namespace pav {

PavError CudaRunHQPipeline(const ChainRequest&) {
    return kPavError_NotImplemented;
}

PavError OclRunHQPipeline(const ChainRequest&) {
    return kPavError_NotImplemented;
}

}  // namespace pav
