#pragma once

#include <array>
#include <map>
#include <span>

#include "core/develop_block.h"
#include "core/lut_directory.h"
#include "develop_gpu/device_buffer.h"

namespace pav {

/// One device's copies of the tables that the kernels read, uploaded once.
class GpuTables {
public:
    PavError Upload(GpuDevice& device, std::span<const CurveRef> curves, const LutSet& luts);

    /// 16-bit entries; null for no curve.
    DeviceMemory Curve(const CurveRef& curve) const;

    /// The 16-bit triplets of `Lut3D::FlatCopy`; null for no LUT.
    DeviceMemory Lut(const LutRef& lut) const;

    // The built-in tables of the high-quality chain.
    DeviceBuffer dStaticCurveWB;  ///< 16,384 16-bit entries
    DeviceBuffer dStaticCurveHQ;  ///< likewise
    DeviceBuffer dEdgeTable1;     ///< 1,024 32-bit entries
    DeviceBuffer dRandomTable;    ///< the dither's 4,096 32-bit entries

private:
    PavError UploadBuiltInTables(GpuDevice& device);

    std::map<int, DeviceBuffer> curves_;  ///< by slot
    std::array<DeviceBuffer, kLutCount> dLut_;
};

}  // namespace pav
