#include "sdk/info/names.h"

#include <array>

#include "core/error.h"
#include "sdk/frame_queries.h"
#include "sdk/prepare/aces.h"
#include "sdk/prepare/codes.h"

namespace pav {
namespace {

struct Name {
    uint32_t code;
    std::string_view text;
};

constexpr auto kDisplayNames = std::to_array<Name>({
    {kPavInfo_NameGamutBT709, "BT.709"},
    {kPavInfo_NameGamutMirel, "Mirel"},
    {kPavInfo_NameGamutTolvan, "Tolvan Gamut"},
    {kPavInfo_NameGamutBT2020, "BT.2020"},
    {kPavInfo_NameGamutDCIP3, "DCI-P3"},
    {kPavInfo_NameGamutRaw, "RAW Gamut"},
    {kPavInfo_NameUnknown, "Unknown"},
    {kPavInfo_NameGammaOrsanLog, "Orsan Log"},
    {kPavInfo_NameGammaBT709, "BT.709"},
    {kPavInfo_NameGammaHalvo, "Halvo"},
    {kPavInfo_NameGammaDCI, "DCI"},
    {kPavInfo_NameGammaBT2020, "BT.2020"},
    {kPavInfo_NameGammaBT709Or2020, "BT.709 / BT.2020"},
    {kPavInfo_NameGammaOrsanLog2, "Orsan Log 2"},
    {kPavInfo_NameGammaOrsanLog1Or2, "Orsan Log / Orsan Log 2"},
    {kPavInfo_NameGammaOrsanLog3, "Orsan Log 3"},
    {kPavInfo_NameGammaRaw, "RAW OETF"},
    {kPavInfo_NameGammaPQ, "PQ"},
    {kPavInfo_NameGammaHLG, "HLG"},
    {kPavInfo_NameGammaLinear, "Linear"},
    {kPavInfo_NameMovieType, "MovieType1"},
});

// The gamuts that PavGetColorSpace names.
constexpr auto kGamutNames = std::to_array<Name>({
    {kPavColorSpace_BT709, "BT.709"},
    {kPavColorSpace_Mirel, "Mirel"},
    {kPavColorSpace_TolvanGamut, "Tolvan Gamut"},
});

}  // namespace

std::optional<std::string_view> DisplayName(uint32_t infoCode) {
    const Name* name = FindRow(kDisplayNames, infoCode);
    return name ? std::optional(name->text) : std::nullopt;
}

PavError WriteAcesName(uint32_t gammaType, uint32_t colorSpace, uint32_t modelCode, uint32_t illuminant,
                       InfoOutput output) {
    const uint32_t gamut = gammaType == kPavGamma_Raw ? kPavColorSpace_Raw : colorSpace;
    const AcesTransform* transform = FindAcesTransform(gammaType, gamut, modelCode);
    return transform ? output.Write(transform->Name(illuminant)) : kPavError_NotSupported;
}

PavError DescribeAcesIDT(const PavDevelopBlock& block, uint32_t& illuminant, char* name) {
    if (block.acesIdtType == 0) {
        return Fail(kPavError_NoFrameInfo,
                    "The last frame was not developed to kPavSequence_AcesHalfPlanar.");
    }
    illuminant = block.acesIdtType;
    const AcesTransform* transform = FindAcesTransform(block.gammaType, block.colorSpace, block.modelCode);
    return name && transform ? InfoOutput(name).Write(transform->Name(illuminant)) : kPavError_None;
}

void DescribeColorSpace(const PavDevelopBlock& block, PavColorSpace& colorSpace, char* name) {
    colorSpace = static_cast<PavColorSpace>(block.colorSpace);
    const Name* gamut = FindRow(kGamutNames, block.colorSpace);
    if (name) InfoOutput(name).Write(gamut ? gamut->text : "");
}

}  // namespace pav
