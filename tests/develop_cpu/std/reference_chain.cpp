/*
 * Develops a frame by computing whole planes eagerly and then picking output pixels from them.
 * Input is either split into three sparse color planes and interpolated, or taken apart from
 * interleaved RGB; both ways fill the same red, green and blue planes, a sharpened green and a
 * detail plane. Distortion, if it applies, rewrites all but the detail plane in place, so it must
 * come before any pixel is read. Each output pixel then adds detail, applies gains, matrix and
 * curve, and is finally resized if the frame has half height.
 */
#include "develop_cpu/std/reference_chain.h"

#include <algorithm>
#include <cmath>

#include "develop_cpu/common/distortion.h"
#include "develop_cpu/common/shading_gain.h"

namespace pav::test {
namespace {

// Indexed by the CFA pattern, then by twice the row parity plus the column parity, both counted
// from the frame's origin and not from the crop.
constexpr int kSites[4][4] = {{kR, kG1, kG2, kB}, {kG1, kR, kB, kG2}, {kG2, kB, kR, kG1}, {kB, kG2, kG1, kR}};

// Mirrors about the outermost samples without repeating them: with size 8, -1 becomes 1 and 9
// becomes 5. A size of at least two is needed for the loop to end for every index.
int Reflect(int i, int size) {
    while (i < 0 || i >= size) i = i < 0 ? -i : 2 * (size - 1) - i;
    return i;
}

// A plane that continues in its mirror images.
struct Grid {
    Grid() = default;
    // All values are computed here, before the constructor returns. Formulas may therefore capture
    // locals by reference, and a plane may be assigned from a formula that reads its own old
    // contents.
    Grid(int columns, int rows, const std::function<int(int, int)>& value) : width(columns), height(rows) {
        for (int i = 0; i < width * height; ++i) values.push_back(value(i % width, i / width));
    }
    int operator()(int x, int y) const { return values[Reflect(y, height) * width + Reflect(x, width)]; }
    Grid Map(const std::function<int(int, int)>& value) const { return {width, height, value}; }

    int width = 0;
    int height = 0;
    std::vector<int> values;
};
using Grids = std::array<Grid, 3>;

// The weights add up to 16 but the shift divides by 8, because every other row of a sparse plane
// is zero. With samples of 100, a filled row gives (600 + 100 + 100) >> 3 = 100 and an empty one
// gives 4 * 200 >> 3 = 100. On a full plane the result would be doubled.
int V5(const Grid& p, int x, int y) {
    return (6 * p(x, y) + 4 * (p(x, y - 1) + p(x, y + 1)) + p(x, y - 2) + p(x, y + 2)) >> 3;
}

int H5(const Grid& p, int x, int y) {
    return (6 * p(x, y) + 4 * (p(x - 1, y) + p(x + 1, y)) + p(x - 2, y) + p(x + 2, y)) >> 3;
}

// Halves a mosaic and keeps its color pattern. Output columns 0, 1, 2, 3 lie nearest to input
// columns 0, 3, 4, 7, and flipping bit 1 finds the next column of the same color, 2 for 0 and 1
// for 3. The 9:3:3:1 weights put the outputs at 0.5, 2.5 and so on, evenly two input samples
// apart.
Grid Reduce(const Grid& p) {
    return {p.width / 2, p.height / 2, [&](int x, int y) {
                const int nearX = x / 2 * 4 + x % 2 * 3;
                const int nearY = y / 2 * 4 + y % 2 * 3;
                const int farX = nearX ^ 2;
                const int farY = nearY ^ 2;
                return (9 * p(nearX, nearY) + 3 * p(farX, nearY) + 3 * p(nearX, farY) + p(farX, farY)) >> 4;
            }};
}

// Holds the state of one development. The frame and the tuning are kept by reference and must
// outlive the object.
class Reference {
public:
    Reference(const TestFrame& frame, const Tuning& tuning)
        : frame_(frame), block_(frame.record.block), res_(frame.record.resParam), tuning_(tuning) {}

