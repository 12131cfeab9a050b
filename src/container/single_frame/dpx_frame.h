#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "container/single_frame/dpx_headers.h"
#include "container/single_frame/field_reader.h"
#include "container/single_frame/timecode.h"
#include "container/util/data_stream.h"
#include "container/util/string.h"

namespace pav {

/// The headers of a DPX file (SMPTE 268M). Each getter reads its header anew, and gives null when the file
/// ends before the header does. All reads move one shared position, so a frame is for one thread at a time.
class PavDPXFrame : public CUObject {
public:
    /// Attaches the stream, for good, and takes the byte order from its magic. False for an unknown magic.
    bool Open(std::shared_ptr<CUStream> stream);

    /// As `PavDataStream::ReadBytes`.
    bool Read(std::span<uint8_t> destination, int64_t offset, uint64_t* counted = nullptr) const;

    /// As `Read`, with `offset` counted from the start of the image data.
    bool ReadImageData(std::span<uint8_t> destination, int64_t offset, uint64_t* counted = nullptr) const;

    std::shared_ptr<_DpxFileInfo> GetFileInfo() const;
    std::shared_ptr<_DpxImageInfo> GetImageInfo() const;
    std::shared_ptr<_DpxImageSourceInfo> GetImageSourceInfo() const;
    std::shared_ptr<_DpxMotionPictureFilmInfo> GetMotionPictureFilmInfo() const;
    std::shared_ptr<_DpxTelevisionInfo> GetTelevisionInfo() const;

    /// The time code and user bits of the television header.
    std::shared_ptr<PavSMPTE12MTimecode> GetTimecode() const;

protected:
    FieldReader FieldsAt(uint64_t offset) const { return {stream_.get(), offset}; }

    /// The whole record at `offset`, as its `ReadFields` lays it out, or null.
    template <class Record>
    std::shared_ptr<Record> ReadRecord(uint64_t offset) const {
        auto record = std::make_shared<Record>();
        FieldReader in = FieldsAt(offset);
        ReadFields(in, *record);
        return in.Ok() ? record : nullptr;
    }

private:
    /// Without text when the file is too short.
    CUString ReadMagic() const;

    std::shared_ptr<PavDataStream> stream_;
};

}  // namespace pav
