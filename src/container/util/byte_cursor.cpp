/*
 * Moves a position through a span with bounds checks, sending each move that does not fit to Fail.
 */
#include "container/util/byte_cursor.h"

namespace pav {

bool ByteCursor::Seek(uint64_t position) {
    if (position > bytes_.size()) return Fail();
    position_ = position;
    return true;
}

bool ByteCursor::Skip(uint64_t count) {
    // Comparing with what remains cannot overflow, as `position_ + count` could.
    if (count > Remaining()) return Fail();
    position_ += count;
    return true;
}

ByteSpan ByteCursor::Take(uint64_t count) {
    const size_t start = position_;
    return Skip(count) ? bytes_.subspan(start, count) : ByteSpan{};
}

ByteCursor ByteCursor::Child(uint64_t count) {
    // Asked before Take, which changes what remains.
    const bool fits = count <= Remaining();
    ByteCursor child(Take(count), order_);
    child.ok_ = fits;
    return child;
}

bool ByteCursor::Fail() {
    position_ = bytes_.size();
    ok_ = false;
    return false;
}

}  // namespace pav
