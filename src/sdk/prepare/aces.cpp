/*
 * Finds the names of a recording's ACES input transforms by scanning a constant table for its
 * gamma, colour space and model code. The pointer handed out refers to a row of that table, so it
 * stays valid for the whole run and is not the caller's to free.
 */
#include "sdk/prepare/aces.h"

#include <array>

#include "sdk/prepare/camera_model.h"
#include "sdk/prepare/codes.h"

namespace pav {
namespace {

constexpr std::nullopt_t kAnyModel = std::nullopt;

// The first row that fits holds.
// clang-format off
constexpr auto kTransforms = std::to_array<AcesTransform>({
    {kPavGamma_OrsanLog, kPavColorSpace_BT709, kAnyModel,
     "IVU Dogwood D55 Ver. 1.1 Type A", "IVU Dogwood Tungsten Ver. 1.1 Type A"},
    {kPavGamma_OrsanLog, kPavColorSpace_Mirel, kAnyModel,
     "IVU Dogwood D55 Ver. 1.1 Type C", "IVU Dogwood Tungsten Ver. 1.1 Type C"},
    {kPavGamma_OrsanLog, kPavColorSpace_TolvanGamut, kAnyModel,
     "IVU Dogwood D55 Ver. 1.1 Type D", "IVU Dogwood Tungsten Ver. 1.1 Type D"},
    {kPavGamma_OrsanLog2, kPavColorSpace_TolvanGamut, kAnyModel,
     "IVU Birch D55 Ver. 1.0 Type A", "IVU Birch Tungsten Ver. 1.0 Type A"},
    {kPavGamma_Raw, kPavColorSpace_Raw, kModelAlder,
     "IVU Alder D55 Ver. 1.0 Type A", "IVU Alder Tungsten Ver. 1.0 Type A"},
    {kPavGamma_Raw, kPavColorSpace_Raw, kModelHazel,
     "IVU Hazel D55 Ver. 1.0 Type A", "IVU Hazel Tungsten Ver. 1.0 Type A"},
    {kPavGamma_Raw, kPavColorSpace_Raw, kModelElm,
     "IVU Elm D55 Ver. 1.0 Type A", "IVU Elm Tungsten Ver. 1.0 Type A"},
    {kPavGamma_Raw, kPavColorSpace_Raw, kModelCedar,
     "IVU Cedar D55 Ver. 1.0 Type A", "IVU Cedar Tungsten Ver. 1.0 Type A"},
    {kPavGamma_Raw, kPavColorSpace_Raw, kAnyModel,
     "IVU Fir D55 Ver. 1.0 Type A", "IVU Fir Tungsten Ver. 1.0 Type A"},
});
// clang-format on

}  // namespace

const AcesTransform* FindAcesTransform(uint32_t gammaType, uint32_t colorSpace, uint32_t modelCode) {
    // The raw rows that name a model must stay above the one for any model: raw with code 7 stops
    // at the Elm row, while raw with code 8 falls through to the Fir row.
    return FindRowIf(kTransforms, [=](const AcesTransform& row) {
        // An empty model code takes the caller's own value here, so it equals whatever was asked
        // for.
        return row.gammaType == gammaType && row.colorSpace == colorSpace &&
               row.modelCode.value_or(modelCode) == modelCode;
    });
}

}  // namespace pav
