#pragma once

#include <array>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "develop_gpu/gpu_device.h"
#include "develop_gpu/opencl/ocl_device_list.h"

namespace pav {

/// What all OpenCL devices in use share: one context over the GPUs of one platform, and the three programs.
class PavOclState {
public:
    PavOclState(const OclApi& api, const OclPlatformRecord& platform);

    /// Takes the caller's context or makes one, and builds the programs from the files in `folder`. Only on
    /// success are the null members of `caller` filled in. A failed build gives kPavError_NotSupported, and
    /// so does a device without a binary, which `Refusal` then explains. A program that lacks a kernel of its
    /// chain gives kPavError_NoDevice, and the last-error text names it.
    PavError OclSetup(tagPavOpenCLContext* caller, const std::filesystem::path& folder);

    /// Why a device had no binary, as in "for Tonga, PavRsc1.bin is missing, and PavRsc1.Tonga is missing";
    /// empty when every device had one.
    const std::string& Refusal() const { return refusal_; }

    /// Clears the members of `caller` that point into this object.
    void WithdrawArrays(tagPavOpenCLContext& caller) const;

    const OclApi& Api() const { return api_; }
    cl_context Context() const { return context_.Get(); }
    cl_program Program(GpuProgram program) const { return programs_[static_cast<size_t>(program)].Get(); }

    /// Empty on failure, as is the result of the next one.
    OclObject<cl_command_queue> CreateQueue(cl_device_id device) const;

    /// The caller's queue for the device if it brought queues. Otherwise a new one, which the caller's record
    /// shows until `WithdrawQueue`.
    OclObject<cl_command_queue> TakeKernelQueue(cl_device_id device);
    void WithdrawQueue(cl_command_queue queue);

private:
    struct PublishedQueue {
        cl_device_id device;
        cl_command_queue queue;
    };

    PavError OpenContext(cl_context callerContext);
    PavError CreateProgram(GpuProgram program, const std::filesystem::path& folder);
    PavError BuildProgram(cl_program program) const;
    PavError FindKernels(GpuProgram program) const;
    void CompleteRecord(tagPavOpenCLContext& caller);
    OclObject<cl_command_queue> AdoptCallerQueue(cl_device_id device) const;
    void ShowPublishedQueues();

    OclApi api_;
    OclPlatformRecord platform_;
    std::vector<cl_device_id> deviceIds_;
    OclObject<cl_context> context_;
    std::array<OclObject<cl_program>, kGpuProgramCount> programs_;
    std::vector<cl_command_queue> callerQueues_;
    std::string refusal_;

    std::mutex mutex_;
    std::vector<PublishedQueue> published_;
    /// For each device the newest of `published_`.
    std::array<cl_command_queue, kMaxOclEntries> sdkQueues_{};
};

}  // namespace pav
