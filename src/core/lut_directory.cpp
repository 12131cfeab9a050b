#include "core/lut_directory.h"

#include <atomic>
#include <istream>
#include <string>

#include "core/error.h"
#include "platform/regular_file.h"

namespace pav {
namespace {

// Anything but a regular file counts as missing, so no pipe or device that bears a LUT's name can keep the
// library waiting. A file that changes while it is read counts as damaged.
PavError LoadLutFile(const std::filesystem::path& path, std::shared_ptr<const Lut3D>& lut) {
    RegularFile file(path);
    if (!file.Exists()) return kPavError_None;

    lut = nullptr;
    auto fresh = std::make_shared<Lut3D>();
    const bool isText = path.u8string().find(u8".cube") != std::u8string::npos;
    std::istream stream(&file);
    PAV_TRY(isText ? ReadCubeLut(stream, *fresh) : ReadBinaryLut(stream, *fresh));
    if (!file.Unchanged()) return kPavError_Internal;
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
