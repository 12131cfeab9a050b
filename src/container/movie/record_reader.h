#pragma once

#include <concepts>
#include <cstdint>
#include <memory>

#include "container/util/byte_cursor.h"

namespace pav {

/// Fills the fields of a record from given places in a value's bytes.
class RecordReader {
public:
    explicit RecordReader(ByteCursor cursor) : cursor_(cursor) {}

    bool Ok() const { return cursor_.Ok(); }

    /// Reads integers, and arrays or spans of them, that follow each other from a byte offset on.
    template <class... Fields>
    void At(uint32_t offset, Fields&&... fields) {
        cursor_.Seek(offset);
        (Read(fields), ...);
    }

private:
    template <class Field>
    void Read(Field& field) {
        if constexpr (std::integral<Field>) {
            field = cursor_.Read<Field>();
        } else {
            for (auto& element : field) Read(element);
        }
    }

    ByteCursor cursor_;
};

/// A zeroed record after `fill(reader, record)`; null when one of its fields lies beyond `source`.
template <class Record, class Fill>
std::shared_ptr<Record> ReadRecord(ByteCursor source, Fill fill) {
    RecordReader reader(source);
    auto record = std::make_shared<Record>();
    fill(reader, *record);
    return reader.Ok() ? record : nullptr;
}

}  // namespace pav
