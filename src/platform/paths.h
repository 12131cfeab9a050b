#pragma once

#include <filesystem>

namespace pav {

/// The file or folder `name` beside this library; empty when the library cannot tell where it lies.
std::filesystem::path PavGetModulePath(const std::filesystem::path& name);

/// The file `name` beside the host's executable; empty when that cannot be found.
std::filesystem::path HostExecutablePath(const std::filesystem::path& name);

/// A path that the host wrote in its 8-bit code page.
std::filesystem::path PathFromHostText(const char* text);

}  // namespace pav
