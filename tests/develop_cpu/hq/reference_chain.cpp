/*
 * Develops a test frame with plain per-pixel formulas, to give a picture that the real
 * high-quality chain can be compared with. Each stage wraps the one before in a function of x and
 * y: mosaic, fringe correction, demosaic, white balance, chroma median, sharpening with the output
 * curve, and distortion. Reference holds the stages that depend on the frame's gamma, gain and
 * output type, and reads these once, when it is built. White balance runs exactly once, before or
 * after the demosaic. Only the loop at the end copies pixels into the picture.
 */
#include "develop_cpu/hq/reference_chain.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

#include "develop_cpu/common/builtin_tables.h"

namespace pav::test {
namespace {

// After the pyramid the chroma planes hold blue and red less green.
Triple FromDifferences(int y, const Triple& c, int top) {
    // Luma weighs red, green and blue by 77, 150 and 29 of 256, so taking the two weighted
    // differences away leaves green. With y = 1000, c[1] = 256 and c[2] = 512, green is 817, red
    // 1329 and blue 1073. Green is clamped only on output, so red and blue build on the unclamped
    // value.
    const int green = (256 * y - 29 * c[1] - 77 * c[2]) / 256;
    return {std::clamp(c[2] + green, 0, top), std::clamp(green, 0, top), std::clamp(c[1] + green, 0, top)};
}

// Fixed point with 12 fractional bits; the added 2048 rounds to nearest for positive sums. c[1] is
// the blue chroma and c[2] the red one, and top keeps the results within the table that the caller
// indexes next.
Triple ToRgb(int y, const Triple& c, int top) {
    return {std::clamp((2 * (2048 * y + 2871 * c[2] - c[1]) + 2048) / 4096, 0, top),
            std::clamp((4098 * y - 2925 * c[2] - 1412 * c[1] + 2048) / 4096, 0, top),
            std::clamp((4095 * y + 7254 * c[1] + 2048) / 4096, 0, top)};
}

// Keeps references to the frame and tuning, and the functions it returns capture this, so the
// frame, the tuning and the object itself must outlive every evaluation of them.
class Reference {
public:
    Reference(const PavFrameRecord& frame, const PavHQTuningBlock& tuning, bool denoised = false)
        : frame_(frame), block_(frame.block), tuning_(tuning), denoised_(denoised) {}

    Samples BalanceMosaic(const Samples& bayer) const {
        return Samples([=, this](int x, int y) {
            const size_t site = SiteOf(block_, x, y);
            // The limit keeps the code inside the linearisation table: 14 bits for raw, 10 bits
            // for the input curve.
            return Balance(std::min(bayer(x, y), raw_ ? 16383 : 1023), Gain(site), block_.shotGain[site]);
        });
    }

    Triples Balance(const Triples& yuv) const {
        return Triples([=, this](int x, int y) -> Triple {
            const Triple in =
                (denoised_ ? FromDifferences : ToRgb)(yuv(x, y)[0], yuv(x, y), raw_ ? 16383 : 1023);
            // Raw goes through the colour matrix, everything else is scaled channel by channel,
            // with the mean of the two green gains because the demosaiced green no longer belongs
            // to one site.
            const auto [r, g, b] = raw_ ? Mix(in)
                                        : Triple{Balance(in[0], Gain(kR), block_.shotGain[kR]),
                                                 Balance(in[1], (Gain(kG1) + Gain(kG2)) / 2,
                                                         (block_.shotGain[kG1] + block_.shotGain[kG2]) / 2),
                                                 Balance(in[2], Gain(kB), block_.shotGain[kB])};
            // The luma weights add up to 4096, so a grey keeps its value.
            return {(1224 * r + 2404 * g + 468 * b) / 4096, (2048 * b - 1356 * g - 691 * r) / 4096,
                    (2048 * r - 1714 * g - 333 * b) / 4096};
        });
    }

