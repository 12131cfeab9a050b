// A small host: reads one raw frame, prints its main metadata, develops it and writes the picture as a PNG.

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <PavSdk.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

using Bytes = std::vector<char>;

// Shown when the number of paths left after removing the option is neither two nor three.
constexpr char kUsage[] =
    "usage: develop_to_png [--standard] <single-frame file> <picture.png>\n"
    "       develop_to_png [--standard] <header file> <data file> <picture.png>\n"
    "\n"
    "  --standard  develop with the standard chain in place of the high-quality one\n";

// Not every failure leaves a text, so the step is named too.
void Check(const std::string& step, PavError result) {
    if (result == kPavError_None) return;
    // The buffer starts as an empty string, so the message still ends cleanly when the library has
    // no text to add.
    char text[1024] = "";
    PavGetLastError(text, sizeof text);
    char code[32];
    std::snprintf(code, sizeof code, ": error 0x%08x. ", result);
    throw std::runtime_error(step + code + text);
}

// The library must outlive every process reference.
struct Library {
    // When Check throws here the object was never constructed, so its destructor does not run and
    // PavTerminateSDK is not called for a failed start.
    Library() { Check("initialising", PavInitializeSDKWithDevice(kPavDevice_CPU, nullptr)); }
    ~Library() { PavTerminateSDK(); }
};

using Process = std::unique_ptr<PavProcess, decltype(&PavReleaseProcessRef)>;

// The raw reference moves into a unique_ptr as soon as it exists, so it is released even when a
// later Check throws.
Process MakeProcess() {
    PavProcessRef ref = nullptr;
    Check("making a process reference",
          PavCreateProcessRef(&ref, 1, kPavDevice_CPU, 0, kPavProcessType_DecompressAndDevelop,
                              kPavSizeClass_OnDemand));
    return {ref, PavReleaseProcessRef};
}

Bytes ReadFile(const std::string& path) {
    // file_size throws for a missing file, and a read that comes up short makes the stream false.
    // Both end in the handler in main.
    Bytes bytes(std::filesystem::file_size(path));
    if (!std::ifstream(path, std::ios::binary).read(bytes.data(), std::ssize(bytes))) {
        throw std::runtime_error("cannot read " + path);
    }
    return bytes;
}

// Holds either form of input. An empty header marks the single-frame form, and Metadata then falls
// back to the data.
struct Frame {
    Bytes header;  // empty for a single-frame file, which carries its own
    Bytes data;
    uint32_t formatId = 0;

    const Bytes& Metadata() const { return header.empty() ? data : header; }

    // Zero when the frame lacks the item.
    template <class Item>
    Item Info(PavInfoCode code) const {
        // Item must be the type that the library writes for the code, since the call gets an
        // address but no size. The result is ignored on purpose: a missing item simply stays zero.
        Item item{};
        PavGetImageInfo(formatId, Metadata().data(), Metadata().size(), code, &item);
        return item;
    }
};

// Takes one or two paths. With one, front and back are the same file, so it is read as data and
// the header stays empty.
Frame ReadFrame(const std::vector<std::string>& paths) {
    Frame frame = {.header = paths.size() > 1 ? ReadFile(paths.front()) : Bytes(),
                   .data = ReadFile(paths.back())};
    Check("recognising the frame",
          PavGetFormatId(frame.Metadata().data(), frame.Metadata().size(), &frame.formatId));
    return frame;
}

void PrintMetadata(const Frame& frame) {
    using Text = std::array<char, 31>;
    std::printf("camera             %s\n", frame.Info<Text>(kPavInfo_ModelName).data());
    std::printf("firmware           %s\n", frame.Info<Text>(kPavInfo_FirmwareVersion).data());
    std::printf("recorded           %s\n", frame.Info<Text>(kPavInfo_DateTime).data());
    std::printf("image              %u x %u, %u bits\n", frame.Info<uint16_t>(kPavInfo_ImageWidth),
                frame.Info<uint16_t>(kPavInfo_ImageHeight), frame.Info<uint8_t>(kPavInfo_BitDepth));
    // The fractional flag selects the NTSC-style rates: a stored 24 becomes 24 / 1.001 = 23.976.
    const double rateDivisor = frame.Info<uint32_t>(kPavInfo_FrameRateFractional) != 0 ? 1.001 : 1;
    std::printf("frame rate         %.3f\n", frame.Info<uint16_t>(kPavInfo_FrameRate) / rateDivisor);
    std::printf("ISO                %u\n", frame.Info<uint32_t>(kPavInfo_ISO));
    std::printf("colour temperature %u K\n", frame.Info<uint16_t>(kPavInfo_ColorTemperature));
    // Without the flush, a redirected stdout could show the metadata after an error that a later
    // step writes to stderr.
    std::fflush(stdout);
}

// Cameras store single frames packed and movie frames compressed.
PavDataType DataTypeOf(const Frame& frame) {
    return frame.formatId == kPavFormat_SingleFrame ? kPavDataType_TEV : kPavDataType_PAVCompressed;
}

