// The stand-in decoder, behind its C interface. An input is a decode level, a flag and a stream.

#include <cstdlib>
#include <cstring>
#include <numeric>

#include "codec.h"
#include "fuzz/fuzz_target.h"
#include "sdk/decoder_library.h"

namespace pav::test {
namespace {

constexpr size_t kOptionBytes = 2;

// No mutation keeps the checksums right, and without them none would get as far as the rows.
void MendChecksums(codec::StreamHeader header, Bytes& stream) {
    const std::optional<codec::Tiles> tiles = codec::FindTiles(stream, header.width, header.height);
    if (!tiles) return;
    for (size_t i = 0; i < tiles->size(); ++i) header.tileChecksums[i] = codec::Checksum((*tiles)[i].bytes);
    std::memcpy(stream.data(), &header, sizeof header);
}

/// Empty when the decoder refuses the stream.
std::vector<uint16_t> Decode(const codec::StreamHeader& header, const Bytes& stream, uint32_t factor) {
    static const std::shared_ptr<DecoderLibrary> decoder = DecoderLibrary::PavLoadDecoder();
    if (decoder == nullptr) std::abort();
    const PavCodecParams params = {
        .width = header.width, .height = header.height, .tileCount = codec::kTileCount};
    DecodeHandle handle;
    if (handle.Open(decoder, std::bit_cast<CodecParams>(params), factor, stream) !=
        DecodeHandle::Refusal::kNone) {
        return {};
    }

    bool decoded = true;
    for (uint32_t tile = 0; tile < codec::kTileCount; ++tile) decoded &= handle.DecodeTile(tile);
    uint32_t width = 0;
    uint32_t height = 0;
    if (!handle.PlaneInfo(width, height)) std::abort();
    std::vector<uint16_t> mosaic(size_t{4} * width * height);
    const std::span bytes(reinterpret_cast<uint8_t*>(mosaic.data()), mosaic.size() * sizeof(uint16_t));
    if (handle.CopyRows(1, height, bytes) || handle.CopyRows(0, height, bytes.subspan(1))) std::abort();
    if (handle.CopyRows(0, height, bytes) != decoded) std::abort();
    return decoded ? mosaic : std::vector<uint16_t>();
}

}  // namespace

std::vector<Bytes> FuzzSeeds() {
    std::vector<Bytes> seeds;
    for (const auto& [width, height] : {std::pair{2, 6}, {18, 6}, {70, 6}, {96, 64}}) {
        std::vector<uint16_t> mosaic(width * height);
        std::iota(mosaic.begin(), mosaic.end(), 0);
        seeds.push_back(ByteWriter().U8(0).U8(1).Raw(codec::EncodeMosaic(mosaic, width, height)).Done());
    }
    return seeds;
}

// Room for the stream of a small frame of 96 x 64 samples, such as the seeds hold, twice over.
size_t FuzzMaxLen() {
    return 32768;
}

void FuzzOne(std::span<const uint8_t> input) {
    if (input.size() < kOptionBytes) return;
    const uint32_t factor = 1U << input[0] % 4;
    Bytes stream(input.begin() + kOptionBytes, input.end());
    codec::StreamHeader header = {.width = 2, .height = 2};
    if (stream.size() >= sizeof header) std::memcpy(&header, stream.data(), sizeof header);
    if (input[1] != 0) MendChecksums(header, stream);

    const std::vector<uint16_t> mosaic = Decode(header, stream, factor);
    if (mosaic.empty() || factor != 1) return;
    if (Decode(header, codec::EncodeMosaic(mosaic, header.width, header.height), 1) != mosaic) std::abort();
}

}  // namespace pav::test
