#include <windows.h>

#include "platform/regular_file.h"

namespace pav {
namespace {

HANDLE Handle(intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

uint64_t Join(DWORD high, DWORD low) {
    return uint64_t{high} << 32 | low;
}

}  // namespace

// Folders and devices are passed over by name. Opening a pipe never waits, and it is closed again at once.
RegularFile::RegularFile(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
        return;
    }
    const HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    handle_ = reinterpret_cast<intptr_t>(file);
    if (GetFileType(file) != FILE_TYPE_DISK) {
        Close();
        return;
    }
    exists_ = true;
    buffer_ = std::make_unique<char[]>(kBufferBytes);
    failed_ = !StampNow(stamp_);
}

RegularFile::~RegularFile() {
    Close();
}

bool RegularFile::StampNow(Stamp& stamp) const {
    BY_HANDLE_FILE_INFORMATION info{};
    if (handle_ == -1 || !GetFileInformationByHandle(Handle(handle_), &info)) return false;
    const FILETIME& written = info.ftLastWriteTime;
    const FILETIME& made = info.ftCreationTime;
    stamp = {info.dwVolumeSerialNumber, Join(info.nFileIndexHigh, info.nFileIndexLow),
             Join(info.nFileSizeHigh, info.nFileSizeLow), Join(written.dwHighDateTime, written.dwLowDateTime),
             Join(made.dwHighDateTime, made.dwLowDateTime)};
    return true;
}

int64_t RegularFile::ReadSome(char* buffer, size_t size) {
    DWORD count = 0;
    if (!ReadFile(Handle(handle_), buffer, static_cast<DWORD>(size), &count, nullptr)) return -1;
    return count;
}

bool RegularFile::MoveTo(uint64_t offset) {
    LARGE_INTEGER distance{};
    distance.QuadPart = static_cast<LONGLONG>(offset);
    return offset <= INT64_MAX && SetFilePointerEx(Handle(handle_), distance, nullptr, FILE_BEGIN);
}

void RegularFile::Close() {
    if (handle_ != -1) CloseHandle(Handle(handle_));
    handle_ = -1;
}

}  // namespace pav
