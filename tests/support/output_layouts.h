#pragma once

#include <array>

#include "core/frame_record.h"

namespace pav::test {

/// Every layout that only packs the developed colours, which is all but ACES. A kernel can write each.
inline constexpr std::array<OutputLayout, 17> kPackedLayouts = {{
    {8, 3, 0, kPavSequence_RGB},
    {8, 3, 0, kPavSequence_BGR},
    {8, 4, 0, kPavSequence_RGB},
    {8, 4, 0, kPavSequence_BGR},
    {10, 3, 0, kPavSequence_RGB10Little},
    {10, 3, 0, kPavSequence_RGB10Dpx},
    {10, 3, 0, kPavSequence_RGB10Big},
    {12, 3, 0, kPavSequence_RGB12Packed},
    {16, 3, 0, kPavSequence_RGB},
    {16, 3, 0, kPavSequence_BGR},
    {16, 3, 0, kPavSequence_RGB16},
    {16, 3, 0, kPavSequence_RGBHalf},
    {16, 4, 0, kPavSequence_RGB},
    {16, 4, 0, kPavSequence_BGR},
    {16, 4, 0, kPavSequence_ARGB16Big},
    {16, 4, 0, kPavSequence_AYCbCr16},
    {16, 4, 0, kPavSequence_BGRAScaled},
}};

}  // namespace pav::test
