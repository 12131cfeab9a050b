#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>

#include "container/util/object.h"
#include "container/util/stream.h"

namespace pav {

/// Reads numbers from a stream one after another, in the byte order of the file. For one thread at a time.
class PavDataStream : public CUObject {
public:
    /// As an offset: wherever `position` stands. Any negative offset means the same.
    static constexpr int64_t kAtPosition = -1;

    /// `stream` may be null; every read then fails.
    explicit PavDataStream(std::shared_ptr<CUStream> stream) : stream_(std::move(stream)) {}
    static std::shared_ptr<PavDataStream> Create(std::shared_ptr<CUStream> stream);

    uint64_t GetSize() const { return stream_ ? stream_->GetSize() : 0; }

    /// A typed read that fails yields 0 and leaves the position as it was.
    bool ReadU8(uint8_t& value);
    bool ReadU16(uint16_t& value);
    bool ReadU32(uint32_t& value);
    bool ReadFloat(float& value);

    /// Succeeds when at least one byte was read. The position advances by the count from where it stood, even
    /// when the bytes came from another offset.
    bool ReadBytes(std::span<uint8_t> destination, int64_t offset = kAtPosition, uint64_t* counted = nullptr);

    uint64_t position = 0;  ///< where the next sequential read starts
    bool bigEndian = false;

private:
    template <class T>
    bool ReadNumber(T& value);
    uint64_t Fetch(std::span<uint8_t> destination, uint64_t offset) const;

    std::shared_ptr<CUStream> stream_;
};

}  // namespace pav
