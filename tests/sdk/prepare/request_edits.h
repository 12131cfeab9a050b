#pragma once

#include <algorithm>
#include <cstddef>

#include "support/box_writer.h"
#include "support/host_request.h"
#include "support/movie_header_writer.h"

// Requests, and ways to put into their headers what the writers never would.

namespace pav::test {

/// Decompressed input in which every sample is the same.
inline HostRequest FlatRequest(const FrameDescription& frame, PavFormatId format, uint16_t sample = 700) {
    const std::vector<uint16_t> mosaic(size_t{frame.MosaicWidth()} * frame.StoredHeight(), sample);
    return MakeRequest(frame, mosaic, kPavDataType_PAVDecompressed, format);
}

inline void Overwrite(Bytes& bytes, size_t offset, const ByteWriter& fields) {
    std::ranges::copy(fields.Done(), bytes.begin() + static_cast<ptrdiff_t>(offset));
}

inline ByteWriter Big() {
    return ByteWriter(std::endian::big);
}

inline ByteWriter Little() {
    return ByteWriter(std::endian::little);
}

/// The frame's movie header, with `fields` at `offset` of one of its packs.
inline Bytes MovieHeaderWith(const FrameDescription& frame, MoviePack pack, size_t offset,
                             const ByteWriter& fields) {
    Bytes edited = WriteMoviePack(frame, pack);
    Overwrite(edited, offset, fields);
    MovieHeaderBlocks blocks = WriteMovieHeaderBlocks(frame, {pack});
    blocks.timedPayload = Join({blocks.timedPayload, edited});
    return blocks.Header();
}

/// Where the values of a second-layout packet begin in its pack, after the pack's and the record's headers.
inline constexpr size_t kSecondPacketValues = 20;

}  // namespace pav::test
