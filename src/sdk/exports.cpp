// The C interface. Each export gathers its arguments and runs its work inside `Guarded`; only the refusal of
// an initialisation mask, which touches no state, does without.

#include "PavSdk.h"
#include "core/error.h"
#include "sdk/async_jobs.h"
#include "sdk/frame_queries.h"
#include "sdk/frame_queue.h"
#include "sdk/get_image.h"
#include "sdk/host_memory.h"
#include "sdk/library.h"
#include "sdk/process.h"
#include "sdk/system_queries.h"

using namespace pav;

namespace {

// Completes `request` with the caller's two records and runs `work` on it.
template <class Work>
PavError WithRequest(FrameRequest request, const tagPavDevParamV10* devParam,
                     const tagPavResParamV10* resParam, Work work) {
    // `request` is taken by value, so the converted records land in a copy that lives until `work`
    // returns. `work` may change it freely but must not keep a reference to it. If the conversion
    // fails, `work` does not run.
    return Guarded([&] {
        PAV_TRY(ConvertParamRecords(&request.devParam, &request.resParam, devParam, resParam));
        return work(request);
    });
}

// The exports that this build has no work for.
PavError Unavailable(PavError code, const char* name) {
    // The name comes from the caller because `__func__` evaluated here would name this helper and
    // not the export.
    return Guarded([&] { return Fail(code, "%s is not available in this build.", name); });
}

}  // namespace

PavError PavInitializeSDK() {
    // Passes the full set of devices directly, without the mask check that the export with a
    // device mask makes.
    return Guarded([] { return PavInitialize(kAllDevices, nullptr); });
}

PavError PavInitializeSDKWithOpenCL(tagPavOpenCLContext* context) {
    return PavInitializeSDKWithDevice(kPavDevice_CPU | kPavDevice_OpenCL, context);
}

PavError PavInitializeSDKWithDevice(uint32_t deviceMask, tagPavOpenCLContext* context) {
    // The exclusive or clears the CPU bit when it is set and sets it when it is missing. CPU alone
    // leaves 0 and is accepted, and CPU with CUDA leaves CUDA, which is then tested as a single
    // kind.
    const uint32_t besideCpu = deviceMask ^ kPavDevice_CPU;
    if (besideCpu != 0 && !IsGpuDevice(besideCpu) && besideCpu != kPavDevice_Intel) {
        return kPavError_InvalidParameter;
    }
    // The caller's mask is handed on unchanged, with its CPU bit; `besideCpu` serves the check
    // alone.
    return Guarded([&] { return PavInitialize(deviceMask, context); });
}

PavError PavTerminateSDK() {
    return Guarded(PavTerminate);
}

PavError PavSetLUTsDirectory(const char* directory, uint32_t flag) {
    return Guarded([&] { return SetLutDirectory(directory, flag); });
}

PavError PavGetLastError(char* buffer, int32_t size) {
    return Guarded([&] { return CopyLastError(buffer, size); });
}

// The CPU bit is ignored, so any value is accepted there.
PavError PavCreateProcessRef(PavProcessRef* ref, uint32_t /*cpuBit*/, uint32_t useDevice, uint32_t gpuMask,
                             uint32_t processType, uint32_t sizeClass) {
    return Guarded([&] {
        // The creation is passed as a callable, so that `CreateReference` runs it as part of its
        // own work instead of receiving a finished result.
        return CreateReference(
            [&] { return PavCreateProcess(ref, useDevice, gpuMask, processType, sizeClass); }, ref);
    });
}

PavError PavResetProcessRef(PavProcessRef ref) {
    return Guarded([&] { return PavResetProcess(ref); });
}

PavError PavReleaseProcessRef(PavProcessRef ref) {
    return Guarded([&] {
        // A failed release returns here, so `ReferenceReleased` is told of successful releases
        // only.
        PAV_TRY(PavReleaseProcess(ref));
        ReferenceReleased();
        return kPavError_None;
    });
}

PavError PavGetImage(PavProcessRef ref, void* outBuffer, uint32_t outSize, uint32_t* written,
                     uint32_t bitsPerSample, uint32_t samplesPerPixel, uint32_t rowPitch,
                     uint32_t SampleSequence, const void* inData, uint32_t inDataSize,
                     const tagPavDevParamV10* devParam, const tagPavResParamV10* resParam,
                     const void* inHeaderBuffer, uint32_t inHeaderSize) {
    // The synchronous call is the asynchronous one with a null `userData` and a null callback.
    // Both go through the same conversion and core, so a change to the request there holds for
    // this export too.
    return PavGetImageAsync(ref, outBuffer, outSize, written, bitsPerSample, samplesPerPixel, rowPitch,
                            SampleSequence, inData, inDataSize, devParam, resParam, nullptr, inHeaderBuffer,
                            inHeaderSize, nullptr);
}

