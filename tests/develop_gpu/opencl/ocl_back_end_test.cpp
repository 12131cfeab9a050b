/*
 * Runs OclDiscover against a fake OpenCL driver and a folder of tiny program files, then checks
 * which binaries reached the driver, which devices are offered and what the last-error text says.
 * SetUp lays down three whole files, a test damages, removes or adds to them, and Discover reads
 * what is left. The fake driver supplies the platforms and keeps a record of binaries and a count
 * of live objects, so it has to exist before Discover is called and outlive the checks.
 */
#include "develop_gpu/opencl/ocl_back_end.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <string_view>

#include <gtest/gtest.h>

#include "core/error.h"
#include "develop_gpu/opencl/fake_driver.h"
#include "program_file_writer.h"

namespace pav::test {
namespace {

namespace fs = std::filesystem;

// Rows of the program file's table. The row is also the first byte of each stored binary, so a
// recorded binary such as {9, 2} tells both its chip and its program.
constexpr size_t kTongaRow = 9;
constexpr size_t kNvidiaRow = 10;

const FakeDevice kTonga = {.vendor = "AMD", .name = "Tonga"};
const FakeDevice kIntel = {.vendor = "Intel"};

std::string LastError() {
    std::array<char, 256> text{};
    EXPECT_EQ(CopyLastError(text.data(), text.size()), kPavError_None);
    return text.data();
}

// The resource files hold the binary {row, n} for two chips, n being the program's number. The folder's name
// has the files' extension in it.
class OclBackEnd : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder_);
        for (const uint8_t n : {1, 2, 3}) {
            // The second store takes the first one's result as its base, so both chips end up in
            // one file. NVIDIA's row is the higher one and its bytes come last, which the tests
            // that cut or flip the last byte rely on.
            const std::vector<uint8_t> file = StoreProgramBinary({}, kTongaRow, ProgramBinary{kTongaRow, n});
            Write("PavRsc" + std::to_string(n) + ".bin",
                  StoreProgramBinary(file, kNvidiaRow, ProgramBinary{kNvidiaRow, n}));
        }
    }

    void TearDown() override { fs::remove_all(folder_); }

    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before a test reads or resizes the file.
        std::ofstream(folder_ / name, std::ios::binary | std::ios::trunc)
            << std::string(bytes.begin(), bytes.end());
    }

    /// A plain file, with its checksum file, as the tool writes them.
    void WriteFallback(const std::string& name, const std::vector<uint8_t>& binary) const {
        Write(name, binary);
        Write(name + ".crc", ChecksumFileOf(binary));
    }

    GpuBackEnd Discover(tagPavOpenCLContext* caller = nullptr) const {
        return OclDiscover(FakeDriver::Api(), caller, folder_);
    }

    // A fallback name made by replacing ".bin" in the whole path, and not just in the file name,
    // would hit the folder and find nothing.
    const fs::path folder_ = "resources.bin.d";
};

TEST_F(OclBackEnd, BuildsForTheFirstPlatformOfAnAcceptedVendor) {
    // The Intel device is not accepted and the first NVIDIA platform is empty, so the choice falls
    // on AMD. The last platform would do as well but comes later.
    const FakeDriver driver({{"Intel", {kIntel}}, {"NVIDIA", {}}, {"AMD", {kTonga}}, {"NVIDIA", {{}}}});
    // A discovery that succeeds must leave an earlier error text as it was.
    Fail(kPavError_Internal, "earlier");
    const GpuBackEnd found = Discover();
    EXPECT_EQ(LastError(), "earlier");
    EXPECT_EQ(driver.binaries, (std::vector<ProgramBinary>{{kTongaRow, 1}, {kTongaRow, 2}, {kTongaRow, 3}}));
    // Devices of the platforms passed over are listed too: Intel, Tonga and the last NVIDIA make
    // 3. Status 1 marks the one whose programs were built, and 0 those for which no build was
    // tried.
    ASSERT_EQ(found.summary.deviceCount, 3U);
    EXPECT_EQ(found.devices[0].programStatus, 0);
    EXPECT_EQ(found.devices[1].programStatus, 1);
    EXPECT_EQ(found.devices[2].programStatus, 0);
}

