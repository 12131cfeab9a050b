#include "fuzz/fuzz_target.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
// Unless the command line sets one, the target's own maximum length goes first among the options.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    constexpr std::string_view kOption = "--corpus=";
    bool lengthGiven = false;
    for (char*& argument : std::span(*argv, static_cast<size_t>(*argc))) {
        lengthGiven |= std::string_view(argument).starts_with("-max_len=");
        if (!std::string_view(argument).starts_with(kOption)) continue;
        argument += kOption.size();
        WriteSeeds(argument);
    }
    if (lengthGiven || *argc == 0) return 0;

    static std::string maxLength = "-max_len=" + std::to_string(pav::test::FuzzMaxLen());
    std::fprintf(stderr, "INFO: %s, as the target asks\n", maxLength.c_str());
    static std::vector<char*> arguments(*argv, *argv + *argc + 1);  // with the null that ends them
    arguments.insert(arguments.begin() + 1, maxLength.data());
    *argv = arguments.data();
    ++*argc;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pav::test::FuzzOne({data, size});
    return 0;
}
