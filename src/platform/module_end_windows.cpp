// Part of each of our DLLs. The C++ runtime that is linked into it sets memory aside for exceptions when the
// DLL is loaded, and by itself would never give it back.

namespace __gnu_cxx {
void __freeres() noexcept;
}

namespace {

[[gnu::destructor]] void FreeRuntimeReserve() {
    __gnu_cxx::__freeres();
}

}  // namespace