    Picture Run() {
        rgbInput_ ? SplitRgb() : Interpolate(Split());
        if (block_.metadataMode == 0 && block_.lensInfo.distortionOn != 0) Distort();
        Picture picture(block_.validRect.height, std::vector<Pixel>(block_.validRect.width));
        for (size_t y = 0; y < picture.size(); ++y) {
            for (size_t x = 0; x < picture[y].size(); ++x) picture[y][x] = Resized(x, y);
        }
        return picture;
    }

private:
    int Tuned(TuningProperty property, int builtIn) const {
        return tuning_.contains(property) ? tuning_.at(property) : builtIn;
    }

    // Subtracts black, applies shading and gains, and puts the result on a pedestal of 512 within
    // 14 bits. The truncations stand where integer steps would cut, so joining the float
    // expressions would change low bits.
    int Linearise(int p, int site, int x, int y) const {
        const bool green = site == kG1 || site == kG2;
        const int b = green ? (block_.blackLevel[1] + block_.blackLevel[2]) / 2 : block_.blackLevel[site];
        const int g = green ? (block_.wbGain[1] + block_.wbGain[2]) / 2 : block_.wbGain[site];
        float v = 1;
        if (block_.lensInfo.peripheralOn == 1) {
            ShadingGain(block_.lensInfo, inputWidth_, inputHeight_, level_).FillRow(y, x, {&v, 1});
        }
        // Red and blue lose 1 at decode level 2 and 2 at level 4; at level 1 the integer division
        // already gives 0.
        const int o = block_.drScaleOn && !green && level_ <= 4 ? level_ / 2 : 0;
        const int shifted = p << (14 - block_.bitsPerSample);
        float m = std::trunc((shifted - b) * v) * g / g0_;
        if (block_.wbPacket2Used && block_.bitsPerSample == 14) {
            const float a =
                std::trunc(static_cast<float>(p - b) * g0_ / block_.wbLevel[green ? 1 : site] + 0.5F);
            m = std::trunc((a - o) * v) * block_.drScale * (green ? g : block_.wbGainBase[site]) / g0_;
        } else if (block_.wbPacket2Used) {
            m = std::trunc((shifted - b - o) * v) * block_.drScale * g / g0_;
        }
        return std::clamp(static_cast<int>(m + 512), 0, 16383);
    }

    // Three sparse planes that reach `kPad` beyond the picture.
    Grids Split() const {
        // The margin is first cut down to output samples and then multiplied by the scale again,
        // so the window covers a whole number of reduced samples on each side.
        const int margin = block_.marginLeft / scale_ / level_;
        const int width = (block_.srcRect.width + 2 * margin) * scale_;
        const int height = (block_.srcRect.height + 2 * margin) * scale_;
        const int x0 = block_.periphWidth / level_ + block_.srcRect.x * scale_;
        const int y0 = block_.periphHeight / level_ + block_.srcRect.y * scale_;
        const int recorded = inputWidth_ - block_.skipColumns;
        Grids planes;
        for (int c = 0; c < 3; ++c) {
            // Only columns and rows that were recorded are read. Where the window reaches further,
            // the copy into it below continues with mirror images, whose parity keeps zeros and
            // samples in their places.
            const Grid read(std::min(width, recorded - x0), std::min(height, inputHeight_ - y0),
                            [&](int x, int y) {
                                const int site = kSites[block_.cfaPattern][(y0 + y) % 2 * 2 + (x0 + x) % 2];
                                const int p = frame_.samples[(y0 + y) * inputWidth_ + x0 + x];
                                // Sites 0, 1, 2 and 3 fold to planes 0, 1, 1 and 2, so both greens
                                // share one plane. Other sites must be zero, since the filters
                                // count on the gaps.
                                if ((site + 1) / 2 != c) return 0;
                                return codes_ ? p : Linearise(p, site, x0 + x, y0 + y);
                            });
            Grid window(width, height, read);
            // Scale 4 goes through the reduction twice, scale 2 once. Each color is reduced
            // separately, which works because the reduction mixes samples of equal parity only.
            for (int scale = scale_; scale > 1; scale /= 2) window = Reduce(window);
            planes[c] = Padded([&](int x, int y) { return window(x + margin, y + margin); });
        }
        return planes;
    }

