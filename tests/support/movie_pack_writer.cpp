/*
 * Writes the timed packs of a movie frame, one for each call and all little-endian. Packs with
 * plain fields are laid out from the start of the pack, with the first 12 bytes left for the
 * header that SealPack fills in. The development packets are laid out from their own offset 0
 * instead, wrapped as sub-records and then handed to MakePack, which adds the room for the header.
 */
#include <array>
#include <span>

#include "support/box_writer.h"
#include "support/movie_header_writer.h"
#include "support/packet_writers.h"

namespace pav::test {
namespace {

constexpr uint16_t kUnityGain = 1024;
constexpr uint32_t kSignOffset = 0x80000000;

ByteWriter Record() {
    return ByteWriter(std::endian::little);
}

// The dynamic range goes from tenths of a percent to 1/256 percent: 16001 becomes 409626, which
// converts back to 16001.
ByteWriter Exposure(const FrameDescription& frame) {
    ByteWriter out = Record();
    out.At(12).F32(2.8F).U16(1).U16(48);
    out.At(28).U16(0xFFFF).U16(0xFFFF);
    // Rounded up, because the way back rounds down.
    out.At(32).U32(frame.dynamicRange ? (*frame.dynamicRange * 256 + 9) / 10 : 0xFFFFFFFF);
    out.At(36).U8(1).U8(1).At(40);
    // The record already has its full length, so this goes back to fill a numerator, a denominator
    // and a kind. An ISO speed wins over a gain code; with neither, these bytes stay zero.
    if (frame.iso) {
        out.At(20).U32(kSignOffset + *frame.iso).U32(1).At(38).U8(1);
    } else if (frame.gainCode) {
        // The code is taken relative to 0 dB, in hundredths: 33368 gives 600 over 100, which is 6
        // dB.
        out.At(20).U32(kSignOffset + *frame.gainCode - 32768).U32(100).At(38).U8(2);
    }
    return out;
}

ByteWriter MenuSetting() {
    ByteWriter out = Record().At(12);
    while (out.Position() < 104) out.U8(out.Position());
    return out;
}

ByteWriter ImgProcessing(const FrameDescription& frame) {
    ByteWriter out = Record();
    out.At(28).U8(frame.variant == FrameVariant::kLog ? 1 : 0);
    out.At(29).U8(frame.gamut == FrameGamut::kRaw ? 0 : static_cast<uint8_t>(frame.gamut));
    out.At(80).U16(frame.gainR / 8).U16(frame.gainB / 8).U16(128).U16(128).Each(frame.referenceGains);
    out.At(128);
    // Scales 1.0 from 2048 to 2^24 and shifts zero to 0x80000000, so 2048 is stored as 0x81000000
    // and -2048 as 0x7F000000.
    for (const int16_t entry : frame.colorMatrix) out.U32(kSignOffset + entry * ((1 << 24) / 2048));
    return out.At(196);
}

// Little-endian bytes as the elements of a tag.
TiffTag ShortTag(uint16_t tag, const ByteWriter& record) {
    const Bytes bytes = record.Done();
    TiffTag result{tag, TiffType::kShort, {}};
    // Bytes are taken in pairs, so the record must have an even length; 0x34, 0x12 becomes 0x1234.
    for (size_t i = 0; i < bytes.size(); i += 2) result.values.push_back(bytes[i] | bytes[i + 1] << 8);
    return result;
}

Bytes FirstLayoutPacket(const FrameDescription& frame) {
    ByteWriter out = Record();
    // Offsets are given as twice an element's index, because the tag holds 16-bit elements:
    // element 85 starts at byte 170.
    out.At(2 * 1).Each(MeasuredPoints(frame));
    out.At(2 * 39).Each(frame.hueTerms).U16(frame.saturation);
    out.At(2 * 45).Each(frame.chromaGains);
    out.At(2 * 85).U16(frame.gainR).U16(kUnityGain).U16(kUnityGain).U16(frame.gainB);
    out.At(2 * 343).Each(frame.blackLevel);
    return MakeTiffSubRecord({ShortTag(16385, out)});
}

Bytes SecondLayoutPacket(const FrameDescription& frame) {
    ByteWriter out = Record();
    out.U16(frame.gainR).U16(frame.gainB).U16(kUnityGain).U16(kUnityGain).U16(kUnityGain);
    out.At(16).Each(MeasuredPoints(frame));
    out.At(64).Each(frame.blackLevel);
    out.At(80).Each(ReferenceLocusGains());
    out.At(124);
    // Here a negative entry is sign-extended to 32 bits, without the offset that ImgProcessing
    // adds.
    for (const int16_t entry : frame.colorMatrix) out.U32(entry);
    return MakeSubRecord(0x10008, out.At(168).Done());
}

Bytes LensPacket(const LensDescription& lens) {
    struct Run {
        size_t offset;
        size_t count;
    };
    // The runs take the values strictly in order, so their counts must add up to the 401 of the
    // array, and moving a run changes which values it gets. The last run ends at byte 1024.
    constexpr Run kRuns[] = {{4, 1},   {6, 2},     {16, 3},  {32, 1},  {38, 40}, {118, 2},
                             {128, 3}, {134, 345}, {970, 1}, {974, 1}, {984, 1}, {1022, 1}};
    const std::array<uint16_t, 401> values = LensPacketValues(lens);
    std::span<const uint16_t> rest = values;
    ByteWriter out = Record();
    for (const Run run : kRuns) {
        out.At(run.offset).Each(rest.first(run.count));
        rest = rest.subspan(run.count);
    }
    const Bytes bytes = out.Done();
    return MakeTiffSubRecord({{16405, TiffType::kUndefined, {bytes.begin(), bytes.end()}}});
}

}  // namespace

Bytes WriteMoviePack(const FrameDescription& frame, MoviePack pack) {
    using enum MoviePack;
    const auto id = static_cast<uint32_t>(pack);
    const auto fixed = [id](const ByteWriter& record) { return SealPack(id, 1, record); };
    const LensDescription::Peripheral& shading = frame.lens.peripheral;
    ByteWriter out = Record().At(12);
    switch (pack) {
    case kDateAndTime: return fixed(out.U8(0).U8(9).U16(2023).U8(5).U8(6).U8(7).U8(8).U8(9).At(24));
    case kBinaryGroup: return fixed(out.U32(0x12345678));
    case kFocus: return fixed(out.F32(2.5F));
    case kZoom: return fixed(out.U16(50).U16(1).At(20).U16(1).U16(1));
    case kExposure: return fixed(Exposure(frame));
    case kWhiteBalance:
        return fixed(out.U8(frame.colorTemperatureFixed ? 0 : 1).At(15).U8(255).U16(frame.colorTemperature));
    case kMenuSetting: return fixed(MenuSetting());
    case kImgProcessing: return fixed(ImgProcessing(frame));
    case kDevelopParams:
        // This record is the content of a tag, not a pack, so the 12 bytes already in it are just
        // zero elements; the temperature is element 9.
        return MakePack(id, 1, MakeTiffSubRecord({ShortTag(160, out.At(2 * 9).U16(frame.colorTemperature))}));
    case kWhiteBalancePacket:
        // The version has to match the layout, so the two are chosen together.
        return frame.variant == FrameVariant::kSecondPacket ? MakePack(id, 258, SecondLayoutPacket(frame))
                                                            : MakePack(id, 257, FirstLayoutPacket(frame));
    case kLensPacket: return MakePack(id, 512, LensPacket(frame.lens));
    // The pack's version is read as the exponent.
    case kShadingRegisters:
        return SealPack(id, shading.shadingExponent, out.At(40).Each(shading.shadingTable));
    }
    // Only a value that is not one of the enumerators gets here, and it yields no bytes.
    return {};
}

}  // namespace pav::test
