#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "PavDecoder.h"
#include "core/develop_block.h"
#include "platform/shared_library.h"

namespace pav {

/// The decoder library and the one decoder object that all process references share.
class DecoderLibrary {
public:
    /// Null when the library is missing or does not make its object.
    static std::shared_ptr<DecoderLibrary> PavLoadDecoder();

    /// The file that PavLoadDecoder opens, beside this library.
    static std::filesystem::path File();

    ~DecoderLibrary();

    PavDecodeInterface& Interface() const { return *interface_; }

private:
    SharedLibrary module_;
    PavDecoderFactory factory_{};
    PavDecoderObject* object_ = nullptr;
    PavDecodeInterface* interface_ = nullptr;
};

/// One frame inside the decoder. Each step gives false when the decoder reports a failure.
class DecodeHandle {
public:
    DecodeHandle() = default;
    ~DecodeHandle() { Close(); }
    DecodeHandle(const DecodeHandle&) = delete;
    DecodeHandle& operator=(const DecodeHandle&) = delete;

    /// What refused to open a handle, for the host to be told.
    enum class Refusal { kNone, kNoDecoder, kOpen, kSetData, kStart };

    /// `decodeFactor` is 1, 2, 4 or 8, and `data` must outlive the handle.
    Refusal Open(std::shared_ptr<DecoderLibrary> decoder, const CodecParams& params, uint32_t decodeFactor,
                 std::span<const uint8_t> data);
    bool DecodeTile(uint32_t tile) const;
    bool PlaneInfo(uint32_t& width, uint32_t& height) const;
    bool CopyRows(uint32_t firstRow, uint32_t rowCount, std::span<uint8_t> destination) const;

    /// Closing what is not open succeeds.
    bool Close();

private:
    template <class Slot, class... Args>
    bool Call(Slot PavDecodeTable::*slot, Args... args) const {
        PavDecodeInterface& interface = decoder_->Interface();
        return (interface.table->*slot)(&interface, handle_, args...) == 0;
    }

    std::shared_ptr<DecoderLibrary> decoder_;  ///< set exactly while the handle is open
    PavCodecParams params_{};                  ///< a decoder may keep the pointer to them
    void* handle_ = nullptr;
    uint32_t planeKind_ = 0;
};

}  // namespace pav
