#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "develop_gpu/opencl/program_file.h"
#include "fuzz/fuzz_target.h"
#include "program_file_writer.h"

namespace pav::test {

std::vector<Bytes> FuzzSeeds() {
    std::vector<Bytes> seeds = {{}};
    for (const size_t row : {10, 0, 19}) {
        seeds.push_back(StoreProgramBinary(seeds.back(), row, Bytes(row + 30, 7)));
    }
    return seeds;
}

// A program file of real size holds binaries of megabytes, which are opaque here: a few kilobytes reach every
// field of its container.
size_t FuzzMaxLen() {
    return 65536;
}

// The binaries lie side by side inside the file, and each survives the tool's rewriting of another. Read from
// a file, which holds only what it reads, each is the same.
void FuzzOne(std::span<const uint8_t> input) {
    static const std::filesystem::path folder = std::filesystem::absolute("program_file_fuzzer.d");
    std::filesystem::create_directories(folder);
    std::ofstream(ResourceFilePath(folder, GpuProgram::kStandard), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));

    constexpr size_t kRewrittenRow = 10;
    const Bytes rewritten = StoreProgramBinary(input, kRewrittenRow, Bytes(3, 1));
    size_t total = 0;
    for (size_t row = 0; row < OclDeviceCodeNames.size(); ++row) {
        const ProgramBinary binary = ExtractProgramBinary(input, row);
        total += binary.size();
        if (total > input.size()) std::abort();
        if (row != kRewrittenRow && binary != ExtractProgramBinary(rewritten, row)) std::abort();
        std::string refusal;
        if (LoadProgramBinary(folder, GpuProgram::kStandard, OclDeviceCodeNames[row], refusal) != binary ||
            refusal.empty() == binary.empty()) {
            std::abort();
        }
    }
}

}  // namespace pav::test
