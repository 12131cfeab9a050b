/*
 * Loads the decoder library, has its factory make one object, and passes frames through that
 * object's function table. A handle is opened, its tiles are decoded and its rows copied out;
 * until it is closed, its shared pointer keeps the library loaded.
 */
#include "sdk/decoder_library.h"

#include <bit>

#include "platform/paths.h"

namespace pav {

std::shared_ptr<DecoderLibrary> DecoderLibrary::PavLoadDecoder() {
    auto library = std::make_shared<DecoderLibrary>();
    library->module_ = SharedLibrary(File());

    PavCreateObjectFunction* createObject = nullptr;
    PavDecoderFactory& factory = library->factory_;
    if (!library->module_.Bind(createObject, "CreateObject") || createObject(&factory) != 0) return nullptr;

    PavDecoderObject* object = nullptr;
    if (factory.create(&object) != 0 || object == nullptr) return nullptr;
    // Stored before the interface is asked for, so that the destructor destroys the object even if
    // there is no interface.
    library->object_ = object;
    library->interface_ = object->table->decodeInterface(object);
    return library->interface_ != nullptr ? library : nullptr;
}

std::filesystem::path DecoderLibrary::File() {
    return PavGetModulePath(LibraryFileName("ridadi"));
}

DecoderLibrary::~DecoderLibrary() {
    // The object goes before `module_` unloads its code. If destroying it fails, the library stays
    // loaded.
    if (object_ != nullptr && factory_.destroy(object_) != 0) module_.KeepLoaded();
}

DecodeHandle::Refusal DecodeHandle::Open(std::shared_ptr<DecoderLibrary> decoder, const CodecParams& params,
                                         uint32_t decodeFactor, std::span<const uint8_t> data) {
    Close();
    if (decoder == nullptr) return Refusal::kNoDecoder;
    PavDecodeInterface& interface = decoder->Interface();
    params_ = std::bit_cast<PavCodecParams>(params);
    if (interface.table->open(&interface, &params_, &handle_) != 0) return Refusal::kOpen;

    // Set only once the decoder has opened the handle, so a refused open leaves nothing to close,
    // while a failure in the steps below still does.
    decoder_ = std::move(decoder);
    // Factors 1, 2, 4 and 8 become plane kinds 0, 1, 2 and 3.
    planeKind_ = std::countr_zero(decodeFactor);
    if (!Call(&PavDecodeTable::setData, data.data(), static_cast<uint32_t>(data.size()))) {
        return Refusal::kSetData;
    }
    return Call(&PavDecodeTable::start, planeKind_) ? Refusal::kNone : Refusal::kStart;
}

bool DecodeHandle::DecodeTile(uint32_t tile) const {
    return Call(&PavDecodeTable::decodeTile, tile);
}

bool DecodeHandle::PlaneInfo(uint32_t& width, uint32_t& height) const {
    return Call(&PavDecodeTable::planeInfo, planeKind_, &width, &height);
}

bool DecodeHandle::CopyRows(uint32_t firstRow, uint32_t rowCount, std::span<uint8_t> destination) const {
    return Call(&PavDecodeTable::copyRows, firstRow, rowCount, destination.data(),
                static_cast<uint32_t>(destination.size()));
}

bool DecodeHandle::Close() {
    const bool closed = decoder_ == nullptr || Call(&PavDecodeTable::close);
    // Dropped even if closing failed, so there is no second attempt. The call above needs it, and
    // the last owner to let go unloads the library.
    decoder_ = nullptr;
    return closed;
}

}  // namespace pav
