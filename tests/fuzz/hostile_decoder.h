#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace pav::test {

enum DecoderStep : uint8_t {
    kOpen,
    kSetData,
    kStart,
    kDecodeTile,
    kPlaneInfo,
    kCopyRows,
    kClose,
    kDecoderStepCount
};

/// How the hostile decoder behaves. Plain bytes, so that a fuzzer's input is one.
struct HostileScript {
    /// The call of each step, counted per handle from 1, from which on it fails; 0 for none.
    std::array<uint8_t, kDecoderStepCount> failAt{};
    uint8_t sizes = 0;  ///< 0 reports the planes that the codec words describe, else `width` and `height`
    uint8_t share = 0;  ///< of the bytes that a failing copy writes, in 256ths
    uint8_t fill = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};

/// The library beside the fuzzer exports these two, with C names.
using PlayFunction = void(const HostileScript* script);
using OpenHandlesFunction = size_t();

}  // namespace pav::test
