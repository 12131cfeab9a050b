/*
 * Checks the GPU's noise reduction first by itself and then inside the whole chain. The first
 * fixture uploads a bare mosaic, calls RunKrtNR and compares the mosaic and chroma it leaves with
 * a reference or with the CPU. The second hands its device over to a DeviceDeveloper, develops
 * whole frames into picture_ and compares them with the CPU chain or with an earlier picture. The
 * probe supplies the launches and allocations, and can make an allocation fail.
 */
#include "develop_gpu/chains/noise_reduction.h"

#include <algorithm>
#include <cmath>

#include "core/error.h"
#include "develop_cpu/hq/lapnr/noisy_frame.h"
#include "develop_cpu/hq/lapnr/nr_reference.h"
#include "develop_gpu/device_developer.h"
#include "develop_gpu/support/device_test.h"
#include "scenes/scene_cases.h"
#include "support/prepare_request.h"

namespace pav::test {
namespace {

class GpuNoiseReduction : public DeviceTest {
protected:
    // In buffers of exactly the needed sizes.
    NrResult Reduce(const NrMosaic& mosaic, const NrSet& set) {
        // The vectors set the sizes of the downloads, so they need their full length beforehand:
        // one value per sample for the mosaic and two for the chroma. The mosaic's copied samples
        // are then overwritten.
        NrResult result{mosaic.samples, std::vector<int16_t>(2 * mosaic.samples.size())};
        // PAV_TRY leaves the function around it with an error code, which Reduce cannot return,
        // hence the lambda. The pyramid is local to it, so each call starts without one, and the
        // chroma must be downloaded before it ends.
        const auto run = [&] {
            PavGpuBuffers buffers;
            DeviceBuffer plane;
            PAV_TRY(plane.Assign(*device_, std::as_bytes(std::span(mosaic.samples))));
            PAV_TRY(RunKrtNR(*device_, buffers, plane.Memory(), {mosaic.width, mosaic.height}, set));
            PAV_TRY(device_->Download(std::as_writable_bytes(std::span(result.mosaic)), plane.Memory()));
            return device_->Download(std::as_writable_bytes(std::span(result.chroma)),
                                     buffers.pyramid[0][0].Memory());
        };
        EXPECT_EQ(run(), kPavError_None);
        return result;
    }

    void ExpectTheReference(const std::vector<NrSet>& sets) {
        for (size_t i = 0; i < sets.size(); ++i) {
            for (const auto& [width, height] : kNrSizes) {
                const NrMosaic mosaic = PatchyMosaic(width, height, 16383);
                EXPECT_TRUE(Reduce(mosaic, sets[i]) == ReferenceReduction(mosaic, sets[i], NrForm::kGpu))
                    << "set " << i << " on " << width << " x " << height;
            }
        }
    }
};

TEST_P(GpuNoiseReduction, FollowsTheReference) {
    ExpectTheReference(SoundSets());
}

TEST_P(GpuNoiseReduction, IsDefinedForEveryWord) {
    ExpectTheReference(WildSets());
}

// The two stand in differently for a diagonal neighbour outside the mosaic, so this one has a grey rim.
TEST_P(GpuNoiseReduction, GivesTheBytesOfTheCpu) {
    NrMosaic mosaic = PatchyMosaic(202, 142, 16383);
    for (int y = 0; y < mosaic.height; ++y) {
        for (int x = 0; x < mosaic.width; ++x) {
            // The distance to the nearest edge. At x = 200, y = 50 it is min(200, 50, 1, 91) = 1,
            // so the sample belongs to the rim, which is two samples wide.
            const int depth = std::min({x, y, mosaic.width - 1 - x, mosaic.height - 1 - y});
            if (depth < 2) mosaic.samples[y * mosaic.width + x] = 3000;
        }
    }
    for (const NrSet& set : SoundSets()) EXPECT_TRUE(Reduce(mosaic, set) == ReduceOnCpu(mosaic, set));
}

TEST_P(GpuNoiseReduction, LaunchesItsKernelsInOrder) {
    // A count stands for launches in a row, 41 in total. Six shrinks make seven levels, which fits
    // the seven runs of nise_med; the calculating kernel then runs six times and the compositing
    // one five.
    const std::pair<std::string, size_t> runs[] = {
        {"separatePlane", 1},     {"shrinkPlane", 5}, {"calculateYPP", 5}, {"compositeYPP", 4},
        {"separatePlane_CNR", 1}, {"shrinkPlane", 6}, {"rebayerPlane", 1}, {"nise_med", 7},
        {"calculateCPP", 6},      {"compositeCPP", 5}};
    std::vector<std::string> expected;
    for (const auto& [name, count] : runs) expected.insert(expected.end(), count, "processKRT_" + name);
    Reduce(PatchyMosaic(64, 64, 16383), NrSet{});
    EXPECT_EQ(probe_->TakeKernels(), expected);
}

PAV_INSTANTIATE_FOR_GPUS(GpuNoiseReduction);

class GpuChainWithNoiseReduction : public DeviceTest {
protected:
    // The base class has to provide device_ before it can be moved. A failed ASSERT there returns
    // only from the base's SetUp, so the wrapper is needed to stop this one too. Afterwards
    // device_ is empty, and tests must go through developer_.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DeviceTest::SetUp());
        developer_ = std::make_unique<DeviceDeveloper>(std::move(device_));
        ASSERT_EQ(developer_->SetUp({.processType = kPavProcessType_DecompressAndDevelop,
                                     .curves = *HostTables().curves,
                                     .luts = HostTables().luts}),
                  kPavError_None);
    }

