#include "container/movie/box_field.h"

#include <algorithm>
#include <utility>

namespace pav {
namespace {

QuorVAR ReadValue(const BoxField& field, ByteCursor& cursor) {
    using enum BoxField::Kind;
    QuorVAR value;
    switch (field.kind) {
    case kU8: value.SetU8(cursor.Read<uint8_t>()); break;
    case kU16: value.SetU16(cursor.Read<uint16_t>()); break;
    case kU32: value.SetU32(cursor.Read<uint32_t>()); break;
    case kU64: value.SetU64(cursor.Read<uint64_t>()); break;
    case kBits: value.SetU8((cursor.Read<uint8_t>() & field.extent) >> std::countr_zero(field.extent)); break;
    case kBytes: value.SetArray(cursor.Take(field.extent), 1, QuorType::kU8); break;
    case kText: value.SetArray(cursor.Take(field.extent), 1, QuorType::kText); break;
    case kWideText: value.SetText(cursor.Take(field.extent)); break;
    }
    return value;
}

}  // namespace

bool ReadBoxField(std::span<const BoxField> layout, uint32_t key, ByteSpan record, QuorVAR& out,
                  std::endian order) {
    const auto field = std::ranges::find(layout, key, &BoxField::key);
    if (field == layout.end()) return false;
    ByteCursor cursor(record, order);
    cursor.Seek(field->offset);
    QuorVAR value = ReadValue(*field, cursor);
    if (cursor.Ok()) out = std::move(value);
    return cursor.Ok();
}

uint32_t BoxNumber(std::span<const BoxField> layout, uint32_t key, ByteSpan record) {
    QuorVAR value;
    ReadBoxField(layout, key, record, value);
    return static_cast<uint32_t>(value.ToInt());
}

ByteSpan ListEntry(ByteSpan list, uint32_t entrySize, uint32_t index) {
    ByteCursor cursor(list);
    cursor.Skip(uint64_t{entrySize} * index);
    return cursor.Take(entrySize);
}

}  // namespace pav
