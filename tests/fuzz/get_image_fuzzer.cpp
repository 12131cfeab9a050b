// The C interface from end to end. Every buffer is a heap block of exactly the size that the library is told.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz_target.h"
#include "fuzz/request_recipe.h"
#include "fuzz/sdk_require.h"
#include "sdk/prepare/scale_codes.h"
#include "support/sdk_host.h"
#include "support/single_frame_writer.h"

namespace pav::test {
namespace {

/// A larger picture is only asked for with a buffer that is too small.
constexpr uint32_t kLargestOutput = 1'000'000;

/// The items of PavGetImageInfo by their width in bytes, as the public header gives it.
struct InfoItems {
    size_t bytes;
    std::vector<PavInfoCode> codes;
};

const InfoItems kInfoItems[] = {
    {1,
     {kPavInfo_BitDepth, kPavInfo_DeviceByte, kPavInfo_ClipSetting1, kPavInfo_ClipSetting2,
      kPavInfo_ShutterMode, kPavInfo_WBMode, kPavInfo_WBPreset, kPavInfo_WBAdjustment,
      kPavInfo_ProcessSetting1, kPavInfo_ProcessSetting2, kPavInfo_ColorSpaceCode, kPavInfo_GammaCode,
      kPavInfo_Tint}},
    {2,
     {kPavInfo_ImageWidth, kPavInfo_ImageHeight, kPavInfo_FrameWidth, kPavInfo_FrameHeight,
      kPavInfo_CaptureRate, kPavInfo_FrameRate, kPavInfo_FocalLength, kPavInfo_NDFilter,
      kPavInfo_ColorTemperature, kPavInfo_Gain, kPavInfo_WBLevel1, kPavInfo_WBLevel2, kPavInfo_WBLevel3,
      kPavInfo_VfxValue1, kPavInfo_VfxValue2, kPavInfo_RawGeneration}},
    {4,
     {kPavInfo_FileSize, kPavInfo_DataOffset, kPavInfo_FramePosition, kPavInfo_TimeCode,
      kPavInfo_CaptureRateFractional, kPavInfo_FrameRateFractional, kPavInfo_ShutterAngle, kPavInfo_UserBits,
      kPavInfo_FocusPosition, kPavInfo_ApertureF, kPavInfo_ApertureT, kPavInfo_ShutterValue,
      kPavInfo_RecordedISO, kPavInfo_CanChangeISO, kPavInfo_ISO, kPavInfo_ModelCode}},
    {8, {kPavInfo_PixelAspect}},
    {24, {kPavInfo_DateTime}},
    {30, {kPavInfo_ModelName, kPavInfo_FirmwareVersion, kPavInfo_SerialNumber}},
    {32, {kPavInfo_ClipName, kPavInfo_ClipData1, kPavInfo_NameGammaOrsanLog1Or2, kPavInfo_NameMovieType}},
    {36, {kPavInfo_ColorMatrix}},
    {64, {kPavInfo_ClipData2, kPavInfo_AcesIDTName, kPavInfo_AcesIDTNameD55, kPavInfo_AcesIDTNameTungsten}},
    {80, {kPavInfo_DeviceText}},
};

struct Host {
    InitializedSdk sdk;
    HostProcess process;
    uint64_t requests = 0;
    uint64_t frames = 0;

