#include "develop_gpu/gpu_tables.h"

#include "core/error.h"

namespace pav {

PavError GpuTables::Upload(GpuDevice& device, const ToneCurveTables& curves, const LutSet& luts) {
    curves_ = std::vector<DeviceBuffer>(curves.All().size());
    for (const CurveRef& curve : curves.All()) {
        PAV_TRY(curves_[curve.slot].Assign(device, std::as_bytes(curve.values)));
    }
    for (size_t slot = 0; slot < luts.size(); ++slot) {
        if (!luts[slot]) continue;
        const std::vector<uint16_t> nodes = luts[slot]->FlatCopy();
        PAV_TRY(dLut_[slot].Assign(device, std::as_bytes(std::span(nodes))));
    }
    return kPavError_None;
}

DeviceMemory GpuTables::Curve(const CurveRef& curve) const {
    return curve ? curves_[curve.slot].Memory() : DeviceMemory{};
}

DeviceMemory GpuTables::Lut(const LutRef& lut) const {
    return lut ? dLut_[lut.slot].Memory() : DeviceMemory{};
}

}  // namespace pav
