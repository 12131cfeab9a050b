#include "core/lut_directory.h"

#include <atomic>
#include <fstream>
#include <string>

#include "core/error.h"

namespace pav {
namespace {

PavError LoadLutFile(const std::filesystem::path& path, std::shared_ptr<const Lut3D>& lut) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return kPavError_None;

    lut = nullptr;
    auto fresh = std::make_shared<Lut3D>();
    const bool isText = path.u8string().find(u8".cube") != std::u8string::npos;
    PAV_TRY(isText ? ReadCubeLut(file, *fresh) : ReadBinaryLut(file, *fresh));
    lut = std::move(fresh);
    return kPavError_None;
}

}  // namespace

PavError LoadLutDirectory(const std::filesystem::path& folder, LutSet& luts, WorkerPool& pool) {
    std::atomic<uint32_t> failures = 0;
    pool.ForEach(luts.size(), [&](size_t i) {
        failures |=
            Guarded([&] { return LoadLutFile(folder / (std::string(kLutNames[i]) + ".bin"), luts[i]); });
    });
    return static_cast<PavError>(failures.load());
}

}  // namespace pav