    // Asks for coordinates from -kPad on, so picture sample (x, y) ends up at (x + kPad, y +
    // kPad). Whoever reads these planes has to add the offset.
    Grid Padded(const std::function<int(int, int)>& value) const {
        return Grid(block_.srcRect.width + 2 * kPad, block_.srcRect.height + 2 * kPad,
                    [&](int x, int y) { return value(x - kPad, y - kPad); });
    }

    void SplitRgb() {
        const Grid samples(block_.srcRect.width * 3, block_.srcRect.height, [&](int x, int y) {
            return frame_.samples[y * block_.srcRect.width * 3 + x] >> 6;
        });
        for (int c = 0; c < 3; ++c) rgb_[c] = Padded([&](int x, int y) { return samples(3 * x + c, y); });
        // With the sharpened plane equal to green and no extra detail, the difference added later
        // is zero and RGB input is not sharpened. This still holds after distortion, which treats
        // both planes alike.
        sharp_ = rgb_[1];
        detail_ = sharp_.Map([](int, int) { return 0; });
    }

    // Columns are filtered before rows, each pass clamped on its own. Green has no gaps left after
    // the first pass, so its row-filtered plane would be doubled and is replaced just below.
    void Interpolate(const Grids& a) {
        Grids b;
        for (int c = 0; c < 3; ++c) {
            b[c] = a[c].Map([&](int x, int y) { return std::min(V5(a[c], x, y), max_); });
            rgb_[c] = a[c].Map([&](int x, int y) { return std::min(H5(b[c], x, y), max_); });
        }
        const Grid& g = b[1];
        // Blends a column with its neighbours so that a constant difference between the two greens
        // disappears: columns of 100 and 108 in turn both become 104.
        rgb_[1] = g.Map([&](int x, int y) {
            const int even = (g(x - 2, y) + 6 * g(x, y) + g(x + 2, y)) >> 3;
            return std::min((even + ((g(x - 1, y) + g(x + 1, y)) >> 1)) >> 1, max_);
        });
        if (res_.debayerSetting == kDebayerStdTwoGreens) RebuildFromPhases(g);
        sharp_ = Sharpen(FilterGreen(a[1]));
        detail_ = HalfHeightDetail(a[1], g);
    }

    // Fills the gaps in the sparse green plane. At a green site all other taps fall on zeros and
    // the sample is kept. At a gap in a flat area of 100, h is 200 and q is 400, so t is -50 + 200
    // = 150 and the result is (150 + 50) >> 1 = 100.
    Grid FilterGreen(const Grid& s) const {
        return s.Map([&](int x, int y) {
            const int h = s(x - 1, y) + s(x + 1, y);
            const int q = s(x - 1, y - 2) + s(x + 1, y - 2) + s(x - 1, y + 2) + s(x + 1, y + 2);
            const int t = ((((h - (q >> 1)) >> 1) - q) >> 3) + 2 * s(x, y) + s(x, y - 1) + s(x, y + 1);
            return std::clamp((t + (h >> 2)) >> 1, 0, max_);
        });
    }

