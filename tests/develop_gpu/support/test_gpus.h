#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PavSdk.h"
#include "develop_gpu/stand_ins/gpu_probe.h"

namespace pav::test {

/// The kinds that this build can run: kPavDevice_CUDA on the stand-in runtime, kPavDevice_OpenCL on PoCL.
std::vector<uint32_t> TestedGpuKinds();

/// "Cuda" or "OpenCL".
std::string GpuKindName(uint32_t kind);

/// Makes `devices` the GPUs of this kind that the library finds from now on.
GpuProbe& OfferGpus(uint32_t kind, const std::vector<TestGpu>& devices);

}  // namespace pav::test

/// Runs a suite whose parameter is the device kind once for each kind.
#define PAV_INSTANTIATE_FOR_GPUS(Suite)                                                   \
    INSTANTIATE_TEST_SUITE_P(, Suite, ::testing::ValuesIn(::pav::test::TestedGpuKinds()), \
                             [](const auto& kind) { return ::pav::test::GpuKindName(kind.param); })
