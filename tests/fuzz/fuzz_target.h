#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "support/byte_writer.h"

// Every fuzz target defines these two functions.
namespace pav::test {

/// Sound inputs to start from, made by the writers.
std::vector<Bytes> FuzzSeeds();

/// The longest input that the target takes: as long as the largest of its real inputs, or as its format
/// allows. A -max_len on the command line wins.
size_t FuzzMaxLen();

/// Runs the code under test. Whatever the input, it must return.
void FuzzOne(std::span<const uint8_t> input);

}  // namespace pav::test
