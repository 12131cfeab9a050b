/*
 * Turns a string of bytes into a complete request for the library. The leading bytes are choices,
 * read one after another, that describe a frame, its samples, the output layout and the
 * parameters; the data is then fitted to them. The remaining bytes are edits of fixed length that
 * damage the finished request in order, each acting on what the one before left. Since a choice is
 * known only by its position, adding, dropping or moving one changes what the later bytes of a
 * stored recipe mean.
 */
#include "fuzz/request_recipe.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "container/util/byte_cursor.h"
#include "core/raw_packing.h"
#include "support/output_layouts.h"
#include "support/scene.h"
#include "support/single_frame_writer.h"

namespace pav::test {
namespace {

// Holds its own cursor and is passed by reference, so that each choice goes on where the last one
// stopped.
class Chooser {
public:
    explicit Chooser(ByteCursor bytes) : bytes_(bytes) {}

    uint8_t Byte() { return bytes_.Read<uint8_t>(); }
    int8_t Signed() { return bytes_.Read<int8_t>(); }
    bool Flag() { return Byte() % 2 != 0; }

    template <class T>
    T OneOf(std::initializer_list<T> options) {
        // The list may not be empty, as its size is the divisor.
        return options.begin()[Byte() % options.size()];
    }

    /// Three times in four the choice is `usual`.
    template <class T>
    T Mostly(T usual, std::initializer_list<T> others) {
        // The low two bits decide and the rest picks: 6 gives `usual`, while 7 has the remainder 3
        // and takes others[7 / 4 = 1]. A value listed twice is twice as likely.
        const uint8_t byte = Byte();
        return byte % 4 != 3 ? usual : others.begin()[byte / 4 % others.size()];
    }

private:
    ByteCursor bytes_;
};

// Small frames, so that an input costs about a millisecond; a few wide ones reach the paths of larger widths.
void ChooseShape(Chooser& choose, FrameDescription& frame) {
    // Even widths from 2 to 64: a byte of 0 gives 32, and 17 gives 2 + 64 % 64 = 2. The height
    // likewise is even, from 2 to 40.
    frame.imageWidth = 2 + (30 + 2 * choose.Byte()) % 64;
    frame.imageHeight = 2 + (22 + 2 * choose.Byte()) % 40;
    // The 1 makes the width odd. Half of the list is 0, which keeps the wide and slow frames rare.
    frame.imageWidth += choose.Mostly(0, {0, 0, 0, 1, 400, 760});
    for (uint8_t* margin :
         {&frame.margins.left, &frame.margins.top, &frame.margins.right, &frame.margins.bottom}) {
        *margin = choose.Mostly(8, {0, 2, 4, 6, 12, 16, 1, 9});
    }
    frame.periphWidth = choose.Mostly(0, {8, 16, 2});
    frame.periphHeight = choose.Mostly(0, {8, 16, 2});
    frame.skipColumns = choose.Mostly(0, {2, 4, 0, 0});
    frame.halfHeight = choose.Mostly(false, {true});

    // The codec takes whole colour-filter cells.
    frame.margins.right += frame.MosaicWidth() % 2;
    // These two lines have to come last, because the choices above set the sizes whose parity they
    // mend. An odd size gains 1, an even one nothing.
    frame.margins.bottom += frame.StoredHeight() % 2;
}

void ChooseLens(Chooser& choose, LensDescription& lens) {
    lens.peripheral.on = choose.Flag();
    lens.chromatic.on = choose.Flag();
    lens.distortion.on = choose.Flag();
    lens.extendedPacket = choose.Mostly(true, {false});
    lens.peripheral.shadingExponent = choose.Byte() % 16;
    // Beside a plain 100, the strengths reach zero, a negative value and both ends of their type.
    for (int16_t* strength :
         {&lens.peripheral.strength, &lens.chromatic.strength, &lens.distortion.strength}) {
        *strength = choose.Mostly<int16_t>(100, {0, 1, -100, 1000, INT16_MAX, INT16_MIN});
    }
    // A coarse pitch stretches a small frame over the whole of the lens's curves.
    lens.pixelPitch = choose.OneOf<uint16_t>({5360, 65535, 1});
}

FrameDescription ChooseFrame(Chooser& choose) {
    FrameDescription frame =
        DescribeFrame(choose.OneOf({FrameVariant::kFirstPacket, FrameVariant::kSecondPacket,
                                    FrameVariant::kRawCurve, FrameVariant::kLog}));
    ChooseShape(choose, frame);
    ChooseLens(choose, frame.lens);
    frame.cfa = choose.OneOf({FrameCfa::kRGGB, FrameCfa::kGRBG, FrameCfa::kGBRG, FrameCfa::kBGGR});
    frame.bitsPerSample = choose.Mostly<uint8_t>(frame.bitsPerSample, {10, 12, 14, 16});
    frame.gamut = choose.Mostly(frame.gamut, {FrameGamut::kBT709, FrameGamut::kMirel, FrameGamut::kBT2020});
    // The flag stands first so that its byte is read for each variant; behind the comparison, it
    // would shift the later choices of the others.
    if (choose.Flag() && frame.variant == FrameVariant::kLog) frame.gamma = FrameGamma::kOrsanLog;
    frame.gainR = choose.Mostly<uint16_t>(1024, {0, 8, 4096, 65528});
    frame.blackLevel.fill(choose.Mostly<uint16_t>(2048, {0, 16383, 65535}));
    // The right side of an assignment is evaluated first, so the signed byte is read before the
    // one that names the matrix entry. The step is 128 times that byte: 3 adds 384.
    frame.colorMatrix[choose.Byte() % 9] += 256 * choose.Signed() / 2;
    frame.iso = choose.Mostly(800, {0, 100, 102400});
    frame.dynamicRange = choose.Mostly(16000, {0, 1000, 8000, 65535});
    return frame;
}

// Noise in the bits of one mask, over the bits of another: flat, extreme and out-of-range samples are among
// them.
Mosaic ChooseSamples(Chooser& choose, const FrameDescription& frame) {
    // A mask of 0 leaves no noise, which makes the frame flat at `set`.
    const uint32_t noisy = choose.OneOf({0x0FFF, 0x03FF, 0x001F, 0xFFFF, 0});
    const uint32_t set = choose.Mostly(0, {0x0200, 0x0FFF, 0xFFFF});
    const bool extremes = choose.Flag();
    Mosaic mosaic(size_t{frame.MosaicWidth()} * frame.StoredHeight());
    // The fixed start makes the samples depend on the recipe alone, so a failure can be repeated.
    uint32_t state = 1;
    for (uint16_t& sample : mosaic) {
        state = state * 1664525 + 1013904223;
        // Extremes turn the top bit of the state into no bits or all bits: with a `noisy` of
        // 0x0FFF and a `set` of 0x0200, a sample is 0x0200 or 0x0FFF. Otherwise the upper half of
        // the state is used, as the low bits of such a generator repeat after short periods.
        sample = ((extremes ? 0 - (state >> 31) : state >> 16) & noisy) | set;
    }
    return mosaic;
}

OutputLayout ChooseLayout(Chooser& choose) {
    const OutputLayout packed = kPackedLayouts[choose.Byte() % kPackedLayouts.size()];
    // `packed` is also among the others, so the half-planar layout comes up once in eight.
    OutputLayout layout = choose.Mostly(packed, {packed, {16, 3, 0, kPavSequence_AcesHalfPlanar}});
    // From 0 to 1785 bytes with no regard to the row: many pitches are odd, or shorter than the
    // row they are meant for.
    layout.rowPitch = 7 * choose.Byte();
    return layout;
}

void ChooseDevelopment(Chooser& choose, tagPavDevParamV10& param) {
    param.WBSetting = choose.OneOf({kPavWB_AsShot, kPavWB_ColorTemperature, kPavWB_Measured, kPavWB_Daylight,
                                    kPavWB_Tungsten, kPavWB_Gains});
    param.wbPointX = choose.Signed();
    param.wbPointY = choose.Signed();
    param.tint = choose.Signed() / 10.0F;
    // From -4 to just under 4.
    param.exposureShift = choose.Signed() / 32.0F;
    param.colorTemperature = 64 * choose.Byte();
    param.detailLevel = choose.Byte() % 11;
    param.acesIDT = choose.Byte() % 3;
    param.ISOSetting = choose.OneOf({kPavISO_AsShot, kPavISO_Given});
    // Doubles from 100 up to 100 << 10 = 102400.
    param.ISO = 100 << (choose.Byte() % 11);
    param.outGamma =
        choose.OneOf<uint32_t>({param.outGamma, kPavGamma_BT709, kPavGamma_Halvo, kPavGamma_OrsanLog3});
    // The usual value here is the outcome of the choice above, so one time in four that is
    // replaced by a rarer curve.
    param.outGamma = choose.Mostly<uint32_t>(
        param.outGamma, {kPavGamma_DCI, kPavGamma_HalvoByLut, kPavGamma_BT2100PQ, kPavGamma_BT2100HLG,
                         kPavGamma_ST2084, kPavGamma_DisplayPQ, kPavGamma_LegalHLG, kPavGamma_OrsanLog});
    param.outColorSpace = choose.Mostly(
        kPavColorSpace_AsRecorded,
        {kPavColorSpace_BT709, kPavColorSpace_BT2020, kPavColorSpace_DCIP3, kPavColorSpace_TolvanGamut});
}

// Needs a crop that is not empty, as its sides are divisors. The result keeps at least one pixel
// and stays within the old width and height: for a width of 32, the bytes 40 and 50 give x = 8 and
// a width of 32 - (8 + 50 % 24) = 22.
void ChooseCrop(Chooser& choose, PavRect& crop) {
    crop.x = choose.Byte() % crop.width;
    crop.y = choose.Byte() % crop.height;
    crop.width -= crop.x + choose.Byte() % (crop.width - crop.x);
    crop.height -= crop.y + choose.Byte() % (crop.height - crop.y);
}

// Of the fixed sizes only the smallest are quick enough; the others are reached by edits.
void ChooseResult(Chooser& choose, tagPavResParamV10& param) {
    param.debayerSetting = choose.OneOf({kPavDebayer_Standard, kPavDebayer_HighQuality});
    param.downscale =
        choose.Mostly(kPavDownscaleNone, {kPavDownscaleHalf, kPavDownscaleQuarter, kPavDownscaleEighth,
                                          kPavDownscaleBayer2, kPavDownscaleBayer4, kPavDownscale360x270,
                                          kPavDownscale512x214, kPavDownscaleNoneGuide1});
    param.downscale |= choose.Mostly<uint32_t>(0, {kPavDownscaleAreaMode});
    param.lensSqueeze = choose.Mostly(kPavLensSqueeze_None, {kPavLensSqueeze_133, kPavLensSqueeze_200});
    param.outDataType = choose.Mostly<uint32_t>(kPavDataType_RGBLUTApplied,
                                                {kPavDataType_RGBDebayered, kPavDataType_RGBDebayered,
                                                 kPavDataType_PAVDecompressed, kPavDataType_TEV});
    // Drawn even when the condition below discards it, so that the crop reads the same bytes
    // either way.
    const auto level = choose.Mostly(kPavDecodeLevel_Full,
                                     {kPavDecodeLevel_Half, kPavDecodeLevel_Quarter, kPavDecodeLevel_Eighth});
    if (param.debayerSetting == kPavDebayer_Standard && param.downscale == kPavDownscaleNone) {
        param.decodeLevel = level;
    }
    ChooseCrop(choose, param.crop);
}

// Uncompressed data ends where the library must stop reading, or the sanitizer would miss a read beyond that.
void FitData(const FrameDescription& frame, HostRequest& request) {
    const tagPavResParamV10& param = request.resParam;
    const size_t samples =
        size_t{frame.StoredWidth() / param.decodeLevel} * (frame.StoredHeight() / param.decodeLevel);
    if (param.inDataType == kPavDataType_RGBDebayered) {
        // Three 16-bit channels a pixel, with the width rounded up to even: a crop 21 wide takes
        // 22 * 6 = 132 bytes a row.
        request.data.resize(size_t{6} * ((param.crop.width + 1) / 2 * 2) * param.crop.height);
    } else if (param.inDataType == kPavDataType_PAVDecompressed) {
        request.data.resize(2 * samples);
    } else if (param.inDataType == kPavDataType_TEV) {
        // It is the header that makes up a size which is accepted.
        request.data.resize(
            std::min<size_t>(PackedRawBytes(samples, frame.bitsPerSample), request.data.size()));
        // Header and data together come to exactly one of two sizes. In the small case the test
        // itself keeps the subtraction from going below zero; in the other the data must be
        // shorter than kSmallestPackedFileSize.
        const bool small = request.header.size() + request.data.size() <= kSingleFrameHeaderSize;
        request.header.resize((small ? kSingleFrameHeaderSize : kSmallestPackedFileSize) -
                              request.data.size());
    }
}

HostRequest ChooseRequest(Chooser& choose) {
    const auto type = choose.OneOf({kPavDataType_PAVDecompressed, kPavDataType_PAVCompressed,
                                    kPavDataType_TEV, kPavDataType_RGBDebayered});
    const auto format = choose.OneOf({kPavFormat_SingleFrame, kPavFormat_MovieFrame});
    const FrameDescription frame = ChooseFrame(choose);
    HostRequest request = MakeRequest(frame, ChooseSamples(choose, frame), type, format);
    request.layout = ChooseLayout(choose);
    ChooseDevelopment(choose, request.devParam);
    ChooseResult(choose, request.resParam);
    // Comes after ChooseResult, whose crop and decode level set the length of the data.
    FitData(frame, request);
    return request;
}

// Most of a header is padding, so a place names one of the bytes that are not zero, and a few steps from it.
size_t PlaceInHeader(ByteSpan header, uint16_t place) {
    header = header.first(std::min(header.size(), kSingleFrameHeaderSize + 1024));
    const auto inUse = [](uint8_t byte) { return byte != 0; };
    const size_t used = std::count_if(header.begin(), header.end(), inUse);
    size_t offset = 0;
    // Stops at nonzero byte number place / 8 % used, counted from 0. In 00 05 00 07, a place of 10
    // means number 1, at offset 3; the low three bits then move it by 2 - 3, to offset 2. With no
    // such byte the offset stays 0, and `used > 0` guards both the division and the read.
    for (size_t passed = 0; used > 0 && (passed += inUse(header[offset])) <= place / 8 % used;) ++offset;
    return offset + place % 8 - std::min<size_t>(offset, 3);
}

// Writes what fits: a value that runs over the end is cut and an offset past the end does nothing,
// so callers need not check their places.
void Overwrite(std::span<uint8_t> bytes, size_t offset, std::span<const uint8_t> value) {
    if (offset < bytes.size()) {
        std::copy_n(value.begin(), std::min(value.size(), bytes.size() - offset), &bytes[offset]);
    }
}

template <class Record>
void OverwriteWord(Record& record, uint16_t word, std::span<const uint8_t> value) {
    // The offset wraps round within the record: word 5 of a record of 16 bytes lands at 20 % 16 =
    // 4.
    Overwrite({reinterpret_cast<uint8_t*>(&record), sizeof record}, word * size_t{4} % sizeof record, value);
}

// A byte picks the edit by its remainder, 13 % 12 = 1 being kHeaderByte, so reordering or
// inserting changes what stored recipes do.
enum Edit {
    kNothing,
    kHeaderByte,
    kHeaderPair,
    kHeaderWord,
    kHeaderAnywhere,
    kDataWord,
    kDevParam,
    kResParam,
    kLayout,
    kCutHeader,
    kCutData,
    kJoin,
    kEditCount
};

void ApplyEdit(ByteCursor& edits, HostRequest& request) {
    const auto edit = static_cast<Edit>(edits.Read<uint8_t>() % kEditCount);
    const auto place = edits.Read<uint16_t>();
    const ByteSpan value = edits.Take(kRecipeEditBytes - sizeof(uint8_t) - sizeof place);
    // A last edit that is cut short is dropped whole.
    if (!edits.Ok()) return;
    Bytes& header = request.header;
    Bytes& data = request.data;
    switch (edit) {
    case kHeaderByte: return Overwrite(header, PlaceInHeader(header, place), value.first(1));
    case kHeaderPair: return Overwrite(header, PlaceInHeader(header, place), value.first(2));
    case kHeaderWord: return Overwrite(header, PlaceInHeader(header, place), value);
    // The low two bits of the place give the length and the rest the offset: 9 writes two bytes at
    // offset 2. This needs at least four bytes of value in an edit.
    case kHeaderAnywhere: return Overwrite(header, place / 4, value.first(1 + place % 4));
    case kDataWord: return Overwrite(data, place, value);
    case kDevParam: return OverwriteWord(request.devParam, place, value);
    case kResParam: return OverwriteWord(request.resParam, place, value);
    case kLayout: return OverwriteWord(request.layout, place, value);
    case kCutHeader: return header.resize(header.size() - std::min<size_t>(place, header.size()));
    case kCutData: return data.resize(data.size() - std::min<size_t>(place, data.size()));
    // The header moves in front of the data and is left empty, so later edits of header bytes
    // change nothing.
    case kJoin: data.insert(data.begin(), header.begin(), header.end()); return header.clear();
    default: return;
    }
}

}  // namespace

HostRequest RequestFromRecipe(std::span<const uint8_t> recipe) {
    // A recipe no longer than this holds no edits.
    const size_t choiceBytes = std::min(recipe.size(), kRecipeChoiceBytes);
    Chooser choose(ByteCursor(recipe.first(choiceBytes)));
    HostRequest request = ChooseRequest(choose);
    for (ByteCursor edits(recipe.subspan(choiceBytes)); edits.Remaining() > 0;) ApplyEdit(edits, request);

    // With no room to spare behind them, a read past either end is seen.
    request.header.shrink_to_fit();
    // Shrinking a vector by resize keeps its capacity, so without these calls the bytes cut off
    // would still belong to the allocation.
    request.data.shrink_to_fit();
    return request;
}

}  // namespace pav::test
