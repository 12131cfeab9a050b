#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <streambuf>

namespace pav {

/// A regular file opened for reading, as a stream buffer.
///
/// Only a regular file counts: a pipe, a device or a folder of that name is no file, and is never opened in a
/// way that could wait. A file that is replaced or written to while it is open no longer reads as unchanged.
class RegularFile : public std::streambuf {
public:
    explicit RegularFile(const std::filesystem::path& path);
    ~RegularFile() override;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    /// A regular file of that name existed when it was opened, whatever became of it since.
    bool Exists() const { return exists_; }

    /// It is still the file that was found, of the size and time of change that it had, and every read
    /// succeeded.
    bool Unchanged() const;

    /// In bytes, as the file was found.
    uint64_t Size() const { return stamp_[2]; }

protected:
    int_type underflow() override;
    /// Positions count from the start of the file; `seekoff` is not offered.
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

private:
    /// What tells one state of a file from another: its identity, size and time of change.
    using Stamp = std::array<uint64_t, 5>;

    static constexpr size_t kBufferBytes = 65536;

    /// The bytes read into `buffer`, 0 at the end, or -1 on failure.
    int64_t ReadSome(char* buffer, size_t size);
    bool MoveTo(uint64_t offset);
    bool StampNow(Stamp& stamp) const;
    void Close();

    intptr_t handle_ = -1;  ///< a file descriptor or a Windows handle; -1 when there is none
    bool exists_ = false;
    bool failed_ = false;
    Stamp stamp_{};
    std::unique_ptr<char[]> buffer_;
};

}  // namespace pav
