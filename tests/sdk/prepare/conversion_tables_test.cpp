/*
 * Prepares frames without developing them and checks which curves and LUTs end up in the develop
 * block. RequestFor describes a frame and the output wanted from it, Prepare or BlockOf turns the
 * request into a block, and Slot gives the number that the expected curve has in the test tables.
 * A slot of -1 stands for no table. The last test leaves the LUTs out to show which requests can
 * do without them.
 */
#include "sdk/prepare/prepared_frame.h"
#include "support/sdk_host.h"

namespace pav::test {
namespace {

using enum CurveFamily;

constexpr uint32_t kSame = kPavColorSpace_AsRecorded;
constexpr int kStep = 24;  // Of every frame here.

// Looks the slot up in the loaded tables, so expected curves follow a change in their order. The
// LUT slots below are plain numbers and have to be edited by hand. Families that are not chosen by
// step are asked for with step 0.
int Slot(CurveFamily family, int step = 0) {
    return TestTables().curves->Get(family, step).slot;
}

HostRequest RequestFor(FrameGamma gamma, FrameGamut gamut, uint8_t model, uint32_t outGamma,
                       uint32_t outGamut) {
    // Raw and log frames start from different descriptions, and the fields set below then replace
    // only what the tables depend on.
    FrameDescription frame =
        DescribeFrame(gamma == FrameGamma::kRaw ? FrameVariant::kRawCurve : FrameVariant::kLog);
    frame.gamma = gamma;
    frame.gamut = gamut;
    frame.modelCode = model;
    // Speed and range are chosen to agree on step 24: a log frame takes its step from ISO 400, a
    // raw frame from the range of 8000, which lies one stop or 12 steps below the 36 of 16000.
    frame.iso = 400;
    frame.dynamicRange = 8000;
    HostRequest request = FlatRequest(frame, kPavFormat_SingleFrame);
    request.devParam.outGamma = outGamma;
    request.devParam.outColorSpace = outGamut;
    return request;
}

TEST(ConversionTables, OutputCurveAndLut) {
    constexpr auto kLog = FrameGamma::kOrsanLog, kLog2 = FrameGamma::kOrsanLog2, kRaw = FrameGamma::kRaw;
    constexpr auto k709 = FrameGamut::kBT709, k2020 = FrameGamut::kBT2020, kTolvan = FrameGamut::kTolvan;
    constexpr int kNone = -1;
    struct Case {
        FrameGamma gamma;
        FrameGamut gamut;
        uint8_t model;
        uint32_t outGamma, outGamut;
        int curve, lut;  // With neither, the request is refused.
    };
    int row = 0;
    // The model takes part in the choice: the same OrsanLog2 frame with output 2 and 0 gets LUT 14
    // for model 6 and LUT 29 for model 7. Some raw rows need a curve and a LUT together.
    for (const Case& c : std::initializer_list<Case>{
             {kLog, k709, 7, 2, kSame, Slot(kStaticCurveBT709), kNone},
             {kLog, kTolvan, 7, 4, 2, Slot(kStaticCurveRolloff), kNone},
             {kLog, k709, 7, 4, kSame, kNone, kNone},
             {kLog, kTolvan, 7, 5, kSame, kNone, kNone},
             {kLog, k709, 7, 0x10003, kSame, kNone, 10},
             {kLog, k2020, 7, 0x10003, kSame, kNone, 11},
             {kLog, FrameGamut::kMirel, 7, 3, 0, kNone, 7},
             {kLog, FrameGamut::kMirel, 7, 4, 0x10001, kNone, 9},
             {kLog, kTolvan, 7, 1, 0x10001, kNone, 3},
             {kLog, kTolvan, 7, 2, 3, kNone, kNone},
             {kLog2, kTolvan, 7, 6, kSame, Slot(kStepLog3, kStep), kNone},
             {kLog2, k2020, 9, 0x10003, kSame, kNone, 26},
             {kLog2, k709, 9, 0x10003, kSame, kNone, kNone},
             {kLog2, kTolvan, 6, 2, 0, kNone, 14},
             {kLog2, kTolvan, 7, 2, 0, kNone, 29},
             {kLog2, kTolvan, 7, 0x20002, kSame, kNone, kNone},
             {kRaw, FrameGamut::kRaw, 7, 3, 2, Slot(kStepWide, kStep), kNone},
             {kRaw, FrameGamut::kRaw, 7, 0x10004, kSame, kNone, kNone},
             {kRaw, FrameGamut::kRaw, 7, 0x11120003, kSame, Slot(kCurve64kE), kNone},
             {kRaw, FrameGamut::kRaw, 9, 4, 0x10001, kNone, 33},
             {kRaw, FrameGamut::kRaw, 5, 0x20002, 3, Slot(kCurve64kB), 24},
             {kRaw, FrameGamut::kRaw, 9, 0x20002, 3, Slot(kCurve64kB), 38},
             {kRaw, FrameGamut::kRaw, 9, 0x11120002, 3, Slot(kCurve64kD), 24},
             {kRaw, FrameGamut::kRaw, 9, 0x20003, 0, kNone, kNone},
         }) {
        SCOPED_TRACE(row++);
        const PreparedFrame frame = Prepare(RequestFor(c.gamma, c.gamut, c.model, c.outGamma, c.outGamut));
        const PavDevelopBlock& block = frame.Block();
        EXPECT_EQ(frame.result,
                  c.curve == kNone && c.lut == kNone ? kPavError_InvalidParameter : kPavError_None);
        // Checked for refused requests too, which must leave both slots at -1.
        EXPECT_EQ(std::tuple(block.outputCurve.slot, block.lut3d.slot), std::tuple(c.curve, c.lut));
        EXPECT_EQ(block.outputCurveRequired, c.curve != kNone);
        EXPECT_EQ(block.lutRequired, c.lut != kNone && c.outGamut != kSame);
        // A LUT raises one of two flags. With an output gamut given it is lutRequired, as for LUT
        // 7; with kSame it is halvoLutRequired, as for LUT 10.
        EXPECT_EQ(block.halvoLutRequired, c.lut != kNone && c.outGamut == kSame);
    }
}

TEST(ConversionTables, InputCurvesUndoTheRecordingAndToneCurvesFollowTheExposure) {
    const auto curvesOf = [](HostRequest request) {
        // The request is a copy, so the shift does not reach the caller's object. One stop down is
        // 12 steps, which moves a tone curve from step 24 to 12 where the shift goes into the
        // curve.
        request.devParam.exposureShift = -1;
        const PavDevelopBlock block = BlockOf(request);
        return std::tuple(block.inputCurve.slot, block.toneCurve.slot);
    };
    const auto request = [](FrameGamma gamma) { return RequestFor(gamma, FrameGamut::kTolvan, 7, 2, kSame); };
    const int shifted = Slot(kStepLog2, kStep - 12);
    // The OrsanLog tone curve has no steps, so the shift leaves its slot alone.
    EXPECT_EQ(curvesOf(request(FrameGamma::kOrsanLog)), std::tuple(Slot(kCurveLog10Inv), Slot(kCurveLog14)));
    EXPECT_EQ(curvesOf(request(FrameGamma::kOrsanLog2)), std::tuple(Slot(kStepLog2Inv, kStep), shifted));
    EXPECT_EQ(curvesOf(request(FrameGamma::kRaw)), std::tuple(Slot(kRawInputCurve12), shifted));
    // A movie frame with default settings has no input curve, and its tone curve stays at step 24
    // in spite of the shift.
    EXPECT_EQ(curvesOf(FlatRequest({}, kPavFormat_MovieFrame)), std::tuple(-1, Slot(kStepLog2, 24)));

    // Debayered data from a raw frame is no longer undone with the raw input curve but with the
    // OrsanLog2 one of the recorded step.
    HostRequest debayered = request(FrameGamma::kRaw);
    debayered.resParam.inDataType = kPavDataType_RGBDebayered;
    // 64 x 48 pixels of 6 bytes each, 18432 bytes in all.
    debayered.data.resize(64 * 48 * 6);
    EXPECT_EQ(curvesOf(debayered), std::tuple(Slot(kStepLog2Inv, kStep), shifted));
}

TEST(ConversionTables, OnlyAConversionMissesItsLut) {
    // Only the first member is given; the rest of the aggregate is value-initialised and so offers
    // no LUT.
    const ConversionTables curvesOnly = {TestTables().curves};
    HostRequest request = FlatRequest({}, kPavFormat_MovieFrame);
    EXPECT_EQ(Prepare(request, {.tables = &curvesOnly}).result, kPavError_None);
    request.devParam.outColorSpace = kPavColorSpace_BT709;
    EXPECT_EQ(Prepare(request, {.tables = &curvesOnly}).result, kPavError_InvalidParameter);
    EXPECT_EQ(LastErrorText(), "The necessary LUT is not available.");
    // The BT.709 output is still set, but this sample sequence does not use the conversion, so the
    // missing LUT no longer matters.
    request.layout.SampleSequence = kPavSequence_AcesHalfPlanar;
    EXPECT_EQ(Prepare(request, {.tables = &curvesOnly}).result, kPavError_None);
}

}  // namespace
}  // namespace pav::test
