#include "develop_gpu/cuda/cuda_api.h"

#include <gtest/gtest.h>

#include "platform/shared_library.h"

namespace pav::test {
namespace {

// The stand-in cannot tell whether the toolkit's own runtime exports a function under the name of its header.
TEST(CudaApi, FindsEveryFunctionInTheRealRuntime) {
    const SharedLibrary runtime(PAV_CUDA_RUNTIME);
    ASSERT_TRUE(runtime);
    EXPECT_TRUE(OpenCudaApi().has_value());
}

}  // namespace
}  // namespace pav::test
