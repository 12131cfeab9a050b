#pragma once

#include <memory>
#include <optional>
#include <type_traits>

#include <CL/cl.h>

// clang-format off
#define PAV_OPENCL_FUNCTIONS(X)  \
    X(clGetPlatformIDs)          \
    X(clGetPlatformInfo)         \
    X(clGetDeviceIDs)            \
    X(clGetDeviceInfo)           \
    X(clCreateContext)           \
    X(clRetainContext)           \
    X(clReleaseContext)          \
    X(clCreateCommandQueue)      \
    X(clGetCommandQueueInfo)     \
    X(clRetainCommandQueue)      \
    X(clReleaseCommandQueue)     \
    X(clCreateProgramWithBinary) \
    X(clCreateProgramWithSource) \
    X(clBuildProgram)            \
    X(clGetProgramBuildInfo)     \
    X(clGetProgramInfo)          \
    X(clReleaseProgram)          \
    X(clCreateKernel)            \
    X(clSetKernelArg)            \
    X(clReleaseKernel)           \
    X(clCreateBuffer)            \
    X(clGetImageInfo)            \
    X(clReleaseMemObject)        \
    X(clEnqueueWriteBuffer)      \
    X(clEnqueueReadBuffer)       \
    X(clEnqueueCopyBuffer)       \
    X(clEnqueueNDRangeKernel)    \
    X(clFlush)                   \
    X(clFinish)
// clang-format on

namespace pav {

/// The functions of OpenCL 1.1 that the library and the tool for its resource files call.
struct OclApi {
#define PAV_DECLARE(name) decltype(&::name) name = nullptr;  // NOLINT(bugprone-macro-parentheses)
    PAV_OPENCL_FUNCTIONS(PAV_DECLARE)
#undef PAV_DECLARE
};

/// Opens the system's OpenCL library. It stays loaded, since the drivers behind it keep threads running.
std::optional<OclApi> OpenOclApi();

/// One reference to an OpenCL object, with the function that releases it.
template <class Handle>
class OclObject {
public:
    OclObject() = default;
    OclObject(Handle handle, cl_int (*release)(Handle)) : handle_(handle, {release}) {}

    explicit operator bool() const { return handle_ != nullptr; }
    Handle Get() const { return handle_.get(); }

private:
    struct Releaser {
        cl_int (*release)(Handle);
        void operator()(Handle handle) const { release(handle); }
    };

    std::unique_ptr<std::remove_pointer_t<Handle>, Releaser> handle_;
};

/// Reads a property of fixed size through one of the clGet...Info functions; false when that fails.
template <class Query, class Handle, class Value>
bool OclQuery(Query query, Handle handle, cl_uint property, Value& value) {
    // NOLINTNEXTLINE(bugprone-sizeof-expression): many a property is a handle.
    return query(handle, property, sizeof(Value), &value, nullptr) == CL_SUCCESS;
}

}  // namespace pav
