#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace pav {

/// A library opened at run time; empty when it could not be opened.
class SharedLibrary {
public:
    SharedLibrary() = default;

    /// A bare file name is searched for as the system does. With a folder, the library's own dependencies
    /// are looked for there too.
    explicit SharedLibrary(const std::filesystem::path& path);

    explicit operator bool() const { return handle_ != nullptr; }

    /// Points `function` at the export `name`; false when there is none.
    template <class Function>
    bool Bind(Function*& function, const char* name) const {
        function = reinterpret_cast<Function*>(Find(name));
        return function != nullptr;
    }

    /// Leaves the library loaded for the rest of the process, for code that may still be running.
    void KeepLoaded() { [[maybe_unused]] const void* abandoned = handle_.release(); }

private:
    using AnyFunction = void (*)();
    struct Closer {
        void operator()(void* handle) const;
    };

    AnyFunction Find(const char* name) const;

    std::unique_ptr<void, Closer> handle_;
};

/// Keeps this library in the process for good where unloading it would leak. That is so on Windows, whose
/// thread runtime is linked in and cannot be shut down: each load would cost five handles and a thread-local
/// slot.
void StayLoadedIfUnloadingLeaks();

/// "<stem>.dll" or "lib<stem>.so".
std::string LibraryFileName(std::string_view stem);

/// The file names under which the system offers its GPU libraries.
const char* OpenCLLibraryName();
std::string CudaRuntimeLibraryName(int majorVersion);

}  // namespace pav
