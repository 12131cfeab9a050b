#include "fuzz/fuzz_target.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    int number = 0;
    for (const pav::test::Bytes& seed : pav::test::FuzzSeeds()) {
        std::ofstream file(folder / ("seed-" + std::to_string(number++)), std::ios::binary);
        file.exceptions(std::ios::failbit | std::ios::badbit);
        file.write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
    }
}

}  // namespace

// Seeds the folder of `--corpus=<folder>` and leaves libFuzzer the bare path, which it takes as its corpus.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    constexpr std::string_view kOption = "--corpus=";
    for (char*& argument : std::span(*argv, static_cast<size_t>(*argc))) {
        if (!std::string_view(argument).starts_with(kOption)) continue;
        argument += kOption.size();
        WriteSeeds(argument);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pav::test::FuzzOne({data, size});
    return 0;
}
