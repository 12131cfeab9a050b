#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "develop_cpu/hq/lapnr/param_set.h"

namespace pav::lapnr {

/// The set that a tuning file's text describes, with its curves. An absent key is 0, and the keys of an
/// absent section are looked up in the section that was read before it.
LAPNR_PARAM_SET_T LoadTuningText(std::string_view text);

/// Nothing when the file is absent, cannot be read or does not fit into memory.
std::optional<LAPNR_PARAM_SET_T> LoadTuningFile(const std::filesystem::path& path);

}  // namespace pav::lapnr
