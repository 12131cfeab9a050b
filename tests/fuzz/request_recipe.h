#pragma once

#include <cstdint>
#include <span>

#include "support/host_request.h"

namespace pav::test {

/// Reads a fuzzer's input as a recipe: a byte for each choice that a camera or a host has, and then edits
/// that damage the header, the data, the records and the layout. A zero, or a missing byte, is the plain
/// choice, and a recipe without edits gives a sound frame. Mutated recipes therefore mostly get as far as the
/// pixels.
HostRequest RequestFromRecipe(std::span<const uint8_t> recipe);

/// How many bytes the choices take at most.
inline constexpr size_t kRecipeChoiceBytes = 80;

/// An edit is its kind, a place of two bytes and a value of four.
inline constexpr size_t kRecipeEditBytes = 7;

}  // namespace pav::test
