#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>

#include "PavSdk.h"

namespace pav {

/// A CUDA device pointer, or an OpenCL buffer or image. As a kernel argument it stands for a pointer or an
/// image, and may be null.
struct DeviceMemory {
    void* handle = nullptr;

    explicit operator bool() const { return handle != nullptr; }
};

/// The device programs, in the order of their resource files.
enum class GpuProgram { kStandard, kHighQuality, kNoiseReduction };
inline constexpr size_t kGpuProgramCount = 3;

/// What is put on one queue runs in order; the three run side by side.
enum class GpuQueue { kUpload, kDownload, kKernels };
inline constexpr size_t kGpuQueueCount = 3;

/// A number of work items. A launch rounds it up to whole groups, so every kernel checks its own bounds.
struct WorkRange {
    int width = 0;
    int height = 0;
};
inline constexpr WorkRange kWorkGroup = {32, 8};

/// The bytes of a kernel's parameter.
using KernelArgument = std::span<const std::byte>;

/// Host memory that the GPU copies from and to.
using StagingMemory = std::shared_ptr<std::byte[]>;

/// One GPU, as CUDA and OpenCL both offer it. Only one thread at a time may launch kernels.
///
/// A failing call gives kPavError_GpuCallFailed unless another code is named.
class GpuDevice {
public:
    virtual ~GpuDevice() = default;

    /// kPavDevice_CUDA or kPavDevice_OpenCL.
    virtual uint32_t Kind() const = 0;

    /// Makes this the calling thread's device; kPavError_DeviceNotAvailable when that fails.
    virtual PavError Select() { return kPavError_None; }

    /// Both fail with kPavError_OutOfMemory. The contents are undefined.
    virtual PavError Allocate(size_t bytes, DeviceMemory& memory) = 0;
    virtual PavError AllocateStaging(size_t bytes, StagingMemory& memory);

    /// Fails with kPavError_NotAllocated.
    virtual PavError Free(DeviceMemory memory) = 0;

    /// Whether the host's image can take this many pixels; it words the refusal.
    virtual PavError CheckImage(DeviceMemory image, uint32_t width, uint32_t height);

    /// The host's bytes must stay until the queue is finished.
    virtual PavError StartUpload(GpuQueue queue, DeviceMemory to, std::span<const std::byte> from) = 0;
    virtual PavError StartDownload(GpuQueue queue, std::span<std::byte> to, DeviceMemory from) = 0;
    virtual PavError Finish(GpuQueue queue) = 0;

    /// Either buffer may lie on another device of the same kind.
    virtual PavError StartCopy(GpuQueue queue, DeviceMemory to, size_t toOffset, DeviceMemory from,
                               size_t bytes) = 0;

    /// These copy between the kernels launched before and those launched after, and wait.
    PavError Upload(DeviceMemory to, std::span<const std::byte> from);
    PavError Download(std::span<std::byte> to, DeviceMemory from);
    PavError Copy(DeviceMemory to, size_t toOffset, DeviceMemory from, size_t bytes);

    /// Queues a kernel; an empty range does nothing. Each argument is a DeviceMemory, a 32-bit number or a
    /// record of such numbers, and is copied before the call returns. A kernel that the program lacks gives
    /// kPavError_InvalidParameter.
    template <class... Arguments>
    PavError Launch(GpuProgram program, const char* kernel, WorkRange range, const Arguments&... arguments) {
        static_assert((kIsKernelArgument<Arguments> && ...));
        if (range.width <= 0 || range.height <= 0) return kPavError_None;
        const std::array<KernelArgument, sizeof...(Arguments)> list = {
            std::as_bytes(std::span(&arguments, 1))...};
        const WorkRange groups = {(range.width - 1) / kWorkGroup.width + 1,
                                  (range.height - 1) / kWorkGroup.height + 1};
        return LaunchGroups(program, kernel, groups, list);
    }

private:
    template <class T>
    static constexpr bool kIsKernelArgument = std::is_same_v<T, DeviceMemory> ||
                                              (std::is_trivially_copyable_v<T> && alignof(T) == 4);

    virtual PavError LaunchGroups(GpuProgram program, const char* kernel, WorkRange groups,
                                  std::span<const KernelArgument> arguments) = 0;
};

}  // namespace pav
