#include <array>
#include <cstdlib>
#include <numeric>
#include <tuple>

#include "container/single_frame/vrf_frame.h"
#include "fuzz/fuzz_target.h"
#include "support/single_frame_writer.h"

namespace pav::test {
namespace {

using Frame = PavVRFFrame;

// The version tests and the validity tests run inside these.
constexpr std::tuple kGetters = {
    &Frame::GetFileInfo,
    &Frame::GetImageInfo,
    &Frame::GetImageSourceInfo,
    &Frame::GetMotionPictureFilmInfo,
    &Frame::GetTelevisionInfo,
    &Frame::GetCaptureMetadata,
    &Frame::GetPeripheralPixelInfo,
    &Frame::GetDeviceInfo,
    &Frame::GetDeviceInfo2,
    &Frame::GetRelatedClipInfo,
    &Frame::GetLensMetadata,
    &Frame::GetProcessMetadata,
    &Frame::GetVFXMetadata,
    &Frame::GetIndividualWBGain,
    &Frame::GetIndividualColorMatrix,
    &Frame::GetWBGainShooting,
    &Frame::GetWhiteBlancePacket,
    &Frame::GetWhiteBalancePacket2,
    &Frame::GetLensPacket,
    &Frame::GetRshdReg,
    &Frame::GetBlock7Value1,
    &Frame::GetBlock7Value2,
    &Frame::GetBlock7Value3,
    &Frame::GetMetadataBlock7ForDS,
    &Frame::GetClipMetadata,
    &Frame::GetHighlightPriorityInfo,
    &Frame::GetFormatId,
};

/// Of the image data, which only the reads at an offset look at.
constexpr size_t kSeedDataBytes = 4096;

// A whole header, and the start of the data behind it.
Bytes Seed(FrameVariant variant, std::endian order) {
    Bytes data(kSeedDataBytes);
    std::iota(data.begin(), data.end(), uint8_t{0});
    return WriteSingleFrameFile(DescribeFrame(variant), data, order);
}

void ReadBytesAt(const Frame& frame, int64_t offset) {
    std::array<uint8_t, 64> bytes{};
    frame.ReadByteAt(offset);
    frame.Read(bytes, offset);
    frame.ReadImageData(bytes, offset);
}

void StepTimecode(PavSMPTE12MTimecode& code, uint32_t rate, uint64_t count) {
    PavSMPTE12MTimecode::Bytes bytes{};
    code.Increment(rate);
    code.ToFrameCount(rate, true);
    code.ToSMPTE12M(&bytes, &bytes);

    // Whatever the count, it must come to a time that exists.
    code.FromFrameCount(count, rate);
    const auto validity = code.Set(rate, code.hours, code.minutes, code.seconds, code.frames);
    if (rate != 0 && validity == PavSMPTE12MTimecode::Validity::kOutOfRange) std::abort();
}

}  // namespace

std::vector<Bytes> FuzzSeeds() {
    std::vector<Bytes> seeds;
    for (const FrameVariant variant :
         {FrameVariant::kLog, FrameVariant::kFirstPacket, FrameVariant::kSecondPacket}) {
        for (const std::endian order : {std::endian::big, std::endian::little}) {
            seeds.push_back(Seed(variant, order));
        }
    }
    return seeds;
}

size_t FuzzMaxLen() {
    return kSingleFrameHeaderSize + 2 * kSeedDataBytes;
}

void FuzzOne(std::span<const uint8_t> input) {
    const auto frame = Frame::CreateFromMemory(input.data(), input.size());
    if (!frame) return;
    std::apply([&](auto... getter) { ((frame.get()->*getter)(), ...); }, kGetters);
    for (int32_t block = 0; block <= 8; ++block) frame->GetMetadataBlock(block);

    // No reader acts on the DPX version text or the file size, so they supply the calls' arguments.
    ByteCursor arguments(input);
    arguments.Seek(8);
    const auto offset = arguments.Read<int64_t>();
    const auto rate = arguments.Read<uint32_t>();
    ReadBytesAt(*frame, offset);
    if (const auto code = frame->GetTimecode()) StepTimecode(*code, rate, offset);
}

}  // namespace pav::test