    ~Host() { std::fprintf(stderr, "%zu of %zu requests gave a frame\n", frames, requests); }
};

Host& TheHost() {
    static Host host;
    return host;
}

const Bytes& Metadata(const HostRequest& request) {
    return request.header.empty() ? request.data : request.header;
}

/// What an input asks for besides its request, in the bytes before the recipe.
struct Options {
    uint8_t offered;  ///< the size of the buffer that is offered first, in 64 bytes
    uint8_t item;     ///< the item of PavGetImageInfo, by its width and its place among those
    uint8_t flags;
};

// Each check costs a preparation of the frame or a development, which cost the most, so an input chooses.
enum Flag : uint8_t {
    kWholeFrame = 1,   ///< a second development shows whether every byte was written
    kWhiteFill = 2,    ///< the buffer starts out as 0xFF
    kOneByteLess = 4,  ///< a buffer one byte too small is refused
    kInfo = 8,         ///< an item of PavGetImageInfo is asked for
};

// Each call parses the header anew, so an input asks for one item only.
void AskAboutFrame(const HostRequest& request, uint8_t choice) {
    Bytes metadata = Metadata(request);
    uint32_t format = 0;
    PavGetFormatId(metadata.data(), metadata.size(), &format);
    metadata.resize(std::min(metadata.size(), kSingleFrameHeaderSize));
    metadata.shrink_to_fit();
    const InfoItems& items = kInfoItems[choice % std::size(kInfoItems)];
    Bytes output(items.bytes);
    PavGetImageInfo(request.resParam.recordKind, metadata.data(), metadata.size(),
                    items.codes[choice / std::size(kInfoItems) % items.codes.size()], output.data());
}

HostImage GetImage(const HostRequest& request, size_t size, uint8_t fill, uint32_t& written) {
    // No buffer would be refused for being null.
    HostImage image = {.bytes = Bytes(std::max<size_t>(size, 1), fill)};
    PlantLastError();
    image.result = TheHost().process.GetImage(request, image.bytes.data(), size, written);
    if (image.result != kPavError_None) {
        Require(LastErrorText() != kPlantedError, "every failure leaves a sentence of its own");
    }
    return image;
}

// What the request's parameters or its frame cannot give, as opposed to what fails on the way.
bool IsRefusal(PavError result) {
    return result == kPavError_InvalidParameter || result == kPavError_NotSupported ||
           result == kPavError_NotImplemented || result == kPavError_TableNotLoaded;
}

/// The bytes that `request` needs, which is more than `offered`.
uint32_t BytesNeeded(const HostRequest& request, uint32_t offered) {
    uint32_t written = 0;
    const HostImage image = GetImage(request, offered, 0, written);
    Require(image.result == kPavError_OutOfMemory, "a buffer that is too small is refused");
    Require(written > offered, "only a buffer that is too small is called so");
    Require(image.bytes == Bytes(image.bytes.size()), "a buffer that is too small is left untouched");
    return written;
}

struct Rows {
    size_t count;
    size_t bytes;  ///< without the gap that a pitch leaves
};

Rows RowsOf(const HostRequest& request, uint32_t written) {
    uint32_t width = 0;
    uint32_t height = 0;
    PavResParam resParam{};
    ConvertParamRecords(nullptr, &resParam, nullptr, &request.resParam);
    const Bytes& metadata = Metadata(request);
    const PavError result = PavGetOutImageSize(&resParam, &width, &height, metadata.data(), metadata.size());
    if (written == 0 || !WantsDevelopment(resParam)) return {1, written};

    const OutputLayout& layout = request.layout;
    const size_t rowBytes = GetOutputBufferSize(layout.bitsPerSample, layout.samplesPerPixel, width);
    Require(result == kPavError_None && written == std::max<size_t>(rowBytes, layout.rowPitch) * height,
            "PavGetOutImageSize gives the size of the picture");
    return {height, rowBytes};
}

// Two buffers that start out different end up the same only when every byte was written.
void RequireWholeFrame(const HostRequest& request, const HostImage& first, uint8_t firstFill,
                       const Rows& rows) {
    uint32_t written = 0;
    const HostImage second = GetImage(request, first.bytes.size(), ~firstFill, written);
    Require(second.result == kPavError_None, "a request succeeds again");
    for (size_t start = 0; start < written; start += written / rows.count) {
        Require(std::equal(&first.bytes[start], &first.bytes[start] + rows.bytes, &second.bytes[start]),
                "every byte of a frame is written, and the same each time");
    }
}

// A buffer that is too small is refused before anything is developed, and one that is large enough is used,
// so an input develops once unless it asks for the whole frame.
bool GivesAFrame(const HostRequest& request, const Options& options) {
    const uint8_t fill = (options.flags & kWhiteFill) != 0 ? 0xFF : 0;
    const auto untouched = [fill](std::span<const uint8_t> bytes) {
        return std::ranges::all_of(bytes, [fill](uint8_t byte) { return byte == fill; });
    };
    size_t offered = size_t{options.offered} * 64;
    uint32_t written = 0;
    HostImage image = GetImage(request, offered, fill, written);
    if (image.result == kPavError_OutOfMemory && written > 0) {
        Require(written > offered, "only a buffer that is too small is called so");
        Require(untouched(image.bytes), "a buffer that is too small is left untouched");
        if (written > kLargestOutput) return false;
        offered = written;
        image = GetImage(request, offered, fill, written);
        Require(!IsRefusal(image.result), "a request that is told its size is not refused");
        if (image.result == kPavError_None)
            Require(written == offered, "a frame is as large as was asked for");
    }
    const Rows rows = RowsOf(request, image.result == kPavError_None ? written : 0);
    if (image.result != kPavError_None) return false;
    Require(written > 0 && written <= offered, "a frame fits its buffer");
    Require(untouched(std::span(image.bytes).subspan(written)), "nothing beyond the frame is written");
    if ((options.flags & kOneByteLess) != 0) {
        Require(BytesNeeded(request, written - 1) == written, "one byte less is too little");
    }
    if ((options.flags & kWholeFrame) != 0) RequireWholeFrame(request, image, fill, rows);
    return true;
}

Options OptionsOf(std::span<const uint8_t> input) {
    Options options{};
    std::memcpy(&options, input.data(), std::min(input.size(), sizeof options));
    return options;
}

}  // namespace

// The options come first. The recipe's first two choices are the input type and the kind of frame; bytes of 1
// turn on the high-quality chain, the lens corrections and much else.
std::vector<Bytes> FuzzSeeds() {
    std::vector<Bytes> seeds;
    for (const uint8_t otherChoices : {0, 1}) {
        for (uint8_t kind = 0; kind < 7; ++kind) {
            const uint8_t flags = kind % 2 != 0 ? kWholeFrame | kOneByteLess | kInfo : 0;
            const Options options = {.item = static_cast<uint8_t>(kind * 11), .flags = flags};
            Bytes& seed = seeds.emplace_back(sizeof options + kRecipeChoiceBytes, otherChoices);
            std::memcpy(seed.data(), &options, sizeof options);
            seed[sizeof options] = kind % 4;
            seed[sizeof options + 1] = kind / 4;
            seed.resize(sizeof options + kRecipeChoiceBytes + 6 * kRecipeEditBytes);
            Require(GivesAFrame(RequestFromRecipe(std::span(seed).subspan(sizeof options)), options),
                    "every seed gives a frame");
        }
    }
    return seeds;
}

// The choices and up to a hundred edits.
size_t FuzzMaxLen() {
    return sizeof(Options) + kRecipeChoiceBytes + 100 * kRecipeEditBytes;
}

void FuzzOne(std::span<const uint8_t> input) {
    const Options options = OptionsOf(input);
    const HostRequest request = RequestFromRecipe(input.subspan(std::min(input.size(), sizeof options)));
    Host& host = TheHost();
    if ((options.flags & kInfo) != 0) AskAboutFrame(request, options.item);
    ++host.requests;
    host.frames += GivesAFrame(request, options);
}

}  // namespace pav::test

// Fresh pages cost more than the development of a small frame, so freed blocks are soon used again.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}
