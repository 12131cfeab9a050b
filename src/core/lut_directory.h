#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/lut3d.h"
#include "core/worker_pool.h"

namespace pav {

inline constexpr int kLutCount = 40;

/// Each reads as <source gamut>_<source gamma>-to-<target gamut>_<target gamma>_<version>.
inline constexpr std::array<std::string_view, kLutCount> kLutNames = {
    "TolvanGamut_OrsanLog-to-BT709_OrsanLog_V1",
    "TolvanGamut_OrsanLog-to-BT709_BT709_V1",
    "TolvanGamut_OrsanLog-to-BT709_Halvo_V1",
    "TolvanGamut_OrsanLog-to-DCIP3_OrsanLog_V1",
    "TolvanGamut_OrsanLog-to-DCIP3_DCI_V1",
    "Mirel_OrsanLog-to-BT709_OrsanLog_V1",
    "Mirel_OrsanLog-to-BT709_BT709_V1",
    "Mirel_OrsanLog-to-BT709_Halvo_V1",
    "Mirel_OrsanLog-to-DCIP3_OrsanLog_V1",
    "Mirel_OrsanLog-to-DCIP3_DCI_V1",
    "BT709_OrsanLog-to-BT709_Halvo_V1",
    "BT2020_OrsanLog-to-BT2020_Halvo_V1",
    "TolvanGamut_OrsanLog2-to-BT709_OrsanLog2_V1",
    "TolvanGamut_OrsanLog2-to-BT709_OrsanLog3_V1",
    "TolvanGamut_OrsanLog2-to-BT709_BT709_V1",
    "TolvanGamut_OrsanLog2-to-BT709_Halvo_V1",
    "TolvanGamut_OrsanLog2-to-DCIP3_OrsanLog2_V1",
    "TolvanGamut_OrsanLog2-to-DCIP3_OrsanLog3_V1",
    "TolvanGamut_OrsanLog2-to-DCIP3_DCI_V1",
    "TolvanGamut_OrsanLog2-to-BT2020_OrsanLog2_V1",
    "TolvanGamut_OrsanLog2-to-BT2020_OrsanLog3_V1",
    "TolvanGamut_OrsanLog2-to-BT2020_BT709_V1",
    "TolvanGamut_OrsanLog2-to-BT2020_Halvo_V1",
    "TolvanGamut_ST2084-to-BT2020_ST2084_V1",
    "TolvanGamut_BT2100PQ-to-BT2020_BT2100PQ_V1",
    "TolvanGamut_BT2100HLG-to-BT2020_BT2100HLG_V1",
    "BT2020_OrsanLog2-to-BT2020_Halvo_V1",
    "TolvanGamut_OrsanLog2-to-BT709_OrsanLog2_V2",
    "TolvanGamut_OrsanLog2-to-BT709_OrsanLog3_V2",
    "TolvanGamut_OrsanLog2-to-BT709_BT709_V2",
    "TolvanGamut_OrsanLog2-to-BT709_Halvo_V2",
    "TolvanGamut_OrsanLog2-to-DCIP3_OrsanLog2_V2",
    "TolvanGamut_OrsanLog2-to-DCIP3_OrsanLog3_V2",
    "TolvanGamut_OrsanLog2-to-DCIP3_DCI_V2",
    "TolvanGamut_OrsanLog2-to-BT2020_OrsanLog2_V2",
    "TolvanGamut_OrsanLog2-to-BT2020_OrsanLog3_V2",
    "TolvanGamut_OrsanLog2-to-BT2020_BT709_V2",
    "TolvanGamut_OrsanLog2-to-BT2020_Halvo_V2",
    "TolvanGamut_BT2100PQ-to-BT2020_BT2100PQ_V2",
    "TolvanGamut_BT2100HLG-to-BT2020_BT2100HLG_V2",
};

inline constexpr std::string_view kLutFolderName = "OrsanLUTs";

/// The LUTs in the order of their names; null where none is available. A frame holds on to the one it uses,
/// so the set may be read anew while frames are queued.
using LutSet = std::array<std::shared_ptr<const Lut3D>, kLutCount>;

/// Reads "<name>.bin" in `folder` for every name. A missing file leaves its LUT as it was; a damaged one
/// leaves none. The result is the OR of the failures; `firstDamage`, where given, gets a sentence that names
/// the first damaged file and what is wrong with it.
PavError LoadLutDirectory(const std::filesystem::path& folder, LutSet& luts, WorkerPool& pool,
                          std::string* firstDamage = nullptr);

}  // namespace pav