    PavError Develop(const HostRequest& request, uint32_t nrMode) {
        const PavFrameRecord record = RecordWithMode(request, nrMode, GetParam());
        // The picture is sized from the record and cleared, so nothing of an earlier frame can
        // pass for output. A test that needs the earlier picture must copy it first.
        picture_.assign(DevelopedSamples(record.block), 0);
        return developer_->Develop({&record, InputOf(record).data()}, {picture_.data()});
    }

    std::unique_ptr<DeviceDeveloper> developer_;
    Samples picture_;
};

// The mean, in linear steps, as far from the edges as the cored levels carry the stand-ins of the rim.
double InnerDifference(const FrameDescription& frame, const Samples& a, const Samples& b) {
    constexpr size_t kRim = 16;
    double sum = 0;
    int count = 0;
    for (size_t y = kRim; y + kRim < frame.imageHeight; ++y) {
        // Counts samples, three to a pixel. At a width of 96, row 16 runs from 3 * (1536 + 16) =
        // 4656 up to 4848, which is 192 samples or 64 pixels. A frame must be more than 32 pixels
        // wide and high, or count stays zero.
        for (size_t i = 3 * (y * frame.imageWidth + kRim); i < 3 * ((y + 1) * frame.imageWidth - kRim);
             ++i, ++count) {
            sum += std::abs(LogCodeToLinear(frame, a[i]) - LogCodeToLinear(frame, b[i]));
        }
    }
    return sum / count / LinearStep(frame);
}

// Exactly, unless the frame is dithered: the two have their own dithers.
TEST_P(GpuChainWithNoiseReduction, AgreesWithTheCpuChain) {
    CpuDeveloper cpu(2);
    for (const FrameVariant variant :
         {FrameVariant::kLog, FrameVariant::kRawCurve, FrameVariant::kFirstPacket}) {
        for (const FrameCfa cfa : {FrameCfa::kRGGB, FrameCfa::kGRBG, FrameCfa::kGBRG, FrameCfa::kBGGR}) {
            FrameDescription frame = DescribeFrame(variant);
            frame.imageWidth = frame.imageHeight = 96;
            frame.cfa = cfa;
            // The pattern's number modulo 3 picks one of three consecutive modes, so the modes
            // vary without a loop of their own.
            const uint32_t nrMode = kPavNrMode_Set0 + static_cast<uint32_t>(cfa) % 3;
            const HostRequest request = NoisyRequest(frame, TexturedScene());
            const Samples expected = DevelopWithMode(cpu, request, nrMode);
            ASSERT_EQ(Develop(request, nrMode), kPavError_None);
            EXPECT_LE(InnerDifference(frame, picture_, expected),
                      variant == FrameVariant::kFirstPacket ? 4 : 0)
                << static_cast<int>(variant) << ", " << static_cast<int>(cfa);
        }
    }
}

TEST_P(GpuChainWithNoiseReduction, MakesThePyramidOnceForItsSizeClassOrReportsThatItCannot) {
    const HostRequest request = NoisyRequest({}, TexturedScene());
    // Developing once without noise reduction makes the chain's other buffers, so that the failing
    // allocation is one of the pyramid's.
    ASSERT_EQ(Develop(request, kPavNrMode_Off), kPavError_None);
    probe_->FailCall(GetParam() == kPavDevice_CUDA ? "cudaMalloc" : "clCreateBuffer", 2);
    EXPECT_EQ(Develop(request, kPavNrMode_Set0), kPavError_OutOfMemory);

    // Forgets the allocations up to here, the failed attempt's included, so the list below belongs
    // to the retry alone.
    probe_->TakeAllocations();
    ASSERT_EQ(Develop(request, kPavNrMode_Set0), kPavError_None);
    // Two buffers for each of seven levels. From level to level the size falls to a quarter,
    // rounded down, as in 289062 / 4 = 72265. The last pair departs from this: 7488 instead of
    // 4516.
    EXPECT_EQ(probe_->TakeAllocations(),
              (std::vector<uint64_t>{18'500'000, 18'500'000, 4'625'000, 4'625'000, 1'156'250, 1'156'250,
                                     289'062, 289'062, 72'265, 72'265, 18'066, 18'066, 7488, 7488}));
    const Samples first = picture_;

    // A narrower frame in another mode uses the same buffers. Going back to the first request must
    // then give the first picture again, with no trace of the frame between them and no new
    // allocation.
    ASSERT_EQ(Develop(NoisyRequest({.imageWidth = 200}, TexturedScene()), kPavNrMode_Set2), kPavError_None);
    ASSERT_EQ(Develop(request, kPavNrMode_Set0), kPavError_None);
    EXPECT_TRUE(picture_ == first);
    EXPECT_EQ(probe_->TakeAllocations(), std::vector<uint64_t>());
}

PAV_INSTANTIATE_FOR_GPUS(GpuChainWithNoiseReduction);

}  // namespace
}  // namespace pav::test
