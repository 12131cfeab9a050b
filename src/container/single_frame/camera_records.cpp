/*
 * Fills the camera records of a single-frame file, one field at a time in stored order, from
 * wherever the given reader stands. The file has no alignment padding, so a struct could not be
 * copied in whole: the one-byte `bitsPerSampleCode` at 2097 is followed directly by `word2098`.
 * Leaving out or swapping a field would shift all that follow it.
 */
#include "container/single_frame/camera_records.h"

#include "container/single_frame/field_reader.h"

namespace pav {

void ReadFields(FieldReader& in, _PavMt1CaptureMetadata& record) {
    in.Read(record.cfaCode, record.byte2084);
    in.Read(record.imageHeight, record.imageWidth, record.frameHeight, record.frameWidth);
    // The rates are read as raw bits: 0x8018 gives a `Rate()` of 24 with the fractional flag set.
    in.Read(record.captureRate.bits, record.frameRate.bits, record.bitsPerSampleCode);
    in.Read(record.word2098, record.word2100, record.modelCode, record.byte2103);
}

void ReadFields(FieldReader& in, _PavMt1PeripheralPixelInfo& record) {
    in.Read(record.peripheralWidth, record.peripheralHeight);
    in.Read(record.marginRight, record.marginLeft, record.marginTop, record.marginBottom);
    in.Read(record.skipColumns);
}

void ReadFields(FieldReader& in, _PavMt1DeviceInfo& record) {
    in.Read(record.modelName, record.firmwareVersion, record.serialNumber);
    in.Read(record.word2239, record.text2241, record.text2321);
    in.Read(record.byte2333, record.word2334, record.word2336, record.pairs2338);
    in.Read(record.bytes2354, record.byte2358);
    in.ReadTail(record.rest);
}

void ReadFields(FieldReader& in, _PavMt1DeviceInfo2& record) {
    in.Read(record.bytes2405, record.text2451, record.byte2483);
    in.ReadTail(record.rest);
}

void ReadFields(FieldReader& in, _PavMt1RelatedClipInfo& record) {
    in.Read(record.clipName, record.bytes2693, record.bytes2725);
    in.Read(record.byte2789, record.byte2790, record.byte2791, record.bytes2792);
    in.ReadTail(record.rest);
}

void ReadFields(FieldReader& in, _PavMt1ClipMetadata& record) {
    // Read as one number, so the version is its low half in little-endian order and its high half
    // in big-endian.
    in.Read(record.versionPair, record.word15589);
    in.Read(record.text15591, record.text15607, record.text15615);
    in.Read(record.byte15631, record.byte15632, record.long15633);
    in.ReadTail(record.rest);
}

}  // namespace pav
