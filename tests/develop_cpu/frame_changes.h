/*
 * Builds altered test frames from tables of cases. A Case names a frame shape and a list of
 * changes; MakeFrame makes the plain frame and applies the changes in list order, so a later
 * change sees what the earlier ones did to the record and the samples. MakeExtreme stands apart
 * from the lists and overwrites parts of a frame with random picks from extreme values.
 */
#pragma once

#include <limits>
#include <random>
#include <vector>

#include "develop_cpu/test_frame.h"

namespace pav::test {

// The words in which the chains' tables of cases are written.

inline constexpr uint32_t kRaw = kPavGamma_Raw;
inline constexpr uint32_t kLog = kPavGamma_OrsanLog;
inline constexpr uint32_t kLog2 = kPavGamma_OrsanLog2;

using Change = void (*)(TestFrame&);

// A Change is a plain function pointer and carries no data, so a setting has to come as a template
// argument, as in Setting<kSetting>.
struct Case {
    const char* name;
    FrameShape shape;
    std::vector<Change> changes;
};

template <uint32_t kPattern>
void Cfa(TestFrame& frame) {
    frame.record.block.cfaPattern = kPattern;
}

template <uint32_t kGamma, uint32_t kBits, uint32_t kMetadata = kMetadataNone>
void Codes(TestFrame& frame) {
    RecordAsCodes(frame, kGamma, kBits, kMetadata);
}

// The gain is given in tenths to stay a whole number: Stops<-15> sets -1.5.
template <int kTenths>
void Stops(TestFrame& frame) {
    frame.record.block.toneGain = kTenths / 10.0F;
}

template <uint32_t kSetting>
void Setting(TestFrame& frame) {
    frame.record.resParam.debayerSetting = kSetting;
}

template <uint32_t kMode>
void Shading(TestFrame& frame) {
    tagLensCorrectionInfo& lens = frame.record.block.lensInfo;
    // The table and the control point are both filled below, so either mode finds data to work
    // with.
    lens.peripheralOn = kMode;
    for (uint32_t i = 0; i < lens.shadingTable.size(); ++i) lens.shadingTable[i] = 512 + i;
    lens.peripheralCount = 1;
    lens.peripheralValue[0] = 4000;
    lens.peripheralGain = 1;
}

inline void SecondPacket(TestFrame& frame) {
    PavDevelopBlock& block = frame.record.block;
    block.wbPacket2Used = block.drScaleOn = true;
    block.drScale = 1.25F;
}

inline void FourteenBits(TestFrame& frame) {
    frame.record.block.bitsPerSample = 14;
    // Scales the samples already there: 4095 becomes 12285, which fits in 14 bits. Listed after
    // BeyondTheDepth, it would multiply the added high bits too and cut the product to 16 bits.
    for (uint16_t& sample : frame.samples) sample *= 3;
}

inline void Debayered(TestFrame& frame) {
    frame.record.resParam.outDataType = kPavDataType_RGBDebayered;
}

/// Samples with bits set above the frame's depth, as a frame stored in 16-bit words may hold.
inline void BeyondTheDepth(TestFrame& frame) {
    for (size_t i = 0; i < frame.samples.size(); i += 7) frame.samples[i] |= 0xA000;
}

inline void SkipColumns(TestFrame& frame) {
    frame.record.block.skipColumns = 4;
}

inline TestFrame MakeFrame(const Case& test) {
    TestFrame frame = MakeTestFrame(test.shape);
    for (const Change change : test.changes) change(frame);
    return frame;
}

/// Gives the samples and the block the worst values of their types.
inline void MakeExtreme(TestFrame& frame, std::minstd_rand& random) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    constexpr std::array kReals = {0.0F,  -1e30F,    1e30F,
                                   13.0F, kInfinity, std::numeric_limits<float>::quiet_NaN()};
    constexpr std::array kWords = {0U, 1U, 65535U, 0x7FFFFFFFU, 0x80000000U, 0xFFFFFFFFU};
    // Each pick advances the caller's generator, so reordering the assignments below gives other
    // frames for the same seed.
    const auto any = [&](const auto& values) { return values[random() % values.size()]; };
    PavDevelopBlock& block = frame.record.block;
    // Only the low 16 bits of a word survive here, so a sample becomes 0, 1 or 65535. As a black
    // level, 0x80000000 turns into the lowest int32_t and 0xFFFFFFFF into -1.
    for (uint16_t& sample : frame.samples) sample = any(kWords);
    for (Gains* gains : {&block.shotGain, &block.wbGain, &block.wbGainBase, &block.wbLevel}) {
        for (uint32_t& gain : *gains) gain = any(kWords);
    }
    for (int32_t& black : block.blackLevel) black = any(kWords);
    for (uint32_t& entry : block.lensInfo.shadingTable) entry = any(kWords);
    block.lensInfo.shadingParam[1] = any(kWords);
    for (float* real : {&block.toneGain, &block.drScale, &block.colorMatrix[4], &block.lensInfo.pixelPitch,
                        &block.lensInfo.distortionScale}) {
        *real = any(kReals);
    }
}

}  // namespace pav::test
