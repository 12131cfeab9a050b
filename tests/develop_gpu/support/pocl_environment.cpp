#include <cstdlib>
#include <string>

namespace pav::test {
namespace {

// Lets a test program run by hand as it does under CTest. What is set already stays.
bool SetPoclEnvironment() {
    for (const std::string setting : {PAV_POCL_ENVIRONMENT}) {
        const size_t equals = setting.find('=');
        setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 0);
    }
    return true;
}

[[maybe_unused]] const bool kEnvironmentIsSet = SetPoclEnvironment();

}  // namespace
}  // namespace pav::test

// The driver and its compiler never free their own state. Leaks of OpenCL objects are counted by the layer.
extern "C" [[gnu::visibility("default")]] const char* __lsan_default_suppressions() {
    return "leak:libpocl\nleak:libLLVM\nleak:libclang\nleak:libOpenCL\n";
}
