/*
 * Converts between 16-bit samples and packed streams of 10 or 12 bits. Two structs hold the bit
 * layout of a single group, and the templates apply either one to whole streams. Complete groups
 * go through a vectorized loop, while samples in a group that is only partly used are handled one
 * by one. The templates do not check sizes, so UnpackRawSamples and PackRawSamples do that before
 * they call them.
 */
#include "core/raw_packing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "core/error.h"
#include "core/vectorize.h"

namespace pav {
namespace {

// Packing10 copies whole words to and from the stream, so the host's byte order is the stream's.
static_assert(std::endian::native == std::endian::little);

// Three samples in a 32-bit word.
struct Packing10 {
    static constexpr size_t kSamples = 3;
    static constexpr size_t kBytes = 4;

    // The samples sit at bits 2, 12 and 22, and the lowest two bits are unused. The samples 1, 2
    // and 3 make the word 0x00C02004.
    static void Unpack(const uint8_t* __restrict bytes, uint16_t* __restrict samples) {
        uint32_t word = 0;
        std::memcpy(&word, bytes, sizeof word);
        samples[0] = (word >> 2) & 0x3FF;
        samples[1] = (word >> 12) & 0x3FF;
        samples[2] = word >> 22;
    }

    static void Pack(const uint16_t* __restrict samples, uint8_t* __restrict bytes) {
        // The masks keep a sample above 1023 from spilling into its neighbour.
        const uint32_t word =
            (samples[0] & 0x3FFU) << 2 | (samples[1] & 0x3FFU) << 12 | (samples[2] & 0x3FFU) << 22;
        std::memcpy(bytes, &word, sizeof word);
    }
};

// Two samples in three bytes.
struct Packing12 {
    static constexpr size_t kSamples = 2;
    static constexpr size_t kBytes = 3;

    // The middle byte is shared: its low half ends the first sample and its high half begins the
    // second. 0xABC and 0x123 are stored as BC 3A 12.
    static void Unpack(const uint8_t* __restrict bytes, uint16_t* __restrict samples) {
        samples[0] = bytes[0] | (bytes[1] & 0xF) << 8;
        samples[1] = bytes[1] >> 4 | bytes[2] << 4;
    }

    static void Pack(const uint16_t* __restrict samples, uint8_t* __restrict bytes) {
        bytes[0] = samples[0] & 0xFF;
        bytes[1] = (samples[0] >> 8 & 0xF) | (samples[1] & 0xF) << 4;
        bytes[2] = samples[1] >> 4 & 0xFF;
    }
};

// The two buffers must not overlap. `__restrict` promises that, and without it byte pointers could
// alias the samples and hinder vectorizing.
template <class Packing>
void UnpackGroups(const uint8_t* __restrict bytes, uint16_t* __restrict samples, size_t groups) {
    for (size_t i = 0; i < groups; ++i) {
        Packing::Unpack(bytes + i * Packing::kBytes, samples + i * Packing::kSamples);
    }
}

template <class Packing>
void PackGroups(const uint16_t* __restrict samples, uint8_t* __restrict bytes, size_t groups) {
    for (size_t i = 0; i < groups; ++i) {
        Packing::Pack(samples + i * Packing::kSamples, bytes + i * Packing::kBytes);
    }
}

// One sample of a group that the stream may cut short.
template <class Packing>
uint16_t UnpackOne(std::span<const uint8_t> packed, uint64_t index) {
    const auto rest = packed.subspan(index / Packing::kSamples * Packing::kBytes);
    // Missing bytes read as zero. Three 12-bit samples take 5 bytes, so the last group has only 2,
    // which are all that its first sample needs.
    std::array<uint8_t, Packing::kBytes> bytes{};
    std::copy_n(rest.begin(), std::min(rest.size(), bytes.size()), bytes.begin());
    std::array<uint16_t, Packing::kSamples> group{};
    Packing::Unpack(bytes.data(), group.data());
    return group[index % Packing::kSamples];
}

template <class Packing>
void Unpack(std::span<const uint8_t> packed, uint64_t first, std::span<uint16_t> samples) {
    size_t done = 0;
    // Steps up to a group boundary, where the bulk loop can start. With 10 bits and a `first` of
    // 4, samples 4 and 5 are read singly and the groups begin at sample 6, byte 8.
    for (; done < samples.size() && (first + done) % Packing::kSamples != 0; ++done) {
        samples[done] = UnpackOne<Packing>(packed, first + done);
    }
    const size_t groups = (samples.size() - done) / Packing::kSamples;
    const uint8_t* bytes = packed.data() + (first + done) / Packing::kSamples * Packing::kBytes;
    Vectorized<UnpackGroups<Packing>>(bytes, samples.data() + done, groups);
    for (done += groups * Packing::kSamples; done < samples.size(); ++done) {
        samples[done] = UnpackOne<Packing>(packed, first + done);
    }
}

// Packs runs of any length into one stream.
template <class Packing>
class Packer {
public:
    // The stream must have room for all that is appended, because the bulk path does not look at
    // what is left.
    explicit Packer(std::span<uint8_t> stream) : stream_(stream) {}

