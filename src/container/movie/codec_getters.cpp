// The header's getters for the codec parameters and the image areas.

#include <iterator>

#include "container/movie/img_processing_set_impl.h"
#include "container/movie/properties.h"
#include "container/movie/record_reader.h"

namespace pav {
namespace {

using namespace property;

// Two property IDs for one kind of area: one asks for the number of areas, the other for the edges
// of a single area.
struct AreaKeys {
    uint32_t count;
    uint32_t area;
};

// In the order of `ImageAreaKind`.
constexpr AreaKeys kAreaKeys[] = {
    {kImageAreaCount, kImageArea},
    {kOpticalBlackAreaCount, kOpticalBlackArea},
    {kAvailableAreaCount, kAvailableArea},
};

// An enum can hold a number outside its named values, so the index is checked before use: kind 2
// gives the last row, kind 3 gives null.
const AreaKeys* KeysOf(ImageAreaKind kind) {
    const auto index = static_cast<size_t>(kind);
    return index < std::size(kAreaKeys) ? &kAreaKeys[index] : nullptr;
}

}  // namespace

// The result of GetValue can be dropped, because a value that is still empty already says that
// nothing was found.
QuorVAR OskImgProcessingSet::Impl::EntryValue(uint32_t id, const QuorVAR& query) const {
    QuorVAR value;
    if (entry) entry->GetValue(id, value, kAnyBox, query);
    return value;
}

// The lone codec box is asked only when there is no sample entry at all. A value that an existing
// entry lacks stays empty, so one record never mixes the parameters of two boxes.
QuorVAR OskImgProcessingSet::Impl::CodecValue(uint32_t id) const {
    QuorVAR value = EntryValue(id);
    if (!entry && codec) codec->GetValue(id, value);
    return value;
}

std::shared_ptr<tagPAV_OMP1_T> OskImgProcessingSet::GetOMP1() const {
    if (!impl_->entry && !impl_->codec) return nullptr;
    // T follows from the field passed in, so one lambda serves the 8-, 16- and 32-bit members, and
    // the cast brings each number to its member's width.
    const auto read = [this]<class T>(T& field, uint32_t id) {
        field = static_cast<T>(impl_->CodecValue(id).ToInt());
    };
    auto record = std::make_shared<tagPAV_OMP1_T>();
    read(record->word8, kCodecWord8);
    read(record->word10, kCodecWord10);
    read(record->word12, kCodecWord12);
    read(record->codedWidth, kCodedWidth);
    read(record->codedHeight, kCodedHeight);
    read(record->long24, kCodecLong24);
    read(record->long28, kCodecLong28);
    read(record->bitsPerSample, kBitsPerSample);
    read(record->tileCount, kTileCount);
    read(record->cfaPattern, kCfaPattern);
    read(record->byte34High, kCodecByte34High);
    read(record->byte34Low, kCodecByte34Low);
    read(record->byte35Bit7, kCodecByte35Bit7);
    read(record->byte35Bit6, kCodecByte35Bit6);
    read(record->long36, kCodecLong36);
    read(record->hasMainExtension, kHasMainExtension);
    // This flag and the value after it live in the extension, not in the fixed part, so a codec
    // box without an extension has neither.
    read(record->hasBitDepthTransformation, kHasBitDepthTransformation);
    read(record->bitDepthTransformation, kBitDepthTransformation);
    return record;
}

std::shared_ptr<tagPAV_IAD1_T> OskImgProcessingSet::GetIAD1() const {
    // A lone codec box is not enough here, unlike in GetOMP1: the areas are looked up through the
    // sample entry only.
    if (!impl_->entry) return nullptr;
    return std::make_shared<tagPAV_IAD1_T>(tagPAV_IAD1_T{
        .frameWidth = impl_->EntryValue(kFrameWidth).ToU16(),
        .frameHeight = impl_->EntryValue(kFrameHeight).ToU16(),
        .imageAreaCount = impl_->EntryValue(kImageAreaCount).ToU16(),
        .opticalBlackAreaCount = impl_->EntryValue(kOpticalBlackAreaCount).ToU16(),
        .availableAreaCount = impl_->EntryValue(kAvailableAreaCount).ToU16(),
    });
}

// An unknown kind gives 0, which a caller can't tell from a kind without areas.
int32_t OskImgProcessingSet::GetIAD1Value(ImageAreaKind kind) const {
    const AreaKeys* keys = KeysOf(kind);
    return keys != nullptr ? impl_->EntryValue(keys->count).ToInt() : 0;
}

std::shared_ptr<tagPAV_IMAGE_AREA> OskImgProcessingSet::GetImageArea(ImageAreaKind kind,
                                                                     uint32_t index) const {
    const AreaKeys* keys = KeysOf(kind);
    if (keys == nullptr) return nullptr;
    // The index travels in the query, and the reader of the list uses it to pick the rectangle.
    const QuorVAR value = impl_->EntryValue(keys->area, QuorVAR::Element(index));
    return ReadRecord<tagPAV_IMAGE_AREA>(value.Elements(), [](RecordReader& from, auto& area) {
        // The order must match the one in which ReadArea stores the edges: four 16-bit numbers
        // from offset 0.
        from.At(0, area.left, area.top, area.right, area.bottom);
    });
}

}  // namespace pav
