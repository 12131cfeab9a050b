/*
 * Lays out the five DPX headers for `FieldReader`, which takes the fields one after another from
 * the start of a header. The sequence of the arguments is the file's layout, so it must not change
 * even if the struct members move. Reserved bytes at the end of a header are not read.
 */
#include "container/single_frame/dpx_headers.h"

#include "container/single_frame/field_reader.h"

namespace pav {
namespace {

// One element takes 72 bytes in the file.
void ReadFields(FieldReader& in, DpxImageElement& element) {
    in.Read(element.dataSign);
    in.Read(element.referenceLowCode, element.referenceLowQuantity);
    in.Read(element.referenceHighCode, element.referenceHighQuantity);
    in.Read(element.descriptor, element.transferCharacteristic, element.colorimetricSpecification);
    in.Read(element.bitDepth, element.packing, element.encoding);
    in.Read(element.dataOffset, element.endOfLinePadding, element.endOfImagePadding);
    in.Read(element.description);
}

}  // namespace

void ReadFields(FieldReader& in, _DpxFileInfo& header) {
    // As a number in the file's own byte order, the magic is 0x53445058 for both kinds of file.
    in.Read(header.magic, header.imageDataOffset, header.version, header.fileSize, header.dittoKey);
    in.Read(header.genericHeaderLength, header.industryHeaderLength, header.userDataLength);
    in.Read(header.fileName, header.creationTime, header.creator, header.projectName, header.rightsStatement);
    in.Read(header.encryptionKey);
}

void ReadFields(FieldReader& in, _DpxImageInfo& header) {
    in.Read(header.orientation, header.elementCount, header.pixelsPerLine, header.linesPerElement);
    // All eight elements are read whatever `elementCount` says, since the file has room for eight
    // in any case: 12 + 8 * 72 = 588 bytes.
    for (DpxImageElement& element : header.elements) ReadFields(in, element);
}

void ReadFields(FieldReader& in, _DpxImageSourceInfo& header) {
    in.Read(header.xOffset, header.yOffset, header.xCenter, header.yCenter);
    in.Read(header.xOriginalSize, header.yOriginalSize);
    in.Read(header.fileName, header.creationTime, header.deviceName, header.deviceSerialNumber);
    in.Read(header.borderValidity, header.pixelAspectHorizontal, header.pixelAspectVertical);
    in.Read(header.xScannedSize, header.yScannedSize);
}

void ReadFields(FieldReader& in, _DpxMotionPictureFilmInfo& header) {
    // The first five fields are characters, 16 bytes in all, and the numbers start after `format`,
    // at byte 48.
    in.Read(header.manufacturerId, header.filmType, header.perforationOffset, header.prefix, header.count);
    in.Read(header.format, header.framePosition, header.sequenceLength, header.heldCount);
    in.Read(header.frameRate, header.shutterAngle, header.frameIdentification, header.slateInformation);
}

void ReadFields(FieldReader& in, _DpxTelevisionInfo& header) {
    in.Read(header.timeCode, header.userBits);
    // `padding` has to be read too, or each float after it would start one byte early.
    in.Read(header.interlace, header.fieldNumber, header.videoSignalStandard, header.padding);
    in.Read(header.horizontalSamplingRate, header.verticalSamplingRate, header.frameRate, header.timeOffset);
    in.Read(header.gamma, header.blackLevel, header.blackGain, header.breakpoint, header.whiteLevel);
    in.Read(header.integrationTime);
}

}  // namespace pav
