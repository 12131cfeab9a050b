#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "develop_gpu/opencl/program_file.h"
#include "program_file_writer.h"

namespace pav::test {
namespace {

namespace fs = std::filesystem;

// Another process may put a pipe in a file's place between a look at the name and the opening, which would
// then wait for a writer for ever.
TEST(ProgramFileOnPosix, APipeSwappedInForAFileKeepsNothingWaiting) {
    const fs::path folder = fs::absolute("program_file_posix_test");
    fs::remove_all(folder);
    fs::create_directories(folder);
    const ProgramBinary binary(1000, 7);
    const std::vector<uint8_t> file = StoreProgramBinary({}, 10, binary);
    std::ofstream(folder / "real", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), file.size());
    const fs::path pipe = folder / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);

    std::atomic<bool> done = false;
    std::jthread swapper([&] {
        for (bool real = false; !done; real = !real) {
            fs::create_hard_link(folder / (real ? "real" : "pipe"), folder / "next");
            fs::rename(folder / "next", ResourceFilePath(folder, GpuProgram::kStandard));
        }
    });
    std::future<int> loaded = std::async(std::launch::async, [&] {
        int found = 0;
        for (int load = 0; load < 2000; ++load) {
            std::string refusal;
            found += LoadProgramBinary(folder, GpuProgram::kStandard, kNvidiaCodeName, refusal) == binary;
        }
        return found;
    });
    bool waited = false;
    while (loaded.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
        // A writer that comes and goes lets a waiting reader go on.
        waited = true;
        close(open(pipe.c_str(), O_WRONLY | O_NONBLOCK));
    }
    done = true;
    EXPECT_FALSE(waited);
    EXPECT_GT(loaded.get(), 0);
    swapper.join();
    fs::remove_all(folder);
}

}  // namespace
}  // namespace pav::test
