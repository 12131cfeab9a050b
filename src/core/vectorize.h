#pragma once

#include "platform/processor.h"

#define PAV_TARGET_AVX2 gnu::target("avx2")
#define PAV_TARGET_AVX512 gnu::target("avx2,avx512f,avx512bw,avx512dq,avx512vl")

/// Stands before a loop whose rounds do not read what other rounds write. GCC forgets a `__restrict` when the
/// loads come from helper functions, and gives up on a loop with many rows; Clang needs no telling.
#ifdef __clang__
#define PAV_INDEPENDENT_ROUNDS
#else
#define PAV_INDEPENDENT_ROUNDS _Pragma("GCC ivdep")
#endif

namespace pav {
namespace detail {

// Flattening pulls the row function and all it calls into the wrapper, where it is compiled for the wrapper's
// instruction set. No inline function is ever emitted with instructions above the baseline.
template <auto Row, class Signature = decltype(Row)>
struct RowLevels;

template <auto Row, class Result, class... Args>
struct RowLevels<Row, Result (*)(Args...)> {
    [[gnu::flatten]] static Result Baseline(Args... args) { return Row(args...); }
    [[gnu::flatten, PAV_TARGET_AVX2]] static Result Avx2(Args... args) { return Row(args...); }
    [[gnu::flatten, PAV_TARGET_AVX512]] static Result Avx512(Args... args) { return Row(args...); }

    static constexpr Result (*kByLevel[])(Args...) = {Baseline, Avx2, Avx512};
};

}  // namespace detail

/// Calls the row function `Row`, a plain loop, as built for the active instruction-set level.
///
///     Vectorized<FilterRow>(above, centre, below, out, width);
template <auto Row, class... Args>
auto Vectorized(Args&&... args) {
    return detail::RowLevels<Row>::kByLevel[static_cast<int>(ActiveCpuLevel())](static_cast<Args&&>(args)...);
}

}  // namespace pav
