/*
 * Implements the device interface on CUDA: memory, asynchronous copies and kernel launches. Each
 * queue is one stream, so the work of a queue runs in order while different queues may overlap,
 * and Finish waits for a single queue. A device is first constructed with null handles and then
 * set up, and the caller receives it only when the setup has succeeded. Outside the release of
 * resources, CUDA results pass through one check that turns them into the library's errors.
 */
#include "develop_gpu/cuda/cuda_device.h"

#include <algorithm>
#include <vector>

#include "core/error.h"

namespace pav {

// The fat binaries that the build embeds, in the order of GpuProgram.
extern const char kStdFatBinary[];
extern const char kHqFatBinary[];
extern const char kNrFatBinary[];

namespace {

constexpr std::array<const char*, kGpuProgramCount> kFatBinaries = {kStdFatBinary, kHqFatBinary,
                                                                    kNrFatBinary};

class CudaDevice final : public GpuDevice {
public:
    CudaDevice(const CudaApi& api, int index, int deviceCount)
        : api_(api), index_(index), pageLocked_(PageLocksHostMemory(deviceCount)) {}
    CudaDevice(const CudaDevice&) = delete;
    CudaDevice& operator=(const CudaDevice&) = delete;

    // Handles that SetUp never reached are null and skipped, so a device that is only partly set
    // up can be destroyed. Each stream is drained before it goes, and the programs are unloaded
    // last, since queued kernels run code from them.
    ~CudaDevice() override {
        for (cudaStream_t stream : streams_) {
            if (stream == nullptr) continue;
            api_.Succeeded(api_.cudaStreamSynchronize(stream));
            api_.Succeeded(api_.cudaStreamDestroy(stream));
        }
        for (cudaLibrary_t program : programs_) {
            if (program != nullptr) api_.Succeeded(api_.cudaLibraryUnload(program));
        }
    }

    // Selects the device first, because CUDA makes streams on the calling thread's current device.
    // It stops at the first failure and leaves the release of what it has made to the destructor.
    PavError SetUp() {
        PAV_TRY(Select());
        for (cudaStream_t& stream : streams_) PAV_TRY(Check(api_.cudaStreamCreate(&stream)));
        for (size_t i = 0; i < programs_.size(); ++i) {
            PAV_TRY(Check(api_.cudaLibraryLoadData(&programs_[i], kFatBinaries[i], nullptr, nullptr, 0,
                                                   nullptr, nullptr, 0)));
        }
        return kPavError_None;
    }

    uint32_t Kind() const override { return kPavDevice_CUDA; }

    // CUDA keeps the current device per thread, so a thread has to select it before its other
    // calls.
    PavError Select() override { return Check(api_.cudaSetDevice(index_), kPavError_DeviceNotAvailable); }

    PavError Allocate(size_t bytes, DeviceMemory& memory) override {
        void* address = nullptr;
        PAV_TRY(Check(api_.cudaMalloc(&address, bytes), kPavError_OutOfMemory));
        memory = {address};
        // A null address counts as a failure even when the call reported success.
        return memory ? kPavError_None : kPavError_OutOfMemory;
    }

    PavError AllocateStaging(size_t bytes, StagingMemory& memory) override {
        if (!pageLocked_) return GpuDevice::AllocateStaging(bytes, memory);
        void* address = nullptr;
        PAV_TRY(Check(api_.cudaHostAlloc(&address, bytes, cudaHostAllocDefault), kPavError_OutOfMemory));
        // The deleter holds its own copy of the API, so releasing the memory does not go through
        // this object.
        memory.reset(static_cast<std::byte*>(address),
                     [api = api_](std::byte* locked) { api.Succeeded(api.cudaFreeHost(locked)); });
        return kPavError_None;
    }

    PavError Free(DeviceMemory memory) override {
        return Check(api_.cudaFree(memory.handle), kPavError_NotAllocated);
    }

    PavError StartUpload(GpuQueue queue, DeviceMemory to, std::span<const std::byte> from) override {
        return Check(
            api_.cudaMemcpyAsync(to.handle, from.data(), from.size(), cudaMemcpyHostToDevice, Stream(queue)));
    }

    PavError StartDownload(GpuQueue queue, std::span<std::byte> to, DeviceMemory from) override {
        return Check(
            api_.cudaMemcpyAsync(to.data(), from.handle, to.size(), cudaMemcpyDeviceToHost, Stream(queue)));
    }

    PavError StartCopy(GpuQueue queue, DeviceMemory to, size_t toOffset, DeviceMemory from,
                       size_t bytes) override {
        std::byte* place = static_cast<std::byte*>(to.handle) + toOffset;
        // With cudaMemcpyDefault CUDA infers from the two pointers where each side lies.
        return Check(api_.cudaMemcpyAsync(place, from.handle, bytes, cudaMemcpyDefault, Stream(queue)));
    }

    PavError Finish(GpuQueue queue) override { return Check(api_.cudaStreamSynchronize(Stream(queue))); }

private:
    PavError LaunchGroups(GpuProgram program, const char* name, WorkRange groups,
                          std::span<const KernelArgument> arguments) override {
        cudaKernel_t kernel = nullptr;
        PAV_TRY(Check(api_.cudaLibraryGetKernel(&kernel, programs_[static_cast<size_t>(program)], name),
                      kPavError_InvalidParameter));
        // CUDA takes one pointer per kernel parameter, in order, so only the start of each
        // argument's bytes is passed on.
        std::vector<void*> addresses(arguments.size());
        std::ranges::transform(arguments, addresses.begin(), [](KernelArgument argument) {
            return const_cast<std::byte*>(argument.data());
        });
        // The grid counts blocks, so `groups` is a number of work groups and not of pixels. The
        // third dimension of both defaults to 1.
        const dim3 grid(groups.width, groups.height);
        const dim3 block(kWorkGroup.width, kWorkGroup.height);
        // The launch returns before the kernel has run, so a fault inside the kernel shows up only
        // in a later call such as Finish.
        return Check(
            api_.cudaLaunchKernel(kernel, grid, block, addresses.data(), 0, Stream(GpuQueue::kKernels)));
    }

    // The caller picks the library error that stands for the failure; the CUDA code itself
    // survives only in the message.
    PavError Check(cudaError_t result, PavError failure = kPavError_GpuCallFailed) const {
        if (api_.Succeeded(result)) return kPavError_None;
        return Fail(failure, "A CUDA call failed with cudaError(%d).", static_cast<int>(result));
    }

    cudaStream_t Stream(GpuQueue queue) const { return streams_[static_cast<size_t>(queue)]; }

    CudaApi api_;
    int index_;
    bool pageLocked_;
    std::array<cudaStream_t, kGpuQueueCount> streams_{};
    std::array<cudaLibrary_t, kGpuProgramCount> programs_{};
};

}  // namespace

PavError CudaSetupContext(const CudaApi& api, int index, int deviceCount,
                          std::unique_ptr<GpuDevice>& device) {
    auto made = std::make_unique<CudaDevice>(api, index, deviceCount);
    PAV_TRY(made->SetUp());
    // Reached only after a full setup. On failure `device` keeps what it held, and the partly made
    // device is destroyed on return.
    device = std::move(made);
    return kPavError_None;
}

}  // namespace pav
