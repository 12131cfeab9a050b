// This program has a folder to itself, with a tuning library that lacks an entry, and may damage what is
// there.

#include <filesystem>
#include <fstream>

#include "sdk/frame_fixture.h"
#include "sdk/library.h"
#include "support/tuning_control.h"

namespace pav::test {
namespace {

namespace fs = std::filesystem;

TEST(BrokenInstallation, ATuningLibraryThatLacksAnEntryIsDropped) {
    const TuningControl tuning;
    // The 24 differs from the fallback of 8 below, so reading 8 shows that the library's value is
    // not used.
    tuning.Set(TuningProperty::kGreenMix, int32_t{24});
    const InitializedSdk sdk;
    EXPECT_EQ(tuning.OpenCount(), 0);
    EXPECT_EQ(TunedValue(TuningProperty::kGreenMix, 8), 8);
}

TEST(BrokenInstallation, InitialisationThatFailsHalfWayKeepsNothing) {
    const fs::path decoder = PavGetModulePath(LibraryFileName("ridadi"));
    const fs::path hidden = PavGetModulePath("hidden");
    fs::rename(decoder, hidden);
    EXPECT_EQ(PavInitializeSDK(), kPavError_Internal);
    EXPECT_EQ(LastErrorText(),
              "Failed to initialize the decompressing library. Looked for " + decoder.string() + ".");
    // The decoder must be back before the next attempt, which is meant to get past it and fail at
    // the tables.
    fs::rename(hidden, decoder);

    const fs::path luts = PavGetModulePath(kLutFolderName);
    fs::create_directory(luts);
    const fs::path damaged = luts / (std::string(kLutNames[7]) + ".bin");
    // The temporary stream closes at the end of the statement, so the five bytes are on disk
    // before initialisation reads them.
    std::ofstream(damaged) << "short";
    EXPECT_EQ(PavInitializeSDK(), kPavError_Internal);
    EXPECT_EQ(LastErrorText(), "Failed to initialize the internal tables. The LUT " + damaged.string() +
                                   " is shorter than 33 x 33 x 33 nodes.");
    // This time the decoder was found before the tables failed, and it has to be let go as well.
    EXPECT_TRUE(Library().decoder == nullptr && Library().tables.curves == nullptr);
    fs::remove_all(luts);

    // Without any LUT, all that needs none works.
    const InitializedSdk sdk;
    EXPECT_EQ(HostProcess().GetImage(SmallRequest(kPavDataType_PAVCompressed)).result, kPavError_None);
}

// Every open handle holds a share of the decoder.
TEST(BrokenInstallation, AFailedFrameLeavesNoDecodeHandleOpen) {
    const InitializedSdk sdk;
    const HostProcess process;
    HostRequest damaged = RawRequest(kPavDataType_PAVDecompressed);
    damaged.data.back() ^= 1;
    // One frame that cannot be decoded and two sound ones whose output does not fit in four bytes,
    // so the failure comes at different stages.
    for (const HostRequest& request :
         {damaged, RawRequest(kPavDataType_TEV), SmallRequest(kPavDataType_PAVCompressed)}) {
        uint32_t tooSmall = 0;
        uint32_t written = 0;
        EXPECT_NE(process.GetImage(request, &tooSmall, sizeof tooSmall, written), kPavError_None);
        // The one share left is the library's own. A handle left open would make it two.
        EXPECT_EQ(Library().decoder.use_count(), 1);
        EXPECT_NE(process.RunQueue({request}, 4).at(0).result, kPavError_None);
        EXPECT_EQ(Library().decoder.use_count(), 1);
    }
}

}  // namespace
}  // namespace pav::test
