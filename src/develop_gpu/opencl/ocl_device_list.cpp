#include "develop_gpu/opencl/ocl_device_list.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <utility>

#include <CL/cl_ext.h>

#include "core/error.h"
#include "develop_gpu/gpu_back_end.h"
#include "develop_gpu/opencl/program_file.h"

namespace pav {
namespace {

constexpr size_t kTextSize = 256;
constexpr size_t kLeastWorkGroup = 256;
static_assert(kWorkGroup.width * kWorkGroup.height <= kLeastWorkGroup);

struct VendorRule {
    std::array<std::string_view, 3> words;  ///< all must occur
    OclVendor vendor;
};

constexpr std::array<VendorRule, 7> kVendorRules = {{
    {{"AMD"}, OclVendor::kAmd},
    {{"amd"}, OclVendor::kAmd},
    {{"Advanced", "Micro", "Devices"}, OclVendor::kAmd},
    {{"ADVANCED", "MICRO", "DEVICES"}, OclVendor::kAmd},
    {{"advanced", "micro", "devices"}, OclVendor::kAmd},
    {{"ATI"}, OclVendor::kAmd},
    {{"NVIDIA"}, OclVendor::kNvidia},
}};

OclVendor ClassifyVendor(std::string_view text) {
    const auto occurs = [text](std::string_view word) { return text.find(word) != std::string_view::npos; };
    for (const VendorRule& rule : kVendorRules) {
        if (std::ranges::all_of(rule.words, occurs)) return rule.vendor;
    }
    return OclVendor::kOther;
}

template <class Query, class Handle>
std::optional<std::string> QueryText(Query query, Handle handle, cl_uint property) {
    std::array<char, kTextSize> text{};
    if (!OclQuery(query, handle, property, text)) return std::nullopt;
    return std::string(text.begin(), std::ranges::find(text, '\0'));
}

struct Version {
    uint32_t major = 0;
    uint32_t minor = 0;
};

// Two runs of digits from `position` on, with any one character between them.
std::optional<Version> ParseVersion(const std::optional<std::string>& text, size_t position) {
    if (!text) return std::nullopt;
    const auto readNumber = [&] {
        uint32_t number = 0;
        for (; position < text->size() && (*text)[position] >= '0' && (*text)[position] <= '9'; ++position) {
            number = number * 10 + static_cast<uint32_t>((*text)[position] - '0');
        }
        return number;
    };
    Version version;
    version.major = readNumber();
    ++position;
    version.minor = readNumber();
    return position < kTextSize ? std::optional(version) : std::nullopt;
}

OclDeviceRecord OclGetDeviceInfo(const OclApi& api, cl_device_id id) {
    const auto text = [&](cl_device_info property) { return QueryText(api.clGetDeviceInfo, id, property); };
    OclDeviceRecord device = {.id = id};
    OclQuery(api.clGetDeviceInfo, id, CL_DEVICE_TYPE, device.type);
    device.vendor = ClassifyVendor(text(CL_DEVICE_VENDOR).value_or(""));
    device.name = text(CL_DEVICE_NAME).value_or("");
    if (device.vendor == OclVendor::kAmd) {
        device.codeName = std::exchange(device.name, text(CL_DEVICE_BOARD_NAME_AMD).value_or(""));
    } else if (device.vendor == OclVendor::kNvidia) {
        device.codeName = kNvidiaCodeName;
    }

    if (!ParseVersion(text(CL_DRIVER_VERSION), 0)) return device;
    const std::optional<Version> version =
        ParseVersion(text(CL_DEVICE_VERSION), std::string_view("OpenCL ").size());
    if (!version) return device;
    device.versionMajor = version->major;
    device.versionMinor = version->minor;
    OclQuery(api.clGetDeviceInfo, id, CL_DEVICE_GLOBAL_MEM_SIZE, device.globalMemory);
    OclQuery(api.clGetDeviceInfo, id, CL_DEVICE_MAX_WORK_GROUP_SIZE, device.maxWorkGroup);
    device.complete = true;
    return device;
}

// The count that a driver reports is that of all its entries, not of those it wrote.
PavError ListPlatforms(const OclApi& api, std::vector<cl_platform_id>& platforms) {
    platforms.resize(kMaxOclEntries);
    cl_uint count = 0;
    if (api.clGetPlatformIDs(kMaxOclEntries, platforms.data(), &count) != CL_SUCCESS)
        return kPavError_GpuCallFailed;
    platforms.resize(std::min<size_t>(count, kMaxOclEntries));
    return kPavError_None;
}

std::vector<cl_device_id> ListGpus(const OclApi& api, cl_platform_id platform) {
    std::vector<cl_device_id> devices(kMaxOclEntries);
    cl_uint count = 0;
    if (api.clGetDeviceIDs(platform, CL_DEVICE_TYPE_GPU, kMaxOclEntries, devices.data(), &count) !=
        CL_SUCCESS)
        return {};
    devices.resize(std::min<size_t>(count, kMaxOclEntries));
    return devices;
}

std::vector<cl_device_id> ListCallerDevices(const OclApi& api, cl_platform_id platform,
                                            const tagPavOpenCLContext& caller) {
    std::vector<cl_device_id> devices;
    for (cl_device_id device : std::span(caller.devices, caller.deviceCount)) {
        cl_platform_id owner = nullptr;
        if (device != nullptr) OclQuery(api.clGetDeviceInfo, device, CL_DEVICE_PLATFORM, owner);
        if (owner == platform && devices.size() < kMaxOclEntries) devices.push_back(device);
    }
    return devices;
}

OclPlatformRecord OclClassifyPlatform(const OclApi& api, cl_platform_id id) {
    return {.id = id,
            .vendor = ClassifyVendor(QueryText(api.clGetPlatformInfo, id, CL_PLATFORM_VENDOR).value_or(""))};
}

bool IsUsable(const OclDeviceRecord& device) {
    const bool recentEnough =
        device.versionMajor > 1 || (device.versionMajor == 1 && device.versionMinor >= 1);
    return device.type == CL_DEVICE_TYPE_GPU && device.globalMemory >= kLeastGpuMemory &&
           device.maxWorkGroup >= kLeastWorkGroup && recentEnough &&
           FindCodeName(device.codeName).has_value();
}

}  // namespace

PavError OclGetDeviceList(const OclApi& api, const tagPavOpenCLContext* caller, OclDeviceList& list) {
    std::vector<cl_platform_id> platforms;
    if (caller != nullptr && caller->platform != nullptr) {
        platforms = {caller->platform};
    } else {
        PAV_TRY(ListPlatforms(api, platforms));
    }

    const bool callerChooses = caller != nullptr && caller->devices != nullptr;
    list.clear();
    for (cl_platform_id id : platforms) {
        OclPlatformRecord& platform = list.emplace_back(OclClassifyPlatform(api, id));
        for (cl_device_id device : callerChooses ? ListCallerDevices(api, id, *caller) : ListGpus(api, id)) {
            platform.devices.push_back(OclGetDeviceInfo(api, device));
        }
    }
    return kPavError_None;
}

PavGpuInfo OclCheckDevice(const OclDeviceRecord& device) {
    PavGpuInfo info{};
    device.name.copy(info.name, sizeof(info.name) - 1);
    info.usable = IsUsable(device);
    info.versionMajor = static_cast<uint8_t>(device.versionMajor);
    info.versionMinor = static_cast<uint8_t>(device.versionMinor);
    return info;
}

PavError OclCheckGpuSpec(const OclApi& api, uint32_t& capability) {
    std::vector<cl_platform_id> platforms;
    PAV_TRY(ListPlatforms(api, platforms));
    std::vector<cl_device_id> gpus;
    for (cl_platform_id platform : platforms)
        std::ranges::copy(ListGpus(api, platform), std::back_inserter(gpus));
    gpus.resize(std::min(gpus.size(), kMaxOclEntries));

    capability = kPavGpuCapability_None;
    for (cl_device_id gpu : gpus) {
        cl_ulong memory = 0;
        OclQuery(api.clGetDeviceInfo, gpu, CL_DEVICE_GLOBAL_MEM_SIZE, memory);
        if (memory < kLeastGpuMemory || capability == kPavGpuCapability_CapableAmd) continue;
        const OclVendor vendor =
            ClassifyVendor(QueryText(api.clGetDeviceInfo, gpu, CL_DEVICE_VENDOR).value_or(""));
        capability = vendor == OclVendor::kAmd ? kPavGpuCapability_CapableAmd : kPavGpuCapability_Capable;
    }
    return kPavError_None;
}

}  // namespace pav