    // Works at twice the sample scale until the last shift, hence the limit of 2 * max_ + 1. Bit 4
    // of the mix selects the soft filter alone; otherwise the low four bits blend towards it in
    // sixteenths. With 2000 sharp, 1984 soft and the built-in 8, the blend is 1992 and the result
    // 996.
    Grid Sharpen(const Grid& p) const {
        const int q = Tuned(TuningProperty::kGreenMix, 8);
        const auto limit = [&](int value) { return std::clamp(value, 0, 2 * max_ + 1); };
        return p.Map([&](int x, int y) {
            const auto g = [&](int k) { return p(x - k, y) + p(x + k, y); };
            const int c = p(x, y);
            const int e = ((((g(5) + g(3)) >> 1) + g(2) + g(1)) >> 2) - (g(4) >> 1) + g(3);
            const int sharp = limit(((((g(1) + c) >> 1) + e) >> 2) - (g(2) >> 1) + 2 * c);
            const int soft = limit(
                ((g(1) + c + ((((g(3) + g(1)) >> 1) - g(2) + g(1)) >> 2) + ((g(1) + c - g(2)) >> 1)) >> 2) +
                c);
            return ((q & 16) != 0 ? soft : limit(sharp + (((soft - sharp) * (q & 15)) >> 4))) >> 1;
        });
    }

    Grid HalfHeightDetail(const Grid& a, const Grid& g) const {
        using enum TuningProperty;
        const auto limit = [&](int value) { return std::clamp(value, -max_ - 1, max_); };
        // Values within the coring are dropped and larger ones move towards zero by it; a gain of
        // 32 is unity. So 10 with coring 4 and gain 16 gives 6 * 16 >> 5 = 3. Without tuning every
        // gain is 0 and the whole detail plane is zero.
        const auto term = [&](int value, TuningProperty coring, TuningProperty gain) {
            const int v = limit(value);
            return limit((v - std::clamp(v, -Tuned(coring, 0), Tuned(coring, 0))) * Tuned(gain, 0) >> 5);
        };
        const Grid c1 = a.Map([&](int x, int y) { return limit(2 * a(x, y) - a(x, y - 2) - a(x, y + 2)); });
        return a.Map([&](int x, int y) {
            const int s = limit(2 * g(x, y) - g(x - 2, y) - g(x + 2, y));
            const int narrow = g(x - 3, y) + g(x + 3, y) + 2 * s - g(x - 1, y) - g(x + 1, y);
            return limit(term(H5(c1, x, y), kVerticalDetailCoring, kVerticalDetailGain) +
                         term(narrow, kNarrowDetailCoring, kNarrowDetailGain) +
                         term(s, kWideDetailCoring, kWideDetailGain));
        });
    }

    // Rebuilds the colors against each green phase separately. Even and odd columns hold different
    // greens, so each half is a sparse plane that the row filter can fill. The colors already
    // interpolated are the input, and they are copied first because the loop overwrites them.
    void RebuildFromPhases(const Grid& green) {
        const Grid odd = green.Map([&](int x, int y) { return x % 2 == 1 ? green(x, y) : 0; });
        const Grid even = green.Map([&](int x, int y) { return x % 2 == 0 ? green(x, y) : 0; });
        const Grids old = rgb_;
        for (int c = 0; c < 3; ++c) {
            rgb_[c] = green.Map([&](int x, int y) {
                const int g1 = H5(odd, x, y);
                const int g2 = H5(even, x, y);
                const auto difference = [&](int color, TuningProperty weight) {
                    const int m = 4 * color - 2 * (g1 + g2);
                    std::array all = {4 * (color - g1), 4 * (color - g2), m};
                    std::sort(all.begin(), all.end(), [](int a, int b) { return std::abs(a) < std::abs(b); });
                    // The difference nearest to zero wins, but a tie in size falls back to the
                    // mean. For a color of 110 and greens of 100 and 108 the candidates are 40, 8
                    // and 24, so 8 is chosen; a weight of 2048 would stop halfway from the mean,
                    // at 16.
                    const int chosen = std::abs(all[0]) < std::abs(all[1]) ? all[0] : m;
                    return std::clamp(m + ((chosen - m) * Tuned(weight, 4096) >> 12), -65536, 65535);
                };
                const int dR = difference(old[0](x, y), TuningProperty::kRedWeight);
                const int dB = difference(old[2](x, y), TuningProperty::kBlueWeight);
                const int s = 4 * (g1 + g2 + old[0](x, y) + old[2](x, y));
                // If both differences come from the mean green, these sums are exactly 16 times
                // red, green and blue, and the shifts below divide by 16 with rounding.
                const std::array sums = {3 * dR - dB + s, s - dR - dB, s - dR + 3 * dB};
                return std::clamp(((sums[c] >> 2) + 2) >> 2, 0, 16383);
            });
        }
    }

