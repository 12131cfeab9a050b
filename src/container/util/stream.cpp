/*
 * Gives streams their default behaviour, which is to throw for what a kind of stream lacks, and
 * adds copying from a source stream and reading from borrowed memory. CopyFrom places this stream
 * and then lets WriteRestOf pass blocks to the virtual WriteAt. The lock stays held during those
 * virtual calls, so an override that locks again on the same thread relies on the default lock
 * being recursive.
 */
#include "container/util/stream.h"

#include <algorithm>
#include <new>
#include <vector>

namespace pav {
namespace {

constexpr size_t kCopyBlockSize = size_t{4} << 20;

// Empty when there is no memory for it.
std::vector<uint8_t> AllocateCopyBlock() {
    // Turns a lack of memory into an empty block, which CopyFrom reports as 0 bytes written.
    try {
        return std::vector<uint8_t>(kCopyBlockSize);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

}  // namespace

void CUStream::Flush() {
    throw unsigned{NotSupported};
}

void CUStream::Close() {
    throw unsigned{NotSupported};
}

void CUStream::Seek(int64_t /*offset*/, SeekOrigin /*origin*/) {
    throw unsigned{NotSupported};
}

uint64_t CUStream::ReadAt(std::span<uint8_t> /*destination*/, int64_t /*offset*/,
                          SeekOrigin /*origin*/) const {
    throw unsigned{NotSupported};
}

uint64_t CUStream::WriteAt(ByteSpan /*bytes*/, int64_t /*offset*/, SeekOrigin /*origin*/) {
    throw unsigned{NotSupported};
}

uint64_t CUStream::CopyFrom(SourceStream* source, int64_t offset, SeekOrigin origin) {
    const CUAutoLock held(lock_);
    if (source == nullptr) return 0;
    std::vector<uint8_t> block = AllocateCopyBlock();
    if (block.empty()) return 0;

    // A seek by 0 from the current place only asks where the source stands, so that it can be put
    // back there after the copy.
    const std::optional<uint64_t> sourcePosition = source->Seek(0, SeekOrigin::kCurrent);
    Seek(offset, origin);
    if (!sourcePosition) return 0;
    const uint64_t total = WriteRestOf(*source, block);
    source->Seek(static_cast<int64_t>(*sourcePosition), SeekOrigin::kStart);
    return total;
}

uint64_t CUStream::WriteRestOf(SourceStream& source, std::span<uint8_t> block) {
    uint64_t total = 0;
    // A failed read counts as 0 bytes and ends the loop just as the end of the source does; what
    // was written before it is still reported.
    while (const size_t count = source.Read(block).value_or(0)) {
        const uint64_t written = WriteAt(block.first(count), 0, SeekOrigin::kCurrent);
        total += written;
        // The rest of this block was not taken, so writing the next one would leave a gap in the
        // copy.
        if (written < count) break;
    }
    return total;
}

CUMemoryStream::CUMemoryStream(const void* buffer, uint64_t size) {
    if (buffer != nullptr) bytes_ = {static_cast<const uint8_t*>(buffer), size};
    // Taken from the view, not from the argument, so that a null buffer reports size 0 here too.
    size_ = bytes_.size();
}

uint64_t CUMemoryStream::ReadAt(std::span<uint8_t> destination, int64_t offset, SeekOrigin origin) const {
    const CUAutoLock held(lock_);
    // The enum is unsigned underneath, so this one comparison catches every value that is not an
    // origin.
    if (origin > SeekOrigin::kEnd) return 0;

    // This stream cannot seek, so its current position is its start. A place before the start wraps around
    // to one far past the end.
    ByteCursor cursor(bytes_);
    // For 100 bytes, kEnd with offset -10 wraps around to place 90.
    cursor.Seek((origin == SeekOrigin::kEnd ? size_ : 0) + static_cast<uint64_t>(offset));
    const ByteSpan found = cursor.Take(std::min(destination.size(), cursor.Remaining()));
    std::copy(found.begin(), found.end(), destination.begin());
    return found.size();
}

}  // namespace pav
