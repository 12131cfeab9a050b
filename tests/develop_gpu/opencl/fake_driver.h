#pragma once

#include <string>
#include <vector>

#include "develop_gpu/opencl/ocl_api.h"
#include "develop_gpu/opencl/program_file.h"

namespace pav::test {

/// As it stands, a usable GPU.
struct FakeDevice {
    std::string vendor = "NVIDIA Corporation";
    std::string name = "Chip";
    std::string version = "OpenCL 1.2 build 7";
    std::string driverVersion = "2906.10 (remark)";
    cl_ulong memory = 4'000'000'000;
    size_t workGroup = 256;
    cl_device_type type = CL_DEVICE_TYPE_GPU;
};

struct FakePlatform {
    std::string vendor;
    std::vector<FakeDevice> devices;
};

/// An OpenCL driver for machines that nobody has. It answers queries and takes programs, and runs nothing.
class FakeDriver {
public:
    /// The board name of every device.
    static constexpr const char* kBoardName = "Board";

    /// Only one may exist at a time.
    explicit FakeDriver(std::vector<FakePlatform> machine);
    FakeDriver(const FakeDriver&) = delete;
    FakeDriver& operator=(const FakeDriver&) = delete;

    static OclApi Api();
    cl_platform_id PlatformId(size_t platform) {
        return reinterpret_cast<cl_platform_id>(&platforms[platform]);
    }
    cl_device_id DeviceId(size_t platform, size_t device) {
        return reinterpret_cast<cl_device_id>(&platforms[platform].devices[device]);
    }

    std::vector<FakePlatform> platforms;
    int buildsToFail = 0;
    /// Its programs hold every kernel but these.
    std::vector<std::string> missingKernels;
    int liveObjects = 0;
    /// What it was given, program by program and device by device.
    std::vector<ProgramBinary> binaries;
};

}  // namespace pav::test
