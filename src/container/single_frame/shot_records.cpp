/*
 * Fills four records field by field from a FieldReader already placed at the record's start. The
 * order of the Read calls is the file layout, so moving or resizing a field shifts those after it.
 * A failed read stops the rest, and the caller learns of it from the reader's Ok(), since nothing
 * is returned here.
 */
#include "container/single_frame/shot_records.h"

#include "container/single_frame/field_reader.h"

namespace pav {

void ReadFields(FieldReader& in, _PavMt1LensMetadata& record) {
    in.Read(record.focalLength, record.word4071, record.word4073, record.byte4075, record.focusPosition);
    in.Read(record.apertureF.halves, record.ndFilter);
    in.Read(record.apertureT.halves, record.apertureKind);
    // The record starts at 4069 and 22 bytes precede this, so `rest` spans 4091 to 4324 and ends
    // where the process record begins.
    in.ReadTail(record.rest);
}

void ReadFields(FieldReader& in, _PavMt1ProcessMetadata& record) {
    in.Read(record.byte4325, record.byte4326, record.shutterKind);
    for (HalfWords& value : record.shutterValues) in.Read(value.halves);
    in.Read(record.whiteBalanceMode, record.whiteBalancePreset, record.colorTemperature,
            record.whiteBalanceAdjustment);
    // Blue comes before green in the file.
    in.Read(record.levelR, record.levelB, record.levelG, record.byte4351);
    in.Read(record.isoSpeed, record.gain, record.colorSpace, record.gammaType);
    in.Read(record.byte4360, record.byte4361, record.byte4362, record.tint, record.byte4364);
    in.Read(record.colorMatrix);
    in.ReadTail(record.rest);
}

void ReadFields(FieldReader& in, _PavMt1VFXMetadata& record) {
    in.Read(record.word4581, record.bytes4583, record.word4585, record.bytes4587);
    in.ReadTail(record.rest);
}

void ReadFields(FieldReader& in, _PavMt1HighlightPriorityInfo& record) {
    in.Read(record.versionPair, record.byte15717, record.byte15718);
    in.Read(record.dynamicRange, record.byte15723, record.long15724);
    in.ReadTail(record.rest);
}

}  // namespace pav
