#pragma once

#include <cstdint>
#include <initializer_list>
#include <new>
#include <system_error>

#include "PavSdk.h"

/// Hands a failure on to the caller.
#define PAV_TRY(expression)                                                               \
    do {                                                                                  \
        if (const PavError pavTryResult = (expression); pavTryResult != kPavError_None) { \
            return pavTryResult;                                                          \
        }                                                                                 \
    } while (false)

namespace pav {

/// Replaces the last-error text with a printf-style message and returns `code`.
[[gnu::format(printf, 2, 3)]] PavError Fail(PavError code, const char* format, ...);

/// `Fail` with kPavError_InvalidParameter.
[[gnu::format(printf, 1, 2)]] PavError Refuse(const char* format, ...);

/// Reports an output buffer that cannot hold the `needed` bytes of a frame, and tells `written` that size.
PavError FailOutputTooSmall(uint64_t needed, uint32_t& written);

/// The sentence is fixed, so that writing it needs no memory.
PavError FailOutOfMemory();

/// Refuses input whose size does not go with its type or its frame.
PavError RefuseInputSize(uint32_t dataSize, uint32_t headerSize);

/// An argument of an export, with its name in the C interface.
struct Argument {
    const void* pointer;
    const char* name;
};

/// Refuses the first of `arguments` that is null, with `code`.
PavError RequireArguments(std::initializer_list<Argument> arguments, PavError code = kPavError_NullPointer);

void ClearLastError();

/// Copies the text with its terminator, or nothing when `size` bytes do not hold it.
PavError CopyLastError(char* buffer, int32_t size);

/// Runs `work` and turns what it throws into a code with a fixed sentence. Stands at the C interface and at
/// each thread's top.
template <class Work>
PavError Guarded(Work&& work) noexcept {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        return FailOutOfMemory();
    } catch (const std::system_error&) {
        return Fail(kPavError_Internal, "The system could not start a thread.");
    } catch (...) {
        return Fail(kPavError_Internal, "An internal step failed.");
    }
}

}  // namespace pav
