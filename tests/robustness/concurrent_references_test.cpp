/*
 * Runs the same work on several threads at once, each with its own reference, then repeats it one
 * shot at a time and expects equal bytes. The shot number selects the pictures, so a mix-up
 * between threads would show as a difference.
 */
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "robustness/busy_requests.h"
#include "support/latch.h"
#include "support/sdk_host.h"

namespace pav::test {
namespace {

// With two rounds this makes 8 shots; thread 1 takes shots 1 and 5.
constexpr int kHostThreads = 4;
constexpr int kRounds = 2;

std::vector<HostRequest> PicturesOf(int shot) {
    return {PictureRequest(kPavDebayer_Standard, kPavFormat_MovieFrame, shot),
            PictureRequest(kPavDebayer_HighQuality, kPavFormat_SingleFrame, shot)};
}

/// What one host thread does with a reference of its own: every kind of call, a refused one among them.
std::vector<Bytes> UseAReference(int shot) {
    const HostProcess process;
    std::vector<Bytes> outputs;
    const auto keep = [&](const HostImage& image) {
        EXPECT_EQ(image.result, kPavError_None);
        outputs.push_back(image.bytes);
    };
    std::vector<HostRequest> pictures = PicturesOf(shot);
    for (const HostRequest& request : pictures) keep(process.GetImage(request));
    // The size of the first picture's output serves for both queued frames.
    for (const HostImage& image : process.RunQueue(pictures, outputs.front().size())) keep(image);

    keep(process.GetImage(RawSamplesRequest(shot)));
    // Makes room for the job's output, as large as that of the plain call for the same samples
    // just before.
    outputs.emplace_back(outputs.back().size());
    EXPECT_EQ(GetImageThroughJob(process.Ref(), RawSamplesRequest(shot), outputs.back()), kPavError_None);

    // Nine bits per sample is the call to be refused. It comes last, as it spoils the first
    // request.
    pictures.front().layout.bitsPerSample = 9;
    EXPECT_EQ(process.GetImage(pictures.front()).result, kPavError_InvalidParameter);
    EXPECT_TRUE(LastErrorText().ends_with('.'));
    return outputs;
}

// The threads come first, so that they meet in whatever the library builds on first use.
TEST(ConcurrentReferences, GiveWhatEachGivesAlone) {
    const InitializedSdk sdk;
    std::vector<std::vector<Bytes>> outputs(kHostThreads * kRounds);
    {
        // Declared before the threads, so it outlives them: they join at the end of this block,
        // before the comparison starts.
        Latch start(kHostThreads);
        std::vector<std::jthread> threads;
        for (int thread = 0; thread < kHostThreads; ++thread) {
            threads.emplace_back([&, thread] {
                start.ArriveAndWait();
                for (int shot = thread; shot < std::ssize(outputs); shot += kHostThreads) {
                    // Each thread writes to elements of its own in a vector that is never resized
                    // meanwhile, so no lock is needed.
                    outputs[shot] = UseAReference(shot);
                }
            });
        }
    }
    for (int shot = 0; shot < std::ssize(outputs); ++shot) {
        EXPECT_TRUE(outputs[shot] == UseAReference(shot)) << "shot " << shot;
    }
    // Without this, the comparison would also pass if the shot made no difference.
    EXPECT_TRUE(outputs[0] != outputs[1]);
}

}  // namespace
}  // namespace pav::test
