/*
 * Turns runs of 16-bit RGB samples into the bytes of an output layout. A layout's bits, samples
 * and sequence are looked up in a table, and the function found there packs a run at a given
 * column of a row. Layouts made of whole words per pixel supply just a pixel function, which Pack
 * wraps in a loop; 12-bit, half-float and ACES rows have loops of their own. When the source row
 * carries a curve, samples pass through it before they are packed.
 */
#include "develop_cpu/host/row_packers.h"

#include <algorithm>
#include <bit>
#include <type_traits>
#include <vector>

#include <Imath/half.h>

#include "core/vectorize.h"
#include "develop_cpu/common/curves_and_lut.h"
#include "develop_cpu/host/unaligned.h"

namespace pav {
namespace {

// Words are built with the first byte to store in their lowest bits, which is right only on a
// little-endian host.
static_assert(std::endian::native == std::endian::little);

using Params = OutputConversionParams;

constexpr uint16_t kOpaque = 0xFFFF;

constexpr uint16_t BigEndian(uint16_t value) {
    return static_cast<uint16_t>(value << 8 | value >> 8);
}

// A pixel function gives the words of one pixel in the order in which they are stored.

std::array<uint8_t, 3> Rgb8(uint16_t r, uint16_t g, uint16_t b, const Params& params) {
    return {static_cast<uint8_t>(r >> params.shift), static_cast<uint8_t>(g >> params.shift),
            static_cast<uint8_t>(b >> params.shift)};
}

std::array<uint32_t, 1> Rgba8(uint32_t r, uint32_t g, uint32_t b, const Params& params) {
    // Red ends up in the lowest byte and is stored first. The samples come as 32-bit values so
    // that the shifts to the left lose nothing.
    return {r >> params.shift | g >> params.shift << 8 | b >> params.shift << 16 | 0xFF000000};
}

template <int kPaddingBits, std::endian kOrder>
std::array<uint32_t, 1> Rgb10(uint32_t r, uint32_t g, uint32_t b, const Params& params) {
    // Red takes the top ten bits, and the padding goes below blue or, when it is 0, leaves the two
    // highest bits clear. White at shift 6 is 0x3FFFFFFF without padding and 0xFFFFFFFC with two
    // bits of it.
    const uint32_t word = (r >> params.shift << 20 | g >> params.shift << 10 | b >> params.shift)
                          << kPaddingBits;
    return {kOrder == std::endian::big ? __builtin_bswap32(word) : word};
}

std::array<uint16_t, 3> Rgb16(uint16_t r, uint16_t g, uint16_t b, const Params&) {
    return {r, g, b};
}

// Four samples go as two words, which interleave in a third of the time.
std::array<uint32_t, 2> Quadruple(uint16_t first, uint16_t second, uint16_t third, uint16_t fourth) {
    return {first | uint32_t{second} << 16, third | uint32_t{fourth} << 16};
}

auto Rgba16(uint16_t r, uint16_t g, uint16_t b, const Params& params) {
    return Quadruple(r, g, b, params.alpha);
}

auto Argb16Big(uint16_t r, uint16_t g, uint16_t b, const Params&) {
    // The opaque value has two equal bytes, so it needs no swap.
    return Quadruple(kOpaque, BigEndian(r), BigEndian(g), BigEndian(b));
}

auto AYCbCr16(float r, float g, float b, const Params&) {
    const auto code = [](float v) {
        return static_cast<uint16_t>(std::clamp(static_cast<int>(v), 0, 65535));
    };
    // The divisors below are 2 * (1 - 0.0722) and 2 * (1 - 0.2126), which bring each colour
    // difference to within 32767.5 either side of zero; the offset then moves it to 0 to 65535.
    // Greys land in the middle, at 32767 after truncation.
    const float y = 0.7152F * g + 0.2126F * r + 0.0722F * b;
    return Quadruple(kOpaque, code(y), code((b - y) / 1.8556F + 32767.5F),
                     code((r - y) / 1.5748F + 32767.5F));
}

// Legal-range black and white become 0 and 16384; what lies below black wraps, as a signed value would.
auto BgraScaled(int r, int g, int b, const Params&) {
    constexpr uint16_t kScaledAlpha = 0x4623;
    // Code 4096 gives 2169 >> 12 = 0 and code 60160 gives 67110777 >> 12 = 16384. Code 0 gives
    // -1197, stored as 64339. The product for 65535 still fits an int.
    const auto scaled = [](int code) { return static_cast<uint16_t>((code * 1197 - 4'900'743) >> 12); };
    return Quadruple(scaled(b), scaled(g), scaled(r), kScaledAlpha);
}

template <auto Pixel>
void PackPixels(const uint16_t* __restrict red, const uint16_t* __restrict green,
                const uint16_t* __restrict blue, const Params& shared, uint8_t* __restrict row, ptrdiff_t x,
                ptrdiff_t count) {
    const Params params = shared;  // a copy, which the stores below cannot be taken to change
    for (ptrdiff_t i = 0; i < count; ++i) {
        const auto words = Pixel(red[i], green[i], blue[i], params);
        constexpr auto kWords = static_cast<ptrdiff_t>(std::tuple_size_v<decltype(words)>);
#pragma GCC unroll 4
        // The index counts words, not bytes: with three words per pixel, the pixel at column 10
        // fills words 30 to 32.
        for (ptrdiff_t k = 0; k < kWords; ++k) StoreUnaligned(row, (x + i) * kWords + k, words[k]);
    }
}

// For the packers that read a sample more than once, or whose packing vectorises: the samples looked up in
// the row's curve, a strip at a time.
template <RowPacker kPack>
void LookedUpFirst(const ConstRgbRow& source, const Params& params, const PixelRun& run) {
    if (source.curve.empty()) {
        kPack(source, params, run);
        return;
    }
    constexpr int kStrip = 256;
    std::array<std::array<uint16_t, kStrip>, 3> strip;
    for (int i = 0; i < run.count; i += kStrip) {
        // A run of 600 pixels goes in strips of 256, 256 and 88. The strip length must stay even,
        // or the 12-bit packer would start strips in the middle of a pixel pair.
        const int count = std::min(kStrip, run.count - i);
        for (size_t k = 0; k < strip.size(); ++k) {
            ApplyCurve({.values = source.curve}, source.Channels()[k] + i, strip[k].data(), count);
        }
        // The strip is passed on without a curve. Pack then takes its direct path; with the curve
        // still attached it would come back here without end.
        kPack({strip[0].data(), strip[1].data(), strip[2].data()}, params, {run.row, run.x + i, count});
    }
}

// Where the looked-up samples are the words themselves, they go straight into the row, which saves a pass.
// It is not built per level: vectors would fetch the entries lane by lane, which costs more than plain
// loads. `kWhole`: the curve has an entry for every code, so no sample lies beyond it.
template <bool kWhole>
void LookUpRgb16(const ConstRgbRow& source, const PixelRun& run) {
    const uint16_t* curve = source.curve.data();
    const auto last = static_cast<uint16_t>(source.curve.size() - 1);
    // A curve shorter than the code range answers larger codes with its last entry: with 1024
    // entries, code 5000 reads entry 1023. The curve must not be empty, which Pack has ruled out
    // before it calls.
    const auto lookUp = [&](uint16_t sample) { return curve[kWhole ? sample : std::min(sample, last)]; };
    const ConstRgbRow rgb = source;
    uint8_t* const row = run.row.data() + run.x * 3 * sizeof(uint16_t);
    const ptrdiff_t count = run.count;
#pragma GCC unroll 4
    for (ptrdiff_t i = 0; i < count; ++i) {
        StoreUnaligned(row, 3 * i, lookUp(rgb.red[i]));
        StoreUnaligned(row, 3 * i + 1, lookUp(rgb.green[i]));
        StoreUnaligned(row, 3 * i + 2, lookUp(rgb.blue[i]));
    }
}

template <auto Pixel>
void Pack(const ConstRgbRow& source, const Params& params, const PixelRun& run) {
    if (source.curve.empty()) {
        Vectorized<PackPixels<Pixel>>(source.red, source.green, source.blue, params, run.row.data(), run.x,
                                      run.count);
    } else if constexpr (std::is_same_v<decltype(Pixel(0, 0, 0, params)), std::array<uint16_t, 3>>) {
        // More than 65535 entries means that every 16-bit code has one, so the clamp to the last
        // entry can go.
        source.curve.size() > UINT16_MAX ? LookUpRgb16<true>(source, run) : LookUpRgb16<false>(source, run);
    } else {
        LookedUpFirst<Pack<Pixel>>(source, params, run);
    }
}

template <auto Pixel>
void PackBlueFirst(const ConstRgbRow& source, const Params& params, const PixelRun& run) {
    // Exchanging two pointers is enough for the reversed order, because all three channels share
    // one curve.
    Pack<Pixel>({source.blue, source.green, source.red, source.curve}, params, run);
}

constexpr int kBitsPer12BitPixel = 36;

uint64_t Rgb12(const ConstRgbRow& source, int i) {
    // The 12-bit layout takes the top bits of each sample by itself and does not use the shift in
    // the parameters.
    const auto top = [](uint16_t sample) { return uint64_t{sample} >> 4; };
    return top(source.red[i]) | top(source.green[i]) << 12 | top(source.blue[i]) << 24;
}

// The length of an odd row is rounded down, so its last four bits may have no place in it.
void PutLonePixel12(uint64_t pixel, std::span<uint8_t> row, int x) {
    const std::span<uint8_t> bytes = row.subspan(static_cast<size_t>(x) * kBitsPer12BitPixel / 8);
    // An odd pixel starts in the middle of a byte: pixel 3 begins at bit 108, half way through
    // byte 13. The low half of that byte belongs to the pixel before and is kept. Its high half
    // must be zero, which holds after an even pixel was put here, as its fifth byte has only four
    // bits set at most. Runs of a row must therefore be packed from left to right.
    if (x % 2 != 0) pixel = pixel << 4 | bytes[0];
    std::memcpy(bytes.data(), &pixel, std::min<size_t>(5, bytes.size()));
}

void PackRgb12(const ConstRgbRow& source, const Params&, const PixelRun& run) {
    int i = 0;
    // After a lone odd pixel the column is even, so the pairs below start on a whole byte.
    if (run.x % 2 != 0) PutLonePixel12(Rgb12(source, i++), run.row, run.x);
    uint8_t* pair = run.row.data() + static_cast<size_t>(run.x + i) * kBitsPer12BitPixel / 8;
    for (; i + 1 < run.count; i += 2, pair += 9) {
        const uint64_t second = Rgb12(source, i + 1);
        // Two pixels take 72 bits, or 9 bytes. The first eight hold all 36 bits of the first pixel
        // and the low 28 of the second; the shift pushes out the second's top 8 bits, which go
        // into the ninth byte.
        StoreUnaligned(pair, 0, Rgb12(source, i) | second << kBitsPer12BitPixel);
        pair[8] = static_cast<uint8_t>(second >> (64 - kBitsPer12BitPixel));
    }
    if (i < run.count) PutLonePixel12(Rgb12(source, i), run.row, run.x + i);
}

std::vector<uint16_t> MakeHalfOfCode() {
    std::vector<uint16_t> halves(65536);
    for (size_t code = 0; code < halves.size(); ++code) {
        // Code 0 becomes 0.0 and code 65535 becomes exactly 1.0.
        halves[code] = imath_float_to_half(static_cast<float>(code) / 65535);
    }
    return halves;
}

void PackRgbHalf(const ConstRgbRow& source, const Params&, const PixelRun& run) {
    // The table is built on the first call, and the language makes other threads wait until it is
    // complete. It has an entry for each 16-bit code, so the lookups need no bounds check.
    static const std::vector<uint16_t> kHalfOfCode = MakeHalfOfCode();
    const uint16_t* halves = kHalfOfCode.data();
    const ConstRgbRow rgb = source;
    uint8_t* pixel = run.row.data() + run.x * 3 * sizeof(uint16_t);
    for (int i = 0, count = run.count; i < count; ++i, pixel += 3 * sizeof(uint16_t)) {
        StoreUnaligned(pixel, 0, halves[rgb.red[i]]);
        StoreUnaligned(pixel, 1, halves[rgb.green[i]]);
        StoreUnaligned(pixel, 2, halves[rgb.blue[i]]);
    }
}

constexpr int kAcesStrip = 256;
using AcesPlanes = std::array<std::array<float, kAcesStrip>, 3>;  // blue, green, red

void ToAces(ConstRgbRow source, Params params, AcesPlanes* __restrict planes, int count) {
    // The matrix is stored row by row for red, green and blue, while the planes run blue, green,
    // red. That is why its last row fills plane 0.
    const std::array<float, 9>& m = params.acesMatrix;
    for (int i = 0; i < count; ++i) {
        const float r = CodeValueToLinear(source.red[i], params.linearScale);
        const float g = CodeValueToLinear(source.green[i], params.linearScale);
        const float b = CodeValueToLinear(source.blue[i], params.linearScale);
        (*planes)[0][i] = m[6] * r + m[7] * g + m[8] * b;
        (*planes)[1][i] = m[3] * r + m[4] * g + m[5] * b;
        (*planes)[2][i] = m[0] * r + m[1] * g + m[2] * b;
    }
}

void StoreHalves(const float* __restrict values, uint8_t* __restrict halves, int count) {
    for (int i = 0; i < count; ++i) StoreUnaligned(halves, i, imath_float_to_half(values[i]));
}

void PackAcesHalfPlanar(const ConstRgbRow& source, const Params& params, const PixelRun& run) {
    AcesPlanes planes;
    // Each plane takes a third of the row span, so that span must cover the row's own bytes and no
    // padding. At 2000 pixels a row of 12000 bytes has planes at 0, 4000 and 8000.
    const size_t planeBytes = run.row.size() / planes.size();
    for (int i = 0; i < run.count; i += kAcesStrip) {
        const int count = std::min(kAcesStrip, run.count - i);
        Vectorized<ToAces>(source.From(i), params, &planes, count);
        for (size_t k = 0; k < planes.size(); ++k) {
            uint8_t* halves = &run.row[k * planeBytes + (run.x + i) * sizeof(uint16_t)];
            StoreHalves(planes[k].data(), halves, count);
        }
    }
}

// One supported layout: the three values that have to match and the function that packs it.
struct LayoutPacker {
    uint32_t bits;
    uint32_t samples;
    uint32_t sequence;
    RowPacker pack;
};

// A layout missing here is refused by CheckOutput. The entries wrapped in LookedUpFirst name
// packers that ignore the row's curve, so a new packer of that kind needs the same wrapper; a
// pixel function gets its curve handled by Pack.
constexpr LayoutPacker kPackers[] = {
    {8, 3, kPavSequence_RGB, Pack<Rgb8>},
    {8, 3, kPavSequence_BGR, PackBlueFirst<Rgb8>},
    {8, 4, kPavSequence_RGB, Pack<Rgba8>},
    {8, 4, kPavSequence_BGR, PackBlueFirst<Rgba8>},
    {10, 3, kPavSequence_RGB10Big, Pack<Rgb10<0, std::endian::big>>},
    {10, 3, kPavSequence_RGB10Dpx, Pack<Rgb10<2, std::endian::big>>},
    {10, 3, kPavSequence_RGB10Little, Pack<Rgb10<2, std::endian::little>>},
    {12, 3, kPavSequence_RGB12Packed, LookedUpFirst<PackRgb12>},
    {16, 3, kPavSequence_RGB, Pack<Rgb16>},
    {16, 3, kPavSequence_RGB16, Pack<Rgb16>},
    {16, 3, kPavSequence_BGR, PackBlueFirst<Rgb16>},
    {16, 3, kPavSequence_RGBHalf, LookedUpFirst<PackRgbHalf>},
    {16, 3, kPavSequence_AcesHalfPlanar, LookedUpFirst<PackAcesHalfPlanar>},
    {16, 4, kPavSequence_RGB, Pack<Rgba16>},
    {16, 4, kPavSequence_BGR, PackBlueFirst<Rgba16>},
    {16, 4, kPavSequence_ARGB16Big, Pack<Argb16Big>},
    {16, 4, kPavSequence_AYCbCr16, Pack<AYCbCr16>},
    {16, 4, kPavSequence_BGRAScaled, Pack<BgraScaled>},
};

}  // namespace

RowPacker FindRowPacker(const OutputLayout& layout) {
    for (const LayoutPacker& packer : kPackers) {
        if (packer.bits == layout.bitsPerSample && packer.samples == layout.samplesPerPixel &&
            packer.sequence == layout.SampleSequence) {
            return packer.pack;
        }
    }
    // Null means that no entry matches, and callers must test for it before they pack.
    return nullptr;
}

}  // namespace pav