TEST_F(OclBackEnd, FallsBackOnPlainFiles) {
    // A default FakeDevice counts as an NVIDIA one, whatever its platform is called. The files
    // hold no binary for gfx1030, so that chip needs its plain file for all three programs.
    const FakeDriver driver({{"AMD", {{}, {.vendor = "AMD", .name = "gfx1030"}}}});
    fs::remove(folder_ / "PavRsc2.bin");
    fs::resize_file(folder_ / "PavRsc3.bin", fs::file_size(folder_ / "PavRsc3.bin") - 1);
    for (const uint8_t n : {1, 2, 3}) {
        WriteFallback("PavRsc" + std::to_string(n) + ".Nvidia", {n});
        WriteFallback("PavRsc" + std::to_string(n) + ".gfx1030", {n, n, n});
    }
    EXPECT_EQ(Discover().summary.deviceCount, 2U);
    // Programs are the outer order and devices the inner one. NVIDIA gets {10, 1} from the whole
    // first file, but {2} and {3} from plain files, since the second file is gone and the third is
    // one byte short.
    EXPECT_EQ(driver.binaries,
              (std::vector<ProgramBinary>{{kNvidiaRow, 1}, {1, 1, 1}, {2}, {2, 2, 2}, {3}, {3, 3, 3}}));
}

// Drivers are not written for damaged binaries. The last byte of each file is one of the NVIDIA binary.
TEST_F(OclBackEnd, HandsNoDamagedBinaryToTheDriver) {
    for (const bool withFallback : {false, true}) {
        const FakeDriver driver({{"NVIDIA", {{}}}});
        std::vector<uint8_t> file = ReadProgramFile(folder_ / "PavRsc2.bin");
        file.back() ^= 0x40;
        Write("PavRsc2.bin", file);
        if (withFallback) WriteFallback("PavRsc2.Nvidia", {7});
        const GpuBackEnd found = Discover();
        // Without a fallback, program 2 stops the build, which is then tried once more, so program
        // 1 is handed over twice and program 3 not at all. With the fallback one attempt hands
        // over all three.
        EXPECT_EQ(driver.binaries.size(), withFallback ? 3U : 2U);
        // Scrambling is an exclusive or, so the bit flipped in the file would show as the same bit
        // in the unscrambled binary: 2 would become 0x42.
        EXPECT_TRUE(std::ranges::find(driver.binaries, ProgramBinary{kNvidiaRow, 2 ^ 0x40}) ==
                    driver.binaries.end());
        EXPECT_EQ(found.summary.deviceCount, withFallback ? 1U : 0U);
        // Makes PavRsc2.bin whole again for the next pass. A fallback file would survive this, so
        // the pass without one has to come first.
        SetUp();
    }
}

// A file that is not whole reaches no driver, whatever else takes its name; the last-error text says why.
TEST_F(OclBackEnd, NamesTheProgramFileThatItRefused) {
    const auto cut = [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) - 1); };
    const auto grown = [](uintmax_t size) {
        // The size is captured by value because the parameter is gone by the time the damage is
        // done.
        return [size](const fs::path& file) { fs::resize_file(file, size); };  // sparse, so it takes no disk
    };
    const auto removed = [](const fs::path& file) { fs::remove(file); };
    // Each row damages one file and gives the refusal expected for it. The 64 is widened before
    // its shift, as 64 GiB would overflow an int. The row that writes 'x' opens the file for
    // reading too, which keeps it from being truncated: one byte of 1000 changes and the length
    // stays right.
    const struct {
        const char* name;
        std::function<void(const fs::path&)> damage;
        const char* text;
    } cases[] = {
        {"PavRsc1.bin", removed, "PavRsc1.bin is missing, and PavRsc1.Nvidia is missing"},
        {"PavRsc1.bin", [](const fs::path& file) { fs::remove(file), fs::create_directory(file); },
         "PavRsc1.bin is not a regular file, and PavRsc1.Nvidia is missing"},
        {"PavRsc1.bin", grown(uintmax_t{64} << 30),
         "PavRsc1.bin is larger than any program file, and PavRsc1.Nvidia is missing"},
        {"PavRsc1.bin", cut, "PavRsc1.bin is cut short, and PavRsc1.Nvidia is missing"},
        {"PavRsc1.Nvidia", cut, "PavRsc1.bin is missing, and PavRsc1.Nvidia is cut short"},
        {"PavRsc1.Nvidia", grown(kLargestProgramFile + 1),
         "PavRsc1.bin is missing, and PavRsc1.Nvidia is larger than any program file"},
        {"PavRsc1.Nvidia",
         [](const fs::path& file) { std::ofstream(file, std::ios::in | std::ios::out) << 'x'; },
         "PavRsc1.bin is missing, and PavRsc1.Nvidia does not match its checksum"},
        {"PavRsc1.Nvidia.crc", removed, "PavRsc1.bin is missing, and PavRsc1.Nvidia.crc is missing"},
        {"PavRsc1.Nvidia.crc", cut, "PavRsc1.bin is missing, and PavRsc1.Nvidia.crc is cut short"},
    };
    for (const auto& [name, damage, text] : cases) {
        // Starting from an empty folder removes what the last row left, such as a directory in a
        // file's place or a fallback that would now be found.
        TearDown();
        SetUp();
        // The prefix also matches the checksum file's name. With PavRsc1.bin gone, discovery has
        // to turn to the plain file and its checksum.
        if (std::string_view(name).starts_with("PavRsc1.Nvidia")) {
            fs::remove(folder_ / "PavRsc1.bin");
            WriteFallback("PavRsc1.Nvidia", ProgramBinary(1000, 7));
        }
        damage(folder_ / name);
        // A failing discovery must replace this text, unlike one that succeeds.
        Fail(kPavError_Internal, "earlier");
        const FakeDriver driver({{"NVIDIA", {{}}}});
        EXPECT_TRUE(Discover().devices.empty()) << text;
        EXPECT_TRUE(driver.binaries.empty()) << text;
        EXPECT_EQ(LastError(), "OpenCL offers no device: for Nvidia, " + std::string(text) + ".");
    }
}

