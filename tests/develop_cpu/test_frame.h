#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/frame_record.h"
#include "develop_cpu/cpu_developer.h"

namespace pav::test {

using Pixel = std::array<uint16_t, 3>;
using Picture = std::vector<std::vector<Pixel>>;

/// The shape of a frame, in samples of the full decode level.
struct FrameShape {
    uint32_t width = 88;
    uint32_t height = 40;
    int margin = 8;     ///< left and top
    int farMargin = 8;  ///< right and bottom
    int strip = 0;      ///< left and top
    PavRect crop{};     ///< in developed pixels; empty for the whole image
    uint32_t scaleMode = kPavDownscaleNone;
    uint32_t decodeLevel = kPavDecodeLevel_Full;
    bool halfHeight = false;  ///< `height` and `crop` count stored rows
};

/// A frame record made by hand, with its input.
struct TestFrame {
    PavFrameRecord record;
    std::vector<uint16_t> samples;

    std::span<const uint8_t> Input() const {
        return {reinterpret_cast<const uint8_t*>(samples.data()), samples.size() * 2};
    }
};

/// A linear 12-bit frame of noise with hard edges, uneven gains and a matrix that mixes all colours. Its
/// curves are noise too, so that an index that is off by one shows.
TestFrame MakeTestFrame(const FrameShape& shape = {});

/// Turns the frame into one of 10- or 12-bit camera codes.
void RecordAsCodes(TestFrame& frame, uint32_t gammaType, uint32_t bits, uint32_t metadataMode);

/// Fills the mosaic with `sample(x, y)`.
void Paint(TestFrame& frame, const std::function<int(int, int)>& sample);

/// Unity gains and matrix, black at 0 and no curves: a sample p develops to 4 p + 512.
void MakeNeutral(TestFrame& frame);

void AddBarrelDistortion(TestFrame& frame);

/// Collects the rows of a picture of `width` pixels, of which there must be `picture.size()`. With
/// `takesCurves` it takes rows with their last curve still to apply, and applies it as a packer would.
class PictureSink final : public RgbRowSink {
public:
    PictureSink(Picture& picture, size_t width, bool takesCurves = false);

    void WriteRow(int y, const ConstRgbRow& row) const override;

private:
    Picture& picture_;
    size_t width_;
};

/// Fails the test unless the call succeeds and every row arrives once. `takesCurves` as for `PictureSink`.
Picture Develop(CpuDeveloper& developer, const TestFrame& frame, bool takesCurves = false);
Picture Develop(const TestFrame& frame);

/// Empty for equal pictures.
std::string FirstDifference(const Picture& actual, const Picture& expected);

}  // namespace pav::test