    Samples Edge(const Triples& yuv) const {
        const auto& k = tuning_.kernels;
        const Samples luma([=](int x, int y) { return yuv(x, y)[0]; });
        // Smoothing runs along one axis and the band pass along the other: w1 and w3 smooth along
        // x and respond to change along y, w2 the other way round. The two level weights of a band
        // pass must not add up to zero, since it divides by their sum.
        const Samples w1 = BandPass(Smooth(luma, k[0], 1, 0, true), k[1], Level(2), k[2], Level(3), 0, 1);
        const Samples w2 = BandPass(Smooth(luma, k[5], 0, 1, true), k[6], Level(4), k[7], Level(5), 1, 0);
        const Samples w3 = BandPass(Smooth(luma, k[3], 1, 0, false), k[4], 1, k[4], 0, 0, 1);
        return Samples([=, this](int x, int y) {
            // Brings luma to the 1024 steps of the noise ramp; with a headroom of 1, 16383 / 16
            // gives the last one.
            const int brightness = std::min(static_cast<int>(luma(x, y) / (16 * headroom_)), 1023);
            const int t = EdgeNoiseRamp()[brightness] * Pick(9, tuning_.edgeCurve);
            // Takes t off the magnitude instead of cutting at it, so the result has no jump: with
            // t = 5, 12 becomes 7, -12 becomes -7 and 3 becomes 0.
            const auto core = [t](int v) { return v > 0 ? std::max(v - t, 0) : -std::max(-v - t, 0); };
            const int e = Limit((core(w1(x, y) * tuning_.edgeGain / 32) * Level(6) +
                                 core(w2(x, y)) * Level(7) + core(w3(x, y)) * Level(8)) /
                                16);
            const int u = std::min(std::abs(e * tuning_.edgeParamA / 32), tuning_.edgeParamB);
            // Brightening and darkening have their own strength tables. The negation comes before
            // the shift, so darkening rounds away from zero: with u = 1 and a strength of 5 the
            // product is 10, and 10 >> 6 is 0 but -10 >> 6 is -1.
            return Limit(e >= 0 ? (u * 64 * Pick(0, tuning_.detailLevel) / 32) >> 6
                                : (-(u * 64 * Pick(1, tuning_.detailLevel) / 32)) >> 6);
        });
    }

    Triples Finish(const Triples& yuv) const {
        return Triples([yuv, edge = Edge(yuv), this](int x, int y) {
            const int luma = yuv(x, y)[0];
            const bool sharpened = recipe_ && tuning_.detailLevel > 0;
            // Sharpening changes luma alone, and only for output with the recipe applied. The
            // limit doubles as the largest index into the curve looked up next.
            Triple rgb = ToRgb(sharpened ? Boost(luma, edge(x, y)) : luma, yuv(x, y), log_ ? 16383 : 65535);
            for (int& value : rgb) value = recipe_ ? block_.outputCurve[value] : block_.toneCurve[value];
            return rgb;
        });
    }

private:
    static int Limit(int value) { return std::clamp(value, -16384, 16383); }
    int Pick(size_t table, int level) const { return tuning_.levelTables[table][std::clamp(level, 0, 10)]; }
    int Level(size_t table) const { return Pick(table, tuning_.edgeLevel); }

    int64_t Gain(size_t site) const {
        // The exposure is cut to steps of 1/512 before it multiplies: a toneGain of 0.5 gives 724
        // / 512.
        return block_.wbGain[site] * static_cast<int64_t>(std::exp2(block_.toneGain) * 512) / 512;
    }

    int Balance(int code, int64_t gain, int64_t reference) const {
        const int64_t light = (raw_ ? RawLinearisationTable()[code] : block_.inputCurve[code]) - black_;
        // Gain acts on light above black, and black is added back: with black 512, a light of 1000
        // and gains of 600 to 400, the result is 512 + 1500 = 2012. Without the recipe the light
        // passes unscaled and the reference is not used.
        return std::clamp<int64_t>(black_ + (recipe_ ? light * gain / reference : light), 0, clip_);
    }

    Triple Mix(Triple in) const {
        const float exposure = recipe_ ? std::exp2(block_.toneGain) : 1;
        for (int& value : in) {
            // Denoised values are already linear and must not go through the table again. Black is
            // 512 here; it comes off before the exposure and the matrix and is put back after
            // them.
            value = static_cast<int>(((denoised_ ? value : RawLinearisationTable()[value]) - 512) * exposure);
        }
        Triple out;
        for (size_t k = 0; k < 3; ++k) {
            const float* m = &block_.colorMatrix[3 * k];
            out[k] = std::clamp(static_cast<int>(m[0] * in[0] + m[1] * in[1] + m[2] * in[2] + 512), 0, clip_);
        }
        return out;
    }

