/*
 * Answers OpenCL calls from a machine described in plain structs. Api fills a table with functions
 * that carry no state of their own, so they find the machine through one pointer that the
 * constructor sets. Platform and device ids are the addresses of entries in the vectors of that
 * machine, while contexts, programs and kernels are mere counted placeholders. Tests steer
 * failures through the public fields and afterwards read what was loaded and what is still alive.
 */
#include "develop_gpu/opencl/fake_driver.h"

#include <algorithm>
#include <cstring>

#include <CL/cl_ext.h>

namespace pav::test {
namespace {

// Set by the latest FakeDriver, which must outlive all use of the table that Api returns.
FakeDriver* driver = nullptr;

// Copies the whole answer or nothing. The text "Chip" needs five bytes with its terminator, so a
// capacity of four is refused.
cl_int Answer(std::span<const std::byte> answer, size_t capacity, void* value) {
    if (capacity < answer.size()) return CL_INVALID_VALUE;
    std::memcpy(value, answer.data(), answer.size());
    return CL_SUCCESS;
}

std::span<const std::byte> Text(const std::string& text) {
    return std::as_bytes(std::span(text.c_str(), text.size() + 1));
}

template <class T>
std::span<const std::byte> Value(const T& value) {
    return std::as_bytes(std::span(&value, 1));
}

// As real drivers do, it reports how many there are even when fewer were asked for.
template <class Handle, class Entry>
cl_int List(std::vector<Entry>& entries, cl_uint capacity, Handle* handles, cl_uint* count) {
    *count = entries.size();
    // The ids stay valid only as long as the vector does not reallocate, so add no platform or
    // device once ids have been handed out.
    for (size_t i = 0; i < std::min(*count, capacity); ++i)
        handles[i] = reinterpret_cast<Handle>(&entries[i]);
    return entries.empty() ? CL_DEVICE_NOT_FOUND : CL_SUCCESS;
}

FakePlatform& Platform(cl_platform_id id) {
    return *reinterpret_cast<FakePlatform*>(id);
}

const FakePlatform* OwnerOf(const FakeDevice& device) {
    for (const FakePlatform& platform : driver->platforms) {
        // Compares addresses, since two devices may well have the same values in all their fields.
        if (std::ranges::any_of(platform.devices, [&](const FakeDevice& own) { return &own == &device; }))
            return &platform;
    }
    return nullptr;
}

// The length is never reported, so a caller must bring a buffer that is large enough at the first
// attempt.
cl_int GetDeviceInfo(cl_device_id id, cl_device_info property, size_t capacity, void* value, size_t*) {
    const FakeDevice& device = *reinterpret_cast<FakeDevice*>(id);
    const auto answer = [&](std::span<const std::byte> bytes) { return Answer(bytes, capacity, value); };
    switch (property) {
    case CL_DEVICE_VENDOR: return answer(Text(device.vendor));
    case CL_DEVICE_NAME: return answer(Text(device.name));
    // The temporary string made from the board name lives until the return statement ends, which
    // is after Answer has copied it.
    case CL_DEVICE_BOARD_NAME_AMD: return answer(Text(FakeDriver::kBoardName));
    case CL_DEVICE_VERSION: return answer(Text(device.version));
    case CL_DRIVER_VERSION: return answer(Text(device.driverVersion));
    case CL_DEVICE_GLOBAL_MEM_SIZE: return answer(Value(device.memory));
    case CL_DEVICE_MAX_WORK_GROUP_SIZE: return answer(Value(device.workGroup));
    case CL_DEVICE_TYPE: return answer(Value(device.type));
    case CL_DEVICE_PLATFORM: return answer(Value(OwnerOf(device)));
    default: return CL_INVALID_VALUE;
    }
}

template <class Handle>
Handle NewObject() {
    ++driver->liveObjects;
    // All objects share this one address. It serves to be non-null, and cannot tell two objects
    // apart.
    return reinterpret_cast<Handle>(driver);
}

template <class Handle>
cl_int Release(Handle) {
    --driver->liveObjects;
    return CL_SUCCESS;
}

cl_program CreateProgram(cl_context, cl_uint count, const cl_device_id*, const size_t* sizes,
                         const unsigned char** binaries, cl_int*, cl_int*) {
    // Keeps a copy, because the caller may free its binaries after the call.
    for (cl_uint i = 0; i < count; ++i) driver->binaries.emplace_back(binaries[i], binaries[i] + sizes[i]);
    return NewObject<cl_program>();
}

}  // namespace

FakeDriver::FakeDriver(std::vector<FakePlatform> machine) : platforms(std::move(machine)) {
    driver = this;
}

OclApi FakeDriver::Api() {
    OclApi api;
    api.clGetPlatformIDs = [](cl_uint capacity, cl_platform_id* ids, cl_uint* count) {
        return List(driver->platforms, capacity, ids, count);
    };
    api.clGetPlatformInfo = [](cl_platform_id id, cl_platform_info, size_t capacity, void* value, size_t*) {
        return Answer(Text(Platform(id).vendor), capacity, value);
    };
    // The requested type is ignored, so devices of other types are listed too.
    api.clGetDeviceIDs = [](cl_platform_id id, cl_device_type, cl_uint capacity, cl_device_id* ids,
                            cl_uint* count) { return List(Platform(id).devices, capacity, ids, count); };
    api.clGetDeviceInfo = GetDeviceInfo;
    api.clCreateContext = [](auto...) { return NewObject<cl_context>(); };
    api.clReleaseContext = Release;
    api.clCreateProgramWithBinary = CreateProgram;
    api.clBuildProgram = [](auto...) {
        // With a value of 2 the first two builds fail and the third succeeds. After that the
        // counter runs below zero and builds keep succeeding.
        return driver->buildsToFail-- > 0 ? CL_BUILD_PROGRAM_FAILURE : CL_SUCCESS;
    };
    api.clReleaseProgram = Release;
    api.clCreateKernel = [](cl_program, const char* name, cl_int*) {
        const bool missing = std::ranges::find(driver->missingKernels, name) != driver->missingKernels.end();
        return missing ? nullptr : NewObject<cl_kernel>();
    };
    api.clReleaseKernel = Release;
    return api;
}

}  // namespace pav::test
