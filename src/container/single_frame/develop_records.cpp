/*
 * Reads the calibration records of a single-frame file in that file's order, which for the
 * white-balance packets differs from a movie frame's. Most overloads just pass the members on in
 * sequence.
 */
#include "container/single_frame/develop_records.h"

#include "container/single_frame/field_reader.h"

namespace pav {

void ReadFields(FieldReader& in, _PavMt1IndividualWBGain& record) {
    in.Read(record.gains);
}

void ReadFields(FieldReader& in, _PavMt1IndividualColorMatrix& record) {
    in.Read(record.entries);
}

void ReadFields(FieldReader& in, _PavMt1WBGainShooting& record) {
    in.Read(record.gainR, record.gainB);
}

void ReadFields(FieldReader& in, _PavMt1WhiteBlancePacket& packet) {
    in.Read(packet.measuredPoints, packet.hueTerms, packet.saturation);
    in.Read(packet.shotGains, packet.blackLevels, packet.chromaGains, packet.afterChroma);
}

void ReadFields(FieldReader& in, _PavMt1WhiteBalancePacket2& packet) {
    // `levelG` and `offset` are skipped because this kind of file does not store them. Nothing is
    // assigned to them here, so they read 0 only if the caller zeroed the packet.
    in.Read(packet.shotGainR, packet.shotGainB, packet.levelR, packet.levelB);
    in.Read(packet.measuredPoints, packet.blackLevels, packet.referenceGainsR, packet.referenceGainsB);
    in.Read(packet.colorMatrix);
}

void ReadFields(FieldReader& in, _PavMt1LensPacket& packet) {
    in.Read(packet.values);
}

void ReadFields(FieldReader& in, _PavMt1RshdReg& registers) {
    in.Read(registers.firstWord, registers.parameters, registers.table);
}

}  // namespace pav
