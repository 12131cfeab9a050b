#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "PavSdk.h"
#include "develop_gpu/opencl/ocl_api.h"

namespace pav {

/// Further platforms, and further devices of a platform, are left out.
inline constexpr size_t kMaxOclEntries = 8;

enum class OclVendor { kOther, kAmd, kNvidia };

/// Whether the device programs are made for this vendor's GPUs.
constexpr bool IsAccepted(OclVendor vendor) {
    return vendor != OclVendor::kOther;
}

struct OclDeviceRecord {
    cl_device_id id = nullptr;
    OclVendor vendor = OclVendor::kOther;
    std::string name;
    std::string codeName;  ///< the chip, which selects the binaries; empty for other vendors
    cl_device_type type = 0;
    cl_ulong globalMemory = 0;
    size_t maxWorkGroup = 0;
    uint32_t versionMajor = 0;  ///< of OpenCL
    uint32_t versionMinor = 0;
    bool complete = false;  ///< its version texts could be read; without them the sizes are 0
};

struct OclPlatformRecord {
    cl_platform_id id = nullptr;
    OclVendor vendor = OclVendor::kOther;
    std::vector<OclDeviceRecord> devices;
};

/// A device's index counts through the platforms in order.
using OclDeviceList = std::vector<OclPlatformRecord>;

/// Lists the GPUs of the machine, or only the platform and the devices that `caller` names.
PavError OclGetDeviceList(const OclApi& api, const tagPavOpenCLContext* caller, OclDeviceList& list);

/// What the host is told of a device, without its program status.
PavGpuInfo OclCheckDevice(const OclDeviceRecord& device);

/// The PavGpuCapability of the first eight GPUs of the machine.
PavError OclCheckGpuSpec(const OclApi& api, uint32_t& capability);

}  // namespace pav
