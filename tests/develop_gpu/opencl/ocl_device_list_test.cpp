/*
 * Checks how OpenCL platforms and devices are listed, judged and narrowed to what a caller names,
 * with a fake driver in place of a real one. A test describes platforms to the driver, List
 * collects their records, and Check passes a single record on to OclCheckDevice. The last test
 * covers the separate, coarser question of whether the machine has a large GPU at all. A
 * FakeDriver has to be alive whenever one of these functions is called.
 */
#include "develop_gpu/opencl/ocl_device_list.h"

#include <gtest/gtest.h>

#include "develop_gpu/opencl/fake_driver.h"

namespace pav::test {
namespace {

OclDeviceList List(const tagPavOpenCLContext* caller = nullptr) {
    OclDeviceList list;
    EXPECT_EQ(OclGetDeviceList(FakeDriver::Api(), caller, list), kPavError_None);
    return list;
}

PavGpuInfo Check(const FakeDevice& device) {
    // The driver stays alive until the function returns, so the device can still be queried while
    // it is judged.
    const FakeDriver driver({{"Any", {device}}});
    return OclCheckDevice(List().at(0).devices.at(0));
}

// Flattens the list in platform order, so comparing the result checks order as well as content.
std::vector<cl_device_id> DeviceIds(const OclDeviceList& list) {
    std::vector<cl_device_id> ids;
    for (const OclPlatformRecord& platform : list) {
        for (const OclDeviceRecord& device : platform.devices) ids.push_back(device.id);
    }
    return ids;
}

TEST(OclDeviceList, JudgesWhetherADeviceIsUsable) {
    // A row changes just the fields it is about and leaves the rest at usable defaults. AMD is
    // looked for before NVIDIA, so "NVIDIA amd" is held to AMD's list of chip names, which is
    // case-sensitive. The memory limit includes 2'000'000'000 itself. A driver text of 255
    // characters can still be read, one of 256 cannot. The device type is compared as a whole, so
    // a further bit beside the GPU one rules a device out.
    const struct {
        const char* what;
        FakeDevice device;
        bool usable;
    } cases[] = {
        {"any chip of NVIDIA", {}, true},
        {"a known chip of AMD", {.vendor = "Advanced Micro Devices, Inc.", .name = "Tonga"}, true},
        {"AMD in capitals", {.vendor = "ADVANCED MICRO DEVICES", .name = "gfx907"}, true},
        {"AMD's earlier name", {.vendor = "ATI Technologies", .name = "Bonaire"}, true},
        {"words of mixed case", {.vendor = "Advanced micro Devices", .name = "Tonga"}, false},
        {"an unknown chip of AMD", {.vendor = "AMD", .name = "tonga"}, false},
        {"AMD before NVIDIA", {.vendor = "NVIDIA amd"}, false},
        {"another vendor", {.vendor = "Intel(R) Corporation", .name = "Tonga"}, false},
        {"OpenCL 1.0", {.version = "OpenCL 1.0 "}, false},
        {"OpenCL 1.1", {.version = "OpenCL 1.1"}, true},
        {"OpenCL 2.0", {.version = "OpenCL 2.0"}, true},
        {"a version text cut short", {.version = "Open"}, false},
        {"a driver text without digits", {.driverVersion = "none"}, true},
        {"a driver text of nothing but digits", {.driverVersion = std::string(255, '9')}, false},
        {"a driver text too long to read", {.driverVersion = std::string(256, 'x')}, false},
        {"just enough memory", {.memory = 2'000'000'000}, true},
        {"too little memory", {.memory = 1'999'999'999}, false},
        {"small work groups", {.workGroup = 255}, false},
        {"more than a GPU", {.type = CL_DEVICE_TYPE_GPU | CL_DEVICE_TYPE_DEFAULT}, false},
    };
    for (const auto& row : cases) EXPECT_EQ(Check(row.device).usable, row.usable ? 1U : 0U) << row.what;
}

TEST(OclDeviceList, ReportsNameAndVersion) {
    const PavGpuInfo nvidia = Check({.name = "A card", .version = "OpenCL 3.14 text"});
    // NVIDIA devices are reported by device name, AMD ones further down by board name, as an AMD
    // device name is only a chip's code name.
    EXPECT_STREQ(nvidia.name, "A card");
    EXPECT_EQ(nvidia.versionMajor, 3);
    // The minor version is read as a whole number, 14, and not as its first digit.
    EXPECT_EQ(nvidia.versionMinor, 14);
    EXPECT_STREQ(Check({.vendor = "AMD", .name = "Tonga"}).name, FakeDriver::kBoardName);
}

TEST(OclDeviceList, KeepsEightPlatformsOfEightDevices) {
    FakeDriver driver(std::vector<FakePlatform>(9, {"NVIDIA", std::vector<FakeDevice>(9)}));
    driver.platforms[1].devices.clear();
    const OclDeviceList list = List();
    EXPECT_EQ(list.size(), 8U);
    // The emptied platform takes one of the eight places. Were it skipped, the ninth platform
    // would move up and the count would be 64, not 56.
    EXPECT_EQ(DeviceIds(list).size(), 7U * 8);

    std::vector<cl_device_id> nine;
    for (size_t i = 0; i < 9; ++i) nine.push_back(driver.DeviceId(0, i));
    // The limit of eight also holds for devices that the caller names, and it is the first eight
    // that are kept.
    const tagPavOpenCLContext caller = {.devices = nine.data(), .deviceCount = 9};
    EXPECT_EQ(DeviceIds(List(&caller)), std::vector(nine.begin(), nine.begin() + 8));
}

TEST(OclDeviceList, KeepsToWhatTheCallerNames) {
    FakeDriver driver({{"AMD", {{}, {}}}, {"NVIDIA", {{}, {}, {}}}});
    tagPavOpenCLContext caller{};
    // A caller that names neither platform nor devices restricts nothing, so all 2 + 3 devices are
    // listed.
    EXPECT_EQ(DeviceIds(List(&caller)).size(), 5U);

    cl_device_id named[] = {driver.DeviceId(1, 2), nullptr, driver.DeviceId(0, 1), driver.DeviceId(1, 0)};
    caller = {.devices = named, .deviceCount = 4};
    // The null entry is skipped. Platforms keep the driver's order, so the device of platform 0
    // comes first, and within a platform the caller's order holds: device 2 before device 0.
    EXPECT_EQ(DeviceIds(List(&caller)), (std::vector{named[2], named[0], named[3]}));
    caller.platform = driver.PlatformId(1);
    // With a platform named as well, both conditions apply and the device of platform 0 drops out.
    EXPECT_EQ(DeviceIds(List(&caller)), (std::vector{named[0], named[3]}));
}

TEST(OclCheckGpuSpec, LooksForALargeGpuAmongTheFirstEight) {
    const FakeDevice large = {.vendor = "Intel", .memory = 2'000'000'000};
    const FakeDevice largeAmd = {.vendor = "AMD", .memory = 2'000'000'000};
    const FakeDevice smallAmd = {.vendor = "AMD", .memory = 1'999'999'999};
    // Size and vendor must meet in one device: a small AMD beside a large Intel is merely Capable.
    // In the last row seven small devices and the large Intel fill the eight places, so the large
    // AMD in ninth place is not seen.
    const struct {
        std::vector<FakeDevice> first, second;
        uint32_t capability;
    } cases[] = {
        {{}, {smallAmd}, kPavGpuCapability_None},
        {{smallAmd}, {large}, kPavGpuCapability_Capable},
        {{large}, {largeAmd, large}, kPavGpuCapability_CapableAmd},
        {std::vector(7, smallAmd), {large, largeAmd}, kPavGpuCapability_Capable},
    };
    // Starts at a value that no row expects, so the first row shows that None is really written.
    uint32_t capability = 99;
    for (const auto& row : cases) {
        const FakeDriver driver({{"One", row.first}, {"Two", row.second}});
        EXPECT_EQ(OclCheckGpuSpec(FakeDriver::Api(), capability), kPavError_None);
        EXPECT_EQ(capability, row.capability);
    }

    const FakeDriver withoutPlatforms({});
    // Having no platform at all is reported as a failure, not as a capability of None.
    EXPECT_EQ(OclCheckGpuSpec(FakeDriver::Api(), capability), kPavError_GpuCallFailed);
}

}  // namespace
}  // namespace pav::test
