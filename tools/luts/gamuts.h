#pragma once

#include <array>
#include <string_view>

namespace pav {

using Vector3 = std::array<double, 3>;
using Matrix3 = std::array<Vector3, 3>;  ///< row by row

Vector3 operator*(const Matrix3& matrix, const Vector3& vector);

/// Takes linear RGB from one gamut to another, white to white. The gamuts are named as in a LUT's name; an
/// unknown one throws std::invalid_argument.
Matrix3 GamutConversion(std::string_view source, std::string_view target);

}  // namespace pav
