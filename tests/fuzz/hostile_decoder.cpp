// A decoder library that keeps the letter of PavDecoder.h and nothing more: its results and its plane sizes
// come from a script that the fuzzer sets, and it holds the library to every promise that the header makes.
// A broken promise aborts.

#include "fuzz/hostile_decoder.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>

#include "PavDecoder.h"

namespace pav::test {
namespace {

constexpr uint32_t kSmallestPlaneKind = 3;

struct Handle {
    PavCodecParams params{};
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    std::atomic<uint32_t> planeKind = 0;
    std::atomic<uint32_t> planeWidth = 0;  ///< as last reported
    std::atomic<uint32_t> planeHeight = 0;
    std::atomic<int> stage = 0;  ///< the last step that was called
    std::atomic<uint32_t> tilesDecoded = 0;
    std::atomic<bool> failed = false;
    std::array<std::atomic<uint32_t>, kDecoderStepCount> calls{};
};

struct Decoder : PavDecoderObject, PavDecodeInterface {
    std::mutex mutex;
    std::set<Handle*> open;
};

HostileScript script;

void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "The library broke its word to the decoder: %s\n", what);
    std::abort();
}

// Reads every byte, so that a sanitizer sees data that is gone or too short.
uint32_t Touch(const uint8_t* data, uint32_t size) {
    uint32_t sum = 0;
    for (uint32_t i = 0; i < size; ++i) sum += data[i];
    return sum;
}

Decoder& Self(PavDecodeInterface* self) {
    return static_cast<Decoder&>(*self);
}

// A call on a handle that is not open, or out of the order of the header, or after a failure other than of
// its own kind, is the library's fault.
Handle& Enter(PavDecodeInterface* self, void* handle, DecoderStep step) {
    Decoder& decoder = Self(self);
    {
        const std::scoped_lock lock(decoder.mutex);
        Require(decoder.open.contains(static_cast<Handle*>(handle)), "a call names an open handle");
    }
    // The failure is looked at first: a call of the same step that starts meanwhile on another thread, and
    // fails, was made before the library could know.
    Handle& frame = *static_cast<Handle*>(handle);
    const bool failedBefore = frame.failed;
    const int stage = frame.stage.exchange(step);
    Require(stage <= step || step == kClose, "the steps come in their order");
    if (step != kClose) Require(!failedBefore || stage == step, "no other step follows a failure");
    return frame;
}

// The script's call of a step fails, and every later one.
int32_t Result(Handle* frame, DecoderStep step) {
    const uint32_t call = frame != nullptr ? ++frame->calls[step] : 1;
    const uint8_t failAt = script.failAt[step];
    const bool fails = failAt != 0 && call >= failAt;
    if (fails && frame != nullptr) frame->failed = true;
    return fails ? 1 : 0;
}

uint32_t HonestLength(uint32_t mosaicLength, uint32_t planeKind) {
    return mosaicLength < 2 ? 0 : ((mosaicLength / 2 - 1) >> planeKind) + 1;
}

int32_t Open(PavDecodeInterface* self, const PavCodecParams* params, void** handle) {
    if (Result(nullptr, kOpen) != 0) return 1;
    auto frame = std::make_unique<Handle>();
    frame->params = *params;
    const std::scoped_lock lock(Self(self).mutex);
    *handle = frame.get();
    Self(self).open.insert(frame.release());
    return 0;
}

int32_t SetData(PavDecodeInterface* self, void* handle, const void* data, uint32_t size) {
    Handle& frame = Enter(self, handle, kSetData);
    frame.data = static_cast<const uint8_t*>(data);
    frame.size = size;
    Touch(frame.data, frame.size);
    return Result(&frame, kSetData);
}

int32_t Start(PavDecodeInterface* self, void* handle, uint32_t planeKind) {
    Handle& frame = Enter(self, handle, kStart);
    Require(planeKind <= kSmallestPlaneKind, "the plane kind is one of four");
    frame.planeKind = planeKind;
    return Result(&frame, kStart);
}

