#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/regular_file.h"

namespace pav {
namespace {

uint64_t Nanoseconds(const timespec& time) {
    return static_cast<uint64_t>(time.tv_sec) * 1'000'000'000 + static_cast<uint64_t>(time.tv_nsec);
}

}  // namespace

// The name is looked at before anything is opened, so that no device is. Should a pipe take the file's place
// in between, opening it does not wait for a writer, and it reads as changed.
RegularFile::RegularFile(const std::filesystem::path& path) {
    struct stat named {};
    if (stat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return;
    const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) return;
    handle_ = file;
    exists_ = true;
    buffer_ = std::make_unique<char[]>(kBufferBytes);
    const Stamp found = {named.st_dev, named.st_ino, static_cast<uint64_t>(named.st_size),
                         Nanoseconds(named.st_mtim), Nanoseconds(named.st_ctim)};
    failed_ = !StampNow(stamp_) || stamp_ != found;
}

RegularFile::~RegularFile() {
    Close();
}

bool RegularFile::StampNow(Stamp& stamp) const {
    struct stat status {};
    if (handle_ < 0 || fstat(static_cast<int>(handle_), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    stamp = {status.st_dev, status.st_ino, static_cast<uint64_t>(status.st_size), Nanoseconds(status.st_mtim),
             Nanoseconds(status.st_ctim)};
    return true;
}

int64_t RegularFile::ReadSome(char* buffer, size_t size) {
    for (;;) {
        const ssize_t count = read(static_cast<int>(handle_), buffer, size);
        if (count >= 0 || errno != EINTR) return count;
    }
}

bool RegularFile::MoveTo(uint64_t offset) {
    return offset <= INT64_MAX && lseek(static_cast<int>(handle_), static_cast<off_t>(offset), SEEK_SET) >= 0;
}

void RegularFile::Close() {
    if (handle_ >= 0) close(static_cast<int>(handle_));
    handle_ = -1;
}

}  // namespace pav
