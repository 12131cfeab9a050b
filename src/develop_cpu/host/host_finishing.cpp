#include "develop_cpu/host/host_finishing.h"

namespace pav {

PavError FinishOnHost(const PavFrameRecord&, std::span<const uint16_t>, LazyBuffer&, std::span<uint8_t>) {
    return kPavError_NotImplemented;
}

void CopyPackedRows(const PavFrameRecord&, std::span<const uint8_t>, std::span<uint8_t>) {}

}  // namespace pav
