#pragma once

#include <cstdint>

#include "container/movie/box.h"
#include "container/movie/quor_variant.h"

namespace pav {

/// The optional tail of the codec parameters: a header and up to three records.
class OskZULMainExtension {
public:
    bool Parse(ByteSpan available);

    /// True when `out` holds a value afterwards.
    bool GetValue(uint32_t id, QuorVAR& out) const;

private:
    using tagOMP1_USER_INFO = ByteSpan;
    using tagOMP1_BIT_DEPTH_TRANSFORMATION_INFO = ByteSpan;
    struct tagOMP1_BUFFER_MODEL_INFO {
        ByteSpan count;
        ByteSpan bytes;
    };

    // An absent record has no bytes.
    ByteSpan header_;
    tagOMP1_USER_INFO userInfo_;
    tagOMP1_BIT_DEPTH_TRANSFORMATION_INFO bitDepthTransformation_;
    tagOMP1_BUFFER_MODEL_INFO bufferModel_;
};

/// The OMP1 box: the parameters of the raw codec, with one entry for each tile.
class OskZULCompressedVideoBox {
public:
    static constexpr uint32_t kType = FourCc("OMP1");

    /// `available` runs from the box to the end of its parent; the entries and the extension may use it all.
    bool Parse(ByteSpan available);

    /// True when `out` holds a value afterwards.
    bool GetValue(uint32_t id, QuorVAR& out, uint32_t boxType = kAnyBox, const QuorVAR& query = {}) const;

private:
    ByteSpan box_;
    ByteSpan entries_;
    OskZULMainExtension extension_;
};

}  // namespace pav
