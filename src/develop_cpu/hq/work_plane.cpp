/*
 * Works out how far apart a plane's rows lie, in samples.
 */
#include "develop_cpu/hq/work_plane.h"

namespace pav {

ptrdiff_t PlaneStride(int width, size_t sampleBytes) {
    const auto line = static_cast<ptrdiff_t>(64 / sampleBytes);
    // 100 two-byte samples fill 4 lines of 32, made odd as 5: a stride of 160.
    return ((width + line - 1) / line | 1) * line;
}

}  // namespace pav
