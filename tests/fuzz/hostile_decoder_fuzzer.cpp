// Compressed frames through the C interface, with the hostile decoder of hostile_decoder.cpp behind it. An
// input is the decoder's script, then the way in (the plain call, the queue or asynchronous jobs) and the
// frame's shape and output.

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "fuzz/fuzz_target.h"
#include "fuzz/hostile_decoder.h"
#include "fuzz/sdk_require.h"
#include "platform/paths.h"
#include "platform/shared_library.h"
#include "support/scene.h"
#include "support/sdk_host.h"

namespace pav::test {
namespace {

// kWayCount is the modulus that folds any byte into a way, so a new way belongs before it.
enum class Way : uint8_t { kPlain, kQueue, kJobs, kWayCount };

/// The choices after the script, each one byte.
struct Choices {
    // Each of these is taken modulo the number of its options, so no byte value is invalid.
    uint8_t way;
    uint8_t width;
    uint8_t height;
    uint8_t level;
    uint8_t output;
    uint8_t format;
    uint8_t frames;
};

// With four-byte alignment of the sizes this is 27: ten single bytes, two of padding and two words
// make a script of 20, and the choices add 7. Changes to the padding bytes of an input have no
// effect.
constexpr size_t kInputBytes = sizeof(HostileScript) + sizeof(Choices);

/// More dequeues than the deepest queue needs to run empty.
constexpr int kDrainSteps = 40;

class HostileDecoder {
public:
    HostileDecoder() {
        // Both names must be found before the object exists, so Play and OpenHandles can call
        // their pointers without a check.
        if (!library_.Bind(play_, "PavHostile_Play") ||
            !library_.Bind(openHandles_, "PavHostile_OpenHandles")) {
            throw std::runtime_error("no hostile decoder lies beside this program");
        }
    }

