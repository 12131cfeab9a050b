// Takes the input for a tuning file, and runs the noise reduction with its set on a tiny mosaic, whose size
// the first two bytes choose.

#include <string>
#include <string_view>

#include "develop_cpu/hq/lapnr/nr_cases.h"
#include "develop_cpu/hq/lapnr/tuning_file.h"
#include "fuzz/fuzz_target.h"

namespace pav::test {
namespace {

constexpr int kSides = 64;

// The first section stands in for all absent ones, so this short text reaches every level and colour.
constexpr std::string_view kSeedText = R"(// tuning
[Y2BC]
Y2BC_Y4Y8SEL = 1; Y2BC_Y4Y8ON = 1; Y2BC_Y32ON = 1; Y2BC_MODE = 1; Y2BC_OFFSET = -2147483648;
Y2BC_GRAD0 = 16; Y2BC_GRAD12 = 0x7FFFFFFF; Y2BC_BC0 = 010; Y2BC_BC3 = "115"; Y2BC_MASTER = 45;
PP_BC = 9; PP_BC_SFT = 3;
PP_POS_SWP1 = 512; PP_POS_SWP2 = 1024; PP_POS_GRAD0 = 12; PP_POS_GRAD2 = 16; PP_POS_SFT2 = 4; PP_POS_OFF1 = 384;
PP_NEG_SWP1 = -64; PP_NEG_SWP2 = 128; PP_NEG_GRAD1 = 20; PP_NEG_GRAD2 = 16; PP_NEG_SFT1 = 40; PP_NEG_OFF2 = 128;
[GREEN2_X04_PP] /* all zero */
[C_X00_PP]
PP_SWP1 = 64; PP_SWP2 = 128; PP_GRAD0 = 12; PP_GRAD1 = 20; PP_GRAD2 = 16; PP_SFT2 = 4; PP_OFF2 = 128;
[NISEIRO] X00_APLHA = 32; X01_APLHA = 16; X32_APLHA = -1;
[C_MEDIAN] X00_ENABLE = 1; X02_ENABLE = 1; X32_ENABLE = 1;
[SIMPLE_MIX]
SMN_MAINGAIN = 3650; SMN_Y2BC_SETUP = 0; SMN_Y2BC_IN_SFT = 3; SMN_Y2BC_TH_SFT = 5;
SMN_Y2BC_GRAD0 = 85; SMN_Y2BC_GRAD4 = -41; SMN_Y2BC_OFFSET0 = 50; SMN_Y2BC_OFFSET4 = 292;
)";

}  // namespace

std::vector<Bytes> FuzzSeeds() {
    std::vector<Bytes> seeds;
    for (const uint8_t side : {0, 7, kSides - 1}) {
        const std::string text = std::string(2, static_cast<char>(side)) + std::string(kSeedText);
        seeds.emplace_back(text.begin(), text.end());
    }
    return seeds;
}

// A file that sets every word of a parameter set, one to a line, takes some 40 kB.
size_t FuzzMaxLen() {
    return 65536;
}

void FuzzOne(std::span<const uint8_t> input) {
    if (input.size() < 2) return;
    const std::string_view text(reinterpret_cast<const char*>(input.data()) + 2, input.size() - 2);
    ReduceOnCpu(PatchyMosaic(2 + input[0] % kSides, 2 + input[1] % kSides, UINT16_MAX),
                lapnr::LoadTuningText(text));
}

}  // namespace pav::test
