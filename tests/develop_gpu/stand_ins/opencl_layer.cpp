// An OpenCL layer that presents the devices of a CPU driver as GPUs of an accepted vendor, watches the calls
// that the library makes and lets chosen ones fail.

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <tuple>

#include <CL/cl_layer.h>

#include "develop_gpu/opencl/ocl_api.h"
#include "develop_gpu/stand_ins/call_monitor.h"

namespace pav::test {
namespace {

// Passed to Answer as an array, so the size reported includes the closing zero.
constexpr char kVendor[] = "NVIDIA (stand-in)";

// The calls go from `watched` through `disguised` to `driver`.
cl_icd_dispatch watched;
cl_icd_dispatch disguised;
// Filled by clInitLayer. The functions of this layer call it directly, so their own queries are
// not recorded as calls of the library.
cl_icd_dispatch driver;

// Follows the OpenCL convention for queries: the size is reported even if the value is not wanted
// or does not fit, and a null `value` asks for the size alone.
template <class Value>
cl_int Answer(const Value& answer, size_t capacity, void* value, size_t* size) {
    if (size != nullptr) *size = sizeof(answer);
    if (value == nullptr) return CL_SUCCESS;
    if (capacity < sizeof(answer)) return CL_INVALID_VALUE;
    std::memcpy(value, &answer, sizeof(answer));
    return CL_SUCCESS;
}

cl_int GetPlatformInfo(cl_platform_id platform, cl_platform_info property, size_t capacity, void* value,
                       size_t* size) {
    if (property == CL_PLATFORM_VENDOR) return Answer(kVendor, capacity, value, size);
    return driver.clGetPlatformInfo(platform, property, capacity, value, size);
}

// The requested type is ignored and all of the driver's devices are asked for, since those of a
// CPU driver would not match a request for GPUs.
cl_int GetDeviceIDs(cl_platform_id platform, cl_device_type, cl_uint capacity, cl_device_id* devices,
                    cl_uint* count) {
    const cl_uint offered = Monitor().Devices().size();
    if (offered == 0) return CL_DEVICE_NOT_FOUND;
    const cl_int result =
        driver.clGetDeviceIDs(platform, CL_DEVICE_TYPE_ALL, std::min(capacity, offered), devices, count);
    // The driver counts all it has: with two devices and one offered, its 2 becomes 1.
    if (count != nullptr) *count = std::min(*count, offered);
    return result;
}

cl_int GetDeviceInfo(cl_device_id device, cl_device_info property, size_t capacity, void* value,
                     size_t* size) {
    switch (property) {
    case CL_DEVICE_VENDOR: return Answer(kVendor, capacity, value, size);
    case CL_DEVICE_TYPE: return Answer(cl_device_type{CL_DEVICE_TYPE_GPU}, capacity, value, size);
    // The default of TestGpu, whatever memory the devices given to Reset have.
    case CL_DEVICE_GLOBAL_MEM_SIZE: return Answer(cl_ulong{TestGpu{}.memory}, capacity, value, size);
    default: return driver.clGetDeviceInfo(device, property, capacity, value, size);
    }
}

cl_mem CreateBuffer(cl_context context, cl_mem_flags flags, size_t size, void* host, cl_int* error) {
    // Reached only by calls that Watch let through, so a refused allocation is not noted.
    Monitor().NoteAllocation(size);
    return driver.clCreateBuffer(context, flags, size, host, error);
}

cl_int EnqueueKernel(cl_command_queue queue, cl_kernel kernel, cl_uint dimensions, const size_t* offset,
                     const size_t* global, const size_t* local, cl_uint waitCount, const cl_event* waitFor,
                     cl_event* event) {
    std::array<char, 256> name{};
    OclQuery(driver.clGetKernelInfo, kernel, CL_KERNEL_FUNCTION_NAME, name);
    Monitor().NoteKernel(name.data());
    return driver.clEnqueueNDRangeKernel(queue, kernel, dimensions, offset, global, local, waitCount, waitFor,
                                         event);
}

// A retain counts like a creation, because each needs a release of its own before the object is
// gone. clCreateBuffer gives +1, clReleaseMemObject -1 and clFinish 0.
int ObjectChange(std::string_view function) {
    if (function.starts_with("clRelease")) return -1;
    return function.starts_with("clCreate") || function.starts_with("clRetain") ? +1 : 0;
}

// Fails in the way the function's type calls for. Those that return a handle take a cl_int* for
// the error as their last argument, which may be null; the others return the status itself.
template <class Result, class... Args>
Result Refusal([[maybe_unused]] Args... args) {
    if constexpr (std::is_pointer_v<Result>) {
        cl_int* error = std::get<sizeof...(Args) - 1>(std::tuple(args...));
        if (error != nullptr) *error = CL_OUT_OF_RESOURCES;
        return nullptr;
    } else {
        return CL_OUT_OF_RESOURCES;
    }
}

template <class Result, class... Args>
Result Watch(std::string_view function, Result (*next)(Args...), Args... args) {
    const bool admitted = Monitor().Admit(function);
    // A refused call never gets to the driver, except for releases and clFinish, which do their
    // work first and report the failure afterwards.
    if (!admitted && ObjectChange(function) >= 0 && function != "clFinish") return Refusal<Result>(args...);

    const Result result = next(args...);
    // A handle is null, and a status is not 0, on failure.
    if ((result != Result{}) == std::is_pointer_v<Result>) {
        // Counts what the driver really did, so a release that is to fail still lowers the number
        // of live objects.
        Monitor().CountObjects(ObjectChange(function));
    } else {
        Monitor().NoteMisuse(function);
    }
    // The driver's result is dropped here if the call was planned to fail.
    return admitted ? result : Refusal<Result>(args...);
}

// Needs `driver` to be filled. The order matters: `watched` starts as a copy of the finished
// `disguised`, so functions without a watcher still meet the replaced ones.
void BuildTables() {
    disguised = driver;
    disguised.clGetPlatformInfo = GetPlatformInfo;
    disguised.clGetDeviceIDs = GetDeviceIDs;
    disguised.clGetDeviceInfo = GetDeviceInfo;
    disguised.clCreateBuffer = CreateBuffer;
    disguised.clEnqueueNDRangeKernel = EnqueueKernel;

    watched = disguised;
// The lambda captures nothing, so it converts to the plain function pointer of the table, and it
// looks up `disguised` when it is called.
#define PAV_WATCH(name) watched.name = [](auto... args) { return Watch(#name, disguised.name, args...); };
    PAV_OPENCL_FUNCTIONS(PAV_WATCH)
    PAV_WATCH(clCreateImage)
#undef PAV_WATCH
}

}  // namespace

// NOLINTBEGIN(readability-inconsistent-declaration-parameter-name)
extern "C" cl_int clGetLayerInfo(cl_layer_info property, size_t capacity, void* value, size_t* size) {
    // The version of the layer interface is the only property on offer.
    if (property != CL_LAYER_API_VERSION) return CL_INVALID_VALUE;
    return Answer(cl_layer_api_version{CL_LAYER_API_VERSION_100}, capacity, value, size);
}

extern "C" cl_int clInitLayer(cl_uint entries, const cl_icd_dispatch* next, cl_uint* ownEntries,
                              const cl_icd_dispatch** own) {
    *ownEntries = std::min<size_t>(entries, sizeof(cl_icd_dispatch) / sizeof(void*));
    // Copies no more than both tables hold, as the loader's may be shorter or longer than the one
    // known here. Entries beyond that stay null.
    std::memcpy(&driver, next, *ownEntries * sizeof(void*));
    BuildTables();
    *own = &watched;
    return CL_SUCCESS;
}
// NOLINTEND(readability-inconsistent-declaration-parameter-name)

}  // namespace pav::test
