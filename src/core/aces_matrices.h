#pragma once

#include <array>
#include <cstdint>

#include "PavSdk.h"

namespace pav {

/// What kPavAcesIDT_Auto means for a shot.
constexpr uint32_t AcesIlluminantFor(uint32_t kelvin) {
    return kelvin <= 3800 ? kPavAcesIDT_Tungsten : kPavAcesIDT_D55;
}

/// The input transforms of one recorded gamut: its linear RGB to ACES, row by row, under two illuminants.
struct AcesMatrices {
    std::array<float, 9> d55;
    std::array<float, 9> tungsten;
};

// clang-format off
inline constexpr AcesMatrices kBT709ToAces = {
    .d55 =      { 0.5086994F,    0.3388082F,    0.05249235F,
                  0.08931286F,   0.84021646F,  -0.029529335F,
                  0.09272828F,   0.03609004F,   0.7711817F},
    .tungsten = { 0.53863394F,   0.30915785F,   0.052208204F,
                  0.068481416F,  0.8111691F,    0.020349478F,
                  0.10410491F,  -0.010849345F,  0.80674446F},
};

inline constexpr AcesMatrices kMirelToAces = {
    .d55 =      { 0.54644454F,   0.26955655F,   0.083998926F,
                  0.004471308F,  0.945884F,    -0.050355308F,
                 -0.007055946F,  0.000728214F,  0.9063277F},
    .tungsten = { 0.5852512F,    0.22849216F,   0.08625664F,
                 -0.023524188F,  0.91611046F,   0.00741371F,
                  0.006981803F, -0.056773502F,  0.94979167F},
};

/// Also those of every frame that is not recorded in OrsanLog.
inline constexpr AcesMatrices kTolvanGamutToAces = {
    .d55 =      { 0.686758F,     0.13411905F,   0.079122946F,
                  0.003291711F,  0.99626434F,  -0.09955605F,
                 -0.008467015F, -0.19654498F,   1.1050119F},
    .tungsten = { 0.7356747F,    0.08168013F,   0.08264521F,
                 -0.031825237F,  0.9591215F,   -0.02729629F,
                  0.009351329F, -0.269344F,     1.1599927F},
};
// clang-format on

}  // namespace pav
