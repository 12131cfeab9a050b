#pragma once

#include <cstdint>
#include <string_view>

#include "container/util/byte_cursor.h"

namespace pav {

constexpr uint32_t FourCc(std::string_view code) {
    uint32_t value = 0;
    for (const char letter : code) value = value << 8 | static_cast<uint8_t>(letter);
    return value;
}

/// As the box type of a query: whichever child box has the value.
inline constexpr uint32_t kAnyBox = 0;

inline constexpr uint32_t kBoxHeaderSize = 8;

struct BoxHeader {
    uint32_t size = 0;  ///< header included
    uint32_t type = 0;
};

/// The header that `bytes` start with; all zero when they are too few.
BoxHeader ReadBoxHeader(ByteSpan bytes, std::endian order = std::endian::big);

/// Whether `bytes` start with a whole box of this type that is long enough for its fixed part.
bool StartsWithBox(ByteSpan bytes, uint32_t type, uint32_t fixedSize, std::endian order = std::endian::big);

/// Calls `visit(type, box)` for each box of a run and returns false as soon as that does. A box that is
/// shorter than its header or longer than what remains ends the run.
template <class Visit>
bool ForEachBox(ByteSpan run, Visit visit) {
    for (;;) {
        const BoxHeader header = ReadBoxHeader(run);
        if (header.size < kBoxHeaderSize || header.size > run.size()) return true;
        if (!visit(header.type, run.first(header.size))) return false;
        run = run.subspan(header.size);
    }
}

}  // namespace pav
