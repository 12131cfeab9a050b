#include "core/lut_directory.h"

#include <atomic>
#include <istream>
#include <mutex>
#include <string>

#include "core/error.h"
#include "platform/regular_file.h"

namespace pav {
namespace {

// Anything but a regular file counts as missing, so no pipe or device that bears a LUT's name can keep the
// library waiting. A file that changes while it is read counts as damaged. The form follows the file's own
// extension alone, so that a folder's name cannot change how the files in it are read.
PavError LoadLutFile(const std::filesystem::path& path, std::shared_ptr<const Lut3D>& lut,
                     std::string& damage) {
    RegularFile file(path);
    if (!file.Exists()) return kPavError_None;

    lut = nullptr;
    auto fresh = std::make_shared<Lut3D>();
    const bool isText = path.extension() == ".cube";
    std::istream stream(&file);
    if (const PavError result = isText ? ReadCubeLut(stream, *fresh) : ReadBinaryLut(stream, *fresh)) {
        damage = isText ? "does not hold 33 x 33 x 33 nodes of text" : "is shorter than 33 x 33 x 33 nodes";
        return result;
    }
    if (!file.Unchanged()) {
        damage = "changed while it was read";
        return kPavError_Internal;
    }
    lut = std::move(fresh);
    return kPavError_None;
}

}  // namespace

PavError LoadLutDirectory(const std::filesystem::path& folder, LutSet& luts, WorkerPool& pool,
                          std::string* firstDamage) {
    std::atomic<uint32_t> failures = 0;
    std::mutex damageMutex;
    pool.ForEach(luts.size(), [&](size_t i) {
        const std::filesystem::path path = folder / (std::string(kLutNames[i]) + ".bin");
        std::string damage = "could not be read";
        const PavError result = Guarded([&] { return LoadLutFile(path, luts[i], damage); });
        if (result == kPavError_None) return;
        const std::scoped_lock lock(damageMutex);
        if (failures.fetch_or(result) == 0 && firstDamage != nullptr) {
            *firstDamage = "The LUT " + path.string() + " " + damage + ".";
        }
    });
    return static_cast<PavError>(failures.load());
}

}  // namespace pav
