/*
 * Derives the matrix that takes linear RGB from one named gamut to another. Each gamut is first
 * reduced to a matrix from its RGB to Bradford cone responses, scaled so that RGB (1, 1, 1) gives
 * (1, 1, 1). Standard gamuts get theirs from chromaticities, camera gamuts from a stored matrix to
 * ACES. The conversion chains the source's matrix with the inverse of the target's; in a product
 * the right factor acts first, so the order matters.
 */
#include "luts/gamuts.h"

#include <stdexcept>
#include <string>

#include "core/aces_matrices.h"

namespace pav {
namespace {

struct Chromaticity {
    double x, y;
};

struct Primaries {
    Chromaticity red, green, blue, white;
};

constexpr Chromaticity kD65 = {0.3127, 0.3290};
constexpr Primaries kBT709 = {{0.640, 0.330}, {0.300, 0.600}, {0.150, 0.060}, kD65};
constexpr Primaries kBT2020 = {{0.708, 0.292}, {0.170, 0.797}, {0.131, 0.046}, kD65};
constexpr Primaries kDCIP3 = {{0.680, 0.320}, {0.265, 0.690}, {0.150, 0.060}, {0.314, 0.351}};
constexpr Primaries kAces = {{0.7347, 0.2653}, {0, 1}, {0.0001, -0.0770}, {0.32168, 0.33767}};

// XYZ to the cone responses of the Bradford chromatic adaptation.
constexpr Matrix3 kBradford = {
    {{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}}};

constexpr Vector3 kWhite = {1, 1, 1};

Matrix3 Transpose(const Matrix3& m) {
    return {{{m[0][0], m[1][0], m[2][0]}, {m[0][1], m[1][1], m[2][1]}, {m[0][2], m[1][2], m[2][2]}}};
}

Matrix3 Product(const Matrix3& left, const Matrix3& right) {
    // A row of the product is the left row times `right`, which equals the transpose of `right`
    // applied to that row as a vector.
    const Matrix3 columns = Transpose(right);
    return {columns * left[0], columns * left[1], columns * left[2]};
}

Matrix3 Diagonal(const Vector3& v) {
    return {{{v[0], 0, 0}, {0, v[1], 0}, {0, 0, v[2]}}};
}

Vector3 Reciprocal(const Vector3& v) {
    return {1 / v[0], 1 / v[1], 1 / v[2]};
}

Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

Matrix3 Inverse(const Matrix3& m) {
    const Matrix3 cofactors = {Cross(m[1], m[2]), Cross(m[2], m[0]), Cross(m[0], m[1])};
    // The first row of cofactors times m[0] is the determinant; the other two components come out
    // as zero. The matrix must not be singular, since its determinant is divided by.
    const double determinant = (cofactors * m[0])[0];
    return Product(Transpose(cofactors), Diagonal(Reciprocal({determinant, determinant, determinant})));
}

// Scales the rows so that white stays white.
Matrix3 Balanced(const Matrix3& m) {
    // m * kWhite holds the row sums, so a row {2, 1, 1} is divided by 4 and becomes {0.5, 0.25,
    // 0.25}.
    return Product(Diagonal(Reciprocal(m * kWhite)), m);
}

Vector3 ToXyz(Chromaticity c) {
    return {c.x, c.y, 1 - c.x - c.y};
}

// Cone responses relative to the gamut's own white are the common ground of all gamuts.
Matrix3 ToCones(const Primaries& gamut) {
    const Matrix3 primaries = Transpose({ToXyz(gamut.red), ToXyz(gamut.green), ToXyz(gamut.blue)});
    // Solves for the amount of each primary that together make the white, then scales the columns
    // by it. Without this, RGB (1, 1, 1) would not land on the gamut's white.
    const Matrix3 toXyz = Product(primaries, Diagonal(Inverse(primaries) * ToXyz(gamut.white)));
    return Balanced(Product(kBradford, toXyz));
}

Matrix3 ToCones(const AcesMatrices& camera) {
    const std::array<float, 9>& m = camera.d55;
    // The matrix is stored row by row. Balancing it keeps camera white on ACES white, which the
    // ACES matrix then takes to cone responses of 1.
    return Product(ToCones(kAces), Balanced({{{m[0], m[1], m[2]}, {m[3], m[4], m[5]}, {m[6], m[7], m[8]}}}));
}

Matrix3 ToCones(std::string_view gamut) {
    if (gamut == "TolvanGamut") return ToCones(kTolvanGamutToAces);
    if (gamut == "Mirel") return ToCones(kMirelToAces);
    if (gamut == "BT709") return ToCones(kBT709);
    if (gamut == "BT2020") return ToCones(kBT2020);
    if (gamut == "DCIP3") return ToCones(kDCIP3);
    throw std::invalid_argument("unknown gamut " + std::string(gamut));
}

}  // namespace

Vector3 operator*(const Matrix3& matrix, const Vector3& vector) {
    const auto dot = [&](const Vector3& row) {
        return row[0] * vector[0] + row[1] * vector[1] + row[2] * vector[2];
    };
    return {dot(matrix[0]), dot(matrix[1]), dot(matrix[2])};
}

Matrix3 GamutConversion(std::string_view source, std::string_view target) {
    // Both matrices send white to (1, 1, 1), so white survives the round trip. Equal source and
    // target give the identity up to rounding.
    return Product(Inverse(ToCones(target)), ToCones(source));
}

}  // namespace pav
