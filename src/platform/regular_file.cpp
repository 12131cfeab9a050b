#include "platform/regular_file.h"

namespace pav {

bool RegularFile::Unchanged() const {
    Stamp now{};
    return exists_ && !failed_ && StampNow(now) && now == stamp_;
}

RegularFile::int_type RegularFile::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (!exists_ || failed_) return traits_type::eof();
    const int64_t count = ReadSome(buffer_.get(), kBufferBytes);
    failed_ = count < 0;
    if (count <= 0) return traits_type::eof();
    setg(buffer_.get(), buffer_.get(), buffer_.get() + count);
    return traits_type::to_int_type(*gptr());
}

RegularFile::pos_type RegularFile::seekpos(pos_type position, std::ios_base::openmode which) {
    const auto failure = pos_type(off_type(-1));
    if ((which & std::ios_base::in) == 0 || position < 0 || !exists_ || failed_) return failure;
    setg(nullptr, nullptr, nullptr);
    failed_ = !MoveTo(static_cast<uint64_t>(off_type(position)));
    return failed_ ? failure : position;
}

}  // namespace pav
