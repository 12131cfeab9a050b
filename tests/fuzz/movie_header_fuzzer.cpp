/*
 * Feeds arbitrary bytes to the parser of movie headers, then reads back whatever it kept through a
 * long row of getters. The same bytes are then walked box by box, and the two box types that
 * answer numbered keys are parsed on their own and asked for whole ranges of keys. Most answers
 * are dropped, as the reading itself is the test. Two rules are checked outright: the parser may
 * not claim more bytes than it got, and a text that a getter delivers must hold a terminator. The
 * seeds mix whole headers with single blocks and hand-made boxes.
 */
#include <array>
#include <cstdlib>
#include <cstring>

#include "container/movie/img_processing_set.h"
#include "container/movie/metadata_box.h"
#include "container/movie/properties.h"
#include "container/movie/sample_entry.h"
#include "fuzz/fuzz_target.h"
#include "support/box_writer.h"
#include "support/movie_header_writer.h"

namespace pav::test {
namespace {

// `Size` is deduced from the getter, so each text is read into a buffer of exactly the length it
// demands. The buffer starts full of 'x', so a zero found in it was written by the getter; one
// that returns false is not checked.
template <size_t Size>
void ReadText(const OskImgProcessingSet& set,
              bool (OskImgProcessingSet::*getter)(std::span<char, Size>) const) {
    std::array<char, Size> text;
    text.fill('x');
    if ((set.*getter)(text) && std::memchr(text.data(), 0, Size) == nullptr) std::abort();
}

void CallEveryGetter(const OskImgProcessingSet& set) {
    set.GetOMP1();
    set.GetIAD1();
    for (const auto kind : {ImageAreaKind::kImage, ImageAreaKind::kOpticalBlack, ImageAreaKind::kAvailable}) {
        set.GetImageArea(kind);
        // The index comes from the parsed data itself: one below the set's own value for this
        // kind, so a value of 0 asks with what lies below zero.
        set.GetImageArea(kind, set.GetIAD1Value(kind) - 1);
    }
    set.GetMetadataImgProcessing();
    set.GetOMT3Value16();
    set.GetOMT3Tag1Element22();
    set.GetOMT3Tag1Element34();
    set.GetOMT3Tag4Element7();
    set.GetOMT3Tag52Pair1();
    set.GetOMT3Tag52Pair2();
    set.GetORCVByte();
    ReadText(set, &OskImgProcessingSet::GetOMT3Text7);
    ReadText(set, &OskImgProcessingSet::GetOMT3Text149);
    ReadText(set, &OskImgProcessingSet::GetModelName);
    ReadText(set, &OskImgProcessingSet::GetBodySerialNumber);
    set.GetImgProcessingPack();
    set.GetExposurePack();
    set.GetWhiteBalancePack();
    set.GetBinaryGroupPack();
    set.GetFocusPack();
    set.GetZoomPack();
    set.GetMenuSettingPack();
    set.GetDateAndTime();
    set.GetRshdwRegData();
    set.GetWBPacketData();
    set.GetWBPacketData2();
    set.GetLensPacketData();
    set.GetDevelopParamData();
}

// The boxes answer many keys that no getter asks for.
template <typename Box>
void AskEveryKey(ByteSpan bytes, uint32_t firstKey, uint32_t lastKey) {
    Box box;
    // Unlike the set, a box that fails to parse is not asked anything.
    if (!box.Parse(bytes)) return;
    // The last byte of the box picks element 0 to 3, so a mutation can vary the query: 10 asks for
    // element 2.
    const QuorVAR query = QuorVAR::Element(bytes.back() % 4);
    // `lastKey` is included, so it must stay below UINT32_MAX or the loop would not end.
    for (uint32_t key = firstKey; key <= lastKey; ++key) {
        QuorVAR value;
        box.GetValue(key, value, kAnyBox, query);
    }
}

void AskTheBoxes(ByteSpan input) {
    ForEachBox(input, [](uint32_t type, ByteSpan box) {
        using namespace property;
        if (type == OskORAWEntry::kType) {
            // The keys are asked in two ranges, each with its own parse. A range relies on the
            // numeric order of its two constants; were they swapped, nothing would be asked.
            AskEveryKey<OskORAWEntry>(box, kEntryWidth, kEntryWord88);
            AskEveryKey<OskORAWEntry>(box, kCodecWord8, kBitDepthTransformation);
        } else if (type == OskOrsanMetadataBox::kType) {
            AskEveryKey<OskOrsanMetadataBox>(box, kThumbnailWord12, kOrcmByte50);
        }
        return true;
    });
}

Bytes PrivateRecords() {
    // Used twice below, where OCTP holds the number 2 ahead of the two copies.
    const Bytes ocdt = MakeBox("OCDT", Bytes(16));
    return MakeMetadataBox(Join({
        SealBox("THMB", ByteWriter().At(16).U32(4).At(28)),
        SealBox("OCTP", ByteWriter().At(16).U32(2).Raw(ocdt).Raw(ocdt)),
        SealBox("OTBO", ByteWriter().At(8).U32(2).At(52)),
        MakeBox("OROP", Join({MakeBox("ORFB", Bytes(52)), MakeBox("ORMI", Bytes(4)),
                              MakeBox("OROK", Bytes(4)), MakeBox("ORCM", Bytes(43))})),
    }));
}

}  // namespace

std::vector<Bytes> FuzzSeeds() {
    FrameDescription frame = DescribeFrame(FrameVariant::kSecondPacket);
    frame.periphWidth = frame.periphHeight = 4;
    frame.codec.bitDepthTransformation = 1;
    const MovieHeaderBlocks blocks = WriteMovieHeaderBlocks(frame);
    // A TIFF rational takes two 32-bit words, so 70 words make 35 elements, and the element 34
    // that a getter asks for is the last.
    const Bytes bigEndianTags = MakeTiff(
        {{1, TiffType::kRational, std::vector<uint32_t>(70)}, {16, TiffType::kLong, {1}}}, std::endian::big);
    return {
        WriteMovieHeader(DescribeFrame(FrameVariant::kFirstPacket)),
        WriteMovieHeader(DescribeFrame(FrameVariant::kRawCurve)),
        blocks.Header(),
        blocks.sampleEntry,
        blocks.timedPayload,
        Join({WriteCodecBox(frame), MakeBox("OMT3", bigEndianTags)}),
        PrivateRecords(),
    };
}

// The writer's header with all its packs takes 3.5 kB; a camera's larger frames and longer texts add to it.
size_t FuzzMaxLen() {
    return 16384;
}

void FuzzOne(std::span<const uint8_t> input) {
    // A set whose parse failed keeps its parts, so its getters must be safe too.
    OskImgProcessingSet set;
    // Starts at 0 so that the check below also holds when the parser gives up without writing it.
    uint32_t consumed = 0;
    set.Parse(input.data(), static_cast<uint32_t>(input.size()), &consumed);
    if (consumed > input.size()) std::abort();
    CallEveryGetter(set);
    AskTheBoxes(input);
}

}  // namespace pav::test