TEST_F(OclBackEnd, OffersNothingWhenOneDeviceLacksABinary) {
    // Tonga has all its binaries, but Fiji on the same platform has none, and that is enough to
    // withdraw the whole offer.
    const FakeDriver driver({{"AMD", {kTonga, {.vendor = "AMD", .name = "Fiji"}}}});
    const GpuBackEnd found = Discover();
    EXPECT_EQ(found.summary.deviceCount, 0U);
    EXPECT_TRUE(found.devices.empty());
    // The result is still alive here, so a failed discovery must have released what it created by
    // itself.
    EXPECT_EQ(driver.liveObjects, 0);
    EXPECT_EQ(LastError(),
              "OpenCL offers no device: for Fiji, PavRsc1.bin holds no binary for the chip, and PavRsc1.Fiji "
              "is missing.");
}

// As when the files of two programs are swapped.
TEST_F(OclBackEnd, ListsDevicesWhoseProgramsLackAKernelAsUnusable) {
    for (const char* missing : {"processUnpack", "processHQ_Dist", "processKRT_shrinkPlane"}) {
        // Two devices show that a missing kernel marks both as failed, with status -1, while they
        // stay in the list.
        FakeDriver driver({{"NVIDIA", {{}, {}}}});
        driver.missingKernels = {missing};
        tagPavOpenCLContext caller{};
        const GpuBackEnd found = Discover(&caller);
        ASSERT_EQ(found.devices.size(), 2U);
        for (const PavGpuInfo& device : found.devices) {
            EXPECT_EQ(device.usable, 0U) << missing;
            EXPECT_EQ(device.programStatus, -1) << missing;
        }
        EXPECT_TRUE(LastError().ends_with(std::string(" kernel ") + missing + ".")) << LastError();
        // The caller is given a context only when the programs are usable.
        EXPECT_EQ(caller.context, nullptr);
        std::unique_ptr<GpuDevice> device;
        EXPECT_EQ(found.openDevice(0, device), kPavError_GpuCallFailed);
        EXPECT_EQ(driver.liveObjects, 0);
    }
}

TEST_F(OclBackEnd, ListsUnusableDevicesWithoutBuilding) {
    // One byte of memory is far below what a usable device needs, so the device is listed but no
    // program is built for it.
    const FakeDriver driver({{"NVIDIA", {{.memory = 1}}}});
    const GpuBackEnd found = Discover();
    EXPECT_EQ(found.summary.deviceCount, 1U);
    EXPECT_EQ(driver.liveObjects, 0);
    EXPECT_EQ(LastError(), "OpenCL offers no usable GPU of AMD or NVIDIA.");
    std::unique_ptr<GpuDevice> device;
    EXPECT_EQ(found.openDevice(0, device), kPavError_GpuCallFailed);
}

TEST_F(OclBackEnd, TriesAFailedBuildOnceMore) {
    for (const int failures : {1, 2}) {
        FakeDriver driver({{"NVIDIA", {{}}}});
        driver.buildsToFail = failures;
        tagPavOpenCLContext caller{};
        // There are two attempts in all: one failure is made good by the second, two use up both.
        // The returned back end is a temporary and is destroyed at the end of this statement.
        EXPECT_EQ(Discover(&caller).summary.deviceCount, failures == 1 ? 1U : 0U);
        EXPECT_EQ(caller.context != nullptr, failures == 1);
        // Holds even where caller.context is set, so that pointer keeps no object alive once the
        // back end is gone.
        EXPECT_EQ(driver.liveObjects, 0);
    }
}

}  // namespace
}  // namespace pav::test
