#pragma once

// The kernels that end a chain differ only in how they come by a pixel's colour. Each names a function
//
//     Rgb Develop(const Sources* sources, const Params* p, int x, int y)
//
// and the macros here make the kernels that pack what it gives.

#include "develop_gpu/kernels/common/packing.h"
#include "develop_gpu/kernels/common/recipe.h"

#define PAV_PACKING_KERNEL(name, Target, Pack, bits, Params, Develop)                         \
    PAV_KERNEL(name, (Target target, OutputFormat format, PAV_SOURCE_PARAMETERS, Params p)) { \
        const int x = 2 * WorkItemX();                                                        \
        const int y = WorkItemY();                                                            \
        if (!IsInside(format.size, x + 1, y)) return;                                         \
        const Sources sources = PAV_SOURCES;                                                  \
        Rgb pair[2];                                                                          \
        PAV_KEEP_LOOP                                                                         \
        for (int i = 0; i < 2; ++i) {                                                         \
            pair[i] = Develop(&sources, &p, format.sourceX + x + i, format.sourceY + y);      \
        }                                                                                     \
        Pack(target, format, bits, x, y, pair);                                               \
    }

#ifdef PAV_OPENCL

/// One kernel for each depth and one for an image, named `name` and the depth.
#define PAV_OUTPUT_KERNELS(name, Params, Develop)                                  \
    PAV_PACKING_KERNEL(name##8, PAV_GLOBAL uchar*, PackPair, 8, Params, Develop)   \
    PAV_PACKING_KERNEL(name##10, PAV_GLOBAL uchar*, PackPair, 10, Params, Develop) \
    PAV_PACKING_KERNEL(name##12, PAV_GLOBAL uchar*, PackPair, 12, Params, Develop) \
    PAV_PACKING_KERNEL(name##16, PAV_GLOBAL uchar*, PackPair, 16, Params, Develop) \
    PAV_PACKING_KERNEL(name##16_I, __write_only image2d_t, PackPairIntoImage, format.bits, Params, Develop)

#else

/// One kernel for every depth.
#define PAV_OUTPUT_KERNELS(name, Params, Develop) \
    PAV_PACKING_KERNEL(name, PAV_GLOBAL uchar*, PackPair, format.bits, Params, Develop)

#endif

/// For an image that already holds the output's colours.
PAV_FUNCTION Rgb FinishedColor(const Sources* sources, const Extent* size, int x, int y) {
    return RgbOf(sources->image[NeighbourIndex(*size, x, y)]);
}