PavError PavGetImageAsync(PavProcessRef ref, void* outBuffer, uint32_t outSize, uint32_t* written,
                          uint32_t bitsPerSample, uint32_t samplesPerPixel, uint32_t rowPitch,
                          uint32_t SampleSequence, const void* inData, uint32_t inDataSize,
                          const tagPavDevParamV10* devParam, const tagPavResParamV10* resParam,
                          void** userData, const void* inHeaderBuffer, uint32_t inHeaderSize,
                          PavAsyncCallback callback) {
    const OutputLayout layout = {bitsPerSample, samplesPerPixel, rowPitch, SampleSequence};
    // The braces fill the request by position: layout, input and its size, header and its size.
    // The two parameter records are left out because `WithRequest` fills them in. Reordering the
    // members of the request would silently change what these calls pass.
    return WithRequest({layout, inData, inDataSize, inHeaderBuffer, inHeaderSize}, devParam, resParam,
                       [&](const FrameRequest& request) {
                           // Built inside the lambda, because the request is complete only after
                           // the conversion. Both `call` and `request` end with this call.
                           AsyncCall call = {ref, {outBuffer, outSize, written}, request, userData, callback};
                           return PavGetImageAsyncCore(call);
                       });
}

PavError PavEnqueueImage(PavProcessRef ref, uint32_t bitsPerSample, uint32_t samplesPerPixel,
                         uint32_t rowPitch, uint32_t SampleSequence, const void* inData, uint32_t inDataSize,
                         const tagPavDevParamV10* devParam, const tagPavResParamV10* resParam,
                         uint64_t frameTag, const void* inHeaderBuffer, uint32_t inHeaderSize) {
    const OutputLayout layout = {bitsPerSample, samplesPerPixel, rowPitch, SampleSequence};
    // There is no output here: the buffer and its size arrive with the dequeue. The request is
    // passed on as mutable, since the core takes it by non-const reference.
    return WithRequest({layout, inData, inDataSize, inHeaderBuffer, inHeaderSize}, devParam, resParam,
                       [&](FrameRequest& request) { return PavEnqueueCore(ref, request, frameTag); });
}

PavError PavDequeueImage(PavProcessRef ref, void* outBuffer, uint32_t outSize, uint32_t* written,
                         uint64_t* frameTag) {
    // Nothing is checked here. The core insists on `written`, accepts a null `frameTag`, and asks
    // for `outBuffer` only when a frame is due.
    return Guarded([&] { return PavDequeueCore(ref, {outBuffer, outSize, written}, frameTag); });
}

PavError PavPreProcessForGetImageWithGpuMemory(PavProcessRef ref, uint32_t bitsPerSample,
                                               uint32_t samplesPerPixel, uint32_t rowPitch,
                                               uint32_t SampleSequence, const void* inHeaderBuffer,
                                               uint32_t inHeaderSize, const tagPavDevParamV10* devParam,
                                               const tagPavResParamV10* resParam, uint32_t* outSize) {
    const OutputLayout layout = {bitsPerSample, samplesPerPixel, rowPitch, SampleSequence};
    // The header takes the place of the input data in the request, and the request's own header
    // fields stay empty. No frame data exists on the host at this point, so the size passed as
    // input is the header's.
    return WithRequest({layout, inHeaderBuffer, inHeaderSize}, devParam, resParam,
                       [&](FrameRequest& request) { return PavPreProcessCore(ref, request, outSize); });
}

PavError PavGetImageWithGpuMemory(PavProcessRef ref, void* outBuffer, uint32_t outSize, uint32_t* written,
                                  void* inBuffer, uint32_t inDataSize) {
    // This call brings neither an output layout nor parameter records, so no request is built and
    // the core has to rely on what `ref` already holds.
    return Guarded([&] {
        return PavGpuMemoryCore(ref, {outBuffer, outSize, written}, inBuffer, inDataSize);
    });
}

PavError PavGetFormatId(const void* buffer, uint32_t size, uint32_t* formatId) {
    return Guarded([&] { return PavGetFormatIdCore(buffer, size, formatId); });
}

PavError PavGetImageInfo(uint32_t formatId, const void* buffer, uint32_t size, uint32_t infoCode,
                         void* output) {
    return Guarded([&] { return PavGetImageInfoCore(formatId, buffer, size, infoCode, output); });
}

PavError PavGetOutImageSize(const tagPavResParamV10* resParam, uint32_t* width, uint32_t* height,
                            const void* inHeaderBuffer, uint32_t inHeaderSize) {
    // The conversion would take a missing record for the defaults.
    PAV_TRY(RequireArguments({{resParam, "resParam"}}));
    // The request is empty but for the result record, and a null development record goes into the
    // conversion. The core gets a pointer into the request, which is valid for the length of this
    // call.
    return WithRequest({}, nullptr, resParam, [&](const FrameRequest& request) {
        return PavGetOutImageSizeCore(&request.resParam, width, height, inHeaderBuffer, inHeaderSize);
    });
}

PavError PavCreateHeaderPack(const PavHeaderItem* items, int32_t count, void* outBuffer, int32_t outSize,
                             uint32_t* written) {
    return Guarded([&] { return PavCreateHeaderPackCore(items, count, outBuffer, outSize, written); });
}

