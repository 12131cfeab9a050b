#include "container/single_frame/camera_records.h"

#include "container/single_frame/field_reader.h"

namespace pav {

void ReadFields(FieldReader& in, _PavMt1CaptureMetadata& record) {
    in.Read(record.cfaCode, record.field2084);
    in.Read(record.imageHeight, record.imageWidth, record.frameHeight, record.frameWidth);
    in.Read(record.rateA.bits, record.frameRate.bits, record.bitsPerSampleCode);
    in.Read(record.field2098, record.field2100, record.modelCode, record.field2103);
}

void ReadFields(FieldReader& in, _PavMt1PeripheralPixelInfo& record) {
    in.Read(record.peripheralWidth, record.peripheralHeight);
    in.Read(record.marginRight, record.marginLeft, record.marginTop, record.marginBottom);
    in.Read(record.skipColumns);
}

void ReadFields(FieldReader& in, _PavMt1DeviceInfo& record) {
    in.Read(record.modelName, record.firmwareVersion, record.serialNumber);
    in.Read(record.field2239, record.text2241, record.text2321);
    in.Read(record.field2333, record.field2334, record.field2336, record.pairs2338);
    in.Read(record.bytes2354, record.field2358);
    in.ReadTail(record.rest);
}

void ReadFields(FieldReader& in, _PavMt1DeviceInfo2& record) {
    in.Read(record.bytes2405, record.text2451, record.field2483);
    in.ReadTail(record.rest);
}

void ReadFields(FieldReader& in, _PavMt1RelatedClipInfo& record) {
    in.Read(record.text2661, record.bytes2693, record.bytes2725);
    in.Read(record.field2789, record.field2790, record.field2791, record.bytes2792);
    in.ReadTail(record.rest);
}

void ReadFields(FieldReader& in, _PavMt1ClipMetadata& record) {
    in.Read(record.versionPair, record.field15589);
    in.Read(record.text15591, record.text15607, record.text15615);
    in.Read(record.field15631, record.field15632, record.field15633);
    in.ReadTail(record.rest);
}

}  // namespace pav
