/*
 * Checks the stream classes and their lock: reads at the edges of a memory buffer, the number
 * thrown for unsupported operations, copying from a source, and a lock that throws. VectorSource
 * and AppendingStream stand at the two ends of a copy, and their public members let a test limit
 * the room, forbid seeking and look at the result.
 */
#include "container/util/stream.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace pav {
namespace {

std::vector<uint8_t> Counting(size_t size) {
    std::vector<uint8_t> bytes(size);
    // 251 is prime, so the pattern does not line up with blocks of a power of two, and a block
    // copied to the wrong place shows up.
    for (size_t i = 0; i < size; ++i) bytes[i] = i % 251;
    return bytes;
}

class VectorSource : public SourceStream {
public:
    explicit VectorSource(size_t size) : bytes(Counting(size)) {}

    std::optional<size_t> Read(std::span<uint8_t> destination) override {
        // At the end of the bytes this gives a count of 0, not an empty optional.
        const size_t count = std::min(destination.size(), bytes.size() - position);
        std::copy_n(bytes.begin() + position, count, destination.begin());
        position += count;
        return count;
    }

    std::optional<uint64_t> Seek(int64_t offset, SeekOrigin origin) override {
        if (!seekable) return std::nullopt;
        return position = (origin == SeekOrigin::kCurrent ? position : 0) + offset;
    }

    std::vector<uint8_t> bytes;
    size_t position = 0;
    bool seekable = true;
};

// Ignores the offset of a write and appends, so the bytes show the order in which they arrived.
class AppendingStream : public CUStream {
public:
    void Seek(int64_t offset, SeekOrigin /*origin*/) override { soughtOffset = offset; }

    uint64_t WriteAt(ByteSpan more, int64_t /*offset*/, SeekOrigin /*origin*/) override {
        // If the caller already holds lock_, the same thread takes it a second time here, and a
        // lock that forbids this would hang the test.
        const CUAutoLock takenAgain(lock_);
        // The room is the limit for all bytes together. It must not be set below what is already
        // stored, or the subtraction wraps round.
        more = more.first(std::min(more.size(), room - bytes.size()));
        bytes.insert(bytes.end(), more.begin(), more.end());
        return more.size();
    }

    std::vector<uint8_t> bytes;
    size_t room = std::numeric_limits<size_t>::max();
    int64_t soughtOffset = 0;
};

TEST(MemoryStream, ReadsOnlyWhatLiesInsideItsBuffer) {
    const std::vector<uint8_t> bytes = Counting(100);
    const CUMemoryStream stream(bytes.data(), bytes.size());
    // Each case asks for four bytes. kCurrent counts from 0 here, -101 from the end lands before
    // the start, the largest offset would overflow when added to the size, and SeekOrigin{3} is no
    // known origin.
    const struct {
        int64_t offset;
        SeekOrigin origin;
        std::vector<uint8_t> expected;
    } cases[] = {
        {10, SeekOrigin::kStart, {10, 11, 12, 13}},
        {20, SeekOrigin::kCurrent, {20, 21, 22, 23}},
        {-4, SeekOrigin::kEnd, {96, 97, 98, 99}},
        {98, SeekOrigin::kStart, {98, 99}},
        {100, SeekOrigin::kStart, {}},
        {-1, SeekOrigin::kStart, {}},
        {-101, SeekOrigin::kEnd, {}},
        {std::numeric_limits<int64_t>::max(), SeekOrigin::kEnd, {}},
        {0, SeekOrigin{3}, {}},
    };
    EXPECT_TRUE(stream.IsOpen());
    for (const auto& c : cases) {
        std::vector<uint8_t> found(4);
        // Shrinking to the returned count makes the comparison cover the count as well as the
        // bytes.
        found.resize(stream.ReadAt(found, c.offset, c.origin));
        EXPECT_EQ(found, c.expected) << "offset " << c.offset;
    }
}

TEST(MemoryStream, IsEmptyWithoutABuffer) {
    const CUMemoryStream stream(nullptr, 100);
    std::array<uint8_t, 4> found{};
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_EQ(stream.GetSize(), 0u);
    EXPECT_EQ(stream.ReadAt(found, 0, SeekOrigin::kStart), 0u);
}

TEST(Stream, ThrowsFiveForWhatItCannotDo) {
    std::array<uint8_t, 4> bytes{};
    CUMemoryStream stream(bytes.data(), bytes.size());
    VectorSource source(4);
    const std::function<void()> operations[] = {
        [&] { stream.Flush(); },
        [&] { stream.Close(); },
        [&] { stream.SetPosition(0); },
        [&] { stream.WriteAt(bytes, 0, SeekOrigin::kStart); },
        [&] { stream.CopyFrom(&source, 0, SeekOrigin::kStart); },
        [&] { CUStream().ReadAt(bytes, 0, SeekOrigin::kStart); },
    };
    for (const auto& operation : operations) {
        unsigned thrown = 0;
        try {
            operation();
        } catch (const unsigned value) {
            thrown = value;
        }
        EXPECT_EQ(thrown, 5u) << "operation " << &operation - operations;
    }
    // A missing source is no error: it copies nothing, even into a stream that cannot be written.
    EXPECT_EQ(stream.CopyFrom(nullptr, 0, SeekOrigin::kStart), 0u);
}

TEST(Stream, CopiesTheRestOfASourceAndPutsItBack) {
    // With 4 MiB and 100 bytes, a copy that works in blocks of 4 MiB or less has to go round more
    // than once.
    VectorSource source((size_t{4} << 20) + 100);
    source.position = 7;
    AppendingStream stream;

    EXPECT_EQ(stream.CopyFrom(&source, 12, SeekOrigin::kStart), source.bytes.size() - 7);
    EXPECT_TRUE(
        std::equal(stream.bytes.begin(), stream.bytes.end(), source.bytes.begin() + 7, source.bytes.end()));
    EXPECT_EQ(stream.soughtOffset, 12);
    EXPECT_EQ(source.position, 7u);

    stream.bytes.clear();
    stream.room = 50;
    // The short write ends the copy, and the result counts the bytes written, not those read.
    EXPECT_EQ(stream.CopyFrom(&source, 0, SeekOrigin::kStart), 50u);

    stream.bytes.clear();
    // The position of such a source could not be put back afterwards, so nothing is copied from
    // it.
    source.seekable = false;
    EXPECT_EQ(stream.CopyFrom(&source, 0, SeekOrigin::kStart), 0u);
}

TEST(AutoLock, DropsExceptionsAndReleasesOnlyWhatItTook) {
    struct FailingLock : CULockAbstract {
        void Lock() override {
            if (refuse) throw std::runtime_error("lock");
        }
        void Unlock() override {
            ++unlocks;
            throw std::runtime_error("unlock");
        }
        bool refuse = false;
        int unlocks = 0;
    };
    const auto lock = std::make_shared<FailingLock>();
    // The guard is destroyed as the lambda returns. An exception that left its destructor would
    // end the program.
    const auto holdBriefly = [](std::shared_ptr<CULockAbstract> it) { const CUAutoLock held(std::move(it)); };

    holdBriefly(nullptr);
    holdBriefly(lock);
    EXPECT_EQ(lock->unlocks, 1);
    lock->refuse = true;
    holdBriefly(lock);
    // Still 1, because a lock that could not be taken must not be released.
    EXPECT_EQ(lock->unlocks, 1);
}

}  // namespace
}  // namespace pav
