#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "container/util/byte_cursor.h"
#include "container/util/lock.h"
#include "container/util/object.h"

namespace pav {

/// Thrown, as this plain unsigned value, by an operation that a kind of stream does not have.
inline constexpr unsigned NotSupported = 5;

enum class SeekOrigin : uint32_t { kStart = 0, kCurrent = 1, kEnd = 2 };

/// The two operations of a COM `IStream` that `CUStream::CopyFrom` uses. No result means failure.
class SourceStream {
public:
    virtual ~SourceStream() = default;

    /// The number of bytes read; 0 at the end.
    virtual std::optional<size_t> Read(std::span<uint8_t> destination) = 0;

    /// The new position, counted from the start.
    virtual std::optional<uint64_t> Seek(int64_t offset, SeekOrigin origin) = 0;
};

/// A sequence of bytes. The base is closed and empty, and every operation on its bytes throws `NotSupported`.
class CUStream : public CUObject {
public:
    virtual bool IsOpen() const { return false; }
    virtual bool CanWrite() const { return false; }
    virtual bool CanSeek() const { return false; }
    uint64_t GetSize() const { return size_; }

    virtual void Flush();
    virtual void Close();
    void SetPosition(int64_t offset) { Seek(offset, SeekOrigin::kStart); }
    virtual void Seek(int64_t offset, SeekOrigin origin);

    /// The number of bytes copied, which is less than asked for at the end of the stream.
    virtual uint64_t ReadAt(std::span<uint8_t> destination, int64_t offset, SeekOrigin origin) const;
    virtual uint64_t WriteAt(ByteSpan bytes, int64_t offset, SeekOrigin origin);

    /// Writes what is left of `source` (which may be null) at the given place and puts the source back where
    /// it stood. Returns the number of bytes written.
    uint64_t CopyFrom(SourceStream* source, int64_t offset, SeekOrigin origin);

protected:
    uint64_t size_ = 0;
    std::shared_ptr<CULockAbstract> lock_ = std::make_shared<CURecursiveLock>();

private:
    uint64_t WriteRestOf(SourceStream& source, std::span<uint8_t> block);
};

/// A read-only stream over bytes that it borrows. Several threads may read it at once.
class CUMemoryStream : public CUStream {
public:
    /// A null `buffer` makes an empty stream, whatever the size.
    CUMemoryStream(const void* buffer, uint64_t size);

    bool IsOpen() const override { return !bytes_.empty(); }
    uint64_t ReadAt(std::span<uint8_t> destination, int64_t offset, SeekOrigin origin) const override;

private:
    ByteSpan bytes_;
};

}  // namespace pav