    void Append(uint16_t sample) {
        group_[held_++] = sample;
        if (held_ == group_.size()) Flush();
    }

    void Append(std::span<const uint16_t> run) {
        // Completes the group in hand first; only with nothing held can groups be packed straight
        // from the run. With 10 bits, a row of 4 leaves one sample over, and the next row gives
        // its first two to that group.
        for (; held_ != 0 && !run.empty(); run = run.subspan(1)) Append(run.front());
        const size_t groups = run.size() / Packing::kSamples;
        Vectorized<PackGroups<Packing>>(run.data(), stream_.data(), groups);
        stream_ = stream_.subspan(groups * Packing::kBytes);
        for (const uint16_t sample : run.subspan(groups * Packing::kSamples)) Append(sample);
    }

    // Writes the group in hand, as far as the stream reaches.
    void Flush() {
        std::array<uint8_t, Packing::kBytes> bytes{};
        Packing::Pack(group_.data(), bytes.data());
        const size_t count = std::min(bytes.size(), stream_.size());
        std::copy_n(bytes.begin(), count, stream_.begin());
        stream_ = stream_.subspan(count);
        // Clearing the group makes the unused places of a last, partial one zero.
        group_ = {};
        held_ = 0;
    }

private:
    std::span<uint8_t> stream_;
    std::array<uint16_t, Packing::kSamples> group_{};
    size_t held_ = 0;
};

template <class Packing>
void Pack(std::span<const uint16_t> source, std::span<uint8_t> stream, uint32_t width, uint32_t height,
          uint32_t padding) {
    Packer<Packing> packer(stream);
    for (size_t y = 0; y < height; ++y) {
        // Rows follow each other without alignment, so a group may hold the end of one row and the
        // start of the next.
        packer.Append(source.subspan(y * width, width));
        for (uint32_t i = 0; i < padding; ++i) packer.Append(0);
    }
    // The stream is cut to the exact packed size, so nothing is left to write here when the last
    // group was full. In a longer stream this would add a group of zeros.
    packer.Flush();
}

}  // namespace

// 10-bit data is rounded up to a whole word and 12-bit data to a byte: 4 samples take 8 bytes, 3
// samples take 5.
uint64_t PackedRawBytes(uint64_t count, uint32_t bits) {
    if (bits == 10) return (count + 2) / 3 * 4;
    if (bits == 12) return (count * 3 + 1) / 2;
    return 0;
}

PavError UnpackRawSamples(std::span<const uint8_t> packed, uint32_t bits, uint64_t first,
                          std::span<uint16_t> samples) {
    // This must precede the size check, which any other depth would pass with a size of 0.
    if (bits != 10 && bits != 12) return kPavError_NotSupported;
    if (PackedRawBytes(first + samples.size(), bits) > packed.size()) return kPavError_InvalidParameter;
    (bits == 10 ? Unpack<Packing10> : Unpack<Packing12>)(packed, first, samples);
    return kPavError_None;
}

// The padding makes these rows end on a group of three: 2072 + 4 = 3 x 692, 4112 + 4 = 3 x 1372
// and 4120 + 2 = 3 x 1374.
uint32_t RawRowPadding(uint32_t width, uint32_t bits) {
    if (bits != 10) return 0;
    if (width == 2072 || width == 4112) return 4;
    return width == 4120 ? 2 : 0;
}

PavError PackRawSamples(std::span<const uint16_t> source, std::span<uint8_t> destination, uint32_t width,
                        uint32_t height, uint32_t bits, uint32_t& written) {
    if (bits != 10 && bits != 12 && bits != 16) return kPavError_NotSupported;
    const uint32_t padding = RawRowPadding(width, bits);
    // Widened before the product, so that large frames do not wrap at 32 bits.
    const uint64_t count = uint64_t{width + padding} * height;
    const uint64_t size = bits == 16 ? count * sizeof(uint16_t) : PackedRawBytes(count, bits);
    if (size > destination.size()) return FailOutputTooSmall(size, written);

    if (bits == 16) {
        // One copy is enough, since 16-bit rows have no padding; `source` must hold width x height
        // samples without gaps.
        std::memcpy(destination.data(), source.data(), size);
    } else {
        (bits == 10 ? Pack<Packing10> : Pack<Packing12>)(source, destination.first(size), width, height,
                                                         padding);
    }
    written = static_cast<uint32_t>(size);
    return kPavError_None;
}

}  // namespace pav
