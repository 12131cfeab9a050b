#pragma once

#include <cstdint>
#include <optional>

#include "container/movie/codec_box.h"
#include "container/movie/img_processing_set.h"
#include "container/movie/metadata_box.h"
#include "container/movie/sample_entry.h"
#include "container/movie/tiff_directory.h"
#include "container/movie/timed_meta.h"

namespace pav {

/// The parts of a header; of two boxes of one type the later counts. The lookups give an empty value for what
/// is absent.
struct OskImgProcessingSet::Impl {
    /// Takes boxes from the front of `rest` until the walk ends.
    bool Walk(ByteSpan& rest);
    bool ParseBox(uint32_t type, ByteSpan box);

    QuorVAR EntryValue(uint32_t id, const QuorVAR& query = {}) const;
    QuorVAR CodecValue(uint32_t id) const;

    QuorVAR UuidValue(uint32_t tag, uint32_t boxType) const;
    bool GetCameraValue(uint32_t tag, QuorVAR& out, uint32_t boxType, const QuorVAR& query) const;
    QuorVAR Omt3Value(uint32_t tag, const QuorVAR& query = {}) const;
    FrameRateFraction FrameRate(uint32_t firstElement) const;

    QuorVAR Pack(pack::Id id) const;
    QuorVAR PackTag(pack::Id id, uint32_t tag) const;
    bool HasSecondLayout() const;

    std::optional<OskORAWEntry> entry;
    std::optional<OskOMTBox> omt3;
    std::optional<OskOrsanMetadataBox> metadata;
    std::optional<OskTimedMeta> timed;
    std::optional<OskZULCompressedVideoBox> codec;
};

}  // namespace pav
