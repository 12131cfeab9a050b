/*
 * Allocates memory for the host and frees it again, choosing the allocator by device kind or by
 * the reference's contexts. A buffer carries no mark of where it came from, so it has to be
 * returned through the matching function with the same kind or reference.
 */
#include "sdk/host_memory.h"

#include <algorithm>
#include <cstdlib>

#include "core/error.h"
#include "develop_gpu/gpu_system.h"
#include "sdk/process.h"

namespace pav {
namespace {

PavError CheckMemoryKind(uint32_t deviceKind) {
    if (deviceKind == kPavDevice_CPU || IsGpuDevice(deviceKind)) return kPavError_None;
    if (IsUnsupportedDevice(deviceKind)) return RefuseUnsupportedDevice("deviceKind", deviceKind);
    return Refuse("deviceKind(%x) is unknown.", deviceKind);
}

// Null only when there is no memory, whatever the size.
void* AllocatePlain(size_t size) {
    // `malloc(0)` may return null, which would look like a failure, so a size of 0 asks for 1
    // byte.
    return std::malloc(std::max<size_t>(size, 1));
}

// The buffer types that stand for a device kind, whose value they share.
bool NamesADevice(uint32_t bufferType) {
    // DeviceAllocate compares only these types with the device. Other types pass without that
    // comparison.
    return bufferType == kPavBufferType_CPU || bufferType == kPavBufferType_CUDA ||
           bufferType == kPavBufferType_OpenCL || bufferType == kPavBufferType_Metal;
}

}  // namespace

PavError PavAllocateCore(void** buffer, int32_t size, uint32_t deviceKind) {
    PAV_TRY(RequireArguments({{buffer, "buffer"}}));
    *buffer = nullptr;
    PAV_TRY(CheckMemoryKind(deviceKind));
    // Must precede the conversion to `size_t`, in which -1 would become the largest possible size.
    if (size < 0) return Fail(kPavError_OutOfMemory, "size(%d) is negative.", size);
    if (deviceKind == kPavDevice_CUDA) return CudaHostAllocate(buffer, size);
    *buffer = AllocatePlain(size);
    return *buffer != nullptr ? kPavError_None : FailOutOfMemory();
}

PavError PavDeallocateCore(void* buffer, uint32_t deviceKind) {
    PAV_TRY(RequireArguments({{buffer, "buffer"}}));
    PAV_TRY(CheckMemoryKind(deviceKind));
    // The kind must be the one given at allocation: CUDA host memory does not come from `malloc`
    // and cannot go to `free`.
    if (deviceKind == kPavDevice_CUDA) {
        CudaHostDeallocate(buffer);
    } else {
        std::free(buffer);
    }
    return kPavError_None;
}

PavError DeviceAllocate(PavProcessRef ref, void** buffer, uint32_t size, uint32_t bufferType,
                        uint32_t deviceBit) {
    PAV_TRY(RequireArguments({{ref, "ref"}, {buffer, "buffer"}}));
    if (NamesADevice(bufferType) && bufferType != ref->First().deviceKind) {
        return Refuse("bufferType is invalid for the device.");
    }
    *buffer = nullptr;
    for (PavDeviceContext& context : ref->contexts) {
        // The bit is compared for equality, not as a mask, so a value that combines two devices
        // matches neither and ends in the error below.
        if (context.deviceBit != deviceBit) continue;
        if (context.gpuDeveloper) return context.gpuDeveloper->DeviceAllocate(buffer, size);
        *buffer = AllocatePlain(size);
        return *buffer != nullptr ? kPavError_None : FailOutOfMemory();
    }
    return Fail(kPavError_NoDevice, "deviceBit(%x) names no device of the reference.", deviceBit);
}

PavError DeviceDeallocate(PavProcessRef ref, void* buffer) {
    PAV_TRY(RequireArguments({{ref, "ref"}, {buffer, "buffer"}}));
    // Mirrors the choice in DeviceAllocate: a developer frees what a developer made, and plain
    // memory goes back to `free`.
    if (GpuDeveloper* gpu = ref->First().gpuDeveloper.get()) {
        gpu->DeviceDeallocate(buffer);
    } else {
        std::free(buffer);
    }
    return kPavError_None;
}

}  // namespace pav
