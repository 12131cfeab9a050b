/*
 * Places a stream at a record's start and reads byte runs that count as read only when complete.
 */
#include "container/single_frame/field_reader.h"

namespace pav {

FieldReader::FieldReader(PavDataStream* stream, uint64_t offset)
    : stream_(stream), ok_(stream != nullptr && offset <= stream->GetSize()) {
    // Readers over one stream share this position, so finish one before building the next.
    if (ok_) stream_->position = offset;
}

bool FieldReader::ReadAll(std::span<uint8_t> bytes) {
    uint64_t count = 0;
    return stream_->ReadBytes(bytes, PavDataStream::kAtPosition, &count) && count == bytes.size();
}

}  // namespace pav
