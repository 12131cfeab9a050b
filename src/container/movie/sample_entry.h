#pragma once

#include <cstdint>
#include <optional>

#include "container/movie/box.h"
#include "container/movie/codec_box.h"
#include "container/movie/display_information_box.h"
#include "container/movie/quor_variant.h"

namespace pav {

/// The ORAW box: a visual sample entry whose children hold the codec parameters and the image areas.
class OskORAWEntry {
public:
    static constexpr uint32_t kType = FourCc("ORAW");

    /// The fixed part may also be little-endian, which its reversed type shows. Both children are required.
    bool Parse(ByteSpan box);

    /// Asks the fixed part, then the codec parameters, then the image areas.
    bool GetValue(uint32_t id, QuorVAR& out, uint32_t boxType = kAnyBox, const QuorVAR& query = {}) const;

private:
    bool ParseChildren(ByteSpan children);

    ByteSpan fixedPart_;
    std::endian order_ = std::endian::big;
    std::optional<OskZULCompressedVideoBox> codec_;
    std::optional<OskDisplayInformationSpecificBox> display_;
};

}  // namespace pav
