// Compiles the device programs with the installed OpenCL driver, for each AMD and NVIDIA GPU of this machine,
// and writes the files that the library reads beside itself.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

#include "develop_gpu/opencl/ocl_device_list.h"
#include "develop_gpu/opencl/program_file.h"
#include "program_file_writer.h"

namespace pav {

// The texts that the build embeds, in the order of GpuProgram.
extern const char kStdSource[];
extern const char kHqSource[];
extern const char kNrSource[];

namespace {

// MakeFile indexes this by the value of GpuProgram, so a changed order would put one program's
// binary into another's file.
constexpr std::array<const char*, kGpuProgramCount> kSources = {kStdSource, kHqSource, kNrSource};

constexpr const char* kUsage =
    "usage: pav_make_gpu_resources [--fallback] [--program=1|2|3] <folder>\n"
    "  --fallback  write one plain file and its checksum file per chip instead of adding to\n"
    "              PavRsc1.bin to PavRsc3.bin\n"
    "  --program   make only one of the three programs";

// What the command line asks for. onlyProgram counts from 0, and empty means all the programs.
struct Options {
    std::filesystem::path folder;
    bool fallback = false;
    std::optional<size_t> onlyProgram;
};

void Require(bool condition, const std::string& failure) {
    if (!condition) throw std::runtime_error(failure);
}

Options ParseOptions(std::span<char*> arguments) {
    Options options;
    for (const std::string_view argument : arguments) {
        if (argument == "--fallback") {
            options.fallback = true;
        } else if (argument == "--program=1" || argument == "--program=2" || argument == "--program=3") {
            // The option counts from 1 and the index from 0, so "--program=2" gives 1.
            options.onlyProgram = argument.back() - '1';
        } else {
            // A second folder and an unknown option, such as "--program=4", both end with the
            // usage text.
            Require(options.folder.empty() && !argument.starts_with('-'), kUsage);
            options.folder = argument;
        }
    }
    Require(!options.folder.empty(), kUsage);
    return options;
}

// Every driver is held to the oldest version that a usable GPU may have. By default OpenCL lets a quotient or
// a root be a few units off, and the picture would leave the CPU's.
std::string BuildOptions(const OclApi& api, cl_device_id device) {
    std::string options = "-cl-std=CL1.1";
    // Starts at 0, so the rounding option is left out if the query writes nothing. A device that
    // does not report the capability would fail the build with that option.
    cl_device_fp_config config = 0;
    OclQuery(api.clGetDeviceInfo, device, CL_DEVICE_SINGLE_FP_CONFIG, config);
    if ((config & CL_FP_CORRECTLY_ROUNDED_DIVIDE_SQRT) != 0) {
        options += " -cl-fp32-correctly-rounded-divide-sqrt";
    }
    return options;
}

std::string BuildLog(const OclApi& api, cl_program program, cl_device_id device) {
    size_t size = 0;
    // The first call only asks for the length, the second fetches the text. If the first fails,
    // the size stays 0 and the log is empty.
    api.clGetProgramBuildInfo(program, device, CL_PROGRAM_BUILD_LOG, 0, nullptr, &size);
    std::string log(size, '\0');
    api.clGetProgramBuildInfo(program, device, CL_PROGRAM_BUILD_LOG, size, log.data(), nullptr);
    return log;
}

ProgramBinary Compile(const OclApi& api, cl_device_id device, const char* source) {
    // Declared before the program, so it is destroyed after it. One device per context means one
    // binary per program, on which the queries below rely.
    const OclObject context(api.clCreateContext(nullptr, 1, &device, nullptr, nullptr, nullptr),
                            api.clReleaseContext);
    Require(bool{context}, "The driver made no context.");
    const OclObject program(api.clCreateProgramWithSource(context.Get(), 1, &source, nullptr, nullptr),
                            api.clReleaseProgram);
    Require(bool{program}, "The driver did not take the source.");
    const std::string options = BuildOptions(api, device);
    if (api.clBuildProgram(program.Get(), 1, &device, options.c_str(), nullptr, nullptr) != CL_SUCCESS) {
        throw std::runtime_error("The program did not compile:\n" + BuildLog(api, program.Get(), device));
    }

    // OpenCL returns one size per device, here a single size_t.
    size_t size = 0;
    OclQuery(api.clGetProgramInfo, program.Get(), CL_PROGRAM_BINARY_SIZES, size);
    ProgramBinary binary(size);
    // CL_PROGRAM_BINARIES expects an array of pointers to buffers, and with one device this
    // pointer is the whole array. The driver writes through it, so the vector must already have
    // its full size.
    uint8_t* address = binary.data();
    Require(size > 0 && OclQuery(api.clGetProgramInfo, program.Get(), CL_PROGRAM_BINARIES, address),
            "The driver gave no binary.");
    return binary;
}

void WriteFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Stream errors persist, so this one check after the flush covers a failed open and a failed
    // write too.
    Require(file.flush().good(), "Cannot write " + path.string());
}

void MakeFile(const OclApi& api, const OclDeviceRecord& device, GpuProgram program, const Options& options) {
    const ProgramBinary binary = Compile(api, device.id, kSources[static_cast<size_t>(program)]);
    // A chip without a row in the resource files gets a fallback file even when --fallback was not
    // given.
    const std::optional<size_t> row = options.fallback ? std::nullopt : FindCodeName(device.codeName);
    const std::filesystem::path path = row ? ResourceFilePath(options.folder, program)
                                           : FallbackFilePath(options.folder, program, device.codeName);
    if (row) {
        // The old file is read in full before WriteFile opens and truncates it. The other chips'
        // binaries are thereby carried over, so runs on different machines can add to the same
        // file.
        WriteFile(path, StoreProgramBinary(ReadProgramFile(path), *row, binary));
    } else {
        WriteFile(path, binary);
        // Made from the same bytes as the plain file, so the two must be replaced together.
        WriteFile(ChecksumFilePath(path), ChecksumFileOf(binary));
    }
    std::printf("%s: %zu bytes for %s\n", path.string().c_str(), binary.size(), device.name.c_str());
}

void MakeFiles(const Options& options) {
    const std::optional<OclApi> api = OpenOclApi();
    OclDeviceList list;
    // The test of `api` comes first because the call after it dereferences it.
    Require(api && OclGetDeviceList(*api, nullptr, list) == kPavError_None, "No OpenCL driver is installed.");

    std::set<std::string> chips;
    for (const OclPlatformRecord& platform : list) {
        for (const OclDeviceRecord& device : platform.devices) {
            // The vendor is tested before the insertion, so `chips` holds accepted chips only and
            // the check at the end can rely on it. Two equal cards, or one card offered by two
            // platforms, compile once.
            if (!IsAccepted(device.vendor) || !chips.insert(device.codeName).second) continue;
            for (size_t i = 0; i < kGpuProgramCount; ++i) {
                // With no choice made, value_or(i) equals i and each program is built; with a
                // choice of 1, only i = 1 passes.
                if (options.onlyProgram.value_or(i) == i)
                    MakeFile(*api, device, static_cast<GpuProgram>(i), options);
            }
        }
    }
    Require(!chips.empty(), "OpenCL offers no GPU of AMD or NVIDIA.");
}

}  // namespace
}  // namespace pav

int main(int argc, char** argv) {
    try {
        // Skips the program's own name. Bad usage arrives as an exception as well, so it is
        // printed and ends in failure like the other errors.
        pav::MakeFiles(pav::ParseOptions({argv + 1, argv + argc}));
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return EXIT_FAILURE;
    }
}
