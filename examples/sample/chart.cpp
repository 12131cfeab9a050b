/*
 * Computes the linear light of a synthetic test chart at one point, given in chart pixels. ChartAt
 * starts with a dim backdrop and lays the elements over it in order, each answering with a colour
 * and the share of the point it covers. Colours and waves are designed as BT.709 signals and
 * turned into linear light before blending. Nothing is stored between calls, so a result depends
 * on the coordinates alone.
 */
#include "sample/chart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "core/transfer_functions.h"

namespace pav::sample {
namespace {

using std::numbers::pi;

// What one element of the chart puts at a point.
struct Paint {
    // The default has no cover and so leaves what lies beneath unchanged.
    Light light{};
    double cover = 0;
};

// x and y are the top left corner; for a Disc they are the centre.
struct Box {
    double x, y, width, height;
};

struct Disc {
    double x, y, radius;
};

// Colours are chosen as 8-bit BT.709 signals, 0xRRGGBB: the values that the developed picture should show.
constexpr uint32_t kPatches[4][6] = {
    {0x735244, 0xC29682, 0x627A9D, 0x576C43, 0x8580B1, 0x67BDAA},
    {0xD67E2C, 0x505BA6, 0xC15A63, 0x5E3C6C, 0x9DBC40, 0xE0A32E},
    {0x383D96, 0x469449, 0xAF363C, 0xE7C71F, 0xBB5695, 0x1885A1},
    {0xF3F3F3, 0xC8C8C8, 0xA0A0A0, 0x7A7A7A, 0x555555, 0x343434},
};
// Spheres clamps its index to 0 to 4, which must follow the number of colours here.
constexpr uint32_t kSpheres[] = {0xD2403A, 0xE8A830, 0x46A85A, 0x3878D0, 0xC8C8C8};

constexpr double kLeft = 160;
constexpr double kTop = 160;
constexpr double kContentWidth = kChartWidth - 2 * kLeft;
constexpr double kPatchSize = 290;
// Six patches with their gaps end at x = 2020 and four rows at y = 1392, level with the bottom of
// the spheres.
constexpr double kGap = 24;

constexpr Disc kStar = {2560, 580, 420};
constexpr Disc kRings = {3516, 580, 420};
constexpr Disc kFirstSphere = {2290, 1242, 150};
// Five spheres at this pitch span x = 2140 to 3936, from the left edge of the star to the right
// edge of the rings.
constexpr double kSpherePitch = 374;
constexpr Box kHueRamp = {kLeft, 1496, kContentWidth, 216};
constexpr Box kGreyRamp = {kLeft, 1736, kContentWidth, 120};
constexpr Box kGreySteps = {kLeft, 1880, kContentWidth, 120};

// `from` may be larger than `to`, which gives a falling curve, but they must differ.
double SmoothStep(double from, double to, double value) {
    const double t = std::clamp((value - from) / (to - from), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// `outside` is the signed distance from an outline, in pixels.
double Cover(double outside) {
    // Full cover from 2 pixels inside, none from 2 pixels outside, and one half on the outline
    // itself.
    return SmoothStep(2, -2, outside);
}

double Length(double x, double y) {
    return std::sqrt(x * x + y * y);
}

double Cover(const Box& box, double x, double y) {
    constexpr double kCorner = 22;
    // Distances are taken to an inner box that is smaller by the corner radius on every side;
    // subtracting the radius again rounds the corners. Halfway up the right edge dx is 22 and dy
    // is negative, so the distance is 22 - 22 = 0.
    const double dx = std::abs(x - box.x - box.width / 2) - box.width / 2 + kCorner;
    const double dy = std::abs(y - box.y - box.height / 2) - box.height / 2 + kCorner;
    return Cover(Length(std::max(dx, 0.0), std::max(dy, 0.0)) - kCorner);
}

// The inverse of the BT.709 curve, with its straight part near black.
double LightOfSignal(double signal) {
    return signal < 0.081 ? signal / 4.5 : std::pow((signal + 0.099) / 1.099, 1 / 0.45);
}

Light Grey(double level) {
    return {level, level, level};
}

Light Color(uint32_t rgb) {
    const auto channel = [rgb](int shift) { return LightOfSignal((rgb >> shift & 0xFF) / 255.0); };
    return {channel(16), channel(8), channel(0)};
}

Light Backdrop(double x, double y) {
    // Brightest at the top centre, falling to 0.4 of that at a distance of kChartWidth / 1.4.
    const double glow = 1 - 0.6 * SmoothStep(0, kChartWidth, Length(x - kChartWidth / 2.0, y) * 1.4);
    return {0.024 * glow, 0.028 * glow, 0.037 * glow};
}

Paint Patches(double x, double y) {
    constexpr double kPitch = kPatchSize + kGap;
    // Adding half a gap splits each gap between its neighbours: x = 462 gives (462 - 160 + 12) /
    // 314 = 1, the second patch. Clamping keeps points beyond the patches inside the table.
    const int column = std::clamp(static_cast<int>((x - kLeft + kGap / 2) / kPitch), 0, 5);
    const int row = std::clamp(static_cast<int>((y - kTop + kGap / 2) / kPitch), 0, 3);
    const double cover = Cover({kLeft + column * kPitch, kTop + row * kPitch, kPatchSize, kPatchSize}, x, y);
    return cover > 0 ? Paint{Color(kPatches[row][column]), cover} : Paint{};
}

// A wave between -1 and 1 as a grey from nearly black to nearly white.
Light Wave(double wave) {
    // The signal runs from 0.13 to 0.93, so the wave keeps its shape in the developed picture, not
    // in linear light.
    return Grey(LightOfSignal(0.53 + 0.4 * wave));
}

// The spokes fade where they come closer than the mosaic can resolve.
Paint Star(double x, double y) {
    constexpr int kSpokes = 48;
    const double radius = Length(x - kStar.x, y - kStar.y);
    const double cover = Cover(radius - kStar.radius);
    if (cover == 0) return {};
    // The width of one light and dark pair at this radius, about 55 pixels at the rim. Gain grows
    // with it, so clipping keeps the spoke edges equally sharp. Below 3 pixels, within about 23 of
    // the centre, the wave is flat grey.
    const double period = 2 * pi * radius / kSpokes;
    const double wave = std::sin(kSpokes * std::atan2(y - kStar.y, x - kStar.x)) * std::max(period / 12, 1.0);
    return {Wave(std::clamp(wave, -1.0, 1.0) * SmoothStep(3, 8, period)), cover};
}

// The rings' frequency rises evenly from the centre to the rim.
Paint Rings(double x, double y) {
    constexpr double kRimPeriod = 10;
    const double radius = Length(x - kRings.x, y - kRings.y);
    const double cover = Cover(radius - kRings.radius);
    if (cover == 0) return {};
    // The phase grows with the square of the radius, so the local frequency is radius / (420 * 10)
    // cycles per pixel, reaching one per 10 pixels at the rim.
    return {Wave(std::cos(pi * radius * radius / (kRings.radius * kRimPeriod))), cover};
}

// Lit from the upper left, with a highlight that is brighter than white.
Paint Spheres(double x, double y) {
    // Picks the nearest centre: x = 2500 gives 210 / 374 = 0.56, which rounds to sphere 1.
    const int index = std::clamp(static_cast<int>(std::lround((x - kFirstSphere.x) / kSpherePitch)), 0, 4);
    const double nx = (x - kFirstSphere.x - index * kSpherePitch) / kFirstSphere.radius;
    const double ny = (y - kFirstSphere.y) / kFirstSphere.radius;
    // Back from radii to pixels, so the edge is as soft as those of other elements.
    const double cover = Cover((Length(nx, ny) - 1) * kFirstSphere.radius);
    if (cover == 0) return {};
    // In the soft edge the point lies just outside the sphere; without the clamp the root would be
    // NaN.
    const double nz = std::sqrt(std::max(1 - nx * nx - ny * ny, 0.0));
    // (-0.48, -0.6, 0.64) is the unit vector towards the light, with y pointing down. Clamping the
    // product at 0 gives surfaces turned away no direct light.
    const double diffuse = 0.07 + 1.05 * IntPower(std::max(-0.48 * nx - 0.6 * ny + 0.64 * nz, 0.0), 2);
    const double bounce = 0.3 * IntPower(1 - nz, 2) * std::max(0.6 * nx + 0.8 * ny, 0.0);
    // This vector lies halfway between the light and a viewer straight ahead.
    const double highlight = 1.2 * IntPower(std::max(-0.265 * nx - 0.331 * ny + 0.9056 * nz, 0.0), 120);
    Light light = Color(kSpheres[index]);
    // The highlight is added equally to all channels, so it is white on a sphere of any colour.
    for (double& channel : light) channel = channel * (diffuse + bounce) + highlight;
    return {light, cover};
}

// All hues from left to right, paler towards the top.
Paint HueRamp(double x, double y) {
    const double cover = Cover(kHueRamp, x, y);
    if (cover == 0) return {};
    const double hue = (x - kHueRamp.x) / kHueRamp.width;
    const double depth = (y - kHueRamp.y) / kHueRamp.height;
    const auto channel = [&](int third) {
        // Red peaks at hue 0, green at one third and blue at two thirds. Signals span 0.5 to 0.94
        // at the top and 0.16 to 0.88 at the bottom.
        return LightOfSignal(0.72 - 0.2 * depth +
                             (0.22 + 0.14 * depth) * std::cos(2 * pi * (hue - third / 3.0)));
    };
    return {{channel(0), channel(1), channel(2)}, cover};
}

Paint GreyRamp(double x, double y) {
    const double cover = Cover(kGreyRamp, x, y);
    // The signal, not the light, rises evenly: halfway along it is 0.5, a light of about 0.26.
    return cover > 0 ? Paint{Grey(LightOfSignal((x - kGreyRamp.x) / kGreyRamp.width)), cover} : Paint{};
}

Paint GreySteps(double x, double y) {
    constexpr int kSteps = 16;
    const double cover = Cover(kGreySteps, x, y);
    // The right edge itself would give step 16, and the soft edge reaches past both ends, hence
    // the clamp.
    const int step =
        std::clamp(static_cast<int>((x - kGreySteps.x) / kGreySteps.width * kSteps), 0, kSteps - 1);
    return cover > 0 ? Paint{Grey(LightOfSignal(step / (kSteps - 1.0))), cover} : Paint{};
}

}  // namespace

Light ChartAt(double x, double y) {
    Light light = Backdrop(x, y);
    for (const auto element : {Patches, Star, Rings, Spheres, HueRamp, GreyRamp, GreySteps}) {
        const Paint paint = element(x, y);
        // Full cover replaces the light and partial cover mixes: 0.2 under 0.6 at a cover of 0.25
        // gives 0.3.
        for (size_t i = 0; i < light.size(); ++i) light[i] += (paint.light[i] - light[i]) * paint.cover;
    }
    return light;
}

}  // namespace pav::sample