    void Distort() {
        const int margin = rgbInput_ ? 0 : block_.marginLeft;
        const DistortionGeometry geometry = {inputWidth_ * level_ / 2.0F,
                                             inputHeight_ * level_ / 2.0F,
                                             static_cast<int>(block_.srcRect.x),
                                             static_cast<int>(block_.srcRect.y),
                                             level_ * scale_,
                                             true};
        // The sharpened green moves with the colors. Left behind, its difference from green would
        // turn the displacement into false detail.
        for (Grid* plane : {&rgb_[0], &rgb_[1], &rgb_[2], &sharp_}) {
            const Grid area(block_.srcRect.width + 2 * margin, block_.srcRect.height + 2 * margin,
                            [&](int x, int y) { return (*plane)(x + kPad - margin, y + kPad - margin); });
            const std::vector<uint16_t> samples(area.values.begin(), area.values.end());
            const std::array sources = {ConstPlane{samples.data(), area.width, area.width, area.height}};
            const Grid moved = area.Map([&](int x, int y) {
                uint16_t value = 0;
                RemapDistortedRow(block_.lensInfo, geometry, sources, y, x, 1, std::array{&value});
                return value;
            });
            *plane = Padded([&](int x, int y) { return moved(x + margin, y + margin); });
        }
    }

    std::array<int, 3> Detailed(int x, int y) const {
        int k = block_.metadataMode == 0 && (level_ == 2 || level_ == 4) ? 16 / level_ : 24;
        if (block_.halfHeight) k = pack_ ? 0 : 20;
        if (!pack_) k = Tuned(TuningProperty::kDetailGain, k);
        // The gain counts in 32nds, and one green difference goes to all three channels: 1032
        // against 1000 with a gain of 24 adds 24 to each.
        const int d = (sharp_(x, y) + (block_.halfHeight ? detail_(x, y) : 0) - rgb_[1](x, y)) * k >> 5;
        const auto channel = [&](int c) { return std::clamp(rgb_[c](x, y) + d, 0, max_); };
        return {channel(0), channel(1), channel(2)};
    }

    Pixel Developed(int x, int y) const {
        std::array<int, 3> v = Detailed(x + kPad, y + kPad);
        const bool raw = block_.gammaType == kPavGamma_Raw && !rgbInput_;
        // Debayered output other than raw skips gains and curves. The codes only move to the top
        // of 16 bits, so a 10-bit 1023 becomes 65472.
        if (pack_ && !raw) {
            const int shift = 16 - block_.bitsPerSample;
            return {uint16_t(v[0] << shift), uint16_t(v[1] << shift), uint16_t(v[2] << shift)};
        }
        const bool log1 = block_.gammaType == kPavGamma_OrsanLog;
        const double stops = pack_ ? 0 : block_.toneGain;
        const int pedestal = log1 ? 1024 : 512;
        // Positive stops widen the range in front of the curve up to four times, while one stop
        // gives 32766.
        const int ceiling =
            log1 || stops < 0 ? 16383 : static_cast<int>(std::exp2(std::min(stops, 2.0)) * 16383);
        const Gains& gains = pack_ ? block_.shotGain : block_.wbGain;
        const int64_t e = raw ? 512 : static_cast<int>(std::exp2(stops) * 512);
        const std::array k = {gains[0] * e / 512, (gains[1] * e / 512 + gains[2] * e / 512) / 2,
                              gains[3] * e / 512};
        const std::array<int64_t, 3> shot = {block_.shotGain[0], g0_, block_.shotGain[3]};
        std::array<float, 3> linear{};
        for (int c = 0; c < 3; ++c) {
            if (codes_) v[c] = block_.inputCurve[v[c]];
            // Linearised planes have had their gain already, so here their factor is g0_ / g0_, or
            // 1. Codes get it only now, after the input curve, with the pedestal set aside so that
            // black stays put.
            const int64_t balanced = (v[c] - pedestal) * (codes_ ? k[c] : g0_) / (raw ? g0_ : shot[c]);
            v[c] = pedestal + balanced;
            linear[c] = std::min<int64_t>(balanced, ceiling) * static_cast<float>(std::exp2(stops));
        }
        Pixel out{};
        for (int c = 0; c < 3; ++c) {
            const float* m = &block_.colorMatrix[3 * c];
            // The matrix needs all three linear values, which is why it waits for a second loop.
            // Without raw gamma the balanced value goes to the curve directly.
            if (raw) {
                v[c] = static_cast<int>(m[0] * linear[0] + m[1] * linear[1] + m[2] * linear[2] + pedestal);
            }
            out[c] = (pack_ ? block_.toneCurve : block_.outputCurve)[std::clamp(v[c], 0, ceiling)];
        }
        return out;
    }

