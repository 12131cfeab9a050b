// A CUDA runtime whose devices are the CPU. It runs the kernels' own sources, and is stricter than a real
// one: a stream does nothing until it is waited for, and every handle, range and device is checked.

#include <list>
#include <map>
#include <memory>
#include <optional>
#include <span>

#include <cuda_runtime_api.h>

#include "develop_gpu/stand_ins/call_monitor.h"
#include "develop_gpu/stand_ins/cpu_kernels.h"
#include "platform/lazy_buffer.h"

namespace pav::test {
namespace {

constexpr int kDriverVersion = 13020;
constexpr uint32_t kFatBinaryMagic = 0xBA55ED50;
// Not a device number, as those start at 0. OwnerOf also returns it for memory that no allocation
// here covers, such as a plain host array.
constexpr int kHost = -1;

// New memory starts with this many bytes of rubbish; the rest of a large buffer stays untouched and costs
// nothing.
constexpr size_t kRubbishBytes = 1 << 20;

// A sanitizer guards the heap, but takes long over a block of a size class.
constexpr size_t kLargestHeapBlock = 10'000'000;

// `bytes` is the view that everyone uses; the memory belongs to `heap` or to `mapped`, never both.
// A block of exactly kLargestHeapBlock bytes still goes to the heap.
struct Allocation {
    Allocation(size_t size, int owner) : device(owner) {
        if (size > kLargestHeapBlock) {
            bytes = mapped.emplace(size).Use<std::byte>(size);
        } else {
            heap = std::make_unique_for_overwrite<std::byte[]>(size);
            bytes = {heap.get(), size};
        }
    }

    int device;
    std::span<std::byte> bytes;
    std::unique_ptr<std::byte[]> heap;
    std::optional<LazyBuffer> mapped;
};

// Work in the order it was added. It belongs to the device that was current when the stream was
// created.
struct Stream {
    int device = 0;
    std::mutex mutex;
    std::vector<std::function<void()>> pending;

    void Add(std::function<void()> work) {
        const std::lock_guard lock(mutex);
        pending.push_back(std::move(work));
    }

    void Drain() {
        const std::lock_guard lock(mutex);
        // The exchange leaves the stream empty, so work runs once. The lock is held meanwhile, so
        // a piece of work must not add to its own stream.
        for (const auto& work : std::exchange(pending, {})) work();
    }
};

// Objects by their handles.
template <class Object>
class Registry {
public:
    // The handle is the address of the object or its memory. While the registry shares ownership,
    // that address cannot be given to another object.
    void Add(const void* handle, std::shared_ptr<Object> object) {
        const std::lock_guard lock(mutex_);
        objects_[handle] = std::move(object);
        Monitor().CountObjects(+1);
    }

    // False for an unknown handle, so a second release of the same one is noticed and does not
    // lower the count again.
    bool Remove(const void* handle) {
        const std::lock_guard lock(mutex_);
        if (objects_.erase(handle) == 0) return false;
        Monitor().CountObjects(-1);
        return true;
    }

    // The caller shares the object, which therefore survives its removal by another thread while
    // in use.
    std::shared_ptr<Object> Find(const void* handle) const {
        const std::lock_guard lock(mutex_);
        const auto found = objects_.find(handle);
        return found != objects_.end() ? found->second : nullptr;
    }

