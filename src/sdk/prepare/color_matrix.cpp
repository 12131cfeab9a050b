/*
 * Builds the 3x3 colour matrices for development by multiplying constant camera matrices with
 * corrections that come with the frame. In a product the rightmost factor acts first on a column
 * of three values, so the order of the factors is the order of the colour steps read backwards.
 */
#include "sdk/prepare/color_matrix.h"

#include "sdk/prepare/camera_model.h"

namespace pav {
namespace {

// In both sets the rows of `camera` sum to about 1 and the chroma rows of `toLumaChroma` to about
// 0. A grey therefore has next to no chroma, and gains or hue terms hardly tint it; new values
// should keep these sums.
struct CameraMatrices {
    ColorMatrix camera;
    ColorMatrix toLumaChroma;
    ColorMatrix fromLumaChroma;
};

// clang-format off
constexpr ColorMatrix kRawCodesCamera = {
    1.065927F, -0.19258F,  0.126652F,
    0.050884F,  0.987357F, -0.03824F,
    0.085968F, -0.16516F,  1.079187F};

constexpr CameraMatrices kUsualMatrices = {
    .camera         = { 1.118707F, -0.275457F,  0.156751F,
                        0.058043F,  0.992264F, -0.050307F,
                        0.077939F, -0.183174F,  1.105235F},
    .toLumaChroma   = { 0.298828F,  0.586914F,  0.114258F,
                       -0.168701F, -0.331055F,  0.5F,
                        0.5F,      -0.418457F, -0.081299F},
    .fromLumaChroma = { 1.0F,      -0.000488F,  1.401855F,
                        1.000488F, -0.344727F, -0.714111F,
                        0.999756F,  1.770996F,  0.0F}};

constexpr CameraMatrices kBT2020Matrices = {
    .camera         = { 1.046445F, -0.16019F,   0.113746F,
                        0.049326F,  0.990006F, -0.039332F,
                        0.080394F, -0.133077F,  1.052683F},
    .toLumaChroma   = { 0.263F,     0.678F,     0.059F,
                       -0.14F,     -0.36F,      0.5F,
                        0.5F,      -0.46F,     -0.04F},
    .fromLumaChroma = { 1.0F,       0.0F,       1.475F,
                        1.0F,      -0.165F,    -0.571F,
                        1.0F,       1.881F,     0.0F}};
// clang-format on

ColorMatrix operator*(const ColorMatrix& left, const ColorMatrix& right) {
    ColorMatrix product{};
    for (size_t i = 0; i < product.size(); ++i) {
        // i / 3 * 3 is the start of the row and i % 3 the column: entry 5 sums left[3 + k] *
        // right[k * 3 + 2].
        for (size_t k = 0; k < 3; ++k) product[i] += left[i / 3 * 3 + k] * right[k * 3 + i % 3];
    }
    return product;
}

ColorMatrix Diagonal(float first, float second, float third) {
    return {first, 0, 0, 0, second, 0, 0, 0, third};
}

}  // namespace

ColorMatrix RawCodesMatrix(const ColorMatrix& individual) {
    return individual * kRawCodesCamera;
}

ColorMatrix BuildColorAdjustMatrix(uint32_t modelCode, const WhiteBalancePacket& packet, float scale) {
    const CameraMatrices& model = modelCode == kModelMovieBT2020 ? kBT2020Matrices : kUsualMatrices;
    const float saturation = packet.saturation / 256.0F;
    // A saturation of 256 and a gain of 0 change nothing. A saturation of 128 with a gain of 64
    // gives 0.5 * 1.5 = 0.75.
    const auto chromaGain = [&](size_t i) { return saturation * ((packet.chromaGains[i] + 128) / 128.0F); };
    // Each term mixes one chroma into the other, 128 standing for 0.25, and the luma row and
    // column leave the brightness alone.
    const ColorMatrix hue = {1, 0, 0, 0, 1, packet.hueTerms[0] / 512.0F, 0, packet.hueTerms[1] / 512.0F, 1};
    const ColorMatrix adjustment = hue * Diagonal(1, chromaGain(0), chromaGain(1));
    return Diagonal(scale, scale, scale) *
           (model.fromLumaChroma * adjustment * model.toLumaChroma * model.camera);
}

}  // namespace pav