    // Half-height frames are either halved in width too, by skipping columns, or doubled in
    // height. Row 4 then copies row 2, and row 5 is made from rows 1 to 4. Row 1 reads row -1,
    // which exists thanks to the padding.
    Pixel Resized(int x, int y) const {
        if (!block_.halfHeight) return Developed(x, y);
        if (block_.scaleMode == kPavDownscaleHalf) return Developed(2 * x, y);
        if (y % 2 == 0) return Developed(x, y / 2);
        const std::array r = {Developed(x, y / 2 - 1), Developed(x, y / 2), Developed(x, y / 2 + 1),
                              Developed(x, y / 2 + 2)};
        Pixel out{};
        for (int c = 0; c < 3; ++c) {
            const double sum = -0.125 * r[0][c] + 0.78125 * r[1][c] + 0.78125 * r[2][c] - 0.125 * r[3][c];
            // The four weights add up to 1.3125, so the division restores the level. The negative
            // outer ones can overshoot at an edge, hence the clamp.
            out[c] = std::clamp(static_cast<int>(sum / 1.3125 + 0.5), 0, 65535);
        }
        return out;
    }

    static constexpr int kPad = 18;  // the widest margin and the filters' reach

    const TestFrame& frame_;
    const PavDevelopBlock& block_;
    const PavResParam& res_;
    const Tuning& tuning_;
    // Members are initialised in the order of their declaration, and these values build on the
    // references above and on each other, so the order must stay.
    const int level_ = res_.decodeLevel;
    const int scale_ = block_.scaleMode == kPavDownscaleBayer4   ? 4
                       : block_.scaleMode == kPavDownscaleBayer2 ? 2
                                                                 : 1;
    const int inputWidth_ = frame_.record.frameWidth / level_;
    const int inputHeight_ = frame_.record.frameHeight / level_;
    const bool rgbInput_ = res_.inDataType == kPavDataType_RGBDebayered;
    const bool pack_ = res_.outDataType == kPavDataType_RGBDebayered;
    // True while the planes hold codes that still need the input curve; false once they hold
    // linear 14-bit values. The clamp limit below and the gains depend on it.
    const bool codes_ = rgbInput_ || block_.metadataMode != 0 || block_.gammaType != kPavGamma_Raw;
    const int max_ = !codes_ ? 16383 : block_.bitsPerSample == 12 && !rgbInput_ ? 4095 : 1023;
    const int g0_ = (block_.shotGain[1] + block_.shotGain[2]) / 2;
    Grids rgb_;
    Grid sharp_;
    Grid detail_;
};

}  // namespace

Picture DevelopByReference(const TestFrame& frame, const Tuning& tuning) {
    return Reference(frame, tuning).Run();
}

}  // namespace pav::test