    Samples Smooth(const Samples& luma, const EdgeKernel& kernel, int dx, int dy, bool normalised) const {
        // The sum takes in the whole kernel, though the loops read only entries 1 to 5, and it
        // must not be zero.
        const int n = normalised ? std::accumulate(kernel.begin(), kernel.end(), 0) : 1;
        return Samples([=, this](int x, int y) {
            int whole = 0;
            float real = 0;
            for (int i = -2; i <= 2; ++i) {
                whole += luma(x + i * dx, y + i * dy) * kernel[3 + i];
                real += luma(x + i * dx, y + i * dy) / headroom_ * kernel[3 + i];
            }
            // Log pictures use the integer sum. The others use the float sum, with luma first
            // divided by the headroom, which Boost multiplies back in.
            return Limit(log_ ? whole / n : static_cast<int>(real / n));
        });
    }

    static Samples BandPass(const Samples& p, const EdgeKernel& a, int aWeight, const EdgeKernel& b,
                            int bWeight, int dx, int dy) {
        return Samples([=](int x, int y) {
            int sum = 0;
            for (int i = -2; i <= 2; ++i) {
                sum += p(x + i * dx, y + i * dy) * (a[3 + i] * aWeight + b[3 + i] * bWeight);
            }
            return Limit(sum / (aWeight + bWeight));
        });
    }

    CurveFamily SpanFamily() const {
        using enum CurveFamily;
        const std::map<uint32_t, CurveFamily> families = {
            {2, kStepBT709}, {3, kStepWide}, {0x10003, kStepWide}, {5, kStepLog2}, {6, kStepLog3}};
        const uint32_t gamma = frame_.devParam.outGamma;
        return families.contains(gamma) ? families.at(gamma) : kStepRolloff;
    }

    int Boost(int luma, int e) const {
        if (log_) return luma + e;
        const float x = e * headroom_;
        if (e > 0 || frame_.devParam.outGamma == kPavGamma_DCI) return static_cast<int>(luma + x);
        const int s = block_.curves->SpanScan(SpanFamily(), block_.toneIndex);
        const float y = luma / headroom_;
        // Darkening acts in full from 15 spans above black 512. Below that it weakens in bands
        // that double in width, s, 2s, 4s and 8s, to protect the shadows: with s = 10 and y = 600
        // the step is 8, so 8 / 19 or about 0.42 of it remains.
        if (y >= 15 * s + 512) return static_cast<int>(luma + x);
        const float steps = y >= 7 * s + 512 ? 8 : y >= 3 * s + 512 ? 4 : y >= s + 512 ? 2 : 1;
        return static_cast<int>(luma + x * std::min(steps / (190.0F / s), 1.0F));
    }

