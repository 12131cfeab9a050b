/*
 * Fills a colour cube from a text or binary stream and interpolates colours in it. Both readers
 * store through SetNode, whose cap the 32-bit sums of the interpolation rely on. A lookup takes
 * two steps: LookupLut3D copies the eight corners of a cell, then InterpolateLut3D blends four of
 * them. Both steps need the same colour, because the second takes its fractions from it.
 */
#include "core/lut3d.h"

#include <algorithm>
#include <charconv>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace pav {
namespace {

constexpr uint32_t kCells = Lut3D::kPoints - 1;

// Takes one number from the front of `text`, whatever the host's locale.
template <class Number>
std::optional<Number> ScanNumber(std::string_view& text) {
    // from_chars accepts neither leading blanks nor a plus sign, so both are dropped first. For a
    // blank line find_first_not_of gives npos, which the minimum turns into the whole length.
    text.remove_prefix(std::min(text.find_first_not_of(" \t\r\v\f"), text.size()));
    if (text.starts_with('+')) text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Only text that is no number fails. One out of range is consumed and yields the zero that
    // `value` starts with.
    if (error == std::errc::invalid_argument) return std::nullopt;
    text.remove_prefix(end - text.data());
    return value;
}

std::optional<Rgb32> ScanNode(std::string_view line) {
    Rgb32 node{};
    for (uint32_t& channel : node) {
        const std::optional<float> value = ScanNumber<float>(line);
        if (!value) return std::nullopt;
        const float scaled = *value * 65536;
        // The cut comes before the cast, since converting a float beyond the integer's range is
        // undefined. Negative values and NaN fail the comparison and become 0; 0.5 becomes 32768.
        channel = scaled > 0 ? static_cast<uint32_t>(std::min<float>(scaled, Lut3D::kMaxNodeValue)) : 0;
    }
    return node;
}

bool DeclaresAnotherSize(std::string_view line) {
    constexpr std::string_view kKeyword = "LUT_3D_SIZE";
    if (!line.starts_with(kKeyword)) return false;
    line.remove_prefix(kKeyword.size());
    // A size that cannot be read passes as 33, so only a readable other number, such as 17, stops
    // the reader.
    return ScanNumber<int>(line).value_or(Lut3D::kPoints) != Lut3D::kPoints;
}

}  // namespace

void Lut3D::SetNode(int index, const Rgb32& rgb) {
    for (size_t c = 0; c < rgb.size(); ++c) nodes_[index][c] = std::min(rgb[c], kMaxNodeValue);
}

std::vector<uint16_t> Lut3D::FlatCopy() const {
    std::vector<uint16_t> flat(nodes_.size() * 3);
    // A text LUT's 1.0, stored as 65536, becomes 65535 here.
    for (size_t i = 0; i < flat.size(); ++i) flat[i] = std::min(nodes_[i / 3][i % 3], 65535U);
    return flat;
}

bool LookupLut3D(const Rgb32& rgb, const Lut3D& lut, LutCorners& corners) {
    Rgb32 cell{};
    for (size_t c = 0; c < rgb.size(); ++c) {
        cell[c] = static_cast<uint32_t>(static_cast<float>(rgb[c]) / 65535.0F * kCells);
        if (cell[c] > kCells) return false;
        // 65535 falls on the last node, 32, which begins no cell; it moves back to cell 31, and
        // its fraction of 63 keeps it near the far end.
        cell[c] = std::min(cell[c], kCells - 1);
    }
    for (uint32_t k = 0; k < corners.size(); ++k) {
        const uint32_t r = cell[0] + k / 4;
        const uint32_t g = cell[1] + k / 2 % 2;
        const uint32_t b = cell[2] + k % 2;
        const Lut3D::Node& node = lut.Nodes()[(b * Lut3D::kPoints + g) * Lut3D::kPoints + r];
        corners[k] = {node[0], node[1], node[2]};
    }
    return true;
}

Rgb32 InterpolateLut3D(const Rgb32& rgb, const LutCorners& corners) {
    // The tetrahedron runs from the cell's origin to its far corner, along the axes by falling fraction.
    struct Axis {
        uint32_t fraction;
        uint32_t corner;
    };
    std::array<Axis, 3> axes = {{{(rgb[0] >> 5) % 64, 4}, {(rgb[1] >> 5) % 64, 2}, {(rgb[2] >> 5) % 64, 1}}};
    // The order of equal fractions does not matter, because the corner between them gets a weight
    // of 0.
    std::sort(axes.begin(), axes.end(), [](Axis a, Axis b) { return a.fraction > b.fraction; });
    const auto [first, second, third] = axes;

    Rgb32 result{};
    for (size_t c = 0; c < result.size(); ++c) {
        // The four weights add up to 64. For (1536, 1024, 512) the fractions are 48, 32 and 16, so
        // corners 0, 4, 6 and 7 weigh 16 each.
        const uint32_t sum = (64 - first.fraction) * corners[0][c] +
                             (first.fraction - second.fraction) * corners[first.corner][c] +
                             (second.fraction - third.fraction) * corners[first.corner + second.corner][c] +
                             third.fraction * corners[7][c];
        result[c] = std::min(sum >> 6, 65535U);
    }
    return result;
}

PavError ReadCubeLut(std::istream& file, Lut3D& lut) {
    int count = 0;
    for (std::string line; std::getline(file, line);) {
        // Lines that do not begin with three numbers, such as titles, are passed over; whatever
        // follows the last node stays unread.
        if (const std::optional<Rgb32> node = ScanNode(line)) {
            lut.SetNode(count++, *node);
            if (count == Lut3D::kNodeCount) return kPavError_None;
        } else if (DeclaresAnotherSize(line)) {
            break;
        }
    }
    return kPavError_Internal;
}

PavError ReadBinaryLut(std::istream& file, Lut3D& lut) {
    using Record = std::array<uint16_t, 3>;
    std::array<Record, size_t{Lut3D::kPoints} * Lut3D::kPoints> slice{};
    // A slice is 33 x 33 nodes, so `index` lands exactly on kNodeCount after 33 reads.
    for (int index = 0; index < Lut3D::kNodeCount;) {
        if (!file.read(reinterpret_cast<char*>(slice.data()), sizeof slice)) return kPavError_Internal;
        for (const Record& record : slice) lut.SetNode(index++, {record[0], record[1], record[2]});
    }
    return kPavError_None;
}

}  // namespace pav