PavError PavGetWBGain(PavProcessRef ref, uint32_t gains[4]) {
    return Guarded([&] { return GetWBGain(ref, gains); });
}

PavError PavGetAcesIDT(PavProcessRef ref, uint32_t* illuminant, char* name) {
    return Guarded([&] { return GetAcesIDT(ref, illuminant, name); });
}

PavError PavGetColorSpace(PavProcessRef ref, PavColorSpace* colorSpace, char* name) {
    return Guarded([&] { return GetColorSpace(ref, colorSpace, name); });
}

PavError PavGetSdkInfo(uint16_t* version, uint32_t* depth, uint32_t* code) {
    // The older form of the query: it answers for CUDA and the plain development type, where the
    // export below lets the caller choose both.
    return Guarded(
        [&] { return GetSdkInfo(version, depth, code, kPavDevice_CUDA, kPavProcessType_Develop); });
}

PavError PavGetSdkInfoWithDevice(uint16_t* version, uint32_t* depth, uint32_t* code, int32_t deviceKind,
                                 uint32_t processType) {
    return Guarded([&] { return GetSdkInfo(version, depth, code, deviceKind, processType); });
}

PavError PavGetGpuSystemInfo(PavGpuSystemInfo* cuda, PavGpuSystemInfo* openCL) {
    return Guarded([&] {
        // Either pointer may be null, and that kind of device is then not queried.
        if (cuda != nullptr) GetGpuSystemInfo(cuda, kPavDevice_CUDA);
        if (openCL != nullptr) GetGpuSystemInfo(openCL, kPavDevice_OpenCL);
        return kPavError_None;
    });
}

PavError PavGetGpuSystemInfoWithDevice(PavGpuSystemInfo* info, int32_t deviceKind) {
    return Guarded([&] { return GetGpuSystemInfo(info, deviceKind); });
}

PavError PavGetGpuInfoList(PavGpuInfo* cuda, PavGpuInfo* openCL) {
    return Guarded([&] {
        // Unlike the system query above, both pointers go on without a null test here. A failure
        // for CUDA returns at once, and the OpenCL list is then not filled.
        PAV_TRY(GetGpuInfoList(cuda, kPavDevice_CUDA));
        return GetGpuInfoList(openCL, kPavDevice_OpenCL);
    });
}

PavError PavGetGpuInfoListWithDevice(PavGpuInfo* list, int32_t deviceKind) {
    return Guarded([&] { return GetGpuInfoList(list, deviceKind); });
}

PavError PavGetGpuInfoListWithDeviceDS(PavGpuInfoDS* list, int32_t deviceKind) {
    // The call looks the same as in the export above; the type of `list` is what tells the two
    // record layouts apart.
    return Guarded([&] { return GetGpuInfoList(list, deviceKind); });
}

PavError PavAllocate(void** buffer, int32_t size, int32_t deviceKind) {
    return Guarded([&] { return PavAllocateCore(buffer, size, deviceKind); });
}

PavError PavDeallocate(void* buffer, int32_t deviceKind) {
    return Guarded([&] { return PavDeallocateCore(buffer, deviceKind); });
}

PavError PavDeviceAllocate(PavProcessRef ref, void** buffer, uint32_t size, int32_t bufferType,
                           uint32_t deviceBit) {
    // Takes the process reference as well as a device bit, unlike `PavAllocate`, which needs just
    // a device kind and so works without a reference.
    return Guarded([&] { return DeviceAllocate(ref, buffer, size, bufferType, deviceBit); });
}

PavError PavDeviceDeallocate(PavProcessRef ref, void* buffer) {
    return Guarded([&] { return DeviceDeallocate(ref, buffer); });
}

PavError PavReadProcessInfo(const char*, tagPavDevParamV10*, tagPavResParamV10*) {
    // The arguments are unnamed because nothing reads them, and the caller's records stay as they
    // were. The two process-info exports answer "not implemented", while the Intel ones below
    // answer "not supported", so a host can tell the cases apart.
    return Unavailable(kPavError_NotImplemented, __func__);
}

PavError PavWriteProcessInfo(const char*, const tagPavDevParamV10*, const tagPavResParamV10*) {
    return Unavailable(kPavError_NotImplemented, __func__);
}

PavError PavAllocateD3DSurfacesForIntel() {
    return Unavailable(kPavError_NotSupported, __func__);
}

PavError PavCleanupDeviceHandleForIntel() {
    return Unavailable(kPavError_NotSupported, __func__);
}

PavError PavCreateDeviceHandleForIntel() {
    return Unavailable(kPavError_NotSupported, __func__);
}

PavError PavDeallocateD3DSurfacesForIntel() {
    return Unavailable(kPavError_NotSupported, __func__);
}

PavError PavSetDeviceHandleForIntel() {
    return Unavailable(kPavError_NotSupported, __func__);
}

PavError PavSetImageParamForIntel() {
    return Unavailable(kPavError_NotSupported, __func__);
}
