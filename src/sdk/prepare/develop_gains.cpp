#include "sdk/prepare/develop_gains.h"

#include <algorithm>
#include <optional>

#include "core/error.h"
#include "sdk/prepare/white_balance.h"

namespace pav {
namespace {

// What stands for "not recorded" among a packet's gains.
constexpr int64_t kUnsetGain = -1;

// A frame's white balance as it recorded it, all in units of `green`.
struct ShotBalance {
    RedBlue gain;  // For the recorded samples.
    RedBlue raw;   // For the sensor's own values.
    RedBlue den;   // What the samples were multiplied with before they were recorded.
    int64_t green = kUnityGain;
};

// Every shot and white-balance gain of the block passes here. With the largest exposure of 2^14 a gain stays
// below 2^30, which the developers' integer arithmetic and the devices' 32-bit gains hold.
Gains Bounded(Gains gains) {
    for (uint32_t& gain : gains) gain = std::min(gain, kMaxGain);
    return gains;
}

// Only a green of 0 is refused: every gain is in units of it.
PavError SetShotGain(const ShotBalance& shot, PavDevelopBlock& block) {
    if (shot.green == 0) return RefuseDevelopingParameters();
    block.shotGain = Bounded(GainsOf(Normalised(shot.gain, shot.green)));
    return kPavError_None;
}

// None stands for a calibration that the setting would divide by 0.
PavError SetWbGain(const std::optional<Gains>& gains, PavDevelopBlock& block) {
    if (!gains) return RefuseDevelopingParameters();
    block.wbGain = Bounded(*gains);
    return kPavError_None;
}

bool MeasuresPatch(const PavDevParam& devParam) {
    return devParam.WBSetting == kPavWB_Measured &&
           (devParam.wbPointX != kNoPoint || devParam.wbPointY != kNoPoint);
}

// The two settings that need neither a model nor pixels.
std::optional<Gains> DirectGains(const PavFrameRecord& frame) {
    const PavDevParam& devParam = frame.devParam;
    if (devParam.WBSetting == kPavWB_Gains) return std::to_array(devParam.wbGains);
    if (devParam.WBSetting == kPavWB_Measured && !MeasuresPatch(devParam)) return frame.block.shotGain;
    return std::nullopt;
}

// Gains for the sensor's own values, measured on samples that were recorded with `den`.
std::optional<Gains> MeasureRawGains(const ShotBalance& shot, const PavFrameRecord& frame) {
    return MeasureWBGainsFromPatch(frame, GainsOf(Normalised(shot.den, shot.green)));
}

Gains WithRedBlue(Gains gains, RedBlue replacement) {
    const Gains replaced = GainsOf(replacement);
    gains[kR] = replaced[kR];
    gains[kB] = replaced[kB];
    return gains;
}

// The two ways from gains for the sensor's own values to gains for the recorded samples. They round apart.
std::optional<Gains> MultiplyThenDivide(const std::optional<Gains>& gains, const ShotBalance& shot) {
    if (!gains || shot.den.red <= 0 || shot.den.blue <= 0) return std::nullopt;
    return WithRedBlue(*gains, {ScaledRatio((*gains)[kR] * shot.green, shot.den.red, 1),
                                ScaledRatio((*gains)[kB] * shot.green, shot.den.blue, 1)});
}

std::optional<Gains> DivideThenMultiply(const std::optional<Gains>& gains, const ShotBalance& shot) {
    if (!gains || shot.den.red <= 0 || shot.den.blue <= 0) return std::nullopt;
    return WithRedBlue(*gains, {ScaledRatio((*gains)[kR], shot.den.red, shot.green),
                                ScaledRatio((*gains)[kB], shot.den.blue, shot.green)});
}

std::optional<Gains> LogGains(const ShotBalance& shot, const ReferenceGains& reference,
                              const PavFrameRecord& frame) {
    if (MeasuresPatch(frame.devParam)) return MeasureWBGainsFromPatch(frame, frame.block.shotGain);
    return ComputeWBGains(frame.devParam, reference, shot.gain, shot.green);
}

std::optional<Gains> RawCodesGains(const ShotBalance& shot, const ReferenceGains& reference,
                                   const PavFrameRecord& frame) {
    if (MeasuresPatch(frame.devParam)) return MultiplyThenDivide(MeasureRawGains(shot, frame), shot);
    const RedBlue asShot = Normalised(shot.raw, shot.green);
    return DivideThenMultiply(
        ComputeWBGainsFromSetting(frame.devParam, asShot, frame.block.modelCode, reference), shot);
}

// A frame whose camera left no calibration is developed as it was recorded.
PavError SetUnityGains(PavDevelopBlock& block) {
    block.shotGain.fill(kUnityGain);
    block.wbGain.fill(kUnityGain);
    return kPavError_None;
}

PavError ComputeDevelopGains(const ShotBalance& shot, const ReferenceGains& reference,
                             PavFrameRecord& frame) {
    PavDevelopBlock& block = frame.block;
    PAV_TRY(SetShotGain(shot, block));
    if (const auto gains = DirectGains(frame)) return SetWbGain(gains, block);
    const bool log = block.cameraVariant == kVariantLog;
    return SetWbGain(log ? LogGains(shot, reference, frame) : RawCodesGains(shot, reference, frame), block);
}

// For gains that were chosen for the recorded samples: the same for the sensor's own values.
void DeriveWbGainBase(const ShotBalance& shot, PavDevelopBlock& block) {
    block.wbGainBase = block.wbGain;
    block.wbGainBase[kR] = (block.wbGain[kR] * shot.den.red + shot.green / 2) / shot.green;
    block.wbGainBase[kB] = (block.wbGain[kB] * shot.den.blue + shot.green / 2) / shot.green;
}

PavError ComputeDevelopGainsPacked(const ShotBalance& shot, const PacketCalibration& calibration,
                                   PavFrameRecord& frame) {
    PavDevelopBlock& block = frame.block;
    if (shot.gain.red == kUnsetGain || shot.gain.blue == kUnsetGain) {
        SetUnityGains(block);
        DeriveWbGainBase(shot, block);
        return kPavError_None;
    }
    PAV_TRY(SetShotGain(shot, block));
    if (frame.devParam.WBSetting == kPavWB_Measured &&
        frame.resParam.inDataType != kPavDataType_PAVDecompressed) {
        return Refuse(
            "When PavDevParam::WBSetting is %x, PavResParam::inDataType(%x) must be PAVDecompressed for this "
            "frame.",
            frame.devParam.WBSetting, frame.resParam.inDataType);
    }
    if (const auto gains = DirectGains(frame)) {
        PAV_TRY(SetWbGain(gains, block));
        DeriveWbGainBase(shot, block);
        return kPavError_None;
    }
    const auto base = MeasuresPatch(frame.devParam)
                          ? MeasureRawGains(shot, frame)
                          : ComputeWBGainsFromShot(frame.devParam, block, calibration, shot.raw);
    PAV_TRY(SetWbGain(MultiplyThenDivide(base, shot), block));
    block.wbGainBase = *base;
    return kPavError_None;
}

PavError BalanceByPacket(const WhiteBalancePacket& packet, PavFrameRecord& frame) {
    std::ranges::copy(packet.blackLevels, frame.block.blackLevel.begin());
    const RedBlue gain = {packet.shotGains[kR], packet.shotGains[kB]};
    return ComputeDevelopGainsPacked({gain, gain, {kUnityGain, kUnityGain}},
                                     CalibrationOf(packet, frame.block.modelCode), frame);
}

PavError BalanceByPacket(const WhiteBalancePacket2& packet, PavFrameRecord& frame) {
    PavDevelopBlock& block = frame.block;
    // Only 14-bit samples are divided by the green level, and single-frame files have neither.
    const bool hasGreenLevel = packet.levelG > 0;
    if (packet.levelR <= 0 || packet.levelB <= 0 || (!hasGreenLevel && block.bitsPerSample == 14)) {
        return RefuseDevelopingParameters();
    }
    const uint32_t green = hasGreenLevel ? packet.levelG : kUnityGain;
    block.wbLevel = {static_cast<uint32_t>(packet.levelR), green, green,
                     static_cast<uint32_t>(packet.levelB)};
    block.wbPacket2Used = true;
    block.wbPacketOffset = packet.offset;
    std::ranges::copy(packet.blackLevels, block.blackLevel.begin());

    const ShotBalance shot = {
        .gain = {ScaledRatio(packet.shotGainR, packet.levelR, kUnityGain),
                 ScaledRatio(packet.shotGainB, packet.levelB, kUnityGain)},
        .raw = {packet.shotGainR, packet.shotGainB},
        .den = {packet.levelR, packet.levelB},
    };
    return ComputeDevelopGainsPacked(shot, CalibrationOf(packet), frame);
}

// Reading the metadata has found the records that chose the variant, so those are not null here.
PavError BalanceSingleFrame(const PavVRFFrame& file, PavFrameRecord& frame) {
    const uint32_t variant = frame.block.cameraVariant;
    if (variant == kVariantFirstPacket) return BalanceByPacket(*file.GetWhiteBlancePacket(), frame);
    if (variant == kVariantSecondPacket) return BalanceByPacket(*file.GetWhiteBalancePacket2(), frame);

    const auto process = file.GetProcessMetadata();
    ShotBalance shot = {.gain = {process->levelR / kFineSteps, process->levelB / kFineSteps},
                        .green = process->levelG / kFineSteps};
    if (variant == kVariantRawCodes) {
        const auto shooting = file.GetWBGainShooting();
        if (!shooting) return RefuseDevelopingParameters();
        shot.raw = {shooting->gainR, shooting->gainB};
        shot.den = {ScaledRatio(shooting->gainR, process->levelR, process->levelG),
                    ScaledRatio(shooting->gainB, process->levelB, process->levelG)};
    }
    const auto individual = file.GetIndividualWBGain();
    return individual ? ComputeDevelopGains(shot, ReferenceGainsOf(individual->gains), frame)
                      : SetUnityGains(frame.block);
}

PavError BalanceMovie(const OskImgProcessingSet& movie, PavFrameRecord& frame) {
    const uint32_t variant = frame.block.cameraVariant;
    if (variant == kVariantFirstPacket) return BalanceByPacket(*movie.GetWBPacketData(), frame);
    if (variant == kVariantSecondPacket) return BalanceByPacket(*movie.GetWBPacketData2(), frame);

    const auto pack = movie.GetImgProcessingPack();
    const ShotBalance shot = {
        .gain = {ScaledRatio(pack->rawR, pack->denR, kCoarseUnity),
                 ScaledRatio(pack->rawB, pack->denB, kCoarseUnity)},
        .raw = {pack->rawR, pack->rawB},
        .den = {pack->denR, pack->denB},
        .green = kCoarseUnity,
    };
    return ComputeDevelopGains(shot, ReferenceGainsOf(pack->referenceGains), frame);
}

}  // namespace

PavError PavReadDevelopParams(const FrameHeader& header, PavFrameRecord& frame) {
    return header.singleFrame ? BalanceSingleFrame(*header.singleFrame, frame)
                              : BalanceMovie(*header.movie, frame);
}

}  // namespace pav
