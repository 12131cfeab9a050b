/*
 * Keeps the text of the last failure and pairs it with the code that is returned. There is one
 * text for all threads, guarded by a mutex, so a failure on one thread replaces the message of
 * another. Failures are formatted through SetLastErrorText, and CopyLastError hands the text out.
 */
#include "core/error.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace pav {
namespace {

using ErrorText = std::array<char, 1024>;

std::mutex lastErrorMutex;
ErrorText lastError{};

[[gnu::format(printf, 1, 0)]] void SetLastErrorText(const char* format, va_list arguments) {
    const std::scoped_lock lock(lastErrorMutex);
    // A longer message is cut to 1023 characters and still ends in a zero byte, which
    // CopyLastError needs to find its length.
    std::vsnprintf(lastError.data(), lastError.size(), format, arguments);
}

}  // namespace

PavError Fail(PavError code, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    SetLastErrorText(format, arguments);
    va_end(arguments);
    return code;
}

// Repeats the steps of Fail because a variadic function cannot hand its `...` on to another one.
PavError Refuse(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    SetLastErrorText(format, arguments);
    va_end(arguments);
    return kPavError_InvalidParameter;
}

PavError FailOutputTooSmall(uint64_t needed, uint32_t& written) {
    // A size beyond 32 bits is reported as UINT32_MAX, while the message still gives it in full.
    written = static_cast<uint32_t>(std::min<uint64_t>(needed, UINT32_MAX));
    return Fail(kPavError_OutOfMemory, "dstBuffer must be allocated at least %s bytes.",
                std::to_string(needed).c_str());
}

PavError FailOutOfMemory() {
    return Fail(kPavError_OutOfMemory, "Out of memory.");
}

PavError RefuseInputSize(uint32_t dataSize, uint32_t headerSize) {
    return Refuse("inDataSize(%d(Data) + %d(Header) byte) is not supported.", dataSize, headerSize);
}

PavError RequireArguments(std::initializer_list<Argument> arguments, PavError code) {
    for (const Argument& argument : arguments) {
        if (argument.pointer == nullptr) return Fail(code, "%s must not be null.", argument.name);
    }
    return kPavError_None;
}

void ClearLastError() {
    const std::scoped_lock lock(lastErrorMutex);
    // Readers stop at the first zero byte, so the rest of the array may stay.
    lastError[0] = '\0';
}

PavError CopyLastError(char* buffer, int32_t size) {
    if (buffer == nullptr) return kPavError_NullPointer;
    const std::scoped_lock lock(lastErrorMutex);
    const size_t length = std::strlen(lastError.data());
    // A text of 10 characters needs a size of 11. The signed comparison also refuses a negative
    // size. Calling Fail here would lock the mutex a second time and overwrite the text that the
    // caller may ask for again with a larger buffer.
    if (static_cast<int32_t>(length) >= size) return kPavError_BufferTooSmall;
    std::copy_n(lastError.data(), length + 1, buffer);
    return kPavError_None;
}

}  // namespace pav