tagPavDevParamV10 AsShotForBT709(const Frame& frame) {
    // Every recorded gamut but BT.2020 can be converted to BT.709.
    const bool convertible = frame.Info<uint8_t>(kPavInfo_ColorSpaceCode) != kPavColorSpace_BT2020;
    // Fields not named here are zero, as in any designated initialiser. The record carries its own
    // size, version and frame format, so these must change together with the struct used.
    return {
        .recordSize = sizeof(tagPavDevParamV10),
        .recordVersion = kPavDevParamVersion4,
        .recordKind = frame.formatId,
        .WBSetting = kPavWB_AsShot,
        .detailLevel = 2,
        .outGamma = kPavGamma_BT709,
        .outColorSpace = convertible ? kPavColorSpace_BT709 : kPavColorSpace_AsRecorded,
        .ISOSetting = kPavISO_AsShot,
    };
}

// Describes a full-size development from host memory to host memory. The crop is built from the
// frame's recorded size, while `chain` selects only the debayering.
tagPavResParamV10 WholePicture(const Frame& frame, PavDebayerSetting chain) {
    return {
        .recordSize = sizeof(tagPavResParamV10),
        .recordVersion = kPavResParamVersion4,
        .recordKind = frame.formatId,
        .debayerSetting = chain,
        .downscale = kPavDownscaleNone,
        .crop = {0, 0, frame.Info<uint16_t>(kPavInfo_ImageWidth), frame.Info<uint16_t>(kPavInfo_ImageHeight)},
        .frameRendering = kPavFrameRendering_SingleDevice,
        .inDataType = DataTypeOf(frame),
        .inBufferType = kPavBufferType_CPU,
        .outDataType = kPavDataType_RGBLUTApplied,
        .outBufferType = kPavBufferType_CPU,
        .decodeLevel = kPavDecodeLevel_Full,
    };
}

// Pixels are packed as R, G, B with 16 bits per channel and no padding between rows, which
// WritePng relies on.
struct Picture {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint16_t> rgb;
};

Picture Develop(const Frame& frame, PavDebayerSetting chain) {
    const tagPavDevParamV10 devParam = AsShotForBT709(frame);
    const tagPavResParamV10 resParam = WholePicture(frame, chain);

    Picture picture;
    // The library computes the size from the same record that PavGetImage gets below, so the
    // buffer matches what will be written.
    Check("sizing the picture", PavGetOutImageSize(&resParam, &picture.width, &picture.height,
                                                   frame.Metadata().data(), frame.Metadata().size()));
    // size_t{3} comes first so that the whole product is computed in size_t, not in 32 bits.
    picture.rgb.resize(size_t{3} * picture.width * picture.height);

    // The reference lives just for this call and is gone before main destroys the Library object.
    const Process process = MakeProcess();
    uint32_t written = 0;
    // The buffer size is passed in bytes, twice the element count. For a single-frame file the
    // header arguments are empty, and the data carries the metadata.
    Check("developing",
          PavGetImage(process.get(), picture.rgb.data(), picture.rgb.size() * sizeof(uint16_t), &written, 16,
                      3, 0, kPavSequence_RGB, frame.data.data(), frame.data.size(), &devParam, &resParam,
                      frame.header.data(), frame.header.size()));
    return picture;
}

// The library delivers video levels, black at 16 and white at 235 of 256; a PNG spans its whole range.
uint8_t ToFullRange(uint16_t code) {
    // With 16-bit codes the limits are 4096 and 60160, a range of 56064. Codes outside are clamped
    // first. The middle code 32128 gives (28032 * 255 + 28032) / 56064 = 128, where adding half
    // the range rounds to nearest.
    constexpr int kBlack = 16 * 256;
    constexpr int kRange = (235 - 16) * 256;
    return static_cast<uint8_t>((std::clamp(code - kBlack, 0, kRange) * 255 + kRange / 2) / kRange);
}

void WritePng(const Picture& picture, const std::string& path) {
    std::vector<uint8_t> pixels(picture.rgb.size());
    std::transform(picture.rgb.begin(), picture.rgb.end(), pixels.begin(), ToFullRange);
    // A stride of 0 tells stb_image_write that the rows are packed.
    if (stbi_write_png(path.c_str(), picture.width, picture.height, 3, pixels.data(), 0) == 0) {
        throw std::runtime_error("cannot write " + path);
    }
    std::printf("wrote              %s, %u x %u\n", path.c_str(), picture.width, picture.height);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> paths(argv + 1, argv + argc);
    // The option may stand anywhere among the arguments. It is erased before counting, so two
    // paths mean a single-frame file and three mean header plus data.
    const bool standard = std::erase(paths, "--standard") > 0;
    if (paths.size() < 2 || paths.size() > 3) {
        std::fputs(kUsage, stderr);
        return EXIT_FAILURE;
    }
    try {
        // Declared first so that it is destroyed last, after everything that uses the library,
        // also when an exception unwinds the block.
        const Library library;
        // The last path is the picture to write; those before it are the input.
        const Frame frame = ReadFrame({paths.begin(), paths.end() - 1});
        PrintMetadata(frame);
        WritePng(Develop(frame, standard ? kPavDebayer_Standard : kPavDebayer_HighQuality), paths.back());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "develop_to_png: %s\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
