#pragma once

#include <cstdint>

#include "container/movie/box.h"
#include "container/movie/quor_variant.h"

namespace pav {

/// The first directory of a TIFF structure, in either byte order.
class OskTIFFIDF {
public:
    bool Parse(ByteSpan tiff);

    /// A tag's whole value as an array in host order, or the element that a numeric query selects. An element
    /// beyond the count gives true and leaves `out` as it was. Floating-point tags read as absent.
    bool GetValue(uint32_t tag, QuorVAR& out, uint32_t boxType = kAnyBox, const QuorVAR& query = {}) const;

private:
    /// The first entry with this tag, from its field type on; a failed cursor when there is none.
    ByteCursor FindEntry(uint32_t tag) const;

    ByteSpan tiff_;
    ByteSpan entries_;
    std::endian order_ = std::endian::little;
};

/// One of the boxes OMT1 to OMT4, each of which holds a TIFF structure.
class OskOMTBox {
public:
    static constexpr uint32_t kOMT1 = FourCc("OMT1");
    static constexpr uint32_t kOMT2 = FourCc("OMT2");
    static constexpr uint32_t kOMT3 = FourCc("OMT3");
    static constexpr uint32_t kOMT4 = FourCc("OMT4");

    static constexpr bool IsOMT(uint32_t type) { return type >= kOMT1 && type <= kOMT4; }

    bool Parse(ByteSpan box);

    bool GetValue(uint32_t tag, QuorVAR& out, uint32_t boxType = kAnyBox, const QuorVAR& query = {}) const {
        return directory_.GetValue(tag, out, boxType, query);
    }

private:
    OskTIFFIDF directory_;
};

}  // namespace pav
