/*
 * Fills a frame record from a movie's metadata. ReadMovieMetadata copies the codec parameters and
 * stops at the coded size if the frame is only to be decoded; otherwise it goes on to the sensor
 * area, the row padding and ReadDevelopment. That last step reads exposure and colour, by way of
 * the full or the partial metadata, and the lens for full metadata alone. The first failure ends
 * the read, and fields set before it keep their values, so a record is usable only after success.
 */
#include <algorithm>
#include <limits>

#include "core/error.h"
#include "core/raw_packing.h"
#include "sdk/prepare/camera_model.h"
#include "sdk/prepare/codes.h"
#include "sdk/prepare/color_matrix.h"
#include "sdk/prepare/exposure.h"
#include "sdk/prepare/frame_metadata.h"
#include "sdk/prepare/lens_record.h"
#include "sdk/prepare/movie_balance.h"

namespace pav {
namespace {

PavError RefuseSampleEntry() {
    return Refuse("Failed to read parameters in ORAW Entry.");
}

// Walks the optical-black areas until the movie has no more. Edges are inclusive, so an area from
// column 0 to 99 is 100 wide. One that ends before the readout's left edge gives the strip's
// width, one that ends above its top the height; of several that match, the last counts.
void ReadPeripheralStrips(const OskImgProcessingSet& movie, const tagPAV_IMAGE_AREA& readout,
                          PavDevelopBlock& block) {
    for (uint32_t i = 0; const auto area = movie.GetImageArea(ImageAreaKind::kOpticalBlack, i); ++i) {
        if (area->right < readout.left) block.periphWidth = area->right + 1 - area->left;
        if (area->bottom < readout.top) block.periphHeight = area->bottom + 1 - area->top;
    }
}

PavError ReadSensorArea(const OskImgProcessingSet& movie, PavFrameRecord& frame, ImageSize& image) {
    return ReadMovieShape(movie, frame, image) ? kPavError_None : RefuseSampleEntry();
}

// The header gives the width of the mosaic; packing pads its rows, at whatever level they were decoded.
void AddRowPadding(PavFrameRecord& frame) {
    const uint32_t factor = DecodeFactor(frame.resParam);
    // Padding is worked out at the decoded width and scaled back to full width. At factor 2, a
    // padding of 8 columns adds 16 to frameWidth and to skipColumns. The depth must be set by
    // then.
    frame.block.skipColumns = RawRowPadding(frame.frameWidth / factor, frame.block.bitsPerSample) * factor;
    frame.frameWidth += frame.block.skipColumns;
}

// None when the fraction cannot be divided. Its numerator's offset of 2^31 vanishes in the product with 100.
std::optional<uint16_t> GainCodeOf(const tagPAV_EXPOSURE_PACK& pack) {
    // The product wraps in 32 bits on purpose: 2^31 * 100 is a multiple of 2^32. A stored
    // 0x80000006 thus leaves 600, and 0x7FFFFFFD leaves -300 when read as signed.
    const uint32_t hundredths = pack.isoNumerator * 100;
    const bool negative = pack.isoNumerator < kSignedZero;
    if (!negative) return static_cast<uint16_t>(kZeroDecibels + hundredths / pack.isoDenominator);
    // Dividing in 64 bits gives -2^31 / -1 a defined result, 2^31, which the next line rejects as
    // too large. The caller has already ruled out a zero denominator.
    const int64_t quotient =
        int64_t{static_cast<int32_t>(hundredths)} / static_cast<int32_t>(pack.isoDenominator);
    if (quotient > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<uint16_t>(kZeroDecibels + quotient);
}

PavError ReadShotExposure(const tagPAV_EXPOSURE_PACK& pack, ShotExposure& shot) {
    // Any other kind leaves the shot at its defaults and is no error.
    if (!IsAnyOf(pack.isoKind, {tagPAV_EXPOSURE_PACK::kIsoSpeed, tagPAV_EXPOSURE_PACK::kGain}))
        return kPavError_None;
    if (pack.isoDenominator == 0) return RefuseTimedMetadata();
    if (pack.isoKind == tagPAV_EXPOSURE_PACK::kIsoSpeed) {
        // Adding 2^31 again wraps the offset away: 0x80000320 becomes 800.
        const uint32_t iso = (pack.isoNumerator + kSignedZero) / pack.isoDenominator;
        if (iso != kUnknownIso) shot.iso = iso;
        return kPavError_None;
    }
    const auto gain = GainCodeOf(pack);
    if (!gain) return RefuseTimedMetadata();
    // Replaces the whole shot, so members not named here return to their defaults.
    if (*gain != kUnknownGain) shot = {.gain = *gain, .isoOfGain = MovieIsoOfGain(*gain)};
    return kPavError_None;
}

void SetColorTemperature(uint16_t kelvin, PavDevelopBlock& block) {
    block.shotColorTemp = kelvin;
    block.colorTempValue = kelvin;
}

// Only a balance by kelvin states its temperature here. The others must not pass for 0 K, which is tungsten.
void ReadFullTemperature(const OskImgProcessingSet& movie, PavDevelopBlock& block) {
    const uint16_t setting = movie.GetOMT3Tag4Element7();
    const auto developParams = movie.GetDevelopParamData();
    if (developParams && setting == kMovieWbKelvin) {
        SetColorTemperature(developParams->colorTemperature, block);
    } else if (const auto kelvin = MovieColorTemperature(movie)) {
        block.colorTempValue = *kelvin;
        block.colorTempFixed = IsAnyOf(setting, {kMovieWbAuto, kMovieWbAutoWhite});
    }
}

// The first packet layout wins and the second is the fallback; with neither there is no matrix, so
// the frame is refused. The first one's matrix depends on modelCode, which ReadDevelopment sets
// beforehand.
PavError ReadFullColor(const OskImgProcessingSet& movie, PavDevelopBlock& block) {
    ReadFullTemperature(movie, block);
    block.gammaType = kPavGamma_Raw;
    block.colorSpace = kPavColorSpace_Raw;

    if (const auto packet = movie.GetWBPacketData()) {
        block.cameraVariant = kVariantFirstPacket;
        block.colorMatrix = BuildColorAdjustMatrix(block.modelCode, *packet, 1);
        return kPavError_None;
    }
    const auto packet = movie.GetWBPacketData2();
    if (!packet) return RefuseTimedMetadata();
    block.cameraVariant = kVariantSecondPacket;
    block.colorMatrix = MatrixFromFixedPoint(packet->colorMatrix, 0, kMatrixOne);
    return kPavError_None;
}

PavError ReadPartialColor(const OskImgProcessingSet& movie, PavDevelopBlock& block) {
    const auto balance = movie.GetWhiteBalancePack();
    const auto processing = movie.GetImgProcessingPack();
    if (!balance || !processing) return RefuseTimedMetadata();
    SetColorTemperature(balance->colorTemperature, block);
    block.colorTempFixed = balance->mode == 0;
    block.gammaType = RecordedGamma(*processing);
    block.colorSpace = processing->colorSpaceCode;
    // Code 0 stands for raw here and must not reach the block as it is.
    if (processing->colorSpaceCode == 0) block.colorSpace = kPavColorSpace_Raw;

    // A log-coded movie carries nothing to balance it with.
    if (block.gammaType != kPavGamma_Raw) {
        return Refuse("When metadataMode is %d, gammaType(%x) cannot be developed.", block.metadataMode,
                      block.gammaType);
    }
    block.cameraVariant = kVariantRawCodes;
    const auto individual = movie.GetMetadataImgProcessing();
    if (!individual) return Refuse("Failed to read parameters in OrsanMetadataBox.");
    block.colorMatrix = RawCodesMatrix(MatrixFromFixedPoint(individual->colorMatrix, 0, kMatrixOne));
    return kPavError_None;
}

// The packet, the shading registers and a successful fill are all needed; a lens record that fails
// fails the frame.
PavError ReadLens(const OskImgProcessingSet& movie, tagLensCorrectionInfo& lens) {
    const auto packet = movie.GetLensPacketData();
    const auto shading = movie.GetRshdwRegData();
    const bool filled =
        packet && shading && FillLensCorrectionInfo(*packet, *shading, movie.GetOMT3Tag1Element22(), lens);
    return filled ? kPavError_None : RefuseTimedMetadata();
}

PavError ReadDevelopment(const OskImgProcessingSet& movie, PavFrameRecord& frame) {
    PavDevelopBlock& block = frame.block;
    // Model and mode come first, because the colour readers use both, the mode also in an error
    // text.
    block.modelCode = MovieModelCode(movie);
    block.metadataMode = MovieMetadataMode(movie);
    const auto exposure = movie.GetExposurePack();
    if (!exposure) return RefuseTimedMetadata();
    ShotExposure shot;
    PAV_TRY(ReadShotExposure(*exposure, shot));

    const bool full = block.metadataMode == kMetadataFull;
    PAV_TRY(full ? ReadFullColor(movie, block) : ReadPartialColor(movie, block));
    PAV_TRY(SetRawExposure(shot, MovieDynamicRange(*exposure), frame.devParam, block));
    // With partial metadata the lens record stays as it came in.
    return full ? ReadLens(movie, block.lensInfo) : kPavError_None;
}

}  // namespace

bool ReadMovieShape(const OskImgProcessingSet& movie, PavFrameRecord& frame, ImageSize& image) {
    const auto summary = movie.GetIAD1();
    const auto size = MovieImageSize(movie);
    const auto picture = movie.GetImageArea(ImageAreaKind::kImage);
    const auto readout = movie.GetImageArea(ImageAreaKind::kAvailable);
    // Checked before the first write, so a false result leaves frame and image unchanged. The
    // picture area needs no test of its own, since MovieImageSize gives none without it.
    if (!summary || !size || !readout) return false;

    image = *size;
    frame.frameWidth = summary->frameWidth;
    frame.frameHeight = summary->frameHeight;
    PavDevelopBlock& block = frame.block;
    // A readout starting at column 100 and a picture at 172 give 72. A picture that starts before
    // the readout gives a negative margin, which CheckImageInFrame refuses; the right and bottom
    // margins are cut off at 0 instead.
    block.marginLeft = picture->left - readout->left;
    block.marginTop = picture->top - readout->top;
    block.marginRight = std::max(readout->right - picture->right, 0);
    block.marginBottom = std::max(readout->bottom - picture->bottom, 0);
    ReadPeripheralStrips(movie, *readout, block);
    return true;
}

PavError ReadMovieMetadata(const OskImgProcessingSet& movie, PavFrameRecord& frame, ImageSize& image) {
    const auto codec = movie.GetOMP1();
    if (!codec) return RefuseSampleEntry();
    frame.block.codecParams = CodecParamsOf(*codec);
    if (!WantsDevelopment(frame.resParam)) {
        // Without development the picture is the whole coded frame, and no image area is needed.
        image = {codec->codedWidth, codec->codedHeight};
        frame.frameWidth = image.width;
        frame.frameHeight = image.height;
        return kPavError_None;
    }
    PAV_TRY(ReadSensorArea(movie, frame, image));
    frame.block.cfaPattern = codec->cfaPattern;
    frame.block.bitsPerSample = codec->bitsPerSample;
    // Has to follow the sensor area and the depth, since the padding is computed from both.
    if (frame.resParam.inDataType == kPavDataType_TEV) AddRowPadding(frame);
    return ReadDevelopment(movie, frame);
}

}  // namespace pav
