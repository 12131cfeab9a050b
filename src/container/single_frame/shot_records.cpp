#include "container/single_frame/shot_records.h"

#include "container/single_frame/field_reader.h"

namespace pav {

void ReadFields(FieldReader& in, _PavMt1LensMetadata& record) {
    in.Read(record.focalLength, record.field4071, record.field4073, record.field4075, record.focusPosition);
    in.Read(record.firstAlternative.halves, record.field4084);
    in.Read(record.secondAlternative.halves, record.alternativeSelector);
    in.ReadTail(record.rest);
}

void ReadFields(FieldReader& in, _PavMt1ProcessMetadata& record) {
    in.Read(record.field4325, record.field4326, record.shutterSelector);
    for (HalfWords& value : record.shutterValues) in.Read(value.halves);
    in.Read(record.whiteBalanceMode, record.whiteBalancePreset, record.colorTemperature, record.field4344);
    in.Read(record.levelR, record.levelB, record.levelG, record.field4351);
    in.Read(record.isoSpeed, record.gain, record.colorSpace, record.gammaType);
    in.Read(record.field4360, record.field4361, record.field4362, record.tint, record.field4364);
    in.Read(record.colorMatrix);
    in.ReadTail(record.rest);
}

void ReadFields(FieldReader& in, _PavMt1VFXMetadata& record) {
    in.Read(record.field4581, record.bytes4583, record.field4585, record.bytes4587);
    in.ReadTail(record.rest);
}

void ReadFields(FieldReader& in, _PavMt1HighlightPriorityInfo& record) {
    in.Read(record.versionPair, record.field15717, record.field15718);
    in.Read(record.dynamicRange, record.field15723, record.field15724);
    in.ReadTail(record.rest);
}

}  // namespace pav
