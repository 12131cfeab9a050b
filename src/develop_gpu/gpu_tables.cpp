/*
 * Copies curves, LUTs and built-in tables into device buffers, then looks up their memory by slot
 * for kernel arguments. Upload stops at the first error, leaving the tables already assigned in
 * place.
 */
#include "develop_gpu/gpu_tables.h"

#include "core/error.h"
#include "develop_cpu/common/builtin_tables.h"

namespace pav {
namespace {

template <class Table>
std::span<const std::byte> BytesOf(const Table& table) {
    return std::as_bytes(std::span(table));
}

}  // namespace

PavError GpuTables::Upload(GpuDevice& device, std::span<const CurveRef> curves, const LutSet& luts) {
    for (const CurveRef& curve : curves) {
        // Null curves are skipped; a slot's buffer is created on first use, and a repeated slot is
        // assigned again.
        if (curve) PAV_TRY(curves_[curve.slot].Assign(device, BytesOf(curve.values)));
    }
    for (size_t slot = 0; slot < luts.size(); ++slot) {
        if (luts[slot]) PAV_TRY(dLut_[slot].Assign(device, BytesOf(luts[slot]->FlatCopy())));
    }
    return UploadBuiltInTables(device);
}

PavError GpuTables::UploadBuiltInTables(GpuDevice& device) {
    PAV_TRY(dStaticCurveWB.Assign(device, BytesOf(RawLinearisationTable())));
    PAV_TRY(dStaticCurveHQ.Assign(device, BytesOf(RawTransferTable())));
    PAV_TRY(dEdgeTable1.Assign(device, BytesOf(EdgeNoiseRamp())));
    return dRandomTable.Assign(device, BytesOf(DitherTable()));
}

DeviceMemory GpuTables::Curve(const CurveRef& curve) const {
    // A non-null curve must have gone through Upload, since `at` throws for a slot that the map
    // lacks.
    return curve ? curves_.at(curve.slot).Memory() : DeviceMemory{};
}

DeviceMemory GpuTables::Lut(const LutRef& lut) const {
    return lut ? dLut_[lut.slot].Memory() : DeviceMemory{};
}

}  // namespace pav
