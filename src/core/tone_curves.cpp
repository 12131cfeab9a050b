#include "core/tone_curves.h"

#include <algorithm>
#include <cmath>

#include "core/transfer_functions.h"

namespace pav {
namespace {

// Rounds to a code; what lies outside a logarithm's domain gives `low`.
uint16_t ToCode(double value, double low = 0, double high = 65535) {
    const double rounded = value + 0.5;
    return static_cast<uint16_t>(rounded > low ? std::min(rounded, high) : low);
}

// The legal range puts a signal's 0 at 64 and its 1 at 940, in 10-bit terms.
constexpr double kLegalBlack = 4096;
constexpr double kLegalSpan = 56064;

double LegalRange(double signal) {
    return signal * kLegalSpan + kLegalBlack;
}

// Linear input of the step curves: black at 512, and 2.0 at the top of 14 bits before the step's gain.
constexpr int kStepBlack = 512;
constexpr double kStepSpan = 15872;

double StepLinear(int i, double gain) {
    return (i - kStepBlack) / kStepSpan * gain * 2;
}

// Linear input of frames recorded in OrsanLog: black at 1024, and the curve's peak at 16320.
constexpr int kLogBlack = 1024;
constexpr double kLogSpan = 15296;

// OrsanLog's signal runs from 16 to 254, in 8-bit terms.
constexpr double kLogCodeZero = 16;
constexpr double kLogCodePeak = 254;

double LogLinear(int i) {
    return (i - kLogBlack) * OrsanLogPeak() / kLogSpan;
}

// Every generator gives entry i of its curve; `gain` is that of the exposure step.

uint16_t GenLogCurve(int i, double /*gain*/) {
    const double code = LinearToOrsanLog(LogLinear(i)) * (kLogCodePeak - kLogCodeZero) + kLogCodeZero;
    return ToCode(code * 256, 0, kLogCodePeak * 256);
}

uint16_t GenLogInverse(int i, double /*gain*/) {
    const double linear = OrsanLogToLinear((i / 4.0 - kLogCodeZero) / (kLogCodePeak - kLogCodeZero));
    return ToCode(linear * kLogSpan / OrsanLogPeak() + kLogBlack, 0, kLogBlack + kLogSpan);
}

uint16_t GenStepLog2(int i, double gain) {
    return ToCode(LegalRange(LinearToOrsanLog2(StepLinear(i, gain))));
}

uint16_t GenStepLog2Inv(int i, double gain) {
    return ToCode(OrsanLog2ToLinear((i - 64) / 876.0) * kStepSpan / (gain * 2) + kStepBlack);
}

uint16_t GenStepLog3(int i, double gain) {
    return ToCode(LegalRange(LinearToOrsanLog3(StepLinear(i, gain))));
}

uint16_t GenStepBT709(int i, double gain) {
    return ToCode(LegalRange(LinearToBT709(StepLinear(i, gain))));
}

uint16_t GenStepWide(int i, double gain) {
    return ToCode(LegalRange(LinearToWide(StepLinear(i, gain))));
}

uint16_t GenStepRolloff(int i, double gain) {
    return ToCode(LinearToRolloff(StepLinear(i, gain)) * 65535);
}

// Keeps clear of the codes that video reserves for timing.
uint16_t ToVideoCode(double signal) {
    return ToCode(LegalRange(signal), 256, 65279);
}

uint16_t GenStaticBT709(int i, double /*gain*/) {
    return ToVideoCode(LinearToBT709(LogLinear(i)));
}

uint16_t GenStaticWide(int i, double gain) {
    return i < kLogBlack ? GenStaticBT709(i, gain) : ToVideoCode(LinearToWide(LogLinear(i)));
}

uint16_t GenStaticRolloff(int i, double /*gain*/) {
    return ToCode(LinearToRolloff(LogLinear(i)) * 65535);
}

double DecodeLegalLog2(int i) {
    return OrsanLog2ToLinear((i - kLegalBlack) / kLegalSpan);
}

// Scaled from 90 % white to 100 % white.
double DecodeFullLog2(int i) {
    return FullOrsanLog2ToLinear(i / 65535.0) / 1.1111111111111112;
}

// BT.2100's display transform for PQ, from scene light to display light in units of 100 cd/m2.
double DisplayTransform(double scene) {
    const double x = std::abs(scene);
    const double signal = x < 0.0003024 ? 267.84 * x : 1.099 * std::pow(59.5208 * x, 0.45) - 0.099;
    return std::copysign(std::pow(signal, 2.4), scene);
}

uint16_t GenLog2ToPQ(int i, double /*gain*/) {
    constexpr PQConstants kRounded = {0.1593, 78.8438, 0.8359, 18.8516, 18.6875};
    return ToCode(LegalRange(LuminanceToPQ(DecodeLegalLog2(i) * 100 / 10000, kRounded)));
}

uint16_t GenLog2ToPQ709(int i, double /*gain*/) {
    return ToCode(LegalRange(LuminanceToPQ(DisplayTransform(DecodeLegalLog2(i) / 16) / 100 * 16 / 100)));
}

uint16_t GenFullLog2ToPQ(int i, double /*gain*/) {
    // The scene light that the display transform takes to reference white, 203 cd/m2.
    static const double kWhite = std::pow((std::pow(2.03, 5.0 / 12) + 0.099) / 1.099, 1 / 0.45) / 59.5208;
    return ToCode(LegalRange(LuminanceToPQ(DisplayTransform(DecodeFullLog2(i) * kWhite) * 100 / 10000)));
}

uint16_t GenLog2ToHLG(int i, double /*gain*/) {
    return ToCode(LegalRange(SceneToHLG(DecodeLegalLog2(i) / 4.25)));
}

uint16_t GenFullLog2ToHLG(int i, double /*gain*/) {
    static const double kWhite = std::pow(0.203, 1 / 1.2);
    return ToCode(LegalRange(SceneToHLG(DecodeFullLog2(i) * kWhite)));
}

uint16_t GenRawInput10(int i, double /*gain*/) {
    return ToCode(RawCodeToLinear(i));
}

uint16_t GenRawInput12(int i, double /*gain*/) {
    return ToCode(RawCodeToLinear(i / 4.0));
}

using Generator = uint16_t(int i, double gain);

template <Generator Generate>
void Fill(std::span<uint16_t> table, double gain) {
    for (size_t i = 0; i < table.size(); ++i) table[i] = Generate(static_cast<int>(i), gain);
}

struct Family {
    int curves;
    size_t entries;
    void (*fill)(std::span<uint16_t> table, double gain);
};

// In the order of CurveFamily.
constexpr Family kFamilies[] = {
    {1, 16384, Fill<GenLogCurve>},
    {1, 1024, Fill<GenLogInverse>},
    {kExposureSteps, 65536, Fill<GenStepLog2>},
    {kExposureSteps, 1024, Fill<GenStepLog2Inv>},
    {1, 4096, Fill<GenRawInput12>},
    {1, 1024, Fill<GenRawInput10>},
    {1, 65536, Fill<GenLog2ToPQ>},
    {1, 65536, Fill<GenFullLog2ToPQ>},
    {1, 65536, Fill<GenFullLog2ToHLG>},
    {1, 65536, Fill<GenLog2ToPQ709>},
    {1, 65536, Fill<GenLog2ToHLG>},
    {1, 16384, Fill<GenStaticBT709>},
    {1, 16384, Fill<GenStaticWide>},
    {1, 16384, Fill<GenStaticRolloff>},
    {kExposureSteps, 65536, Fill<GenStepBT709>},
    {kExposureSteps, 65536, Fill<GenStepWide>},
    {kExposureSteps, 65536, Fill<GenStepRolloff>},
    {kExposureSteps, 65536, Fill<GenStepLog3>},
};
static_assert(std::size(kFamilies) == static_cast<size_t>(CurveFamily::kStepLog3) + 1);

struct TableTask {
    const Family* family;
    int step;
    size_t offset;
};

void RunTableTask(const TableTask& task, uint16_t* storage) {
    task.family->fill({storage + task.offset, task.family->entries}, std::pow(2.0, task.step / 12.0));
}

}  // namespace

ToneCurveTables::ToneCurveTables(WorkerPool& pool) {
    std::vector<TableTask> tasks;
    size_t entries = 0;
    for (const Family& family : kFamilies) {
        for (int step = 0; step < family.curves; ++step, entries += family.entries) {
            tasks.push_back({&family, step, entries});
        }
    }
    // Left uninitialised, so that each page is first touched by the worker that fills it.
    storage_ = std::make_unique_for_overwrite<uint16_t[]>(entries);
    for (const TableTask& task : tasks) {
        curves_.push_back({{&storage_[task.offset], task.family->entries}, static_cast<int>(curves_.size())});
    }
    pool.ForEach(tasks.size(), [&](size_t i) { RunTableTask(tasks[i], storage_.get()); });
}

CurveRef ToneCurveTables::Get(CurveFamily family, int step) const {
    int slot = step;
    for (int i = 0; i < static_cast<int>(family); ++i) slot += kFamilies[i].curves;
    return curves_[slot];
}

int ToneCurveTables::SpanScan(CurveFamily family, int step) const {
    const CurveRef curve = Get(family, step);
    int count = 0;
    while (count < kStepBlack && curve[kStepBlack - count] != 0) ++count;
    return count;
}

}  // namespace pav
