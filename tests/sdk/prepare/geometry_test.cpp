/*
 * Checks how a requested crop and downscale turn into the rectangles of a develop block: what is
 * read from the frame, what size is developed and where the picture lands in the output. Most
 * tests build a request for a 4096 by 2160 frame, prepare it and compare the block's fields with
 * worked numbers. A frame split into shares is judged by turning its records back into one list of
 * output rows, which must match the unsplit frame. The resize filters are tested apart from any
 * frame, by fixed coefficients and by their sums.
 */
#include "sdk/prepare/geometry.h"

#include "sdk/prepare/prepared_frame.h"
#include "support/sdk_host.h"

namespace pav::test {
namespace {

using Four = std::array<int64_t, 4>;

Four Words(const PavRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

// Both x edges come before both y edges, so {0, 2048, 0, 1080} is a picture 2048 wide and 1080
// high.
Four Words(const EdgeRect& rect) {
    return {rect.x0, rect.x1, rect.y0, rect.y1};
}

// None of the margins, 10 and 6, is a multiple of four; the 0x103 case below depends on that.
HostRequest Request4K(uint32_t downscale, PavRect crop, bool halfHeight = false) {
    HostRequest request = HeaderOnlyRequest(
        {.imageWidth = 4096, .imageHeight = 2160, .margins = {10, 6, 10, 6}, .halfHeight = halfHeight});
    request.resParam.downscale = downscale;
    request.resParam.crop = crop;
    return request;
}

constexpr PavRect kWhole = {0, 0, 4096, 2160};

TEST(Geometry, PlacesThePictureInTheOutput) {
    // A host resize implies host output: hostOutput is expected for both host stages, hostResize
    // for the last alone.
    enum Stages { kDevice, kHostOutput, kHostResize };
    struct Case {
        uint32_t downscale;
        PavRect crop;
        bool halfHeight;
        Four source;
        std::array<uint32_t, 2> developed;
        Four picture;
        Stages stages;
    };
    // Fitting 4096 by 2160 into 1920 by 1080 gives 1920 * 2160 / 4096 = 1012 whole rows, with
    // (1080 - 1012) / 2 = 34 above them, hence {0, 1920, 34, 1046}. A crop of 3002 by 2000 becomes
    // 1621 columns and leaves 299, so 149 go to the left and 150 to the right. With half height, a
    // crop of 200 rows from row 8 reads 100 stored rows from row 4, and downscale 1 develops them
    // back to 200.
    int row = 0;
    // clang-format off
    for (const Case& c : std::initializer_list<Case>{
        {1,     {3, 5, 101, 51},    false, {3, 5, 100, 50},    {100, 50},    {0, 100, 0, 50},        kDevice},
        {32,    kWhole,             false, {0, 0, 4096, 2160}, {4096, 2160}, {0, 4096, 0, 2160},     kDevice},
        {2,     kWhole,             false, {0, 0, 4096, 2160}, {4096, 2160}, {0, 2048, 0, 1080},     kHostResize},
        {0x102, {4, 8, 400, 200},   false, {2, 4, 200, 100},   {200, 100},   {0, 200, 0, 100},       kDevice},
        // The margins put the whole image off the grid of four.
        {0x103, kWhole,             false, {0, 0, 1022, 538},  {1022, 538},  {1, 1023, 1, 539},      kHostOutput},
        {16,    {0, 0, 1000, 500},  false, {0, 0, 1000, 500},  {1000, 500},  {460, 1460, 290, 790},  kHostOutput},
        {16,    kWhole,             false, {0, 0, 4096, 2160}, {4096, 2160}, {0, 1920, 34, 1046},    kHostResize},
        {16,    {0, 0, 2160, 2160}, false, {0, 0, 2160, 2160}, {2160, 2160}, {420, 1500, 0, 1080},   kHostResize},
        // The odd column of the border goes to the right.
        {16,    {0, 0, 3002, 2000}, false, {0, 0, 3002, 2000}, {3002, 2000}, {149, 1770, 0, 1080},   kHostResize},
        {16,    {0, 0, 1919, 1081}, false, {0, 0, 1920, 1080}, {1920, 1080}, {0, 1920, 0, 1080},     kHostResize},
        {1,     {0, 8, 400, 200},   true,  {0, 4, 400, 100},   {400, 200},   {0, 400, 0, 200},       kDevice},
        {33,    kWhole,             true,  {0, 0, 4096, 1080}, {2048, 1080}, {0, 2048, 0, 1080},     kDevice},
        {16,    {0, 0, 1000, 500},  true,  {0, 0, 1000, 250},  {1000, 250},  {460, 1460, 290, 790},  kHostResize},
    }) {
        // clang-format on
        SCOPED_TRACE(row++);
        const PavDevelopBlock block = BlockOf(Request4K(c.downscale, c.crop, c.halfHeight));
        EXPECT_EQ(Words(block.srcRect), c.source);
        EXPECT_EQ(block.devSize, c.developed);
        EXPECT_EQ(Words(block.imageRect), c.picture);
        EXPECT_EQ(std::tuple(block.hostOutput, block.hostResize),
                  std::tuple(c.stages != kDevice, c.stages == kHostResize));
    }
}

// Crop columns count after the squeeze is undone, so column 100 at a factor of 1.33 is column 75
// of the stored frame.
TEST(Geometry, ACropIsGivenInWidenedPixels) {
    HostRequest request = Request4K(1, {100, 0, 1331, 100});
    request.resParam.lensSqueeze = kPavLensSqueeze_133;
    PavDevelopBlock block = BlockOf(request);
    EXPECT_EQ(Words(block.srcRect), (Four{75, 0, 1002, 100}));
    EXPECT_EQ(block.outWidth, 1330U);
    // The crop of 1331 columns is still in the request, yet the block now spans the 4096 stored
    // columns, which widen to 5446.
    request.resParam.downscale = 0xF2220301;
    block = BlockOf(request);
    EXPECT_EQ(std::tuple(block.cropRect.width, block.srcRect.width, block.outWidth),
              std::tuple(5446U, 4096U, 5446U));
}

TEST(Geometry, Guides) {
    PavDevelopBlock block = BlockOf(Request4K(kPavDownscale3840x2160Guide1, {0, 0, 4096, 1080}));
    // Marker rows of -1 and 2160 lie just outside the output, so the guide limits columns only.
    EXPECT_EQ(Words(block.markerRect), (Four{1020, 2820, -1, 2160}));
    EXPECT_EQ(Words(block.imageRect), (Four{0, 3840, 574, 1586}));
    block = BlockOf(Request4K(kPavDownscale3840x2160Guide1, {0, 0, 100, 100}));
    // The rows start at 574, where the picture of 1012 rows began, and not at the centred (2160 -
    // 100) / 2 = 1030. The columns are centred: (3840 - 100) / 2 = 1870.
    EXPECT_EQ(Words(block.imageRect), (Four{1870, 1970, 574, 674})) << "no more rows than the picture has";

    // In area mode the crop sets the marker. The low edges lie one before the area and the high
    // edges one past its end: rows 50 to 550 are halved to a start of 25 and a height of 250,
    // which gives 24 and 275.
    block = BlockOf(Request4K(kPavDownscaleAreaMode | kPavDownscaleHalf, {101, 50, 1000, 501}));
    EXPECT_EQ(Words(block.markerRect), (Four{50, 551, 24, 275}));
    // Adding 8 to UINT32_MAX would wrap in 32 bits; the marker must end at the picture's edges
    // instead.
    block = BlockOf(Request4K(kPavDownscaleAreaMode | kPavDownscaleNone, {8, 8, UINT32_MAX, UINT32_MAX}));
    EXPECT_EQ(Words(block.markerRect), (Four{7, 4096, 7, 2160}));

    HostRequest tall = HeaderOnlyRequest({.imageWidth = 4096, .imageHeight = 4320});
    tall.resParam.downscale = kPavDownscaleNoneGuide0;
    EXPECT_EQ(Words(BlockOf(tall).markerRect), (Four{1023, 3072, -1, 4320}));
}

TEST(Geometry, GpuMemoryTakesOnlyWhatTheDeviceFinishes) {
    // The output memory and the device are of the same kind here, so a refusal comes from the
    // request and not from a mismatch between the two.
    const auto prepare = [](HostRequest request, uint32_t kind) {
        request.resParam.outBufferType = kind;
        return Prepare(request, {.deviceKind = kind}).result;
    };
    HostRequest packed = Request4K(1, kWhole);
    packed.layout = {12, 3, 0, kPavSequence_RGB12Packed};
    EXPECT_EQ(prepare(packed, kPavDevice_CUDA), kPavError_None);
    EXPECT_EQ(prepare(packed, kPavDevice_OpenCL), kPavError_InvalidParameter);
    // The text belongs to the OpenCL call just above, so it has to be read before the next call to
    // prepare.
    EXPECT_EQ(LastErrorText(), "PavResParam::outBufferType(4) is invalid for this parameter.");
    EXPECT_EQ(prepare(Request4K(kPavDownscaleBayer4, kWhole), kPavDevice_CUDA), kPavError_InvalidParameter);
}

// For each row of the output: the row of the developed crop that it shows or -1, and whether it is dimmed.
std::vector<std::pair<int64_t, bool>> OutputRows(const PreparedFrame& frame) {
    std::vector<std::pair<int64_t, bool>> rows;
    for (const PavFrameRecord& record : frame.records) {
        const PavDevelopBlock& block = record.block;
        // Developed rows for each source row of the crop; 2 where a half-height frame is developed
        // back to full height.
        const uint32_t stretch = block.devSize[1] / block.scaledRect.height;
        // The first developed row that this record shows. With a stretch of 2, a band that starts
        // 32 source rows into the crop starts at developed row 64, plus validRect.y.
        const int64_t first = (block.srcRect.y - block.scaledRect.y) * stretch + block.validRect.y;
        for (int32_t y = 0; y < static_cast<int32_t>(record.outHeight); ++y) {
            // The picture's y1 is exclusive, while a row equal to either marker edge below already
            // counts as dimmed.
            const bool shown = y >= block.imageRect.y0 && y < block.imageRect.y1;
            rows.emplace_back(shown ? first + y - block.imageRect.y0 : -1,
                              y <= block.markerRect.y0 || y >= block.markerRect.y1);
        }
    }
    return rows;
}

// Walks the records in order and keeps in next the developed row where the coming band must start,
// so a gap, an overlap or a swapped pair of bands fails.
void ExpectBandsTile(const PreparedFrame& frame) {
    const PavRect crop = frame.Block().scaledRect;
    const uint32_t stretch = frame.Block().devSize[1] / crop.height;
    uint32_t next = 0;
    for (const PavFrameRecord& record : frame.records) {
        const PavRect source = record.block.srcRect;
        const PavRect valid = record.block.validRect;
        EXPECT_EQ((source.y - crop.y) * stretch + valid.y, next);
        // Both remainders must be 0: a band starts an even number of rows into the crop and has an
        // even height, so a pattern that repeats every two rows keeps its phase.
        EXPECT_EQ((source.y - crop.y) % 2 + source.height % 2, 0U);
        EXPECT_LE(source.y + source.height, crop.y + crop.height);
        EXPECT_EQ(source.height * stretch, valid.height);
        next += valid.height;
    }
    // Bands can join up and still stop short, so the total is compared with the developed height
    // too.
    EXPECT_EQ(next, frame.Block().devSize[1]);
}

TEST(Geometry, SharesTileThePictureAtAnyHeight) {
    for (const uint32_t downscale : {1U, 2U, 0x102U, 16U, 0x89290130U, 0xF0000001U}) {
        for (const uint32_t height : {64, 70, 73, 102, 1078}) {
            for (const bool halfHeight : {false, true}) {
                const HostRequest request = Request4K(downscale, {0, 7, 640, height}, halfHeight);
                const PreparedFrame whole = Prepare(request);
                for (const size_t shares : {2, 3, 4}) {
                    SCOPED_TRACE(testing::Message()
                                 << downscale << ' ' << height << ' ' << halfHeight << ' ' << shares);
                    const PreparedFrame split = Prepare(request, {.shares = shares});
                    ASSERT_EQ(split.result, kPavError_None);
                    ExpectBandsTile(split);
                    const auto rows = OutputRows(split);
                    // OutputRows takes one output row for one developed row. That does not hold
                    // once the host resizes, so only the tiling is checked then.
                    EXPECT_TRUE(whole.Block().hostResize || rows == OutputRows(whole));
                }
            }
        }
    }
    // Bands have even heights, so six rows just serve three shares of two, while four rows leave
    // the third share empty.
    EXPECT_EQ(Prepare(Request4K(1, {0, 0, 64, 6}), {.shares = 3}).result, kPavError_None);
    EXPECT_EQ(Prepare(Request4K(1, {0, 0, 64, 4}), {.shares = 3}).result, kPavError_InvalidParameter);
}

TEST(Geometry, ResizeFilters) {
    // From a separate model of the formulas.
    EXPECT_EQ(DesignKaiserLowPass(5636, 4096), (ResizeFilter{11052, 8984, 4411, -83, -2151, -1568, 74, 1062,
                                                             812, -60, -593, -433, 43, 317, 222, -27, -152}));
    EXPECT_EQ(DesignKaiserLowPass(4096, 1920),
              (ResizeFilter{7122, 6498, 5024, 2954, 985, -486, -1203, -1184, -722, -119, 331, 496, 412, 186,
                            -32, -153, -164}));
    for (const auto& [source, target] : {std::pair{65534, 1}, {100, 100}, {100, 216}, {2, 6}}) {
        const ResizeFilter filter = DesignKaiserLowPass(source, target);
        // The filter is symmetric and stores one half, so each tap counts twice except the centre
        // one; starting at -filter[0] takes the extra centre away. Taps at even and odd distances
        // are summed apart, and each set must give 16384, or flat areas would change in
        // brightness.
        std::array<int32_t, 2> sums = {-filter[0], 0};
        for (size_t k = 0; k < filter.size(); ++k) sums[k % 2] += 2 * filter[k];
        EXPECT_EQ(sums, (std::array{16384, 16384})) << source << " to " << target;
    }
}

}  // namespace
}  // namespace pav::test
