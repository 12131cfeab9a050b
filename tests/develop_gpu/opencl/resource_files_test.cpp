// The resource files that the build made for PoCL, copied to a folder of this test's own and damaged there.

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "core/error.h"
#include "develop_gpu/opencl/ocl_back_end.h"
#include "develop_gpu/opencl/program_file.h"
#include "develop_gpu/support/test_gpus.h"
#include "platform/paths.h"
#include "program_file_writer.h"

namespace pav::test {
namespace {

namespace fs = std::filesystem;

std::string LastError() {
    std::array<char, 256> text{};
    EXPECT_EQ(CopyLastError(text.data(), text.size()), kPavError_None);
    return text.data();
}

// Works on the real OpenCL library and real program files, where a driver that is handed a damaged
// binary could bring the whole test program down.
class ResourceFiles : public testing::Test {
protected:
    void SetUp() override {
        OfferGpus(kPavDevice_OpenCL, {TestGpu{}});
        // Clears what an interrupted run may have left, since copy_file fails when its target
        // exists.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        for (const char* name : {"PavRsc1.bin", "PavRsc2.bin", "PavRsc3.bin"}) {
            // The tests damage these copies, so the files beside the module stay whole for others.
            fs::copy_file(PavGetModulePath(name), folder_ / name);
        }
    }

    void TearDown() override { fs::remove_all(folder_); }

    std::vector<uint8_t> Read(const char* name) const { return ReadProgramFile(folder_ / name); }

    void Write(const char* name, const std::vector<uint8_t>& bytes) const {
        std::ofstream(folder_ / name, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Reads this test's folder and passes no caller context, so the choice of devices is not
    // restricted.
    GpuBackEnd Discover() const { return OclDiscover(OpenOclApi().value(), nullptr, folder_); }

    const fs::path folder_ = "resource_files";
};

TEST_F(ResourceFiles, AsTheToolMadeThemTheyServe) {
    const GpuBackEnd found = Discover();
    ASSERT_EQ(found.devices.size(), 1U);
    EXPECT_EQ(found.devices[0].usable, 1U);
    // Status 1 means that the programs were built and their kernels found. The damage tests mean
    // something only if the undamaged files get this far.
    EXPECT_EQ(found.devices[0].programStatus, 1);
}

// Each program is whole, and would build, but lacks what its chain launches.
TEST_F(ResourceFiles, SwappedFilesLeaveTheDeviceListedButUnusable) {
    // A third name is needed because a rename replaces its target: moving the second file straight
    // onto the first would lose one of them.
    fs::rename(folder_ / "PavRsc1.bin", folder_ / "swapped");
    fs::rename(folder_ / "PavRsc2.bin", folder_ / "PavRsc1.bin");
    fs::rename(folder_ / "swapped", folder_ / "PavRsc2.bin");
    const GpuBackEnd found = Discover();
    ASSERT_EQ(found.devices.size(), 1U);
    EXPECT_EQ(found.devices[0].usable, 0U);
    EXPECT_EQ(found.devices[0].programStatus, -1);
    // The file under the first program's name now holds the second program, and the text names the
    // file and the kernel that was looked for in it.
    EXPECT_EQ(LastError(), "The OpenCL program of PavRsc1.bin has no kernel processCE.");
}

// The driver is handed none of these, so the library lists no OpenCL device, and nothing crashes.
TEST_F(ResourceFiles, ADamagedFileIsRefusedBeforeTheDriverSeesIt) {
    const std::vector<uint8_t> whole = Read("PavRsc1.bin");
    // Makes sure that the 256 bytes flipped below lie inside the file.
    ASSERT_GT(whole.size(), kFirstCheckedBinary + 1000);
    std::vector<uint8_t> unchecked(whole.begin(), whole.begin() + kProgramFileHeaderSize);
    const int32_t first = kProgramFileHeaderSize;
    // The sizes in the header stay as they are. Only the start is moved to directly behind the
    // header, so the binaries are still found where the header says and nothing but the checksums
    // is gone.
    std::memcpy(unchecked.data(), &first, sizeof(first));
    unchecked.insert(unchecked.end(), whole.begin() + kFirstCheckedBinary, whole.end());

    const auto flipped = [&](size_t from, size_t count) {
        std::vector<uint8_t> file = whole;
        // Works on a fresh copy, so the cases do not add up. An exclusive or with a value other
        // than 0 changes every byte it touches.
        for (size_t i = from; i < from + count; ++i) file[i] ^= 0xA5;
        return file;
    };
    // The flips cover the beginning and the middle of the binaries. A cut within the checksums
    // must still be called a cut, while the last file, whole but of the layout without checksums,
    // gets a text of its own.
    const struct {
        std::vector<uint8_t> file;
        const char* what;
    } cases[] = {
        {flipped(kFirstCheckedBinary, 256), "does not match its checksum"},
        {flipped((kFirstCheckedBinary + whole.size()) / 2, 1), "does not match its checksum"},
        {{whole.begin(), whole.begin() + whole.size() / 2}, "is cut short"},
        {{whole.begin(), whole.begin() + kProgramFileHeaderSize + 8}, "is cut short"},
        {unchecked, "has no checksums"},
    };
    for (const auto& row : cases) {
        Write("PavRsc1.bin", row.file);
        const GpuBackEnd found = Discover();
        EXPECT_TRUE(found.devices.empty()) << row.what;
        // No plain file exists in this test, so the second half of the text is the same for all
        // cases.
        EXPECT_EQ(LastError(), "OpenCL offers no device: for Nvidia, PavRsc1.bin " + std::string(row.what) +
                                   ", and PavRsc1.Nvidia is missing.");
    }
}

// The plain files that the tool writes with --fallback; a driver would crash on one that is cut.
TEST_F(ResourceFiles, APlainFileServesOnlyWhole) {
    // A plain file holds the unscrambled binary, so it can be made from the row that serves this
    // device. The row is looked up by its code name.
    const ProgramBinary binary = ExtractProgramBinary(Read("PavRsc1.bin"), *FindCodeName(kNvidiaCodeName));
    ASSERT_FALSE(binary.empty());
    fs::remove(folder_ / "PavRsc1.bin");
    // Written once, for the whole binary, and left alone while the plain file beside it gets
    // shorter.
    Write("PavRsc1.Nvidia.crc", ChecksumFileOf(binary));
    // The full length comes first and shows that the pair of files serves, so the failures after
    // it are due to the cuts alone.
    for (const size_t percent : {100, 1, 10, 50, 99}) {
        // Multiplies before dividing, as percent / 100 in whole numbers would be 0 for all the
        // cuts.
        Write("PavRsc1.Nvidia", {binary.begin(), binary.begin() + binary.size() * percent / 100});
        const GpuBackEnd found = Discover();
        EXPECT_EQ(found.devices.size(), percent == 100 ? 1U : 0U) << percent;
        if (percent < 100) {
            // The text speaks of a cut and not of a wrong checksum, so the length is checked apart
            // from the contents.
            EXPECT_EQ(
                LastError(),
                "OpenCL offers no device: for Nvidia, PavRsc1.bin is missing, and PavRsc1.Nvidia is cut "
                "short.");
        }
    }
}

}  // namespace
}  // namespace pav::test