// The data must still be there, whatever happened to the host's buffer since setData.
int32_t DecodeTile(PavDecodeInterface* self, void* handle, uint32_t tile) {
    Handle& frame = Enter(self, handle, kDecodeTile);
    Require(tile < frame.params.tileCount, "a tile is one of the frame's");
    Touch(frame.data, frame.size);
    const int32_t result = Result(&frame, kDecodeTile);
    if (result == 0) {
        Require(((frame.tilesDecoded.fetch_or(1U << tile) >> tile) & 1) == 0, "each tile is decoded once");
    }
    return result;
}

int32_t PlaneInfo(PavDecodeInterface* self, void* handle, uint32_t planeKind, uint32_t* width,
                  uint32_t* height) {
    Handle& frame = Enter(self, handle, kPlaneInfo);
    Require(planeKind == frame.planeKind, "the plane asked about is the one started");
    const bool honest = script.sizes == 0;
    *width = honest ? HonestLength(frame.params.width, planeKind) : script.width;
    *height = honest ? HonestLength(frame.params.height, planeKind) : script.height;
    frame.planeWidth = *width;
    frame.planeHeight = *height;
    return Result(&frame, kPlaneInfo);
}

// Only rows of a frame whose every tile was decoded, and within the size that was reported, may be asked for.
int32_t CopyRows(PavDecodeInterface* self, void* handle, uint32_t firstRow, uint32_t rowCount,
                 void* destination, uint32_t byteCount) {
    Handle& frame = Enter(self, handle, kCopyRows);
    Require(frame.tilesDecoded == (1U << frame.params.tileCount) - 1,
            "rows are copied once all tiles are decoded");
    Require(uint64_t{firstRow} + rowCount <= frame.planeHeight, "the rows lie within the plane");
    Require(byteCount / 8 / std::max<uint32_t>(frame.planeWidth, 1) >= rowCount,
            "the rows fit the destination");
    const int32_t result = Result(&frame, kCopyRows);
    // A failing copy may have written part of the rows.
    const size_t filled = result == 0 ? byteCount : size_t{byteCount} * script.share / 256;
    std::memset(destination, static_cast<int>(firstRow * 37 + script.fill), filled);
    return result;
}

int32_t Close(PavDecodeInterface* self, void* handle) {
    Enter(self, handle, kClose);
    const int32_t result = Result(static_cast<Handle*>(handle), kClose);
    Decoder& decoder = Self(self);
    const std::scoped_lock lock(decoder.mutex);
    decoder.open.erase(static_cast<Handle*>(handle));
    delete static_cast<Handle*>(handle);
    return result;
}

PavDecodeInterface* DecodeInterface(PavDecoderObject* self) {
    return static_cast<Decoder*>(self);
}

constexpr PavDecoderObjectTable kObjectTable = {.decodeInterface = DecodeInterface};
constexpr PavDecodeTable kDecodeTable = {.open = Open,
                                         .planeInfo = PlaneInfo,
                                         .setData = SetData,
                                         .start = Start,
                                         .decodeTile = DecodeTile,
                                         .copyRows = CopyRows,
                                         .close = Close};

Decoder* theDecoder = nullptr;

int32_t Create(PavDecoderObject** object) {
    theDecoder = new Decoder;
    theDecoder->PavDecoderObject::table = &kObjectTable;
    theDecoder->PavDecodeInterface::table = &kDecodeTable;
    *object = theDecoder;
    return 0;
}

int32_t Destroy(PavDecoderObject* object) {
    Require(object == theDecoder, "the decoder destroyed is the one made");
    const bool closedAll = theDecoder->open.empty();
    delete theDecoder;
    theDecoder = nullptr;
    return closedAll ? 0 : 1;
}

}  // namespace
}  // namespace pav::test

extern "C" PAV_API int32_t CreateObject(PavDecoderFactory* factory) {
    *factory = {pav::test::Create, pav::test::Destroy};
    return 0;
}

extern "C" PAV_API void PavHostile_Play(const pav::test::HostileScript* script) {
    pav::test::script = *script;
}

extern "C" PAV_API size_t PavHostile_OpenHandles() {
    using pav::test::theDecoder;
    if (theDecoder == nullptr) return 0;
    const std::scoped_lock lock(theDecoder->mutex);
    return theDecoder->open.size();
}
