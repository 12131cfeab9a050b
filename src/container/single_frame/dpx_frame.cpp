/*
 * Reads the headers, time code and image data of a DPX file through one shared stream. `Open` has
 * to come first: it attaches the stream and sets the byte order with which all later numbers are
 * read. The getters then fetch their header from its fixed offset, and `ReadImageData` and
 * `GetTimecode` build on them.
 */
#include "container/single_frame/dpx_frame.h"

#include <limits>
#include <utility>

namespace pav {
namespace {

constexpr uint64_t kFileInfoOffset = 0;
// Offsets are absolute because the fields read do not fill a header: those of the file header end
// at byte 664, not 768.
constexpr uint64_t kImageInfoOffset = 768;
constexpr uint64_t kImageSourceInfoOffset = 1408;
constexpr uint64_t kFilmInfoOffset = 1664;
constexpr uint64_t kTelevisionInfoOffset = 1920;

// Turns 0x01020304, the time code 01:02:03:04, into the bytes 4, 3, 2, 1, so that the frames come
// first. Shifting makes this independent of the host's byte order.
PavSMPTE12MTimecode::Bytes LeastSignificantFirst(uint32_t word) {
    return {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word >> 16),
            static_cast<uint8_t>(word >> 24)};
}

}  // namespace

bool PavDPXFrame::Open(std::shared_ptr<CUStream> stream) {
    stream_ = PavDataStream::Create(std::move(stream));
    // The magic is read as text, which has no byte order, since the order is not known until it
    // has been compared.
    const CUString magic = ReadMagic();
    stream_->bigEndian = magic.EqualsIgnoringCase(CUString("SDPX"));
    return stream_->bigEndian || magic.EqualsIgnoringCase(CUString("XPDS"));
}

CUString PavDPXFrame::ReadMagic() const {
    FixedText<4> magic{};
    FieldReader in = FieldsAt(kFileInfoOffset);
    in.Read(magic);
    return in.Ok() ? CUString(magic.Text()) : CUString();
}

bool PavDPXFrame::Read(std::span<uint8_t> destination, int64_t offset, uint64_t* counted) const {
    return stream_ && stream_->ReadBytes(destination, offset, counted);
}

bool PavDPXFrame::ReadImageData(std::span<uint8_t> destination, int64_t offset, uint64_t* counted) const {
    const auto fileInfo = GetFileInfo();
    if (!fileInfo) return false;
    // Widened to 64 bits, so that it can be negated below. With image data at 2048, an offset of
    // -100 reads from byte 1948, inside the headers.
    const int64_t imageStart = fileInfo->imageDataOffset;
    // A sum that overflowed or fell before the file would be negative, and so mean the current position.
    if (offset < -imageStart || offset > std::numeric_limits<int64_t>::max() - imageStart) return false;
    return Read(destination, imageStart + offset, counted);
}

std::shared_ptr<_DpxFileInfo> PavDPXFrame::GetFileInfo() const {
    return ReadRecord<_DpxFileInfo>(kFileInfoOffset);
}

std::shared_ptr<_DpxImageInfo> PavDPXFrame::GetImageInfo() const {
    return ReadRecord<_DpxImageInfo>(kImageInfoOffset);
}

std::shared_ptr<_DpxImageSourceInfo> PavDPXFrame::GetImageSourceInfo() const {
    return ReadRecord<_DpxImageSourceInfo>(kImageSourceInfoOffset);
}

std::shared_ptr<_DpxMotionPictureFilmInfo> PavDPXFrame::GetMotionPictureFilmInfo() const {
    return ReadRecord<_DpxMotionPictureFilmInfo>(kFilmInfoOffset);
}

std::shared_ptr<_DpxTelevisionInfo> PavDPXFrame::GetTelevisionInfo() const {
    return ReadRecord<_DpxTelevisionInfo>(kTelevisionInfoOffset);
}

std::shared_ptr<PavSMPTE12MTimecode> PavDPXFrame::GetTimecode() const {
    const auto television = GetTelevisionInfo();
    if (!television) return nullptr;
    const auto timeCode = LeastSignificantFirst(television->timeCode);
    const auto userBits = LeastSignificantFirst(television->userBits);
    return PavSMPTE12MTimecode::Create(&timeCode, &userBits);
}

}  // namespace pav
