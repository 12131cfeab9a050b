#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "container/single_frame/fixed_text.h"
#include "container/util/data_stream.h"

namespace pav {

/// Fills the fields of one record from consecutive bytes of a file. After the first field that does not fit
/// it reads no more, so a record's reader lists its fields and the caller asks `Ok()` once.
class FieldReader {
public:
    /// Moves `stream` to `offset`. Fails from the start when there is no stream or it ends before the offset.
    FieldReader(PavDataStream* stream, uint64_t offset);

    bool Ok() const { return ok_; }

    template <class... Fields>
    void Read(Fields&... fields) {
        ((ok_ = ok_ && ReadField(fields)), ...);
    }

    /// The unnamed bytes that end a record: the file may end among them, after the first.
    void ReadTail(std::span<uint8_t> bytes) { ok_ = ok_ && stream_->ReadBytes(bytes); }

private:
    bool ReadField(uint8_t& field) { return stream_->ReadU8(field); }
    bool ReadField(uint16_t& field) { return stream_->ReadU16(field); }
    bool ReadField(uint32_t& field) { return stream_->ReadU32(field); }
    bool ReadField(float& field) { return stream_->ReadFloat(field); }
    bool ReadField(int16_t& field) { return ReadField(reinterpret_cast<uint16_t&>(field)); }
    bool ReadField(int32_t& field) { return ReadField(reinterpret_cast<uint32_t&>(field)); }

    template <size_t Width>
    bool ReadField(FixedText<Width>& field) {
        return ReadAll({reinterpret_cast<uint8_t*>(field.chars.data()), Width});
    }

    template <size_t Count>
    bool ReadField(std::array<uint8_t, Count>& field) {
        return ReadAll(field);
    }

    template <class T, size_t Count>
    bool ReadField(std::array<T, Count>& field) {
        for (T& element : field) Read(element);
        return ok_;
    }

    bool ReadAll(std::span<uint8_t> bytes);

    PavDataStream* stream_;
    bool ok_;
};

}  // namespace pav
