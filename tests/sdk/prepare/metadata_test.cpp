/*
 * Runs flat synthetic frames through Prepare and compares the records and develop blocks that come
 * out with literal numbers; two tests call ValidateResParam directly. Others build a
 * FrameDescription, let FlatRequest or a header writer encode it, and read the values back from
 * the block. Several change one request in steps and prepare it again, so their statements depend
 * on the order they stand in.
 */
#include "sdk/prepare/camera_model.h"
#include "sdk/prepare/prepared_frame.h"
#include "sdk/validation.h"
#include "support/sdk_host.h"
#include "support/single_frame_writer.h"

namespace pav::test {
namespace {

using enum FrameVariant;

// Values asked for beyond a limit must come back as the limit itself: tint -11 becomes -10,
// exposure shift 9 becomes 3, temperature 1000 becomes 2000, detail 11 becomes 10 and ISO 50
// becomes 100.
TEST(Validation, ClampsTheDevelopmentRecord) {
    HostRequest request = FlatRequest({}, kPavFormat_MovieFrame);
    request.resParam.debayerSetting = kPavDebayer_HighQuality;
    tagPavDevParamV10& asked = request.devParam;
    asked.tint = -11;
    asked.exposureShift = 9;
    asked.colorTemperature = 1000;
    asked.detailLevel = 11;
    asked.nrMode = kPavNrMode_Set1;
    asked.ISO = 50;
    // Holds the request by reference and prepares it afresh on each call, so the edits between the
    // checks take effect.
    const auto used = [&request] {
        const PavDevParam dev = Prepare(request).records.front().devParam;
        return std::tuple(dev.tint, dev.exposureShift, dev.colorTemperature, dev.detailLevel, dev.nrMode,
                          dev.ISO);
    };
    EXPECT_EQ(used(), std::tuple(-10.0F, 3.0F, 2000U, 10U, 1U, 100U));
    request.resParam.debayerSetting = kPavDebayer_Standard;
    EXPECT_EQ(used(), std::tuple(-10.0F, 3.0F, 2000U, 0U, 1U, 100U));
    // For debayered output the tint, exposure shift and temperature go to 0 and the ISO reads 800
    // instead of the clamped 100, while nrMode is still 1.
    request.resParam.outDataType = kPavDataType_RGBDebayered;
    EXPECT_EQ(used(), std::tuple(0.0F, 0.0F, 0U, 0U, 1U, 800U));
}

TEST(Validation, KeepsHostMemoryOutOfAGpuMemoryProcess) {
    PavResParam resParam = FlatRequest({}, kPavFormat_MovieFrame).resParam;
    // Each pass expects the refusal of one field and then gives that field an OpenCL buffer, so
    // the next pass gets as far as the other. The pairs must therefore stand in the order of
    // validation, input first.
    for (const auto& [field, type] :
         {std::pair{"inBufferType", &resParam.inBufferType}, {"outBufferType", &resParam.outBufferType}}) {
        EXPECT_EQ(ValidateResParam(resParam, kPavDevice_OpenCL, 4), kPavError_InvalidParameter);
        EXPECT_EQ(LastErrorText(),
                  "When inProcessType is 4, kPavBufferType_CPU cannot be specified for PavResParam::" +
                      std::string(field) + ".");
        *type = kPavBufferType_OpenCL;
    }
    EXPECT_EQ(ValidateResParam(resParam, kPavDevice_OpenCL, 4), kPavError_None);
    EXPECT_EQ(ValidateResParam(resParam, kPavDevice_CUDA, 4), kPavError_InvalidParameter);
}

TEST(Validation, KeepsDebayeredDataFromIntegratedDevices) {
    for (const uint32_t kind : {kPavDevice_Intel, kPavDevice_Reserved}) {
        PavResParam resParam = FlatRequest({}, kPavFormat_MovieFrame).resParam;
        resParam.inDataType = kPavDataType_RGBDebayered;
        EXPECT_EQ(ValidateResParam(resParam, kind, kPavProcessType_Develop), kPavError_NotImplemented);
        EXPECT_EQ(LastErrorText(), "When inDataType = 10001, CPU cannot be specified for device.");

        // The input goes back to an accepted type first; otherwise its refusal would hide the one
        // for the output.
        resParam.inDataType = kPavDataType_TEV;
        EXPECT_EQ(ValidateResParam(resParam, kind, kPavProcessType_Develop), kPavError_None);
        resParam.outDataType = kPavDataType_RGBDebayered;
        EXPECT_EQ(ValidateResParam(resParam, kind, kPavProcessType_Develop), kPavError_NotImplemented);
        EXPECT_EQ(LastErrorText(),
                  "When PavResParam::outDataType = 10001, Intel cannot be specified for device.");
    }
}

TEST(Metadata, BothKindsDescribeAFrameAlike) {
    // Both formats share one set of expectations, so a field read from the wrong place in either
    // header shows up. The raw curve variant stands for frames without full metadata.
    for (const FrameVariant variant : {kRawCurve, kFirstPacket, kSecondPacket}) {
        for (const PavFormatId format : {kPavFormat_SingleFrame, kPavFormat_MovieFrame}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(variant) << " in " << format);
            FrameDescription frame = DescribeFrame(variant);
            frame.margins = {4, 6, 10, 12};
            frame.periphWidth = 14;
            frame.periphHeight = 2;
            frame.cfa = FrameCfa::kGBRG;
            frame.blackLevel = {500, 510, 520, 530};
            frame.gainR = 1600;
            frame.gainB = 2000;
            frame.dynamicRange = 20000;
            const PavDevelopBlock block = BlockOf(FlatRequest(frame, format));

            const bool full = variant != kRawCurve;
            EXPECT_EQ(block.cameraVariant, static_cast<uint32_t>(variant));
            EXPECT_EQ(block.metadataMode, full ? kMetadataFull : kMetadataNone);
            EXPECT_EQ(std::tuple(block.marginLeft, block.marginTop, block.marginRight, block.marginBottom),
                      std::tuple(4, 6, 10U, 12U));
            EXPECT_EQ(std::tuple(block.periphWidth, block.periphHeight, block.cfaPattern),
                      std::tuple(14, 2, 2U));
            EXPECT_EQ(block.shotGain, (Gains{1600, 1024, 1024, 2000}));
            EXPECT_EQ(block.wbGain, block.shotGain);
            EXPECT_EQ(block.blackLevel[kG2], full ? 520 : 0);
            // A range of 20000 stands for 20.0. Without full metadata it is passed on unscaled;
            // with it the block holds 16.0 and a scale of 1.25, whose product is again 20.
            EXPECT_EQ(std::tuple(block.drScaleOn, block.drScale, block.dynamicRange, block.drIndex),
                      full ? std::tuple(true, 1.25F, 16.0F, 36) : std::tuple(false, 1.0F, 20.0F, 36));
            EXPECT_EQ(std::tuple(block.modelCode, block.shotColorTemp), std::tuple(7U, uint16_t{5600}));
        }
    }
}

TEST(Metadata, ColorMatrices) {
    const auto expectMatrix = [](const FrameDescription& frame, const std::array<float, 9>& expected) {
        for (const PavFormatId format : {kPavFormat_SingleFrame, kPavFormat_MovieFrame}) {
            const auto matrix = BlockOf(FlatRequest(frame, format)).colorMatrix;
            for (size_t i = 0; i < matrix.size(); ++i) EXPECT_NEAR(matrix[i], expected[i], 2e-5) << i;
        }
    };
    expectMatrix(
        {.saturation = 300, .hueTerms = {40, -25}, .chromaGains = {10, -20}},
        {1.12485F, -0.23411F, 0.10959F, 0.05620F, 1.01987F, -0.07585F, 0.07143F, -0.43056F, 1.35946F});

    // The sensor's own matrix comes after the camera's: this one swaps rows, not columns.
    FrameDescription frame = DescribeFrame(kRawCurve);
    // Here 2048 stands for 1.0. Multiplied from the left, this matrix swaps the camera's first two
    // rows and negates the third, so the expected rows add up to 1, 1 and -1. From the right it
    // would negate the last entry of each row instead.
    frame.colorMatrix = {0, 2048, 0, 2048, 0, 0, 0, 0, -2048};
    expectMatrix(frame, {0.05088F, 0.98736F, -0.03824F, 1.06593F, -0.19258F, 0.12665F, -0.08597F, 0.16516F,
                         -1.07919F});
    // For this variant the sensor's matrix is the whole result, with no camera matrix mixed in.
    expectMatrix({.variant = kSecondPacket, .colorMatrix = frame.colorMatrix}, {0, 1, 0, 1, 0, 0, 0, 0, -1});
}

TEST(Metadata, FirmwareDecidesTheModelOfTwoCameras) {
    for (const auto& [name, firmware, model] :
         std::initializer_list<std::tuple<const char*, const char*, uint32_t>>{
             {"IVU Fir", "1.0.4.0", kModelEarlyFirmware},
             {"IVU Fir", "Ver 1.0.5.1.9", kModelUpdatedFir},
             {"IVU Fir", "1.0.10", kModelUpdatedFir},
             {"IVU Fir", "4294967296", kModelUpdatedFir},
             {"IVU Juniper", "1.0.3", kModelEarlyFirmware},
             {"IVU Juniper", "1.0.3.1", kModelUpdatedJuniper},
             {"IVU Firs", "1.0", kModelElm},
         }) {
        const FrameDescription frame = {.modelName = name, .firmware = firmware};
        EXPECT_EQ(BlockOf(FlatRequest(frame, kPavFormat_SingleFrame)).modelCode, model) << name << firmware;
    }
}

TEST(Metadata, OnlyPackedRowsOfAFileHaveColumnsToSkip) {
    FrameDescription frame = {.skipColumns = 4};
    HostRequest request = FlatRequest(frame, kPavFormat_SingleFrame);
    const auto layout = [&request] {
        const PreparedFrame prepared = Prepare(request);
        const PavFrameRecord& record = prepared.records.front();
        return std::tuple(record.frameWidth, record.block.skipColumns, record.dataOffset);
    };
    EXPECT_EQ(layout(), std::tuple(80U, 0U, 0U));
    request.resParam.inDataType = kPavDataType_TEV;
    // The file written into data brings its own header, so the separate one has to go. The samples
    // then begin at 65536, behind that header, and four skipped columns widen the row from 80 to
    // 84.
    request.header.clear();
    request.data = WriteSingleFrameFile(frame, Bytes(kSmallestPackedFileSize - kSingleFrameHeaderSize));
    EXPECT_EQ(layout(), std::tuple(84U, 4U, 65536U));
    request.data[2121] = 255;
    EXPECT_EQ(layout(), std::tuple(84U, 0U, 65536U));

    // Some sizes hold 12 bits whatever the header says.
    request.data[2097] = 1;
    EXPECT_EQ(BlockOf(request).bitsPerSample, 10U);
    // The header byte still says 10 bits; the size of the data alone changes the answer to 12.
    request.data.resize(3433984);
    EXPECT_EQ(BlockOf(request).bitsPerSample, 12U);
}

TEST(Metadata, AContextKeepsTheFirstFixedTemperature) {
    ShotMemory memory;
    // Returns what the shared memory holds after one more frame. Each call starts from what the
    // earlier ones left: had the refused frame been remembered, 4500 would stay and the check for
    // 3200 would fail.
    const auto latched = [&memory](uint16_t kelvin, bool fixed, bool refused = false) {
        const FrameDescription frame = {.colorTemperature = kelvin, .colorTemperatureFixed = fixed};
        HostRequest request = FlatRequest(frame, kPavFormat_SingleFrame);
        if (refused) request.resParam.crop.width = 0;
        EXPECT_EQ(Prepare(request, {.memory = &memory}).result == kPavError_None, !refused);
        return memory.latchedColorTemp;
    };
    EXPECT_EQ(latched(4000, false), std::nullopt);
    EXPECT_EQ(latched(4500, true, true), std::nullopt) << "a refused frame";
    EXPECT_EQ(latched(3200, true), 3200U);
    EXPECT_EQ(latched(5600, true), 3200U);
}

TEST(Metadata, AnAutomaticallyBalancedMovieGetsTheIlluminantOfItsLight) {
    // The default gains are those of daylight.
    FrameDescription frame = {.colorTemperature = 3000, .colorTemperatureFixed = true};
    const auto expectLight = [](const Bytes& header, uint32_t illuminant, int64_t kelvin) {
        HostRequest request = FlatRequest({}, kPavFormat_MovieFrame);
        request.header = header;
        request.layout.SampleSequence = kPavSequence_AcesHalfPlanar;
        const PavFrameRecord record = Prepare(request).records.front();
        EXPECT_EQ(record.block.acesIdtType, illuminant);
        EXPECT_EQ(record.latchedColorTemp.has_value(), kelvin != 0);
        // The temperature may be an estimate, hence the margin of 150. Where 0 is expected, the
        // absent value reads as 0.
        EXPECT_NEAR(record.latchedColorTemp.value_or(0), kelvin, 150);
    };
    expectLight(WriteMovieHeader(frame), kPavAcesIDT_Tungsten, 3000);
    // Naming the white balance pack takes the stated 3000 out of play, so the temperature is
    // estimated from the daylight gains: about 5600, and D55 in place of tungsten.
    expectLight(WriteMovieHeader(frame, {MoviePack::kWhiteBalance}), kPavAcesIDT_D55, 5600);
    frame.gainR = 9000;  // Beyond any estimate, so there is nothing to keep for later frames.
    expectLight(WriteMovieHeader(frame, {MoviePack::kWhiteBalance}), kPavAcesIDT_Tungsten, 0);
}

TEST(Metadata, DecompressionNeedsNeitherTablesNorColor) {
    HostRequest request = HeaderOnlyRequest({.imageWidth = 4080, .imageHeight = 2144});
    const ConversionTables none;
    // Developing with empty tables is refused, which shows that the success below is due to the
    // changed output type.
    EXPECT_EQ(Prepare(request, {.tables = &none}).result, kPavError_TableNotLoaded);
    request.resParam.outDataType = kPavDataType_PAVDecompressed;
    request.resParam.decodeLevel = kPavDecodeLevel_Quarter;
    const PreparedFrame frame = Prepare(request, {.tables = &none});
    ASSERT_EQ(frame.result, kPavError_None);
    // The default margins add 16 each way, so the stored frame is 4096 x 2160, and a quarter of
    // that is 1024 x 540. Decompressed output thus includes the margins.
    EXPECT_EQ(std::tuple(frame.records[0].outWidth, frame.records[0].outHeight), std::tuple(1024U, 540U));
    EXPECT_EQ(frame.Block().codecParams[kCodecBitDepth], 12U);
    EXPECT_EQ(frame.Block().cameraVariant, 0U);

    request.header = WriteMovieHeader({.imageWidth = 20000, .imageHeight = 20000});
    request.resParam.decodeLevel = kPavDecodeLevel_Full;
    EXPECT_EQ(Prepare(request).result, kPavError_InvalidParameter);
}

}  // namespace
}  // namespace pav::test