    void Play(const HostileScript& script) const { play_(&script); }
    size_t OpenHandles() const { return openHandles_(); }

private:
    // Declared first, so it is loaded before the constructor binds from it. The two pointers lead
    // into it and are good only as long as it lives.
    SharedLibrary library_{HostExecutablePath(LibraryFileName("ridadi"))};
    PlayFunction* play_ = nullptr;
    OpenHandlesFunction* openHandles_ = nullptr;
};

// The order of the members counts: the decoder is loaded before the SDK starts, and the two
// processes are destroyed before either of them.
struct Host {
    HostileDecoder decoder;
    InitializedSdk sdk;
    HostProcess developer{kPavProcessType_DecompressAndDevelop};
    HostProcess decompressor{kPavProcessType_Decompress};
};

// Built at the first call and kept for the whole run, so whatever one input leaves in these
// processes is there for the next.
Host& TheHost() {
    static Host host;
    return host;
}

HostRequest Request(const Choices& choices, int shot) {
    FrameDescription frame;
    // The library holds a reduced plane's width to the frame's, which it then is only when they divide.
    frame.imageWidth = 16 * (1 + choices.width % 6);
    // The width runs from 16 to 96 in steps of 16, the height from 2 to 32 in steps of 2. The
    // seeds' 7 and 5 give 16 * 2 = 32 by 2 * 6 = 12.
    frame.imageHeight = 2 * (1 + choices.height % 16);
    const Mosaic mosaic(size_t{frame.MosaicWidth()} * frame.StoredHeight(), static_cast<uint16_t>(shot));
    const auto format = choices.format % 2 != 0 ? kPavFormat_SingleFrame : kPavFormat_MovieFrame;
    HostRequest request = MakeRequest(frame, mosaic, kPavDataType_PAVCompressed, format);
    constexpr std::array kOutputs = {kPavDataType_RGBLUTApplied, kPavDataType_PAVDecompressed,
                                     kPavDataType_TEV};
    request.resParam.outDataType = kOutputs[choices.output % kOutputs.size()];
    constexpr std::array kLevels = {kPavDecodeLevel_Full, kPavDecodeLevel_Half, kPavDecodeLevel_Quarter};
    request.resParam.decodeLevel = kLevels[choices.level % kLevels.size()];
    return request;
}

// `share`, `width` and `height` need no look: they count only once a copy fails or `sizes` is not
// 0.
bool Honest(const HostileScript& script) {
    return script.sizes == 0 && std::ranges::all_of(script.failAt, [](uint8_t call) { return call == 0; });
}

// A lying decoder may cost a frame but nothing else; an honest one is never blamed.
void ThroughPlainCall(const HostileScript& script, const HostRequest& request) {
    const HostImage image = TheHost().developer.GetImage(request);
    if (Honest(script) && image.result != kPavError_None) {
        Require(!LastErrorText().starts_with("Failed to"), "a decoder that keeps its word is not blamed");
    }
}

// Each step puts one thing in and takes one out. With 5 frames, steps 0 to 4 enqueue requests
// numbered 1 to 5 and up to 40 more enqueue nothing. The first dequeue that reports an empty queue
// ends the loop; other results, errors included, are let pass.
void ThroughQueue(const HostRequest& request, int frames) {
    const HostProcess& process = TheHost().developer;
    for (int step = 0; step < frames + kDrainSteps; ++step) {
        if (step < frames) {
            process.Enqueue(request, step + 1);
        } else {
            process.EnqueueNothing();
        }
        if (process.Dequeue(64 * 1024).result == kPavError_QueueEmpty) return;
    }
    Require(false, "the queue runs empty");
}

PavError NoteResult(PavProcessRef, void*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                    const void*, uint32_t, tagPavDevParamV10*, tagPavResParamV10*, void**, const void*,
                    uint32_t, PavError) {
    return kPavError_None;
}

// The results of single jobs are not looked at, since the decoder may have failed them; the reset
// must succeed all the same.
void ThroughJobs(const std::vector<HostRequest>& requests) {
    const PavProcessRef ref = TheHost().decompressor.Ref();
    // A job writes its count and reads its records until it has called back.
    std::vector<Bytes> outputs(requests.size(), Bytes(64 * 1024));
    // These vectors get their full size before the first job starts and never grow, so the
    // addresses handed to the jobs stay good.
    std::vector<uint32_t> written(requests.size());
    std::vector<void*> userData(requests.size());
    for (size_t i = 0; i < requests.size(); ++i) {
        const HostRequest& request = requests[i];
        PavGetImageAsync(ref, outputs[i].data(), outputs[i].size(), &written[i], 0, 0, 0, 0,
                         request.data.data(), request.data.size(), &request.devParam, &request.resParam,
                         &userData[i], request.header.data(), request.header.size(), NoteResult);
    }
    // This has to stay inside the function, while the buffers that the jobs were given are still
    // alive.
    Require(PavResetProcessRef(ref) == kPavError_None, "a reference is reset");
}

}  // namespace

// Nine seeds, three ways by three outputs, each with a script of zeros, which Honest accepts.
// Their 4 in `frames` means 1 + 4 % 6 = 5 queued frames, or four jobs.
std::vector<Bytes> FuzzSeeds() {
    std::vector<Bytes> seeds;
    for (uint8_t way = 0; way < static_cast<uint8_t>(Way::kWayCount); ++way) {
        for (uint8_t output = 0; output < 3; ++output) {
            Bytes& seed = seeds.emplace_back(kInputBytes);
            const Choices choices = {.way = way, .width = 7, .height = 5, .output = output, .frames = 4};
            std::memcpy(&seed[sizeof(HostileScript)], &choices, sizeof choices);
        }
    }
    return seeds;
}

size_t FuzzMaxLen() {
    return kInputBytes;
}

void FuzzOne(std::span<const uint8_t> input) {
    Bytes bytes(input.begin(), input.end());
    // Pads a short input with zeros and cuts a long one, so the copies below stay inside. An empty
    // input becomes a plain call for a 16 by 2 frame with an honest decoder.
    bytes.resize(kInputBytes);
    HostileScript script;
    Choices choices{};
    std::memcpy(&script, bytes.data(), sizeof script);
    std::memcpy(&choices, &bytes[sizeof script], sizeof choices);

    Host& host = TheHost();
    // The script has to be in place before a request reaches the decoder.
    host.decoder.Play(script);
    const int frames = 1 + choices.frames % 6;
    switch (static_cast<Way>(choices.way % static_cast<uint8_t>(Way::kWayCount))) {
    case Way::kPlain: ThroughPlainCall(script, Request(choices, 0)); break;
    case Way::kQueue: ThroughQueue(Request(choices, 0), frames); break;
    default: {
        std::vector<HostRequest> requests;
        // A job delivers raw samples only; the fourth waits for a free slot.
        for (int shot = 0; shot < std::min(frames, 4); ++shot) {
            HostRequest& request = requests.emplace_back(Request(choices, shot));
            if (request.resParam.outDataType == kPavDataType_RGBLUTApplied) {
                request.resParam.outDataType = kPavDataType_PAVDecompressed;
            }
        }
        ThroughJobs(requests);
    }
    }
    // Checked after whichever way was taken, so a handle that leaks through a failed step is
    // pinned on the input that caused it.
    Require(host.decoder.OpenHandles() == 0, "every handle is closed");
}

}  // namespace pav::test
