#include <chrono>
#include <future>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/lut_directory.h"

namespace pav {
namespace {

namespace fs = std::filesystem;

fs::path LutFile(const fs::path& folder, int lut) {
    return folder / (std::string(kLutNames[lut]) + ".bin");
}

// A pipe without a writer would keep an opening for reading waiting; a device would read for ever.
TEST(LutDirectoryOnPosix, PassesOverPipesAndDevicesAtOnce) {
    const fs::path folder = fs::absolute("lut_directory_posix_test");
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path pipe = LutFile(folder, 0);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", LutFile(folder, 1));

    LutSet luts;
    WorkerPool pool(2);
    std::future<PavError> loaded =
        std::async(std::launch::async, [&] { return LoadLutDirectory(folder, luts, pool); });
    const bool waited = loaded.wait_for(std::chrono::seconds(10)) == std::future_status::timeout;
    // A writer that comes and goes lets a waiting reader go on.
    if (waited) close(open(pipe.c_str(), O_WRONLY | O_NONBLOCK));
    EXPECT_FALSE(waited);
    EXPECT_EQ(loaded.get(), kPavError_None);
    EXPECT_EQ(luts[0], nullptr);
    EXPECT_EQ(luts[1], nullptr);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace pav
