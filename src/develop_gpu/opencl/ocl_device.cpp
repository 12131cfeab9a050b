#include "develop_gpu/opencl/ocl_device.h"

#include <map>
#include <string>
#include <utility>

#include "core/error.h"

namespace pav {
namespace {

PavError Check(cl_int result, PavError failure = kPavError_GpuCallFailed) {
    if (result == CL_SUCCESS) return kPavError_None;
    return Fail(failure, "An OpenCL call failed with cl_int(%d).", result);
}

cl_mem Mem(DeviceMemory memory) {
    return static_cast<cl_mem>(memory.handle);
}

class OclDevice final : public GpuDevice {
public:
    explicit OclDevice(std::shared_ptr<PavOclState> state) : state_(std::move(state)), api_(state_->Api()) {}
    OclDevice(const OclDevice&) = delete;
    OclDevice& operator=(const OclDevice&) = delete;
    ~OclDevice() override { state_->WithdrawQueue(Queue(GpuQueue::kKernels)); }

    PavError SetUp(cl_device_id id) {
        for (size_t i = 0; i < queues_.size(); ++i) {
            const bool forKernels = static_cast<GpuQueue>(i) == GpuQueue::kKernels;
            queues_[i] = forKernels ? state_->TakeKernelQueue(id) : state_->CreateQueue(id);
            if (!queues_[i])
                return Fail(kPavError_GpuCallFailed, "An OpenCL command queue could not be made.");
        }
        return kPavError_None;
    }

    uint32_t Kind() const override { return kPavDevice_OpenCL; }

    PavError Allocate(size_t bytes, DeviceMemory& memory) override {
        memory = {api_.clCreateBuffer(state_->Context(), CL_MEM_READ_WRITE, bytes, nullptr, nullptr)};
        if (memory) return kPavError_None;
        return Fail(kPavError_OutOfMemory, "An OpenCL buffer of %s bytes could not be made.",
                    std::to_string(bytes).c_str());
    }

    PavError Free(DeviceMemory memory) override {
        return Check(api_.clReleaseMemObject(Mem(memory)), kPavError_NotAllocated);
    }

    PavError CheckImage(DeviceMemory image, uint32_t width, uint32_t height) override {
        size_t imageWidth = 0;
        size_t imageHeight = 0;
        cl_image_format format{};
        if (!OclQuery(api_.clGetImageInfo, Mem(image), CL_IMAGE_WIDTH, imageWidth) ||
            !OclQuery(api_.clGetImageInfo, Mem(image), CL_IMAGE_HEIGHT, imageHeight) ||
            !OclQuery(api_.clGetImageInfo, Mem(image), CL_IMAGE_FORMAT, format)) {
            return kPavError_Internal;
        }
        const bool rgba16 =
            format.image_channel_order == CL_RGBA && format.image_channel_data_type == CL_UNORM_INT16;
        if (rgba16 && imageWidth >= width && imageHeight >= height) return kPavError_None;
        return Refuse(
            "Supported format for OpenCL Image is only cl_image_format( CL_RGBA, CL_UNORM_INT16 ), and the "
            "image must be larger than %dx%d.",
            static_cast<int>(width), static_cast<int>(height));
    }

    PavError StartUpload(GpuQueue queue, DeviceMemory to, std::span<const std::byte> from) override {
        return Flush(queue, api_.clEnqueueWriteBuffer(Queue(queue), Mem(to), CL_FALSE, 0, from.size(),
                                                      from.data(), 0, nullptr, nullptr));
    }

    PavError StartDownload(GpuQueue queue, std::span<std::byte> to, DeviceMemory from) override {
        return Flush(queue, api_.clEnqueueReadBuffer(Queue(queue), Mem(from), CL_FALSE, 0, to.size(),
                                                     to.data(), 0, nullptr, nullptr));
    }

    PavError StartCopy(GpuQueue queue, DeviceMemory to, size_t toOffset, DeviceMemory from,
                       size_t bytes) override {
        return Flush(queue, api_.clEnqueueCopyBuffer(Queue(queue), Mem(from), Mem(to), 0, toOffset, bytes, 0,
                                                     nullptr, nullptr));
    }

    PavError Finish(GpuQueue queue) override { return Check(api_.clFinish(Queue(queue))); }

private:
    // Waits for the kernel, because the caller's queue may be one that runs its commands out of order.
    PavError LaunchGroups(GpuProgram program, const char* name, WorkRange groups,
                          std::span<const KernelArgument> arguments) override {
        cl_kernel kernel = FindKernel(program, name);
        if (kernel == nullptr) return Refuse("The OpenCL kernel %s could not be made.", name);
        for (cl_uint i = 0; i < arguments.size(); ++i) {
            PAV_TRY(Check(api_.clSetKernelArg(kernel, i, arguments[i].size(), arguments[i].data()),
                          kPavError_InvalidParameter));
        }
        constexpr std::array<size_t, 2> kLocal = {kWorkGroup.width, kWorkGroup.height};
        const std::array<size_t, 2> global = {groups.width * kLocal[0], groups.height * kLocal[1]};
        PAV_TRY(Check(api_.clEnqueueNDRangeKernel(Queue(GpuQueue::kKernels), kernel, global.size(), nullptr,
                                                  global.data(), kLocal.data(), 0, nullptr, nullptr)));
        return Finish(GpuQueue::kKernels);
    }

    // A kernel object holds its arguments, so each device has its own.
    cl_kernel FindKernel(GpuProgram program, const char* name) {
        OclObject<cl_kernel>& kernel = kernels_[{program, name}];
        if (!kernel)
            kernel = {api_.clCreateKernel(state_->Program(program), name, nullptr), api_.clReleaseKernel};
        return kernel.Get();
    }

    PavError Flush(GpuQueue queue, cl_int enqueued) const {
        PAV_TRY(Check(enqueued));
        return Check(api_.clFlush(Queue(queue)));
    }

    cl_command_queue Queue(GpuQueue queue) const { return queues_[static_cast<size_t>(queue)].Get(); }

    std::shared_ptr<PavOclState> state_;
    const OclApi& api_;
    std::array<OclObject<cl_command_queue>, kGpuQueueCount> queues_;
    std::map<std::pair<GpuProgram, std::string>, OclObject<cl_kernel>> kernels_;
};

}  // namespace

PavError OclSetupContext(std::shared_ptr<PavOclState> state, cl_device_id id,
                         std::unique_ptr<GpuDevice>& device) {
    auto made = std::make_unique<OclDevice>(std::move(state));
    PAV_TRY(made->SetUp(id));
    device = std::move(made);
    return kPavError_None;
}

}  // namespace pav
