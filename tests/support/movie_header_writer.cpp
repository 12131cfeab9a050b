/*
 * Builds a movie frame's header in three blocks: a sample entry with the codec and display boxes,
 * a metadata box with TIFF directories, and a run of timed packs. The blocks stay separate until
 * Header joins them, and only then are the packs wrapped in a box, so a caller can still append
 * packs to the bare run. The codec and display boxes take their sizes from the same mosaic
 * dimensions and therefore agree.
 */
#include "support/movie_header_writer.h"

#include <algorithm>
#include <array>
#include <string>

#include "support/box_writer.h"

namespace pav::test {
namespace {

// Left, top, right and bottom, all inclusive.
using Area = std::array<uint16_t, 4>;

// The far edges are inclusive: left 8 and width 64 give right 71. A size of zero at position 0
// would wrap to 65535, so empty areas must be left out by the caller.
Area MakeArea(uint32_t left, uint32_t top, uint32_t width, uint32_t height) {
    return {static_cast<uint16_t>(left), static_cast<uint16_t>(top), static_cast<uint16_t>(left + width - 1),
            static_cast<uint16_t>(top + height - 1)};
}

Bytes SampleEntry(const FrameDescription& frame) {
    // 72 in 16.16 fixed point.
    constexpr uint32_t k72Dpi = 72 << 16;
    ByteWriter out;
    out.At(14).U16(1);
    out.At(32).U16(frame.imageWidth).U16(frame.imageHeight).U32(k72Dpi).U32(k72Dpi);
    out.At(48).U16(1);
    out.At(82).U16(24).U16(0xFFFF);
    out.At(90).Raw(WriteCodecBox(frame)).Raw(WriteDisplayInformationBox(frame));
    return SealBox("ORAW", out);
}

// Gives a tag of `count` zeros with `values` copied in from index `first`. The copy is unchecked,
// so `first` plus the number of values must not exceed `count`; tag 52 below fills 17 to 20 of its
// 21 elements.
TiffTag SparseTag(uint16_t tag, TiffType type, size_t count, size_t first,
                  const std::vector<uint32_t>& values) {
    TiffTag result{tag, type, std::vector<uint32_t>(count)};
    std::ranges::copy(values, result.values.begin() + static_cast<ptrdiff_t>(first));
    return result;
}

Bytes PrivateDirectory(const FrameDescription& frame) {
    // The white-balance settings that say a colour temperature is fixed, and that it is given in kelvin.
    const uint32_t whiteBalanceSetting = frame.colorTemperatureFixed ? 0 : 9;
    // Negative matrix entries widen to 32 bits in the tag and are cut back to 16 when stored, so
    // -1 ends up as 0xFFFF.
    return MakeTiff({
        SparseTag(1, TiffType::kShort, 35, 22, {frame.lens.id}),
        SparseTag(4, TiffType::kShort, 8, 7, {whiteBalanceSetting}),
        TextTag(7, frame.firmware),
        {16, TiffType::kLong, {frame.movieModelId}},
        SparseTag(52, TiffType::kLong, 21, 17, {24000, 1001, 24000, 1001}),
        TextTag(149, frame.lens.name),
        SparseTag(16436, TiffType::kSShort, 13, 0, {frame.colorMatrix.begin(), frame.colorMatrix.end()}),
    });
}

Bytes Metadata(const FrameDescription& frame) {
    // Adding 100 and dropping the first digit keeps a leading zero: mode 3 becomes 103 and then
    // "03".
    const std::string level = std::to_string(100 + frame.metadataMode % 100).substr(1);
    return MakeMetadataBox(Join({
        SealBox("ORCV", ByteWriter().At(8).Text("OrsanRAW0001/" + level + ".01.00/00.00.00")),
        MakeBox("OMT1", MakeTiff({TextTag(272, frame.modelName)})),
        MakeBox("OMT2", MakeTiff({TextTag(42033, frame.serialNumber)})),
        MakeBox("OMT3", PrivateDirectory(frame)),
    }));
}

Bytes TimedPayload(const FrameDescription& frame, const std::vector<MoviePack>& without) {
    using enum MoviePack;
    std::vector packs = {kDateAndTime, kBinaryGroup,  kFocus,       kZoom,
                         kExposure,    kWhiteBalance, kMenuSetting, kImgProcessing};
    if (frame.metadataMode == 0) {
        for (const MoviePack pack : {kDevelopParams, kWhiteBalancePacket, kLensPacket, kShadingRegisters}) {
            packs.push_back(pack);
        }
    }
    ByteWriter out;
    for (const MoviePack pack : packs) {
        if (std::ranges::count(without, pack) == 0) out.Raw(WriteMoviePack(frame, pack));
    }
    return out.Done();
}

}  // namespace

Bytes WriteCodecBox(const FrameDescription& frame) {
    const CodecDescription& codec = frame.codec;
    const uint32_t width = frame.MosaicWidth();
    const uint32_t height = frame.StoredHeight();
    ByteWriter out;
    out.At(12).U16(codec.version);
    out.At(16).U32(width).U32(height).U32(width).U32(height);
    // The tile count shares a byte with the pattern and so must stay below 16; four tiles with
    // kGBRG give 0x42.
    out.At(32).U8(frame.bitsPerSample).U8(codec.tileCount << 4 | static_cast<uint8_t>(frame.cfa));
    out.At(40).U8(codec.bitDepthTransformation ? 0x80 : 0);
    // Four bytes for each tile follow offset 44, so with four tiles the extension starts at 60.
    // Without an extension this move sets the length of the box.
    out.At(44 + 4 * codec.tileCount);
    if (codec.bitDepthTransformation) {
        const size_t extension = out.Position();
        out.At(extension + 4).U8(0x40);
        out.At(extension + 8).U8(*codec.bitDepthTransformation).At(extension + 12);
    }
    return SealBox("OMP1", out);
}

// The areas of a half-height frame count the picture's rows, not the stored ones.
Bytes WriteDisplayInformationBox(const FrameDescription& frame) {
    const FrameMargins& margins = frame.margins;
    ByteWriter out;
    out.At(12).U16(frame.MosaicWidth()).U16(frame.StoredHeight());
    // The middle count must equal the number of masked areas written below: 0, 1 or 2.
    out.U16(1).U16((frame.periphWidth > 0 ? 1 : 0) + (frame.periphHeight > 0 ? 1 : 0)).U16(1);
    out.At(24).Each(MakeArea(frame.periphWidth + margins.left, frame.periphHeight + margins.top,
                             frame.imageWidth, frame.imageHeight));
    if (frame.periphWidth > 0) out.Each(MakeArea(0, 0, frame.periphWidth, frame.StoredHeight()));
    if (frame.periphHeight > 0) out.Each(MakeArea(0, 0, frame.MosaicWidth(), frame.periphHeight));
    // The whole area without the masked part; for the default frame it runs from 0, 0 to 79, 63.
    out.Each(MakeArea(frame.periphWidth, frame.periphHeight, margins.left + frame.imageWidth + margins.right,
                      margins.top + frame.imageHeight + margins.bottom));
    return SealBox("ODI1", ByteWriter().At(12).Raw(SealBox("IAD1", out)));
}

MovieHeaderBlocks WriteMovieHeaderBlocks(const FrameDescription& frame,
                                         const std::vector<MoviePack>& without) {
    return {SampleEntry(frame), Metadata(frame), TimedPayload(frame, without)};
}

Bytes MovieHeaderBlocks::Header() const {
    // Without packs the box is left out altogether, not written empty.
    return Join({sampleEntry, metadata, timedPayload.empty() ? Bytes{} : MakeBox("TMPL", timedPayload)});
}

}  // namespace pav::test
