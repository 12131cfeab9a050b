// A tuning library whose properties a test sets, through entries of its own beside the three that PavSdk
// uses.

#include <array>
#include <cstdint>
#include <cstring>

namespace {

struct Property {
    std::array<uint8_t, 9 * sizeof(double)> value;
    size_t size;
};

std::array<Property, 64> properties;
int openCount = 0;

}  // namespace

extern "C" {

PAV_API void PavHQP_Initialize() {
    ++openCount;
}

#ifndef PAV_TUNING_WITHOUT_TERMINATE
PAV_API void PavHQP_Terminate() {
    --openCount;
}
#endif

PAV_API void PavHQP_GetPropertyData(uint32_t id, void* destination) {
    std::memcpy(destination, properties.at(id).value.data(), properties.at(id).size);
}

PAV_API void PavHQP_Set(uint32_t id, const void* value, size_t size) {
    std::memcpy(properties.at(id).value.data(), value, size);
    properties.at(id).size = size;
}

PAV_API void PavHQP_Clear() {
    properties = {};
}

PAV_API int PavHQP_OpenCount() {
    return openCount;
}
}