    // With blocks at 1000 and 5000, address 1200 finds 5000 as the next one and steps back to
    // 1000; address 900 has nothing before it and gives null. The block found may end before the
    // address, which the caller has to check.
    std::shared_ptr<Object> FindAtOrBefore(const void* address) const {
        const std::lock_guard lock(mutex_);
        const auto after = objects_.upper_bound(address);
        return after != objects_.begin() ? std::prev(after)->second : nullptr;
    }

private:
    mutable std::mutex mutex_;
    std::map<const void*, std::shared_ptr<Object>> objects_;
};

Registry<Allocation> allocations;
Registry<Stream> streams;
// Only the address of the char matters, as a handle.
Registry<char> libraries;
// Each thread has its own and starts on device 0, so a new thread must select its device before it
// uses another one's streams.
thread_local int currentDevice = 0;
thread_local cudaError_t lastError = cudaSuccess;

// A list, because cudaLibraryGetKernel hands out addresses of its elements, which later
// registrations must not move. Being local to the function, it exists before the first static
// initialiser registers a kernel.
std::list<CpuKernel>& Kernels() {
    static std::list<CpuKernel> kernels;
    return kernels;
}

// A planned failure gives cudaErrorUnknown and is not a misuse. Invalid arguments give
// cudaErrorInvalidValue and are noted, even if the call was to fail anyway.
cudaError_t Conclude(const char* function, bool admitted, bool valid) {
    if (admitted && valid) return cudaSuccess;
    if (!valid) Monitor().NoteMisuse(function);
    return lastError = valid ? cudaErrorUnknown : cudaErrorInvalidValue;
}

// `body` says whether its arguments were valid.
template <class Body>
cudaError_t Call(const char* function, Body body) {
    const bool admitted = Monitor().Admit(function);
    // A refused call does not run its body and counts as valid, so it has no effect and leaves no
    // misuse.
    return Conclude(function, admitted, !admitted || body());
}

// For releases and waits: the body runs even when the call is to report a failure, so nothing
// leaks or stays pending because of the plan.
template <class Body>
cudaError_t CallEvenIfFailing(const char* function, Body body) {
    const bool admitted = Monitor().Admit(function);
    return Conclude(function, admitted, body());
}

bool IsDevice(int device) {
    return device >= 0 && device < std::ssize(Monitor().Devices());
}

// The device whose memory holds all of the range, or kHost.
int OwnerOf(const void* address, size_t size) {
    const std::shared_ptr<Allocation> allocation = allocations.FindAtOrBefore(address);
    if (!allocation) return kHost;
    const size_t offset =
        reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(allocation->bytes.data());
    // Subtracting the offset avoids the overflow that adding it to `size` could cause. In a block
    // of 100 bytes at offset 60, a size of 40 fits and 41 does not.
    return offset < allocation->bytes.size() && size <= allocation->bytes.size() - offset ? allocation->device
                                                                                          : kHost;
}

bool Allocate(void** address, size_t size, int device) {
    // memset returns the start of the block, which is both the address given out and its key in
    // the registry.
    auto allocation = std::make_shared<Allocation>(size, device);
    *address = std::memset(allocation->bytes.data(), 0xCD, std::min(size, kRubbishBytes));
    allocations.Add(*address, allocation);
    return true;
}

bool Release(void* address, bool onHost) {
    const std::shared_ptr<Allocation> allocation = allocations.Find(address);
    // Only the exact start of a block will do, and only with the function for its kind of memory.
    // Removal comes last, so a wrong call leaves the block registered. Null matches no block and
    // is invalid too.
    return allocation && (allocation->device == kHost) == onHost && allocations.Remove(address);
}

bool IsValidCopy(void* to, const void* from, size_t size, cudaMemcpyKind kind) {
    const int target = OwnerOf(to, size);
    const int source = OwnerOf(from, size);
    // Host memory need not come from cudaHostAlloc, but the device side must lie wholly in one
    // block of the thread's device.
    if (kind == cudaMemcpyHostToDevice) return source == kHost && target == currentDevice;
    if (kind == cudaMemcpyDeviceToHost) return source == currentDevice && target == kHost;
    // Any other kind is taken as a copy between devices, which may be two different ones.
    return source != kHost && target != kHost;
}

// Null unless the stream belongs to the thread's device.
std::shared_ptr<Stream> OwnStream(cudaStream_t handle) {
    std::shared_ptr<Stream> stream = streams.Find(handle);
    return stream && stream->device == currentDevice ? stream : nullptr;
}

bool Launch(const CpuKernel& kernel, dim3 grid, dim3 block, void** arguments, Stream& stream) {
    constexpr unsigned kMaxGridHeight = 65535;
    // Grid counts blocks and block counts work items: 120 blocks of 16 make a width of 1920.
    const int width = grid.x * block.x;
    const int height = grid.y * block.y;
    // Copies the arguments now, since the caller's array may be gone by the time the stream runs
    // the kernel.
    const KernelCall call = kernel.bind(arguments);
    // A kernel may be given null. For other pointers only the first byte is checked, because a
    // kernel does not tell how much it will touch.
    const auto reachable = [](const void* pointer) {
        return pointer == nullptr || OwnerOf(pointer, 1) == currentDevice;
    };
    if (width <= 0 || height <= 0 || grid.y > kMaxGridHeight ||
        !std::ranges::all_of(call.pointers, reachable))
        return false;
    Monitor().NoteKernel(kernel.name);
    stream.Add([=] { call.run(width, height); });
    return true;
}

}  // namespace

// Returns a value so that PAV_KERNEL can call it from the initialiser of a static variable.
bool RegisterKernel(CpuKernel kernel) {
    Kernels().push_back(std::move(kernel));
    return true;
}

// NOLINTBEGIN(readability-inconsistent-declaration-parameter-name)
extern "C" {

// Reading the error clears it, as in CUDA. The call bypasses the monitor, so it is neither
// recorded nor made to fail.
cudaError_t cudaGetLastError() {
    return std::exchange(lastError, cudaSuccess);
}

cudaError_t cudaDriverGetVersion(int* version) {
    return Call(__func__, [&] {
        *version = kDriverVersion;
        return true;
    });
}

cudaError_t cudaRuntimeGetVersion(int* version) {
    return Call(__func__, [&] {
        *version = CUDART_VERSION;
        return true;
    });
}

cudaError_t cudaGetDeviceCount(int* count) {
    return Call(__func__, [&] {
        *count = std::ssize(Monitor().Devices());
        return true;
    });
}

cudaError_t cudaGetDeviceProperties(cudaDeviceProp* properties, int device) {
    return Call(__func__, [&] {
        if (!IsDevice(device)) return false;
        // The structure is cleared before the name is copied, and the copy leaves out the last
        // character, so the name ends in a zero.
        const TestGpu gpu = Monitor().Devices()[device];
        *properties = {};
        ("Stand-in " + std::to_string(device)).copy(properties->name, sizeof(properties->name) - 1);
        properties->major = gpu.computeMajor;
        properties->minor = gpu.computeMinor;
        properties->totalGlobalMem = gpu.memory;
        return true;
    });
}

cudaError_t cudaSetDevice(int device) {
    return Call(__func__, [&] {
        // Not reached when the call is refused: the thread then stays on the device it had.
        currentDevice = device;
        return IsDevice(device);
    });
}

cudaError_t cudaStreamCreate(cudaStream_t* handle) {
    return Call(__func__, [&] {
        const auto stream = std::make_shared<Stream>();
        stream->device = currentDevice;
        *handle = reinterpret_cast<cudaStream_t>(stream.get());
        streams.Add(*handle, stream);
        return true;
    });
}

cudaError_t cudaStreamSynchronize(cudaStream_t handle) {
    return CallEvenIfFailing(__func__, [&] {
        const std::shared_ptr<Stream> stream = streams.Find(handle);
        // The work runs here, on the thread that waits. The stream may belong to another device
        // than the current one.
        if (stream) stream->Drain();
        return stream != nullptr;
    });
}

cudaError_t cudaStreamDestroy(cudaStream_t handle) {
    // Work that nobody waited for disappears with the stream without having run.
    return CallEvenIfFailing(__func__, [&] { return streams.Remove(handle); });
}

cudaError_t cudaMalloc(void** address, size_t size) {
    return Call(__func__, [&] {
        // Only device memory is noted; cudaHostAlloc leaves no size behind.
        Monitor().NoteAllocation(size);
        return Allocate(address, size, currentDevice);
    });
}

cudaError_t cudaHostAlloc(void** address, size_t size, unsigned) {
    return Call(__func__, [&] { return Allocate(address, size, kHost); });
}

cudaError_t cudaFree(void* address) {
    return CallEvenIfFailing(__func__, [&] { return Release(address, false); });
}

cudaError_t cudaFreeHost(void* address) {
    return CallEvenIfFailing(__func__, [&] { return Release(address, true); });
}

cudaError_t cudaMemcpyAsync(void* to, const void* from, size_t size, cudaMemcpyKind kind,
                            cudaStream_t handle) {
    return Call(__func__, [&] {
        const std::shared_ptr<Stream> stream = OwnStream(handle);
        if (!stream || !IsValidCopy(to, from, size, kind)) return false;
        // The ranges were checked when the copy was ordered, but it runs at the wait, so both must
        // stay allocated until then.
        stream->Add([=] { std::memcpy(to, from, size); });
        return true;
    });
}

cudaError_t cudaLibraryLoadData(cudaLibrary_t* handle, const void* code, cudaJitOption*, void**, unsigned,
                                cudaLibraryOption*, void**, unsigned) {
    return Call(__func__, [&] {
        // Only the leading magic number is looked at. The code is not kept, as the kernels that
        // run are those registered from C++.
        if (std::memcmp(code, &kFatBinaryMagic, sizeof(kFatBinaryMagic)) != 0) return false;
        const auto library = std::make_shared<char>();
        *handle = reinterpret_cast<cudaLibrary_t>(library.get());
        libraries.Add(*handle, library);
        return true;
    });
}

cudaError_t cudaLibraryUnload(cudaLibrary_t handle) {
    return CallEvenIfFailing(__func__, [&] { return libraries.Remove(handle); });
}

cudaError_t cudaLibraryGetKernel(cudaKernel_t* handle, cudaLibrary_t library, const char* name) {
    return Call(__func__, [&] {
        const auto kernel = std::ranges::find(Kernels(), name, &CpuKernel::name);
        // The library has to be loaded, but the name is looked up among all registered kernels,
        // whichever library is given.
        if (!libraries.Find(library) || kernel == Kernels().end()) return false;
        *handle = reinterpret_cast<cudaKernel_t>(&*kernel);
        return true;
    });
}

cudaError_t cudaLaunchKernel(const void* kernel, dim3 grid, dim3 block, void** arguments, size_t,
                             cudaStream_t handle) {
    return Call(__func__, [&] {
        const std::shared_ptr<Stream> stream = OwnStream(handle);
        // The kernel must be a handle from cudaLibraryGetKernel, since it is cast back without a
        // lookup.
        return stream && Launch(*static_cast<const CpuKernel*>(kernel), grid, block, arguments, *stream);
    });
}

}  // extern "C"
// NOLINTEND(readability-inconsistent-declaration-parameter-name)

}  // namespace pav::test
