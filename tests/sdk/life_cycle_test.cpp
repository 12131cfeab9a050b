/*
 * Drives the exported calls of the SDK before it is initialised, while it runs and after it is
 * stopped, and checks the returned code together with the last-error text. That text is state
 * shared between the calls, so a test reads it right after the call it belongs to. Where a test
 * needs both an InitializedSdk and a HostProcess, it declares the SDK first. One test counts on
 * finding the SDK uninitialised, so a test that leaves it running in the same process would break
 * that one. The tests of the exports work through tables that pair calls with their expected
 * answers.
 */
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "core/lut_directory.h"
#include "platform/paths.h"
#include "platform/processor.h"
#include "robustness/busy_requests.h"
#include "sdk/frame_fixture.h"

namespace pav::test {
namespace {

namespace fs = std::filesystem;

TEST(LifeCycle, InitialisationEmptiesTheLastErrorAndMayBeRepeated) {
    PavProcessRef ref = nullptr;
    // Process type 77 is 0x4d in the sentence checked below. The refused creation leaves a known
    // text behind, because a text that was empty from the start could not show whether
    // initialisation clears it.
    PavCreateProcessRef(&ref, 1, kPavDevice_CPU, 0, 77, 0);
    // None of these masks is accepted, and their refusals write no sentence: after the loop the
    // text is still the one of the failed creation.
    for (const uint32_t mask : {0, 2, 4, 7, 17}) {
        EXPECT_EQ(PavInitializeSDKWithDevice(mask, nullptr), kPavError_InvalidParameter) << mask;
    }
    EXPECT_EQ(LastErrorText(), "Invalid processType(0000004d).");

    // Success is what empties the text, in contrast to the refused masks above.
    EXPECT_EQ(PavInitializeSDKWithDevice(kPavDevice_CPU | kPavDevice_Intel, nullptr), kPavError_None);
    EXPECT_EQ(LastErrorText(), "");
    {
        // The second initialisation happens while this reference is alive, and the reference must
        // still deliver a frame afterwards.
        const HostProcess process;
        EXPECT_EQ(PavInitializeSDKWithDevice(kPavDevice_CPU, nullptr), kPavError_None);
        EXPECT_EQ(process.GetImage(SmallRequest(kPavDataType_PAVCompressed)).result, kPavError_None);
    }
    // The block has closed and released its reference; with a live one the answer would be
    // kPavError_NotSupported. Calling termination again straight away succeeds as well.
    EXPECT_EQ(PavTerminateSDK(), kPavError_None);
    EXPECT_EQ(PavTerminateSDK(), kPavError_None);
}

// There is no InitializedSdk in this test. Creating the reference still works, and the lack shows
// only when a frame is requested: as missing tables for the decompressed frame, and as a missing
// decompressing library for the raw one.
TEST(LifeCycle, AReferenceWithoutAnInitialisedLibraryRefusesFrames) {
    const HostProcess process;
    EXPECT_EQ(process.GetImage(SmallRequest(kPavDataType_PAVDecompressed)).result, kPavError_TableNotLoaded);
    const HostRequest raw = RawRequest(kPavDataType_PAVDecompressed);
    EXPECT_EQ(process.GetImage(raw).result, kPavError_Internal);
    // The queue hands the failure over as the result of the frame itself. If it returned no result
    // at all, at(0) would throw and fail the test rather than read past the end.
    EXPECT_EQ(process.RunQueue({raw}, kSmallCapacity).at(0).result, kPavError_Internal);
    EXPECT_EQ(LastErrorText(),
              "Failed to initialize a decompress handle. The decompressing library is not loaded.");

    // The asynchronous job is the third route to the same frame, after the direct call and the
    // queue, and it has to end with the same code.
    Bytes output(kSmallCapacity);
    EXPECT_EQ(GetImageThroughJob(process.Ref(), raw, output), kPavError_Internal);
}

// The rows show which refusal wins. Type 5 with CUDA is refused for its type and type 2 with CUDA
// for the pairing, while a type that fits the device gets as far as the question whether that
// device is available. Moving a check changes the sentence a host sees.
TEST(LifeCycle, CreationIsRefusedInTheOrderOfItsChecks) {
    const InitializedSdk sdk;
    const struct {
        uint32_t device;
        uint32_t processType;
        PavError result;
        const char* text;
    } cases[] = {
        {kPavDevice_CUDA, 5, kPavError_InvalidParameter, "Invalid processType(00000005)."},
        {kPavDevice_CUDA, kPavProcessType_DecompressDeep, kPavError_InvalidParameter,
         "When processType = 2, device must be CPU."},
        {kPavDevice_CPU, kPavProcessType_GpuMemory, kPavError_InvalidParameter,
         "When processType = 4, device must be GPU."},
        {kPavDevice_OpenCL, kPavProcessType_Develop, kPavError_DeviceNotAvailable,
         "The device you specified is not available."},
        {kPavDevice_Reserved, kPavProcessType_Develop, kPavError_NotSupported,
         "useDevice(89290001) is not supported in this build."},
    };
    for (const auto& [device, processType, result, text] : cases) {
        // The handle starts as an invented non-null value that is never dereferenced, so the null
        // check at the end of the loop proves that a refused creation clears it.
        auto* ref = reinterpret_cast<PavProcessRef>(1);
        EXPECT_EQ(PavCreateProcessRef(&ref, 1, device, 0, processType, 0), result);
        EXPECT_EQ(LastErrorText(), text);
        EXPECT_EQ(ref, nullptr);
    }
    // A missing output pointer counts as an invalid parameter here, whereas PavResetProcessRef and
    // PavGetImage answer a null reference with kPavError_NullPointer.
    EXPECT_EQ(PavCreateProcessRef(nullptr, 1, kPavDevice_CPU, 0, kPavProcessType_Develop, 0),
              kPavError_InvalidParameter);
    EXPECT_EQ(LastErrorText(), "ref must not be null.");
}

// The folder's name holds ".cube" on purpose: the files are read in their own form all the same.
TEST(LifeCycle, AnotherLutDirectoryReplacesOnlyTheFilesItHolds) {
    // Locals are destroyed in reverse order, so the process reference goes before the SDK object.
    // That order matters because PavTerminateSDK refuses to run while a reference is alive.
    const InitializedSdk sdk;
    const HostProcess process;
    HostRequest request = SmallRequest(kPavDataType_PAVDecompressed);
    // With these two settings the output depends on the LUT file named below; its replacement
    // would otherwise not show in the bytes.
    request.devParam.outColorSpace = kPavColorSpace_BT709;
    request.devParam.outGamma = kPavGamma_BT709;
    const HostImage shipped = process.GetImage(request);
    ASSERT_EQ(shipped.result, kPavError_None);

    const fs::path directory = PavGetModulePath("grade.cube");
    const fs::path file = directory / kLutFolderName / "TolvanGamut_OrsanLog2-to-BT709_BT709_V2.bin";
    // Clears what an interrupted run may have left, since the next call is meant to meet a folder
    // that does not exist. Such a folder is accepted and the shipped LUT stays in use.
    fs::remove_all(directory);
    EXPECT_EQ(PavSetLUTsDirectory("grade.cube", kPavPath_RelativeToLibrary), kPavError_None) << "no folder";
    EXPECT_EQ(process.GetImage(request).bytes, shipped.bytes);
    // Now the folder exists but holds no file, and the conversion still falls back to the shipped
    // LUT.
    fs::create_directories(file.parent_path());
    EXPECT_EQ(PavSetLUTsDirectory("grade.cube", kPavPath_RelativeToLibrary), kPavError_None);
    EXPECT_EQ(process.GetImage(request).bytes, shipped.bytes);

    // A node takes 6 bytes, so 33 x 33 x 33 = 35937 nodes make 215622 bytes. With the same byte
    // everywhere, byte order cannot matter, and a lookup between equal nodes gives the same value
    // again, so the whole image becomes 0x42 whatever the frame holds. The temporary stream closes
    // the file at the end of this statement, before the next call reads it.
    std::ofstream(file, std::ios::binary) << std::string(size_t{6} * Lut3D::kNodeCount, '\x42');
    EXPECT_EQ(PavSetLUTsDirectory("grade.cube", kPavPath_RelativeToLibrary), kPavError_None);
    EXPECT_EQ(process.GetImage(request).bytes, Bytes(shipped.bytes.size(), 0x42));

    // A file that is present but too short is an error, unlike a missing one, and the text names
    // the file. This call also passes the whole path with kPavPath_AsGiven instead of a name
    // relative to the library.
    fs::resize_file(file, 100);
    EXPECT_EQ(PavSetLUTsDirectory(directory.string().c_str(), kPavPath_AsGiven), kPavError_Internal);
    EXPECT_EQ(LastErrorText(), "Failed to initialize the internal tables. The LUT " + file.string() +
                                   " is shorter than 33 x 33 x 33 nodes.");
    // The failed call does not keep the LUT loaded before it: the request that gave 0x42 bytes a
    // moment ago is now refused.
    EXPECT_EQ(process.GetImage(request).result, kPavError_InvalidParameter);
    EXPECT_EQ(LastErrorText(), "The necessary LUT is not available.");

    // Null goes back to the shipped LUTs, and it also recovers from the failed load above.
    EXPECT_EQ(PavSetLUTsDirectory(nullptr, kPavPath_AsGiven), kPavError_None);
    EXPECT_EQ(process.GetImage(request).bytes, shipped.bytes);
    fs::remove_all(directory);
}

// The test makes neither an InitializedSdk nor a process reference, so these questions have to be
// answerable before a host sets up anything.
TEST(SdkInfo, GivesTheVersionTheQueueDepthAndTheDeviceCode) {
    // The expected depth depends on the machine: with 13 processors or more there are 5 workers,
    // otherwise 3. The CUDA row adds 4 to that, which gives 9 or 7.
    const uint32_t workers = ProcessorCount() >= 13 ? 5 : 3;
    const struct {
        int32_t kind;
        uint32_t processType;
        uint32_t depth;
        uint32_t code;
    } cases[] = {
        {kPavDevice_CPU, 1, 1, 0},          {kPavDevice_CPU, 2, workers, 0},
        {kPavDevice_CPU, 0x89290002, 5, 0}, {kPavDevice_CUDA, 3, 4 + workers, 2},
        {kPavDevice_OpenCL, 4, 0, 2},       {kPavDevice_Intel, 1, 4, 1},
        {kPavDevice_Metal, 1, 0, 0},        {64, 3, workers, 99},
    };
    uint16_t version = 0;
    uint32_t depth = 0;
    for (const auto& each : cases) {
        // Reset to 99 for each row to reveal whether the call wrote a code. The row with kind 64
        // expects the 99 back: that kind still gets a depth and kPavError_None, but its code is
        // left untouched.
        uint32_t code = 99;
        EXPECT_EQ(PavGetSdkInfoWithDevice(&version, &depth, &code, each.kind, each.processType),
                  kPavError_None);
        EXPECT_EQ(std::tuple(version, depth, code), std::tuple(1026, each.depth, each.code)) << each.kind;
    }
    uint32_t code = 0;
    // A null output is skipped and the other two are still filled in.
    EXPECT_EQ(PavGetSdkInfo(nullptr, &depth, &code), kPavError_None);
    EXPECT_EQ(std::tuple(depth, code), std::tuple(4U, 2U));
}

TEST(HostMemory, IsGivenOnlyForKindsThatExist) {
    const HostProcess process(kPavProcessType_Develop);
    void* buffer = nullptr;
    for (const int32_t kind : {kPavDevice_CPU, kPavDevice_OpenCL}) {
        ASSERT_EQ(PavAllocate(&buffer, 16, kind), kPavError_None);
        // Writes the last of the 16 bytes from the host, so the memory must be reachable and long
        // enough for both kinds.
        static_cast<char*>(buffer)[15] = 1;
        // The refused release must leave the buffer allocated, because the next line frees it with
        // the right kind; freeing it here would make that a double free.
        EXPECT_EQ(PavDeallocate(buffer, kPavDevice_Metal), kPavError_NotSupported);
        EXPECT_EQ(PavDeallocate(buffer, kind), kPavError_None);
    }
    // buffer still holds the address freed in the last round of the loop. The refusal has to
    // overwrite it with null, or a host could go on using the stale address.
    EXPECT_EQ(PavAllocate(&buffer, 16, 3), kPavError_InvalidParameter);
    EXPECT_EQ(buffer, nullptr);
    // A negative size is reported as a lack of memory and not as an invalid parameter.
    EXPECT_EQ(PavAllocate(&buffer, -1, kPavDevice_CPU), kPavError_OutOfMemory);

    EXPECT_EQ(PavDeviceAllocate(process.Ref(), &buffer, 16, kPavBufferType_CUDA, 0),
              kPavError_InvalidParameter);
    EXPECT_EQ(LastErrorText(), "bufferType is invalid for the device.");
    // Bit 1 names no device of this reference; the same request with bit 0 succeeds on the next
    // line.
    EXPECT_EQ(PavDeviceAllocate(process.Ref(), &buffer, 16, kPavBufferType_CPU, 1), kPavError_NoDevice);
    ASSERT_EQ(PavDeviceAllocate(process.Ref(), &buffer, 16, kPavBufferType_CPU, 0), kPavError_None);
    EXPECT_EQ(PavDeviceDeallocate(process.Ref(), buffer), kPavError_None);
}

TEST(Exports, AnswerNullPointersAndReservedCallsWithACode) {
    const HostProcess process;
    auto* ref = process.Ref();
    uint32_t word = 0;
    PavGpuInfo gpu{};
    // The calls run while this array is being built, from left to right as in any braced list, and
    // are compared only afterwards. The group says which code a call gives, and similar mistakes
    // can differ: a null reference is kPavError_NullPointer for PavGetImage but
    // kPavError_InvalidParameter for PavDequeueImage.
    const std::pair<PavError, std::vector<PavError>> groups[] = {
        {kPavError_NullPointer,
         {PavGetLastError(nullptr, 10), PavResetProcessRef(nullptr), PavReleaseProcessRef(nullptr),
          PavGetImage(nullptr, &word, 4, &word, 16, 3, 0, 1, &word, 4, nullptr, nullptr, nullptr, 0),
          PavGetImage(ref, nullptr, 4, &word, 16, 3, 0, 1, &word, 4, nullptr, nullptr, nullptr, 0),
          PavGetImage(ref, &word, 4, nullptr, 16, 3, 0, 1, &word, 4, nullptr, nullptr, nullptr, 0),
          PavGetImage(ref, &word, 4, &word, 16, 3, 0, 1, nullptr, 4, nullptr, nullptr, nullptr, 0),
          PavEnqueueImage(nullptr, 16, 3, 0, 1, &word, 4, nullptr, nullptr, 0, nullptr, 0),
          PavDequeueImage(ref, &word, 4, nullptr, nullptr),
          PavPreProcessForGetImageWithGpuMemory(ref, 16, 3, 0, 1, nullptr, 4, nullptr, nullptr, &word),
          PavGetImageWithGpuMemory(ref, &word, 4, &word, nullptr, 4), PavAllocate(nullptr, 1, kPavDevice_CPU),
          PavDeallocate(nullptr, kPavDevice_CPU), PavDeviceAllocate(ref, nullptr, 1, kPavBufferType_CPU, 0),
          PavDeviceDeallocate(ref, nullptr), PavGetGpuSystemInfoWithDevice(nullptr, kPavDevice_CUDA),
          PavGetFormatId(nullptr, 4, &word), PavGetFormatId(&word, 4, nullptr)}},
        {kPavError_InvalidParameter,
         {PavDequeueImage(nullptr, &word, 4, &word, nullptr), PavGetWBGain(ref, nullptr),
          PavGetAcesIDT(nullptr, &word, nullptr), PavGetColorSpace(ref, nullptr, nullptr),
          PavGetGpuInfoListWithDevice(&gpu, kPavDevice_CPU),
          PavPreProcessForGetImageWithGpuMemory(ref, 16, 3, 0, 1, &word, 4, nullptr, nullptr, &word),
          PavGetImageWithGpuMemory(ref, &word, 4, &word, &word, 4)}},
        {kPavError_None,
         {PavGetSdkInfo(nullptr, nullptr, nullptr), PavGetGpuSystemInfo(nullptr, nullptr),
          PavGetGpuInfoList(nullptr, nullptr), PavGetGpuInfoListWithDeviceDS(nullptr, kPavDevice_CPU)}},
        {kPavError_NotImplemented,
         {PavReadProcessInfo("", nullptr, nullptr), PavWriteProcessInfo("", nullptr, nullptr)}},
        {kPavError_NotSupported,
         {PavAllocateD3DSurfacesForIntel(), PavCleanupDeviceHandleForIntel(), PavCreateDeviceHandleForIntel(),
          PavDeallocateD3DSurfacesForIntel(), PavSetDeviceHandleForIntel(), PavSetImageParamForIntel(),
          PavGetGpuInfoListWithDevice(&gpu, kPavDevice_Metal)}},
    };
    // Comparing whole vectors prints all codes of a group on a failure, and the position of the
    // odd one tells which call gave it.
    for (const auto& [expected, results] : groups) EXPECT_EQ(results, std::vector(results.size(), expected));
}

// A host prints the last error after a failure, so no failure may leave the sentence of an earlier one; only
// reading the text, and the queue's answers that are no failures, leave it as it was.
TEST(Exports, LeaveASentenceOfTheirOwnForEachFailure) {
    const HostProcess process;
    auto* ref = process.Ref();
    uint32_t word = 0;
    PavGpuInfo gpu{};
    const tagPavResParamV10 resParam{};
    std::array<uint32_t, 4> gains{};
    void* buffer = nullptr;
    const struct {
        PavError code;
        // Three rows expect kPlantedError, which means that the call leaves the text alone: the
        // empty queue, PavGetLastError without a buffer, and the refused device mask.
        std::string text;
        // Kept as a function so that the call runs inside the loop, after the text has been
        // planted. The lambdas capture by reference, so the locals above must outlive the table.
        std::function<PavError()> call;
    } cases[] = {
        {kPavError_NullPointer, "ref must not be null.",
         [&] {
             return PavGetImage(nullptr, &word, 4, &word, 16, 3, 0, 1, &word, 4, nullptr, nullptr, nullptr,
                                0);
         }},
        {kPavError_NullPointer, "outBuffer must not be null.",
         [&] {
             return PavGetImage(ref, nullptr, 4, &word, 16, 3, 0, 1, &word, 4, nullptr, nullptr, nullptr, 0);
         }},
        {kPavError_NullPointer, "written must not be null.",
         [&] {
             return PavGetImage(ref, &word, 4, nullptr, 16, 3, 0, 1, &word, 4, nullptr, nullptr, nullptr, 0);
         }},
        {kPavError_NullPointer, "inData must not be null.",
         [&] {
             return PavGetImage(ref, &word, 4, &word, 16, 3, 0, 1, nullptr, 4, nullptr, nullptr, nullptr, 0);
         }},
        {kPavError_NullPointer, "inHeaderBuffer must not be null with inHeaderSize(4 byte).",
         [&] {
             // The header pointer is null in the rows above too, but there its size is 0 and the
             // refusal names another pointer. Here the size of 4 makes the null header the
             // mistake.
             return PavGetImage(ref, &word, 4, &word, 16, 3, 0, 1, &word, 4, nullptr, nullptr, nullptr, 4);
         }},
        {kPavError_NullPointer, "ref must not be null.",
         [&] { return PavEnqueueImage(nullptr, 16, 3, 0, 1, &word, 4, nullptr, nullptr, 0, nullptr, 0); }},
        {kPavError_InvalidParameter, "ref must not be null.",
         [&] { return PavDequeueImage(nullptr, &word, 4, &word, nullptr); }},
        {kPavError_NullPointer, "written must not be null.",
         [&] { return PavDequeueImage(ref, &word, 4, nullptr, nullptr); }},
        {kPavError_QueueEmpty, kPlantedError, [&] { return PavDequeueImage(ref, &word, 4, &word, nullptr); }},
        {kPavError_NullPointer, "inHeaderBuffer must not be null.",
         [&] {
             // The reference is a CPU one, which this call does not serve, yet the null header is
             // reported first. The next row passes a valid pointer and so reaches the check of the
             // device.
             return PavPreProcessForGetImageWithGpuMemory(ref, 16, 3, 0, 1, nullptr, 4, nullptr, nullptr,
                                                          &word);
         }},
        {kPavError_InvalidParameter, "This API is valid only for kPavDevice_OpenCL, not for the device(1).",
         [&] {
             return PavPreProcessForGetImageWithGpuMemory(ref, 16, 3, 0, 1, &word, 4, nullptr, nullptr,
                                                          &word);
         }},
        {kPavError_NullPointer, "inBuffer must not be null.",
         [&] { return PavGetImageWithGpuMemory(ref, &word, 4, &word, nullptr, 4); }},
        {kPavError_InvalidParameter, "This API is valid only for kPavDevice_OpenCL, not for the device(1).",
         [&] { return PavGetImageWithGpuMemory(ref, &word, 4, &word, &word, 4); }},
        {kPavError_NullPointer, "resParam must not be null.",
         [&] { return PavGetOutImageSize(nullptr, &word, &word, nullptr, 0); }},
        {kPavError_NullPointer, "height must not be null.",
         [&] { return PavGetOutImageSize(&resParam, &word, nullptr, nullptr, 0); }},
        {kPavError_NullPointer, "items must not be null.",
         [&] { return PavCreateHeaderPack(nullptr, 1, &word, 4, &word); }},
        {kPavError_NullPointer, "outBuffer must not be null.",
         [&] { return PavCreateHeaderPack(nullptr, 0, nullptr, 0, &word); }},
        {kPavError_InvalidParameter, "gains must not be null.", [&] { return PavGetWBGain(ref, nullptr); }},
        {kPavError_NoFrameInfo, "No frame on this reference has gains to report.",
         [&] { return PavGetWBGain(ref, gains.data()); }},
        {kPavError_InvalidParameter, "ref must not be null.",
         [&] { return PavGetAcesIDT(nullptr, &word, nullptr); }},
        {kPavError_NoFrameInfo, "No frame has been prepared on this reference yet.",
         [&] { return PavGetAcesIDT(ref, &word, nullptr); }},
        {kPavError_InvalidParameter, "colorSpace must not be null.",
         [&] { return PavGetColorSpace(ref, nullptr, nullptr); }},
        {kPavError_InvalidParameter, "deviceKind(1) has no GPU list.",
         [&] { return PavGetGpuInfoListWithDevice(&gpu, kPavDevice_CPU); }},
        {kPavError_NotSupported, "deviceKind(10) is not supported in this build.",
         [&] { return PavGetGpuInfoListWithDevice(&gpu, kPavDevice_Metal); }},
        {kPavError_NullPointer, "info must not be null.",
         [&] { return PavGetGpuSystemInfoWithDevice(nullptr, kPavDevice_CUDA); }},
        {kPavError_NullPointer, "ref must not be null.", [&] { return PavResetProcessRef(nullptr); }},
        {kPavError_NullPointer, "buffer must not be null.",
         [&] { return PavAllocate(nullptr, 1, kPavDevice_CPU); }},
        {kPavError_InvalidParameter, "deviceKind(3) is unknown.",
         [&] { return PavAllocate(&buffer, 16, 3); }},
        {kPavError_OutOfMemory, "size(-1) is negative.",
         [&] { return PavAllocate(&buffer, -1, kPavDevice_CPU); }},
        {kPavError_NotSupported, "deviceKind(10) is not supported in this build.",
         [&] { return PavDeallocate(&word, kPavDevice_Metal); }},
        {kPavError_NoDevice, "deviceBit(1) names no device of the reference.",
         [&] { return PavDeviceAllocate(ref, &buffer, 16, kPavBufferType_CPU, 1); }},
        {kPavError_NullPointer, "buffer must not be null.",
         [&] { return PavDeviceDeallocate(ref, nullptr); }},
        {kPavError_NullPointer, "formatId must not be null.",
         [&] { return PavGetFormatId(&word, 4, nullptr); }},
        {kPavError_NotImplemented, "PavReadProcessInfo is not available in this build.",
         [&] { return PavReadProcessInfo("", nullptr, nullptr); }},
        {kPavError_NotSupported, "PavSetImageParamForIntel is not available in this build.",
         [&] { return PavSetImageParamForIntel(); }},
        {kPavError_NullPointer, kPlantedError, [&] { return PavGetLastError(nullptr, 10); }},
        {kPavError_InvalidParameter, kPlantedError, [&] { return PavInitializeSDKWithDevice(7, nullptr); }},
    };
    for (const auto& [code, text, call] : cases) {
        // Needed before each call, because neighbouring rows can expect the same sentence.
        // PavEnqueueImage and PavDequeueImage both give "ref must not be null.", so a second call
        // that wrote nothing would otherwise pass on the text of the first.
        PlantLastError();
        EXPECT_EQ(call(), code) << text;
        EXPECT_EQ(LastErrorText(), text);
    }
}

}  // namespace
}  // namespace pav::test
