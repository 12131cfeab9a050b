#include "develop_cpu/hq/chromatic_aberration.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/vectorize.h"
#include "develop_cpu/common/plane.h"
#include "develop_cpu/common/saturate.h"

namespace pav {
namespace {

using ShiftCurve = PavHQ_ChromaticAberration::ShiftCurve;

constexpr int kLargestShift = 6;
constexpr float kSmallestRadius = 0.5F;
constexpr int kReach = kLargestShift + 1;

// The red or blue sites of one run of a row, and where each takes its value from.
struct Sites {
    static constexpr int kCapacity = kRunLength / 2;

    int x;  // of the first, from the window's corner
    int y;
    int count;
    std::array<float, kCapacity> radius;    // pixels
    std::array<float, kCapacity> height;    // the same in image-height units
    std::array<float, kCapacity> shift;     // mm
    std::array<int32_t, kCapacity> offset;  // to the upper left of the four source samples
    std::array<float, kCapacity> fx;
    std::array<float, kCapacity> fy;
};

ShiftCurve MakeCurve(const tagLensCorrectionInfo& lens, const std::array<float, kLensPoints>& shifts) {
    ShiftCurve curve{.points = static_cast<int>(std::min<uint32_t>(lens.chromaticCount, kLensPoints + 1)),
                     .strength = lens.chromaticScale,
                     .pixelPitch = lens.pixelPitch};
    std::copy(lens.chromaticRadius.begin(), lens.chromaticRadius.end(), curve.radius.begin() + 1);
    std::copy(shifts.begin(), shifts.end(), curve.shift.begin() + 1);
    return curve;
}

void SplitRow(Site bayer, uint16_t* __restrict own, uint16_t* __restrict green, uint16_t* __restrict other,
              int pairs) {
    PAV_INDEPENDENT_ROUNDS
    for (ptrdiff_t i = 0; i < pairs; ++i) {
        const Site g = bayer + 2 * i;
        const Site c = g + 1;
        own[2 * i] = g.Across(1) >> 1;
        own[2 * i + 1] = c.Centre();
        green[2 * i] = ((g.Corners(1, 1) >> 2) + g.Centre()) >> 1;
        green[2 * i + 1] = ((c.Across(1) >> 1) + (c.Down(1) >> 1)) >> 1;
        other[2 * i] = g.Down(1) >> 1;
        other[2 * i + 1] = c.Corners(1, 1) >> 2;
    }
}

float FromAxis(int position, int size) {
    return static_cast<float>(position) - static_cast<float>(size) / 2;
}

void MeasureRadii(Area window, float pixelPitch, Sites* __restrict sites) {
    const float dy = FromAxis(sites->y, window.Height());
    for (int i = 0, x = sites->x, count = sites->count; i < count; ++i) {
        const float dx = FromAxis(x + 2 * i, window.Width());
        sites->radius[i] = std::sqrt(dx * dx + dy * dy);
        sites->height[i] = sites->radius[i] * pixelPitch / kImageHeightMm * kImageHeightUnits;
    }
}

// A site lies on the segment that ends at the first point beyond it, and the last segment goes on for ever.
// So the segments are laid over one another from the outside in, and the shift is read from the top one.
void ReadShifts(const ShiftCurve& curve, Sites* __restrict sites) {
    struct Segments {
        std::array<float, Sites::kCapacity> start, end, inner, outer;
    } on;
    const int count = sites->count;
    for (int k = curve.points - 1; k >= 1; --k) {
        const bool outermost = k == curve.points - 1;
        const float start = curve.radius[k - 1];
        const float end = curve.radius[k];
        const float inner = curve.shift[k - 1];
        const float outer = curve.shift[k];
        for (int i = 0; i < count; ++i) {
            const bool within = outermost || end > sites->height[i];
            on.start[i] = within ? start : on.start[i];
            on.end[i] = within ? end : on.end[i];
            on.inner[i] = within ? inner : on.inner[i];
            on.outer[i] = within ? outer : on.outer[i];
        }
    }
    for (int i = 0; i < count; ++i) {
        const float length =
            on.end[i] == on.start[i] ? std::numeric_limits<float>::infinity() : on.end[i] - on.start[i];
        const float t = (sites->height[i] - on.start[i]) / length;
        sites->shift[i] = ((1 - t) * on.inner[i] + t * on.outer[i]) * curve.strength;
    }
}

void LocateSources(Area window, float pixelPitch, int stride, Sites* __restrict sites) {
    const auto source = [](float magnification, int position, int size) {
        const float moved = magnification * FromAxis(position, size) + static_cast<float>(size) / 2;
        const SplitPosition at = SplitWithin(moved, size - 2, false);
        return SplitPosition{Clamp(at.whole - position, -kLargestShift, kLargestShift), at.fraction};
    };
    for (int i = 0, x = sites->x, y = sites->y, count = sites->count; i < count; ++i) {
        // On the axis itself any finite magnification will do.
        const float radius = std::max(sites->radius[i], kSmallestRadius);
        const float magnification = (sites->shift[i] / pixelPitch + radius) / radius;
        const SplitPosition column = source(magnification, x + 2 * i, window.Width());
        const SplitPosition row = source(magnification, y, window.Height());
        sites->offset[i] = row.whole * stride + column.whole + 2 * i;
        sites->fx[i] = column.fraction;
        sites->fy[i] = row.fraction;
    }
}

// Every value lies between the four that it comes from.
float WholeBilinear(float p00, float p01, float p10, float p11, float fx, float fy) {
    return static_cast<float>(static_cast<int>(Bilinear(p00, p01, p10, p11, fx, fy)));
}

// The three green rows around the sites of a run: `at` the sites' own columns, `before` the columns to their
// left, so that the right neighbour of site i is `before[i + 1]`. Each then reads as a plain array.
struct GreenAround {
    std::array<std::array<float, Sites::kCapacity + 1>, 3> at;
    std::array<std::array<float, Sites::kCapacity + 1>, 3> before;
};

static_assert(std::endian::native == std::endian::little, "pairs of samples are read as words");

// Each pair of samples is read as one little-endian word, which the compiler widens a vector at a time.
void SplitGreen(Site green, int count, GreenAround* __restrict around) {
    for (int dy = -1; dy <= 1; ++dy) {
        const uint16_t* row = green.sample + dy * green.stride - 1;
        float* __restrict at = around->at[dy + 1].data();
        float* __restrict before = around->before[dy + 1].data();
        for (ptrdiff_t i = 0; i <= count; ++i) {
            uint32_t pair;
            std::memcpy(&pair, row + 2 * i, sizeof pair);
            before[i] = static_cast<float>(pair & 0xFFFF);
            at[i] = static_cast<float>(pair >> 16);
        }
    }
}

// Green moved by the fractions and back again: as blurred as the moved colour, but in its place. g(dx, dy) is
// the green sample at (dx, dy) from the site.
float BlurredGreen(const GreenAround& around, ptrdiff_t i, float fx, float fy) {
    const auto g = [&](int dx, int dy) {
        return dx == 0 ? around.at[dy + 1][i] : around.before[dy + 1][i + (dx + 1) / 2];
    };
    const auto moved = [&](int dx, int dy) {
        return WholeBilinear(g(dx, dy), g(dx + 1, dy), g(dx, dy + 1), g(dx + 1, dy + 1), fx, fy);
    };
    return WholeBilinear(moved(0, 0), moved(-1, 0), moved(0, -1), moved(-1, -1), fx, fy);
}

void MoveRow(const Sites& sites, Site color, Site green, uint16_t* __restrict bayer) {
    std::array<std::array<uint16_t, 2>, Sites::kCapacity> upper;
    std::array<std::array<uint16_t, 2>, Sites::kCapacity> lower;
    const int count = sites.count;
    for (int i = 0; i < count; ++i) {
        std::memcpy(&upper[i], color.sample + sites.offset[i], sizeof(upper[i]));
        std::memcpy(&lower[i], color.sample + sites.offset[i] + color.stride, sizeof(lower[i]));
    }
    GreenAround around;
    SplitGreen(green, count, &around);
    std::array<uint16_t, Sites::kCapacity> values;
    for (ptrdiff_t i = 0; i < count; ++i) {
        const float fx = sites.fx[i];
        const float fy = sites.fy[i];
        const float moved = WholeBilinear(upper[i][0], upper[i][1], lower[i][0], lower[i][1], fx, fy);
        const float detail = around.at[1][i] - BlurredGreen(around, i, fx, fy);
        values[i] = TruncateWithin(moved + detail, 0, INT16_MAX);
    }
    // The sites alternate with green ones, which each word carries back unchanged in its upper half.
    for (ptrdiff_t i = 0; i < count; ++i) {
        uint32_t pair;
        std::memcpy(&pair, bayer + 2 * i, sizeof pair);
        pair = (pair & 0xFFFF0000) | values[i];
        std::memcpy(bayer + 2 * i, &pair, sizeof pair);
    }
}

}  // namespace

bool PavHQ_ChromaticAberration::IsWanted(const PavDevelopBlock& block) {
    const tagLensCorrectionInfo& lens = block.lensInfo;
    return block.metadataMode == kMetadataFull && lens.chromaticOn != 0 && lens.chromaticCount >= 2 &&
           lens.pixelPitch > 0;
}

PavHQ_ChromaticAberration::PavHQ_ChromaticAberration(const tagLensCorrectionInfo& lens, uint32_t cfaPattern,
                                                     const Area& window)
    : pattern_(cfaPattern),
      window_(window),
      red_(MakeCurve(lens, lens.chromaticRed)),
      blue_(MakeCurve(lens, lens.chromaticBlue)) {}

Area PavHQ_ChromaticAberration::Needs(const Area& area) const {
    return area.Grown(kReach + 2, kReach + 1);
}

void PavHQ_ChromaticAberration::Run(PavHQProcContext& context, const Area& area) const {
    Split(context, area.Grown(kReach, kReach));
    Sites sites;
    ForEachRun(area, [&](int left, int y, int count) {
        const int x = pattern_.IsGreen(left, y) ? left + 1 : left;
        const ShiftCurve& curve = pattern_.IsRedRow(y) ? red_ : blue_;
        const Site color = SiteAt(context.planes[pattern_.ColorAt(x, y)], x, y);
        sites.x = x - window_.left;
        sites.y = y - window_.top;
        sites.count = (left + count - x + 1) / 2;
        Vectorized<MeasureRadii>(window_, curve.pixelPitch, &sites);
        Vectorized<ReadShifts>(curve, &sites);
        Vectorized<LocateSources>(window_, curve.pixelPitch, color.stride, &sites);
        Vectorized<MoveRow>(sites, color, SiteAt(context.planes[kGreen], x, y), context.input.At(x, y));
    });
}

void PavHQ_ChromaticAberration::Split(PavHQProcContext& context, const Area& area) const {
    PlaneTriple& planes = context.planes;
    for (WorkPlane& plane : planes) plane.Cover(area.Grown(1, 0));
    for (int y = area.top; y < area.bottom; ++y) {
        const SitePairs row = pattern_.Pairs(area, y);
        Vectorized<SplitRow>(SiteAt(context.input, row.x, y), planes[row.own].At(row.x, y),
                             planes[kGreen].At(row.x, y), planes[row.other].At(row.x, y), row.count);
    }
}

}  // namespace pav
