/*
 * Decides how a frame gets from its recorded gamma and colour space to those that the host asked
 * for, and writes the curves, the LUT and their flags into the frame's develop block. The gamut
 * conversion and the base curves are settled first, because the choice of the output curve or LUT
 * reads both from the block. Constant tables list the combinations on offer, and what they do not
 * cover is refused with an error. The loaded tables themselves are only read.
 */
#include "sdk/prepare/conversion_tables.h"

#include <array>
#include <optional>
#include <string_view>

#include "core/error.h"
#include "develop_cpu/common/frame_traits.h"
#include "sdk/prepare/camera_model.h"
#include "sdk/prepare/codes.h"

namespace pav {
namespace {

using enum CurveFamily;

// The slots of a LUT for older and for newer cameras.
struct LutVersions {
    int first, second;
};

// A name that the directory lacks does not compile.
constexpr int SlotOf(std::string_view name, std::string_view version) {
    // The prefix is tested before the rest of the name is cut out, since substr throws when it
    // starts past the end of a shorter name. The rest must equal the version exactly, so a longer
    // name with the same beginning does not match.
    int slot = 0;
    while (!kLutNames.at(slot).starts_with(name) || kLutNames.at(slot).substr(name.size()) != version) ++slot;
    return slot;
}

constexpr LutVersions Luts(std::string_view name) {
    return {SlotOf(name, "_V1"), SlotOf(name, "_V2")};
}

// For a LUT used in its first version whatever the camera: both slots are the same, so the test
// for older cameras in SelectLut makes no difference.
constexpr LutVersions FirstLut(std::string_view name) {
    return {SlotOf(name, "_V1"), SlotOf(name, "_V1")};
}

struct GamutConversion {
    uint32_t from, to, conversion;
};

// Raw has no rows of its own, because SelectGamutConversion looks it up as TolvanGamut. A pair
// that is missing here, such as Mirel to BT.2020, is refused unless the gamut stays.
constexpr auto kGamutConversions = std::to_array<GamutConversion>({
    {kPavColorSpace_Mirel, kPavColorSpace_BT709, kConversionMirelToBT709},
    {kPavColorSpace_Mirel, kPavColorSpace_DCIP3, kConversionMirelToDCIP3},
    {kPavColorSpace_TolvanGamut, kPavColorSpace_BT709, kConversionTolvanToBT709},
    {kPavColorSpace_TolvanGamut, kPavColorSpace_DCIP3, kConversionTolvanToDCIP3},
    {kPavColorSpace_TolvanGamut, kPavColorSpace_BT2020, kConversionTolvanToBT2020},
});

struct ConversionLut {
    uint32_t conversion;
    uint32_t outGamma;
    LutVersions lut;
};

// For frames recorded in OrsanLog.
constexpr auto kLogLuts = std::to_array<ConversionLut>({
    {kConversionMirelToBT709, kPavGamma_OrsanLog, FirstLut("Mirel_OrsanLog-to-BT709_OrsanLog")},
    {kConversionMirelToBT709, kPavGamma_BT709, FirstLut("Mirel_OrsanLog-to-BT709_BT709")},
    {kConversionMirelToBT709, kPavGamma_Halvo, FirstLut("Mirel_OrsanLog-to-BT709_Halvo")},
    {kConversionMirelToDCIP3, kPavGamma_OrsanLog, FirstLut("Mirel_OrsanLog-to-DCIP3_OrsanLog")},
    {kConversionMirelToDCIP3, kPavGamma_DCI, FirstLut("Mirel_OrsanLog-to-DCIP3_DCI")},
    {kConversionTolvanToBT709, kPavGamma_OrsanLog, FirstLut("TolvanGamut_OrsanLog-to-BT709_OrsanLog")},
    {kConversionTolvanToBT709, kPavGamma_BT709, FirstLut("TolvanGamut_OrsanLog-to-BT709_BT709")},
    {kConversionTolvanToBT709, kPavGamma_Halvo, FirstLut("TolvanGamut_OrsanLog-to-BT709_Halvo")},
    {kConversionTolvanToDCIP3, kPavGamma_OrsanLog, FirstLut("TolvanGamut_OrsanLog-to-DCIP3_OrsanLog")},
    {kConversionTolvanToDCIP3, kPavGamma_DCI, FirstLut("TolvanGamut_OrsanLog-to-DCIP3_DCI")},
});

// For frames recorded in OrsanLog2 or raw.
constexpr auto kLog2Luts = std::to_array<ConversionLut>({
    {kConversionTolvanToBT709, kPavGamma_BT709, Luts("TolvanGamut_OrsanLog2-to-BT709_BT709")},
    {kConversionTolvanToBT709, kPavGamma_Halvo, Luts("TolvanGamut_OrsanLog2-to-BT709_Halvo")},
    {kConversionTolvanToBT709, kPavGamma_OrsanLog2, Luts("TolvanGamut_OrsanLog2-to-BT709_OrsanLog2")},
    {kConversionTolvanToBT709, kPavGamma_OrsanLog3, Luts("TolvanGamut_OrsanLog2-to-BT709_OrsanLog3")},
    {kConversionTolvanToDCIP3, kPavGamma_DCI, Luts("TolvanGamut_OrsanLog2-to-DCIP3_DCI")},
    {kConversionTolvanToDCIP3, kPavGamma_OrsanLog2, Luts("TolvanGamut_OrsanLog2-to-DCIP3_OrsanLog2")},
    {kConversionTolvanToDCIP3, kPavGamma_OrsanLog3, Luts("TolvanGamut_OrsanLog2-to-DCIP3_OrsanLog3")},
    {kConversionTolvanToBT2020, kPavGamma_BT709, Luts("TolvanGamut_OrsanLog2-to-BT2020_BT709")},
    {kConversionTolvanToBT2020, kPavGamma_Halvo, Luts("TolvanGamut_OrsanLog2-to-BT2020_Halvo")},
    {kConversionTolvanToBT2020, kPavGamma_OrsanLog2, Luts("TolvanGamut_OrsanLog2-to-BT2020_OrsanLog2")},
    {kConversionTolvanToBT2020, kPavGamma_OrsanLog3, Luts("TolvanGamut_OrsanLog2-to-BT2020_OrsanLog3")},
});

// Only raw frames reach these gammas: through the curve, and into BT.2020 through the LUT after it.
struct HdrGamma {
    // FindRow compares the member of this name, so it must stay `code` here and in PlainGamma.
    uint32_t code;
    CurveFamily curve;
    LutVersions toBT2020;
};

// The last two rows share their LUTs with the first two and differ in the curve before it. They
// also keep to the first version, where the first two rows follow the age of the camera.
constexpr auto kHdrGammas = std::to_array<HdrGamma>({
    {kPavGamma_BT2100PQ, kCurve64kB, Luts("TolvanGamut_BT2100PQ-to-BT2020_BT2100PQ")},
    {kPavGamma_BT2100HLG, kCurve64kC, Luts("TolvanGamut_BT2100HLG-to-BT2020_BT2100HLG")},
    {kPavGamma_ST2084, kCurve64kA, FirstLut("TolvanGamut_ST2084-to-BT2020_ST2084")},
    {kPavGamma_DisplayPQ, kCurve64kD, FirstLut("TolvanGamut_BT2100PQ-to-BT2020_BT2100PQ")},
    {kPavGamma_LegalHLG, kCurve64kE, FirstLut("TolvanGamut_BT2100HLG-to-BT2020_BT2100HLG")},
});

// The other gammas, when the gamut stays.
struct PlainGamma {
    uint32_t code;
    // Empty where the gamma is not offered for that kind of recording: OrsanLog2 cannot be made
    // from OrsanLog, nor OrsanLog from OrsanLog2 or raw.
    std::optional<CurveFamily> fromLog;
    std::optional<CurveFamily> fromLog2OrRaw;  // Always a family of steps.
};

constexpr auto kPlainGammas = std::to_array<PlainGamma>({
    {kPavGamma_OrsanLog, kCurveLog14, std::nullopt},
    {kPavGamma_BT709, kStaticCurveBT709, kStepBT709},
    {kPavGamma_Halvo, kStaticCurveWide, kStepWide},
    {kPavGamma_DCI, kStaticCurveRolloff, kStepRolloff},
    {kPavGamma_OrsanLog2, std::nullopt, kStepLog2},
    {kPavGamma_OrsanLog3, std::nullopt, kStepLog3},
});

// For kPavGamma_HalvoByLut.
struct HalvoLut {
    bool fromLog;
    uint32_t colorSpace;
    LutVersions lut;
};

constexpr auto kHalvoLuts = std::to_array<HalvoLut>({
    {true, kPavColorSpace_BT709, FirstLut("BT709_OrsanLog-to-BT709_Halvo")},
    {true, kPavColorSpace_BT2020, FirstLut("BT2020_OrsanLog-to-BT2020_Halvo")},
    {false, kPavColorSpace_BT2020, FirstLut("BT2020_OrsanLog2-to-BT2020_Halvo")},
});

// What follows the tone curve. With neither table, the combination cannot be produced.
struct OutputChoice {
    CurveRef curve;
    std::optional<LutVersions> lut;
};

bool IsLog(const PavDevelopBlock& block) {
    return block.gammaType == kPavGamma_OrsanLog;
}

// Settles `conversion`, which later decides between a plain curve and a LUT.
PavError SelectGamutConversion(uint32_t target, PavDevelopBlock& block) {
    const bool raw = block.colorSpace == kPavColorSpace_Raw;
    const uint32_t source = raw ? kPavColorSpace_TolvanGamut : block.colorSpace;
    const GamutConversion* row = FindRowIf(
        kGamutConversions, [=](const GamutConversion& c) { return c.from == source && c.to == target; });
    block.conversion = row ? row->conversion : kConversionNone;
    // Without a row, the request passes only if it leaves the gamut alone. A raw frame may ask for
    // raw, for TolvanGamut or for the gamut as recorded, and each gives kConversionNone.
    if (row || IsAnyOf(target, {kPavColorSpace_AsRecorded, source, block.colorSpace})) return kPavError_None;
    if (raw) {
        return Refuse("Invalid conversion: Original ColorSpace(RAW Gamut) - Output ColorSpace(0x%08x).",
                      target);
    }
    return Refuse("Invalid conversion: Original ColorSpace(0x%08x) - Output ColorSpace(0x%08x).", source,
                  target);
}

PavError SelectBaseCurves(const ConversionTables& tables, PavFrameRecord& frame) {
    PavDevelopBlock& block = frame.block;
    const bool rawSamples = IsRawTransfer(frame);
    // Raw samples without full metadata are still codes that need an input curve, and there is one
    // for 10 bits and one for 12, hence the refusal of other depths.
    const bool rawCodes = rawSamples && block.metadataMode != kMetadataFull;
    if (rawCodes && !IsAnyOf(block.bitsPerSample, {10, 12})) {
        return Refuse("When metadataMode is %d, bayerBitPerSample(%d) cannot be developed.",
                      block.metadataMode, block.bitsPerSample);
    }
    // SetLutDirectory loads LUTs alone, so the curves are missing until PavInitialize has built
    // them.
    if (!tables.curves) return Fail(kPavError_TableNotLoaded, "The tone-curve tables are not built.");

    // The frame takes its own share of the curves, which keeps them alive as long as it does. The
    // choosers below read them through the block without a check, so this must come before
    // ChooseOutput.
    block.curves = tables.curves;
    const ToneCurveTables& curves = *tables.curves;
    // OrsanLog has a single curve, while the others have a family of steps from which `toneIndex`
    // picks.
    block.toneCurve = IsLog(block) ? curves.Get(kCurveLog14) : curves.Get(kStepLog2, block.toneIndex);
    if (rawCodes) {
        block.inputCurve = curves.Get(block.bitsPerSample == 10 ? kRawInputCurve10 : kRawInputCurve12);
    } else if (!rawSamples) {
        // Samples that are not raw already carry the recorded gamma, so they get the inverse of
        // its curve. Raw samples with full metadata reach neither branch, and their `inputCurve`
        // is left as it was.
        block.inputCurve =
            IsLog(block) ? curves.Get(kCurveLog10Inv) : curves.Get(kStepLog2Inv, block.drIndex);
    }
    return kPavError_None;
}

// The cinema gamma goes with none of the video gamuts, and the video gammas not with the cinema gamut.
bool SuitsGamut(uint32_t outGamma, uint32_t colorSpace) {
    if (outGamma == kPavGamma_DCI) return !IsAnyOf(colorSpace, {kPavColorSpace_BT709, kPavColorSpace_BT2020});
    // Log gammas pass with every gamut here; whether one can be made from the recording is left to
    // the empty entries of kPlainGammas.
    return colorSpace != kPavColorSpace_DCIP3 || !IsAnyOf(outGamma, {kPavGamma_BT709, kPavGamma_Halvo});
}

OutputChoice ChooseForSameGamut(uint32_t outGamma, const PavDevelopBlock& block) {
    if (outGamma == kPavGamma_HalvoByLut) {
        // No row has the raw colour space, so a raw frame that keeps its gamut is refused this
        // gamma.
        const HalvoLut* row = FindRowIf(kHalvoLuts, [&](const HalvoLut& halvo) {
            return halvo.fromLog == IsLog(block) && halvo.colorSpace == block.colorSpace;
        });
        return row ? OutputChoice{.lut = row->lut} : OutputChoice{};
    }
    const PlainGamma* gamma = FindRow(kPlainGammas, outGamma);
    if (!gamma || !SuitsGamut(outGamma, block.colorSpace)) return {};
    const auto family = IsLog(block) ? gamma->fromLog : gamma->fromLog2OrRaw;
    if (!family) return {};
    // The curves from OrsanLog are not stepped, so they take index 0 and `toneIndex` counts only
    // for the step families.
    return {.curve = block.curves->Get(*family, IsLog(block) ? 0 : block.toneIndex)};
}

OutputChoice ChooseForOtherGamut(uint32_t outGamma, const PavDevelopBlock& block) {
    const auto fits = [&](const ConversionLut& row) {
        return row.conversion == block.conversion && row.outGamma == outGamma;
    };
    // The LUT covers gamut and gamma in one step, so no output curve goes with it. OrsanLog2 and
    // raw share the second table, which has no Mirel rows, so a Mirel frame in OrsanLog2 cannot
    // change its gamut.
    const ConversionLut* row = IsLog(block) ? FindRowIf(kLogLuts, fits) : FindRowIf(kLog2Luts, fits);
    return row ? OutputChoice{.lut = row->lut} : OutputChoice{};
}

// A raw frame bound for BT.2020 in BT2100PQ gets kCurve64kB and then the LUT; with its gamut kept
// it gets the curve alone. BT.709 and DCI-P3 are refused.
OutputChoice ChooseForHdr(const HdrGamma& gamma, const PavDevelopBlock& block) {
    if (block.gammaType != kPavGamma_Raw) return {};
    if (block.conversion == kConversionNone) return {.curve = block.curves->Get(gamma.curve)};
    if (block.conversion != kConversionTolvanToBT2020) return {};
    return {block.curves->Get(gamma.curve), gamma.toBT2020};
}

OutputChoice ChooseOutput(uint32_t outGamma, const PavDevelopBlock& block) {
    // Asked first, because these gammas have rules of their own both with and without a change of
    // gamut, and the other tables do not list them.
    if (const HdrGamma* hdr = FindRow(kHdrGammas, outGamma)) return ChooseForHdr(*hdr, block);
    return block.conversion == kConversionNone ? ChooseForSameGamut(outGamma, block)
                                               : ChooseForOtherGamut(outGamma, block);
}

PavError RefuseCombination(const PavDevParam& devParam, const PavDevelopBlock& block) {
    if (block.colorSpace == kPavColorSpace_Raw) {
        return Refuse(
            "Invalid conversion: Original Gamma(RAW OETF)/ColorSpace(RAW Gamut) - "
            "Output Gamma(0x%08x)/ColorSpace(0x%08x).",
            devParam.outGamma, devParam.outColorSpace);
    }
    return Refuse(
        "Invalid conversion: Original Gamma(0x%08x)/ColorSpace(0x%08x) - "
        "Output Gamma(0x%08x)/ColorSpace(0x%08x).",
        block.gammaType, block.colorSpace, devParam.outGamma, devParam.outColorSpace);
}

PavError SelectLut(const LutSet& luts, LutVersions versions, PavDevelopBlock& block) {
    // Codes below 7 are older cameras, but the unset, updated and early-firmware codes are large
    // numbers and have to be named. Code 5 takes the first version; 9, 129 and 1024 take the
    // second.
    const bool olderCamera =
        block.modelCode < kModelElm ||
        IsAnyOf(block.modelCode, {kModelUnset, kModelUpdatedFir, kModelUpdatedJuniper, kModelEarlyFirmware});
    const int slot = olderCamera ? versions.first : versions.second;
    // A slot is empty when its LUT was not loaded, and that is noticed only once a frame needs it.
    if (!luts[slot]) return Refuse("The necessary LUT is not available.");
    block.lut3d = {luts[slot], slot};
    // A LUT without a change of gamut can come only from kHalvoLuts, so `conversion` alone tells
    // the two flags apart, and exactly one of them is set.
    block.halvoLutRequired = block.conversion == kConversionNone;
    block.lutRequired = !block.halvoLutRequired;
    return kPavError_None;
}

}  // namespace

// The block must already hold the recorded gamma, colour space, model code and the indices of the
// curves. On a refusal it may be partly filled, since each step writes as it goes.
PavError SelectConversionTables(const ConversionTables& tables, PavFrameRecord& frame) {
    PavDevelopBlock& block = frame.block;
    PAV_TRY(SelectGamutConversion(frame.devParam.outColorSpace, block));
    PAV_TRY(SelectBaseCurves(tables, frame));
    // ACES output takes no output curve or LUT, so `outGamma` is not looked at. The gamut request
    // has been checked by then and can still refuse the frame.
    if (frame.layout.SampleSequence == kPavSequence_AcesHalfPlanar) return kPavError_None;

    const OutputChoice choice = ChooseOutput(frame.devParam.outGamma, block);
    if (!choice.curve && !choice.lut) return RefuseCombination(frame.devParam, block);
    block.outputCurve = choice.curve;
    block.outputCurveRequired = static_cast<bool>(choice.curve);
    // With a curve alone, SelectLut is not called and both LUT flags keep the values they came
    // with.
    return choice.lut ? SelectLut(tables.luts, *choice.lut, block) : kPavError_None;
}

}  // namespace pav
