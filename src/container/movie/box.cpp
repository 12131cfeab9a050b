#include "container/movie/box.h"

namespace pav {

BoxHeader ReadBoxHeader(ByteSpan bytes, std::endian order) {
    ByteCursor cursor(bytes, order);
    const BoxHeader header{cursor.Read<uint32_t>(), cursor.Read<uint32_t>()};
    return cursor.Ok() ? header : BoxHeader{};
}

bool StartsWithBox(ByteSpan bytes, uint32_t type, uint32_t fixedSize, std::endian order) {
    const BoxHeader header = ReadBoxHeader(bytes, order);
    return header.type == type && header.size >= fixedSize && header.size <= bytes.size();
}

}  // namespace pav
