/*
 * Writes a described frame as a DPX file with a header of 65536 bytes, followed by the image data.
 * Each block writer starts at its own absolute offset, and the blocks are written in rising order
 * through one byte writer that holds the byte order. Several settings appear in more than one
 * block in different encodings, so a change to one has to be made in each. Optional settings that
 * are absent are written as all ones.
 */
#include "support/single_frame_writer.h"

#include "support/packet_writers.h"

namespace pav::test {
namespace {

constexpr uint16_t kUnitGain = 1024;
constexpr uint16_t kFrameRate = 24;

void WriteDpxFileInfo(ByteWriter& out, size_t dataSize) {
    constexpr uint32_t kMagic = 0x53445058;  // "SDPX" when written with its high byte first.
    constexpr uint32_t kAllOnes = 0xFFFFFFFF;
    out.At(0).U32(kMagic).U32(kSingleFrameHeaderSize).Text("V2.0", 8).U32(kSingleFrameHeaderSize + dataSize);
    // The sizes of the three header parts add up to the whole: 1664 + 384 + 63488 = 65536.
    out.At(20).U32(1).U32(1664).U32(384).U32(kSingleFrameHeaderSize - 2048);
    out.At(136).Text("2023:05:06:07:08:09+0900", 24);
    // In DPX, all ones in the encryption key means that the file is not encrypted.
    out.At(660).U32(kAllOnes);
}

void WriteDpxPictureInfo(ByteWriter& out, const FrameDescription& frame) {
    out.At(770).U16(1).U32(frame.StoredWidth()).U32(frame.StoredHeight());
    out.At(803).U8(frame.bitsPerSample).At(808).U32(kSingleFrameHeaderSize);
    out.At(1556).Text(frame.modelName, 32).Text(frame.serialNumber, 32);
    out.At(1628).U32(1).U32(1);             // Square pixels.
    out.At(1724).F32(kFrameRate).F32(180);  // With the shutter angle.
    out.At(1920).U32(0x01000000);           // 01:00:00:00.
}

void WriteCapture(ByteWriter& out, const FrameDescription& frame) {
    out.At(2048).Text("ORSAN_RAW", 32).U8(0).U8(1);
    out.At(2083).U8(static_cast<uint8_t>(frame.cfa));
    // Height comes before width here, the reverse of the DPX picture fields.
    out.At(2085)
        .U16(frame.imageHeight)
        .U16(frame.imageWidth)
        .U16(frame.StoredHeight())
        .U16(frame.StoredWidth());
    // The last byte codes the bit depth: 10 gives 1, 12 gives 2 and 16 gives 4.
    out.At(2093).U16(kFrameRate).U16(kFrameRate).U8((frame.bitsPerSample - 8) / 2);
    out.At(2102).U8(frame.modelCode);

    const FrameMargins& margins = frame.margins;
    out.At(2115).U8(frame.periphWidth).U8(frame.periphHeight);
    // Right comes before left, but top before bottom.
    out.U8(margins.right).U8(margins.left).U8(margins.top).U8(margins.bottom).U8(frame.skipColumns);
}

void WriteBlock1(ByteWriter& out, const FrameDescription& frame) {
    out.At(2147).U8(1);
    out.At(2149).Text(frame.modelName, 30).Text(frame.firmware, 30).Text(frame.serialNumber, 30);
    out.At(2241).Text(frame.lens.name, 80);
}

uint8_t GammaType(FrameGamma gamma) {
    // Gammas other than kRaw and kOrsanLog2 are written as 0.
    if (gamma == FrameGamma::kRaw) return 10;
    return gamma == FrameGamma::kOrsanLog2 ? 1 : 0;
}

void WriteBlock2(ByteWriter& out, const FrameDescription& frame) {
    out.At(4067).U8(1);
    out.At(4340).U8(frame.colorTemperatureFixed ? 0 : 1).At(4342).U16(frame.colorTemperature);
    out.At(4345).U16(frame.gainR).U16(frame.gainB).U16(kUnitGain);
    out.At(4352).U32(frame.iso.value_or(0xFFFFFFFF)).U16(frame.gainCode.value_or(0xFFFF));
    out.At(4358).U8(static_cast<uint8_t>(frame.gamut)).U8(GammaType(frame.gamma));
    out.At(4363).U8(128);  // No tint.
    out.At(4365);
    // Entries are scaled by 8192 and offset so that zero sits at 0x80000000. The sum is unsigned
    // and wraps as needed: -1 becomes 0x7FFFE000.
    for (const int16_t entry : frame.colorMatrix) out.U32(0x80000000 + entry * 8192);
}

void WriteBlock4(ByteWriter& out, const FrameDescription& frame) {
    out.At(7907).U8(1);
    out.At(7909).Each(frame.referenceGains);
    out.At(7931);
    // The same matrix in 16 bits, with zero at 32768, so -1 becomes 32767.
    for (const int16_t entry : frame.colorMatrix) out.U16(32768 + entry);
    // Here 128 is 1.0, so a gain of 1024 becomes 128. The division drops the remainder: 1500
    // becomes 187.
    out.At(7949).U16(frame.gainR / 8).U16(frame.gainB / 8);
}

void WriteFirstPacket(ByteWriter& out, const FrameDescription& frame) {
    out.At(13667).U8(1);
    out.At(13669).Each(MeasuredPoints(frame)).Each(frame.hueTerms).U16(frame.saturation);
    // The order is red, both greens, blue. The second packet puts red and blue ahead of the
    // greens.
    out.U16(frame.gainR).U16(kUnitGain).U16(kUnitGain).U16(frame.gainB);
    out.Each(frame.blackLevel).Each(frame.chromaGains);
}

void WriteSecondPacket(ByteWriter& out, const FrameDescription& frame) {
    out.At(13667).U8(2);
    out.At(13669).U16(frame.gainR).U16(frame.gainB).U16(kUnitGain).U16(kUnitGain);
    out.Each(MeasuredPoints(frame)).Each(frame.blackLevel).Each(ReferenceLocusGains());
    // This copy has neither scale nor offset: -1 is written as 0xFFFFFFFF.
    for (const int16_t entry : frame.colorMatrix) out.U32(entry);
}

void WriteBlock7(ByteWriter& out, const FrameDescription& frame) {
    // Variants other than kSecondPacket, kRawCurve among them, get the first packet. The lens
    // values that follow are the same for both.
    if (frame.variant == FrameVariant::kSecondPacket) {
        WriteSecondPacket(out, frame);
    } else {
        WriteFirstPacket(out, frame);
    }
    const LensDescription::Peripheral& shading = frame.lens.peripheral;
    out.At(13923).Each(LensPacketValues(frame.lens));
    out.At(14951).U32(shading.shadingMode).U32(shading.shadingExponent).Each(shading.shadingTable);
    out.At(15471).U16(frame.lens.id);
}

void WriteTrailingRecords(ByteWriter& out, const FrameDescription& frame) {
    out.At(15587).U8(1);
    // With no range given, the field is all ones, while LinearStep counts with 16000.
    out.At(15715).U8(1).At(15719).U32(frame.dynamicRange.value_or(0xFFFFFFFF));
}

}  // namespace

Bytes WriteSingleFrameHeader(const FrameDescription& frame, std::endian order) {
    // With no data, the file size in the header is that of the header alone.
    return WriteSingleFrameFile(frame, {}, order);
}

Bytes WriteSingleFrameFile(const FrameDescription& frame, std::span<const uint8_t> data, std::endian order) {
    ByteWriter out(order);
    WriteDpxFileInfo(out, data.size());
    WriteDpxPictureInfo(out, frame);
    WriteCapture(out, frame);
    WriteBlock1(out, frame);
    WriteBlock2(out, frame);
    WriteBlock4(out, frame);
    // Other metadata modes leave out the white-balance packet together with the lens and shading
    // values.
    if (frame.metadataMode == 0) WriteBlock7(out, frame);
    WriteTrailingRecords(out, frame);

    // Moving to the header's end makes the data start at the offset stated in the picture fields.
    // The data bypass the writer, so its byte order does not touch them.
    Bytes file = out.At(kSingleFrameHeaderSize).Done();
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

}  // namespace pav::test
