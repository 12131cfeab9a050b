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

protected:
    int_type underflow() override;

private:
    /// What tells one state of a file from another: its identity, size and time of change.
    using Stamp = std::array<uint64_t, 5>;

    static constexpr size_t kBufferBytes = 65536;

    /// The bytes read into `buffer`, 0 at the end, or -1 on failure.
    int64_t ReadSome(char* buffer, size_t size);
    bool StampNow(Stamp& stamp) const;
    void Close();

    intptr_t handle_ = -1;  ///< a file descriptor or a Windows handle; -1 when there is none
    bool exists_ = false;
    bool failed_ = false;
    Stamp stamp_{};
    std::unique_ptr<char[]> buffer_;
};

}  // namespace pav
