/*
 * Wraps the library's C calls for tests, with objects that own the initialised library and a
 * process reference. Set-up failures become exceptions that carry the library's error text, while
 * the single frame calls hand their result back for the test to judge. A frame can be developed
 * directly, in a sizing call and a real one, or pass through the queue by enqueue and dequeue.
 * Output buffers are filled with a marker first and cut to the written length afterwards.
 */
#include "support/sdk_host.h"

#include <array>
#include <cstring>
#include <stdexcept>

namespace pav::test {
namespace {

/// Output buffers start with this, so that a byte which was never written shows.
constexpr uint8_t kUnwritten = 0xCD;

/// More steps than the deepest queue over eight devices has.
constexpr size_t kMostDrainSteps = 80;

void Require(PavError result, const std::string& call) {
    if (result != kPavError_None)
        throw std::runtime_error(call + " gave " + std::to_string(result) + ": " + LastErrorText());
}

uint32_t SizeOf(const Bytes& bytes) {
    return static_cast<uint32_t>(bytes.size());
}

}  // namespace

uint16_t HostImage::At(uint32_t x, uint32_t y, uint32_t channel) const {
    // Samples are read low byte first. With a width of 4, channel 2 of pixel (1, 2) lies at ((2 *
    // 4 + 1) * 3 + 2) * 2 = 58. The width must be set, which Dequeue does not do.
    const size_t offset = ((size_t{y} * width + x) * 3 + channel) * 2;
    return bytes.at(offset) | bytes.at(offset + 1) << 8;
}

std::string LastErrorText() {
    // Zero-filled, so the text is empty if the call writes nothing.
    std::array<char, 1024> text{};
    PavGetLastError(text.data(), text.size());
    return text.data();
}

void PlantLastError() {
    uint32_t written = 0;
    PavCreateHeaderPack(nullptr, 0, nullptr, -1, &written);
}

InitializedSdk::InitializedSdk(uint32_t deviceMask) {
    // A throw here leaves the object unconstructed, so its destructor does not run and
    // PavTerminateSDK is not called.
    Require(PavInitializeSDKWithDevice(deviceMask, nullptr), "PavInitializeSDKWithDevice");
}

HostProcess::HostProcess(uint32_t processType, uint32_t device, uint32_t gpuMask, uint32_t sizeClass) {
    Require(PavCreateProcessRef(&ref_, 1, device, gpuMask, processType, sizeClass), "PavCreateProcessRef");
}

PavError HostProcess::GetImage(const HostRequest& request, void* output, size_t size, uint32_t& written,
                               const void* deviceInput) const {
    // The input size is that of `request.data` even with a device buffer, which must therefore
    // hold the same bytes.
    const OutputLayout& layout = request.layout;
    return PavGetImage(ref_, output, static_cast<uint32_t>(size), &written, layout.bitsPerSample,
                       layout.samplesPerPixel, layout.rowPitch, layout.SampleSequence,
                       deviceInput != nullptr ? deviceInput : request.data.data(), SizeOf(request.data),
                       &request.devParam, &request.resParam, request.header.data(), SizeOf(request.header));
}

HostImage HostProcess::GetImage(const HostRequest& request) const {
    HostImage image;
    uint8_t nothing = 0;
    uint32_t written = 0;
    // A size of 0 is meant to fail with kPavError_OutOfMemory and put the needed size in
    // `written`. Any other result, or no size, is the final answer and goes back without bytes.
    image.result = GetImage(request, &nothing, 0, written);
    if (image.result != kPavError_OutOfMemory || written == 0) return image;

    image.bytes.assign(written, kUnwritten);
    image.result = GetImage(request, image.bytes.data(), image.bytes.size(), written);
    image.bytes.resize(written);
    // Without a separate header, the header is looked for in the data itself.
    const Bytes& header = request.header.empty() ? request.data : request.header;
    if (image.result == kPavError_None) {
        PavGetOutImageSize(&request.resParam, &image.width, &image.height, header.data(), SizeOf(header));
    }
    return image;
}

PavError HostProcess::Enqueue(const HostRequest& request, uint64_t frameTag) const {
    const OutputLayout& layout = request.layout;
    return PavEnqueueImage(ref_, layout.bitsPerSample, layout.samplesPerPixel, layout.rowPitch,
                           layout.SampleSequence, request.data.data(), SizeOf(request.data),
                           &request.devParam, &request.resParam, frameTag, request.header.data(),
                           SizeOf(request.header));
}

PavError HostProcess::EnqueueNothing() const {
    return PavEnqueueImage(ref_, 0, 0, 0, 0, nullptr, 0, nullptr, nullptr, 0, nullptr, 0);
}

HostImage HostProcess::Dequeue(size_t capacity) const {
    HostImage image{.bytes = Bytes(capacity, kUnwritten)};
    uint32_t written = 0;
    image.result = PavDequeueImage(ref_, image.bytes.data(), SizeOf(image.bytes), &written, &image.frameTag);
    // A failed dequeue keeps its result and tag but no bytes, so the marker is not mistaken for an
    // image.
    image.bytes.resize(image.result == kPavError_None ? written : 0);
    return image;
}

std::vector<HostImage> HostProcess::RunQueue(const std::vector<HostRequest>& requests,
                                             size_t capacity) const {
    std::vector<HostImage> images;
    // Each step enqueues once and dequeues once. With three requests, steps 0 to 2 send tags 1 to
    // 3, and later steps send nothing, to push out the frames still queued. The limit turns a
    // queue that never empties into an exception.
    for (size_t step = 0; step < requests.size() + kMostDrainSteps; ++step) {
        Require(step < requests.size() ? Enqueue(requests[step], step + 1) : EnqueueNothing(),
                "PavEnqueueImage");
        HostImage image = Dequeue(capacity);
        if (image.result == kPavError_QueueEmpty) return images;
        // A frame that is not ready is no outcome yet. Other failures are kept, since they belong
        // to a frame.
        if (image.result != kPavError_FrameNotReady) images.push_back(std::move(image));
    }
    throw std::runtime_error("the queue does not run empty");
}

}  // namespace pav::test
