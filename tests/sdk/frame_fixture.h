#pragma once

#include <gtest/gtest.h>

#include "scenes/scene_cases.h"

namespace pav::test {

/// Enough for any output of the default frame.
inline constexpr size_t kSmallCapacity = 40000;

/// The textured scene, moved sideways by `shift` so that frames can be told apart.
inline Mosaic SmallMosaic(const FrameDescription& frame, int shift = 0) {
    return RenderMosaic(frame,
                        [scene = TexturedScene(), shift](double x, double y) { return scene(x + shift, y); });
}

inline HostRequest SmallRequest(PavDataType inDataType, int shift = 0) {
    return MakeRequest({}, SmallMosaic({}, shift), inDataType);
}

/// Decompression without development.
inline HostRequest RawRequest(PavDataType outDataType, int shift = 0) {
    HostRequest request = SmallRequest(kPavDataType_PAVCompressed, shift);
    request.resParam.outDataType = outDataType;
    return request;
}

/// An initialised library for a whole test suite.
class SdkTest : public testing::Test {
public:
    static void SetUpTestSuite() {
        ASSERT_EQ(PavInitializeSDKWithDevice(kPavDevice_CPU, nullptr), kPavError_None);
    }
    static void TearDownTestSuite() { PavTerminateSDK(); }
};

}  // namespace pav::test
