// The stand-in decoder library: PavDecoder.h over the codec of codec.h.

#include <algorithm>
#include <list>
#include <memory>
#include <mutex>

#include "PavDecoder.h"
#include "frame_decoder.h"

namespace pav::codec {
namespace {

// Owns every handle. A closed one waits for the next frame, whose planes then need no fresh memory.
struct Decoder : PavDecoderObject, PavDecodeInterface {
    // Guards the two lists, not the frames in them: calls that work on an open handle do not take
    // it.
    std::mutex mutex;
    // A handle is the address of an element here. List elements keep their address when spliced,
    // so it holds while other frames open and close.
    std::list<FrameDecoder> open;
    std::list<FrameDecoder> closed;
};

// Turns a step's outcome into the interface's code, 0 for success and 1 for failure. Exceptions
// end here too, since one that left a noexcept function would end the process.
template <class Step>
int32_t Result(Step step) noexcept {
    try {
        return step() ? 0 : 1;
    } catch (...) {
        return 1;
    }
}

// Nothing is looked up, so the handle must come from Open and not have been closed since.
FrameDecoder& Frame(void* handle) {
    return *static_cast<FrameDecoder*>(handle);
}

int32_t Open(PavDecodeInterface* self, const PavCodecParams* params, void** handle) {
    return Result([&] {
        auto& decoder = static_cast<Decoder&>(*self);
        const std::scoped_lock lock(decoder.mutex);
        if (decoder.closed.empty()) decoder.closed.emplace_front();
        // The frame is opened while still in `closed`. If that fails or throws, it stays there for
        // the next attempt and the caller's handle is not written.
        if (!decoder.closed.front().Open(*params)) return false;
        decoder.open.splice(decoder.open.begin(), decoder.closed, decoder.closed.begin());
        *handle = &decoder.open.front();
        return true;
    });
}

int32_t Close(PavDecodeInterface* self, void* handle) {
    return Result([&] {
        auto& decoder = static_cast<Decoder&>(*self);
        const std::scoped_lock lock(decoder.mutex);
        // Searching by address makes a null or already closed handle a plain failure, with both
        // lists unchanged.
        const auto frame = std::find_if(decoder.open.begin(), decoder.open.end(),
                                        [&](const FrameDecoder& each) { return &each == handle; });
        if (frame == decoder.open.end()) return false;
        // Put at the front, where Open looks first, so the frame closed last is reused first.
        decoder.closed.splice(decoder.closed.begin(), decoder.open, frame);
        return true;
    });
}

int32_t PlaneInfo(PavDecodeInterface*, void* handle, uint32_t planeKind, uint32_t* width, uint32_t* height) {
    return Result([&] { return Frame(handle).PlaneInfo(planeKind, *width, *height); });
}

int32_t SetData(PavDecodeInterface*, void* handle, const void* data, uint32_t size) {
    return Result([&] { return Frame(handle).SetData({static_cast<const uint8_t*>(data), size}); });
}

int32_t Start(PavDecodeInterface*, void* handle, uint32_t planeKind) {
    return Result([&] { return Frame(handle).Start(planeKind); });
}

int32_t DecodeOneTile(PavDecodeInterface*, void* handle, uint32_t tile) {
    return Result([&] { return Frame(handle).DecodeTile(tile); });
}

int32_t CopyRows(PavDecodeInterface*, void* handle, uint32_t firstRow, uint32_t rowCount, void* destination,
                 uint32_t byteCount) {
    return Result([&] {
        return Frame(handle).CopyRows(firstRow, rowCount, {static_cast<uint8_t*>(destination), byteCount});
    });
}

PavDecodeInterface* DecodeInterface(PavDecoderObject* self) {
    // The two interfaces are separate bases at different addresses. The cast goes through Decoder
    // so that the pointer is adjusted; reinterpreting it would give the wrong object.
    return static_cast<Decoder*>(self);
}

constexpr PavDecoderObjectTable kObjectTable = {.decodeInterface = DecodeInterface};
constexpr PavDecodeTable kDecodeTable = {.open = Open,
                                         .planeInfo = PlaneInfo,
                                         .setData = SetData,
                                         .start = Start,
                                         .decodeTile = DecodeOneTile,
                                         .copyRows = CopyRows,
                                         .close = Close};

int32_t Create(PavDecoderObject** object) {
    return Result([&] {
        auto decoder = std::make_unique<Decoder>();
        // Both bases have a member called `table`, so each must be named with its base.
        decoder->PavDecoderObject::table = &kObjectTable;
        decoder->PavDecodeInterface::table = &kDecodeTable;
        *object = decoder.release();
        return true;
    });
}

// Fails, having freed everything all the same, when a handle was never closed.
int32_t Destroy(PavDecoderObject* object) {
    // The temporary owner lives until the return value has been computed, so the list is examined
    // before the decoder is deleted. The cast to Decoder makes the deletion run the destructors of
    // both lists.
    return Result([&] { return std::unique_ptr<Decoder>(static_cast<Decoder*>(object))->open.empty(); });
}

}  // namespace
}  // namespace pav::codec

// Has C linkage so that the symbol keeps its plain name. It only hands out the two functions; a
// decoder exists once Create is called.
extern "C" PAV_API int32_t CreateObject(PavDecoderFactory* factory) {
    *factory = {pav::codec::Create, pav::codec::Destroy};
    return 0;
}
