#include "develop_gpu/opencl/ocl_state.h"

#include <algorithm>
#include <string>

#include "core/error.h"
#include "develop_gpu/opencl/program_file.h"

namespace pav {

// The kernels that each program's text defines, each followed by a space, in the order of GpuProgram.
extern const char kStdKernelNames[];
extern const char kHqKernelNames[];
extern const char kNrKernelNames[];

namespace {

const std::array<const char*, kGpuProgramCount> kKernelNames = {kStdKernelNames, kHqKernelNames,
                                                                kNrKernelNames};

}  // namespace

PavOclState::PavOclState(const OclApi& api, const OclPlatformRecord& platform)
    : api_(api), platform_(platform) {
    for (const OclDeviceRecord& device : platform.devices) deviceIds_.push_back(device.id);
}

PavError PavOclState::OclSetup(tagPavOpenCLContext* caller, const std::filesystem::path& folder) {
    if (folder.empty()) return kPavError_Internal;
    PAV_TRY(OpenContext(caller != nullptr ? caller->context : nullptr));
    for (size_t i = 0; i < programs_.size(); ++i) PAV_TRY(CreateProgram(static_cast<GpuProgram>(i), folder));
    for (const OclObject<cl_program>& program : programs_) PAV_TRY(BuildProgram(program.Get()));
    for (size_t i = 0; i < programs_.size(); ++i) PAV_TRY(FindKernels(static_cast<GpuProgram>(i)));
    if (caller != nullptr) CompleteRecord(*caller);
    return kPavError_None;
}

PavError PavOclState::OpenContext(cl_context callerContext) {
    if (callerContext == nullptr) {
        context_ = {
            api_.clCreateContext(nullptr, deviceIds_.size(), deviceIds_.data(), nullptr, nullptr, nullptr),
            api_.clReleaseContext};
    } else if (api_.clRetainContext(callerContext) == CL_SUCCESS) {
        context_ = {callerContext, api_.clReleaseContext};
    }
    return context_ ? kPavError_None : kPavError_GpuCallFailed;
}

PavError PavOclState::CreateProgram(GpuProgram program, const std::filesystem::path& folder) {
    std::vector<ProgramBinary> binaries;
    std::vector<const unsigned char*> addresses;
    std::vector<size_t> sizes;
    for (const OclDeviceRecord& device : platform_.devices) {
        const ProgramBinary& binary =
            binaries.emplace_back(LoadProgramBinary(folder, program, device.codeName, refusal_));
        if (binary.empty()) return kPavError_NotSupported;
        addresses.push_back(binary.data());
        sizes.push_back(binary.size());
    }

    std::vector<cl_int> statuses(deviceIds_.size(), CL_INVALID_BINARY);
    OclObject<cl_program>& made = programs_[static_cast<size_t>(program)];
    made = {api_.clCreateProgramWithBinary(Context(), deviceIds_.size(), deviceIds_.data(), sizes.data(),
                                           addresses.data(), statuses.data(), nullptr),
            api_.clReleaseProgram};
    if (made) return kPavError_None;
    return std::ranges::count(statuses, CL_SUCCESS) == 0 ? kPavError_GpuCallFailed : kPavError_NotSupported;
}

PavError PavOclState::BuildProgram(cl_program program) const {
    const cl_int result =
        api_.clBuildProgram(program, deviceIds_.size(), deviceIds_.data(), nullptr, nullptr, nullptr);
    return result == CL_SUCCESS ? kPavError_None : kPavError_NotSupported;
}

// A file may hold another program, or one of another version, which would fail at the first frame.
PavError PavOclState::FindKernels(GpuProgram program) const {
    std::string_view names = kKernelNames[static_cast<size_t>(program)];
    for (size_t end = names.find(' '); end != std::string_view::npos; end = names.find(' ')) {
        const std::string name(names.substr(0, end));
        names.remove_prefix(end + 1);
        const OclObject<cl_kernel> kernel(api_.clCreateKernel(Program(program), name.c_str(), nullptr),
                                          api_.clReleaseKernel);
        if (!kernel) {
            return Fail(kPavError_NoDevice, "The OpenCL program of %s has no kernel %s.",
                        ResourceFilePath({}, program).string().c_str(), name.c_str());
        }
    }
    return kPavError_None;
}

void PavOclState::CompleteRecord(tagPavOpenCLContext& caller) {
    if (caller.platform == nullptr) caller.platform = platform_.id;
    if (caller.context == nullptr) caller.context = Context();
    if (caller.queues == nullptr) {
        caller.queues = sdkQueues_.data();
    } else {
        const std::span queues(caller.queues, std::min<size_t>(caller.deviceCount, kMaxOclEntries));
        callerQueues_.assign(queues.begin(), std::ranges::find(queues, nullptr));
    }
    if (caller.devices == nullptr) {
        caller.devices = deviceIds_.data();
        caller.deviceCount = deviceIds_.size();
    }
}

void PavOclState::WithdrawArrays(tagPavOpenCLContext& caller) const {
    if (caller.queues == sdkQueues_.data()) caller.queues = nullptr;
    if (caller.devices != deviceIds_.data()) return;
    caller.devices = nullptr;
    caller.deviceCount = callerQueues_.size();  // without devices it counts only the caller's queues
}

OclObject<cl_command_queue> PavOclState::CreateQueue(cl_device_id device) const {
    return {api_.clCreateCommandQueue(Context(), device, 0, nullptr), api_.clReleaseCommandQueue};
}

OclObject<cl_command_queue> PavOclState::TakeKernelQueue(cl_device_id device) {
    if (!callerQueues_.empty()) return AdoptCallerQueue(device);
    OclObject<cl_command_queue> queue = CreateQueue(device);
    if (queue) {
        const std::lock_guard lock(mutex_);
        published_.push_back({device, queue.Get()});
        ShowPublishedQueues();
    }
    return queue;
}

void PavOclState::WithdrawQueue(cl_command_queue queue) {
    const std::lock_guard lock(mutex_);
    std::erase_if(published_, [queue](const PublishedQueue& entry) { return entry.queue == queue; });
    ShowPublishedQueues();
}

OclObject<cl_command_queue> PavOclState::AdoptCallerQueue(cl_device_id device) const {
    for (cl_command_queue queue : callerQueues_) {
        cl_context itsContext = nullptr;
        cl_device_id itsDevice = nullptr;
        if (!OclQuery(api_.clGetCommandQueueInfo, queue, CL_QUEUE_CONTEXT, itsContext) ||
            itsContext != Context() ||
            !OclQuery(api_.clGetCommandQueueInfo, queue, CL_QUEUE_DEVICE, itsDevice)) {
            return {};
        }
        if (itsDevice != device) continue;
        if (api_.clRetainCommandQueue(queue) != CL_SUCCESS) return {};
        return {queue, api_.clReleaseCommandQueue};
    }
    return {};
}

void PavOclState::ShowPublishedQueues() {
    for (size_t position = 0; position < deviceIds_.size(); ++position) {
        cl_command_queue newest = nullptr;
        for (const PublishedQueue& entry : published_) {
            if (entry.device == deviceIds_[position]) newest = entry.queue;
        }
        sdkQueues_[position] = newest;
    }
}

}  // namespace pav