    const PavFrameRecord& frame_;
    const PavDevelopBlock& block_;
    const PavHQTuningBlock& tuning_;
    bool denoised_;
    // These members are initialised in the order of declaration, and the later ones read the
    // earlier: headroom_ needs log_, and clip_ needs recipe_ and headroom_. Reordering them would
    // read unset values.
    bool raw_ = block_.gammaType == kPavGamma_Raw;
    bool log_ = block_.gammaType == kPavGamma_OrsanLog;
    bool recipe_ = frame_.resParam.outDataType == kPavDataType_RGBLUTApplied;
    // Between 1 and 4, so clip_ is at most 65532 and stays within 16 bits.
    float headroom_ = log_ ? 1 : std::exp2(std::clamp(block_.toneGain, 0.0F, 2.0F));
    int black_ = log_ ? 1024 : 512;
    int clip_ = recipe_ ? static_cast<int>(headroom_ * 16383) : 16383;
};

Triples DoubleRows(const Triples& yuv) {
    return Triples([=](int x, int y) {
        Triple out;
        for (size_t k = 0; k < 3; ++k) {
            const auto p = [&](int j) { return yuv(x, (y >> 1) + j)[k]; };
            // The four weights add up to 1.3125, hence the division. Rows of 100, 200, 300 and 400
            // give 328.125 / 1.3125 = 250. The shift rounds down, so row -1 correctly lies between
            // source rows -1 and 0.
            const double midway = (-0.125 * p(-1) + 0.78125 * p(0) + 0.78125 * p(1) - 0.125 * p(2)) / 1.3125;
            const int value = y % 2 == 0 ? p(0) : static_cast<int>(midway + 0.5);
            out[k] = k == 0 ? std::clamp(value, 0, 16383) : std::clamp(value, -8192, 8191);
        }
        return out;
    });
}

Triples ChromaMedian(const Triples& yuv, int reach) {
    return Triples([=](int x, int y) {
        Triple out = yuv(x, y);
        for (const size_t k : {1, 2}) {
            std::vector<int> window;
            for (int j = -reach; j <= reach; ++j) {
                for (int i = -reach; i <= reach; ++i) window.push_back(yuv(x + i, y + j)[k]);
            }
            std::sort(window.begin(), window.end());
            // The window has an odd number of values, so this is the true middle; a reach of 0
            // leaves the chroma as it was.
            out[k] = window[window.size() / 2];
        }
        return out;
    });
}

}  // namespace

PavHQTuningBlock UntunedBlock(const TestFrame& frame) {
    PavHQTuningBlock tuning = BuildHQParamContext(frame.record.block, frame.record.devParam.nrMode);
    // Level 0 turns sharpening off in Finish, which half-height frames rely on.
    tuning.detailLevel = frame.record.block.halfHeight ? 0 : frame.record.devParam.detailLevel;
    return tuning;
}

Triple ReferenceWhiteBalance(const TestFrame& frame, const Triple& yuv, bool denoised) {
    const PavHQTuningBlock tuning = UntunedBlock(frame);
    // A uniform field stands in for the picture, since the balance looks at one pixel only. The
    // temporary Reference lives until the end of this statement, so the evaluation at (0, 0) still
    // finds it.
    return Reference(frame.record, tuning, denoised).Balance(Triples([yuv](int, int) { return yuv; }))(0, 0);
}

Picture DevelopHqByReference(const TestFrame& frame, const PavHQTuningBlock& tuning) {
    const PavFrameRecord& record = frame.record;
    const PavDevelopBlock& block = record.block;
    const Reference steps(record, tuning);
    const bool lensData = block.metadataMode == kMetadataFull;
    const bool balanceFirst = record.resParam.debayerSetting == kDebayerHqBalanceFirst;
    // A half-height frame regains its shape in one of two ways: at full size each row is doubled,
    // at half size every second column is dropped.
    const int rows = block.halfHeight && block.scaleMode == kPavDownscaleNone ? 2 : 1;
    const int columns = block.halfHeight && block.scaleMode == kPavDownscaleHalf ? 2 : 1;
    const Area window{block.periphWidth, block.periphHeight,
                      static_cast<int>(record.frameWidth - block.skipColumns),
                      static_cast<int>(record.frameHeight)};
    const int left = window.left + block.marginLeft + block.srcRect.x;
    // From here on vertical positions count doubled rows, while window stays in rows of the mosaic
    // and is multiplied where it is needed.
    const int top = (window.top + block.marginTop + block.srcRect.y) * rows;
    const Area band{left, top, left + static_cast<int>(block.srcRect.width),
                    top + static_cast<int>(block.srcRect.height) * rows};

    Samples bayer = ReferenceMosaic(frame, window);
    if (lensData && block.lensInfo.chromaticOn != 0) {
        bayer = ReferenceFringeCorrection(bayer, block, window.Grown(8, 8));
    }
    if (block.gammaType == kPavGamma_Raw) {
        // Comes after the fringe correction and before any balance, because Balance looks its
        // codes up in the raw linearisation table.
        bayer = Samples([bayer](int x, int y) { return RawTransferTable()[std::min(bayer(x, y), 16383)]; });
    }
    Triples yuv = ReferenceDemosaic(balanceFirst ? steps.BalanceMosaic(bayer) : bayer, block, tuning);
    if (rows == 2) yuv = DoubleRows(yuv);
    // The median follows the balance in either order of stages, and Finish comes last because its
    // curves end the work in luma and chroma.
    Triples rgb = steps.Finish(ChromaMedian(balanceFirst ? yuv : steps.Balance(yuv), tuning.medianMode));
    if (lensData && block.lensInfo.distortionOn != 0) {
        rgb = ReferenceDistortion(rgb, block,
                                  {window.left, window.top * rows, window.right, window.bottom * rows},
                                  band.Grown(block.marginLeft + 8, block.marginTop * rows + 8));
    }

    Picture picture(block.validRect.height, std::vector<Pixel>(block.validRect.width));
    for (size_t y = 0; y < picture.size(); ++y) {
        for (size_t x = 0; x < picture[y].size(); ++x) {
            // validRect.y is added unscaled, so it counts rows of the output, after any doubling.
            const Triple& value = rgb(left + x * columns, top + block.validRect.y + y);
            std::copy(value.begin(), value.end(), picture[y][x].begin());
        }
    }
    return picture;
}

}  // namespace pav::test
