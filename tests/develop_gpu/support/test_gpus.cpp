/*
 * Looks up a device kind in the build's list, loads the library listed for it and hands out its
 * probe, reset to the devices that the test wants.
 */
#include "develop_gpu/support/test_gpus.h"

#include <stdexcept>

#include "platform/paths.h"
#include "platform/shared_library.h"

namespace pav::test {
namespace {

struct StandIn {
    uint32_t kind;
    const char* fileName;
};

// The build lists those it made.
std::vector<StandIn> StandIns() {
    return {PAV_GPU_STAND_INS};
}

}  // namespace

std::vector<uint32_t> TestedGpuKinds() {
    std::vector<uint32_t> kinds;
    for (const StandIn& standIn : StandIns()) kinds.push_back(standIn.kind);
    return kinds;
}

std::string GpuKindName(uint32_t kind) {
    return kind == kPavDevice_CUDA ? "Cuda" : "OpenCL";
}

GpuProbe& OfferGpus(uint32_t kind, const std::vector<TestGpu>& devices) {
    for (const StandIn& standIn : StandIns()) {
        if (standIn.kind != kind) continue;
        SharedLibrary library(PavGetModulePath("stand_ins") / standIn.fileName);
        GetGpuProbe* getProbe = nullptr;
        // Leaving the loop leads to the throw below, so a library that fails to load or bind ends
        // like a kind that is not listed.
        if (!library || !library.Bind(getProbe, kGetGpuProbeName)) break;
        // Must come before the local handle goes out of scope, since the returned reference is
        // used long after.
        library.KeepLoaded();
        getProbe()->Reset(devices);
        return *getProbe();
    }
    throw std::runtime_error("No stand-in for " + GpuKindName(kind));
}

}  // namespace pav::test
