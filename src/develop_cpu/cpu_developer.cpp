#include "develop_cpu/cpu_developer.h"

namespace pav {

struct CpuDeveloper::CpuChainHolder {};

CpuDeveloper::CpuDeveloper(uint32_t) {}
CpuDeveloper::~CpuDeveloper() = default;

PavError CpuDeveloper::DevelopOnCpu(const PavFrameRecord&, std::span<const uint8_t>, const RgbRowSink&) {
    return kPavError_NotImplemented;
}

PavError CpuDeveloper::DevelopToOutput(const PavFrameRecord&, std::span<const uint8_t>, LazyBuffer&,
                                       LazyBuffer&, std::span<uint8_t>) {
    return kPavError_NotImplemented;
}

}  // namespace pav
