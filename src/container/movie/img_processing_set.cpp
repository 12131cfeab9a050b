/*
 * Walks the boxes of a frame header and gives each known type to its own parser, whose result is
 * kept in Impl for the getters. Walk moves `rest` forward as it goes, and Parse turns what remains
 * of it into the number of bytes consumed.
 */
#include "container/movie/img_processing_set.h"

#include "container/movie/img_processing_set_impl.h"

namespace pav {

OskImgProcessingSet::OskImgProcessingSet() : impl_(std::make_unique<Impl>()) {}

OskImgProcessingSet::~OskImgProcessingSet() = default;

std::shared_ptr<OskImgProcessingSet> OskImgProcessingSet::Create(const void* buffer, uint32_t size) {
    auto set = std::make_shared<OskImgProcessingSet>();
    // A failure drops the whole set, while a caller of Parse keeps the parts read before the
    // broken box.
    return set->Parse(buffer, size) ? set : nullptr;
}

bool OskImgProcessingSet::Parse(const void* buffer, uint32_t size, uint32_t* consumed) {
    if (buffer == nullptr || size == 0) return false;
    ByteSpan rest(static_cast<const uint8_t*>(buffer), size);
    const bool ok = impl_->Walk(rest);
    // Set after a failure too. With 100 bytes given and 60 left, it is 40.
    if (consumed != nullptr) *consumed = size - static_cast<uint32_t>(rest.size());
    return ok;
}

bool OskImgProcessingSet::Impl::Walk(ByteSpan& rest) {
    while (!rest.empty()) {
        ByteCursor cursor(rest);
        const auto size = cursor.Read<uint32_t>();
        // Tested before the type is read, so four zero bytes at the very end are enough to stop
        // the walk. They are not counted as consumed.
        if (size == 0 && cursor.Ok()) return true;
        const auto type = cursor.Read<uint32_t>();
        if (!cursor.Ok() || size < kBoxHeaderSize) return false;

        // A little-endian 16, stored as 10 00 00 00, reads here as 268435456, so a bare pack
        // normally shows up as a box that is far too large.
        if (size > rest.size()) {
            // Timed packs may also follow without a box around them; their sizes are little-endian.
            const bool isPack = ReadBoxHeader(rest, std::endian::little).size <= rest.size();
            if (isPack) return timed.emplace().Parse(rest);
            rest = {};
            return false;
        }
        const ByteSpan box = rest.first(size);
        // Moved on before parsing, so a box that turns out broken still counts as consumed.
        rest = rest.subspan(size);
        if (!ParseBox(type, box)) return false;
    }
    return true;
}

bool OskImgProcessingSet::Impl::ParseBox(uint32_t type, ByteSpan box) {
    switch (type) {
    case OskORAWEntry::kType: return entry.emplace().Parse(box);
    case OskOMTBox::kOMT3: return omt3.emplace().Parse(box);
    case OskOrsanMetadataBox::kType: return metadata.emplace().Parse(box);
    // The parser gets the contents without the box header, which lets it serve the bare packs in
    // Walk as well.
    case OskTimedMeta::kType: return timed.emplace().Parse(box.subspan(kBoxHeaderSize));
    case OskZULCompressedVideoBox::kType: return codec.emplace().Parse(box);
    // Unknown types are skipped and don't fail the walk.
    default: return true;
    }
}

}  // namespace pav
