#pragma once

// What lets one kernel source compile as OpenCL C 1.1, as CUDA, and as the C++ that the tests run on the CPU.
//
// Kernels keep to what the three share: C99 with `typedef struct`, casts in C's form, and the names below.
// They use no vector types, no `long` (32 bits on Windows), no doubles, no shared memory and no barriers, and
// no work item reads what another of the same launch writes. Multiplies and adds are never fused.
//
//     PAV_KERNEL(processCopy, (PAV_GLOBAL const ushort* in, PAV_GLOBAL ushort* out, CopyParams p)) {
//         const int x = WorkItemX();
//         const int y = WorkItemY();
//         if (x >= p.width || y >= p.height) return;
//         out[y * p.width + x] = in[y * p.width + x];
//     }
//
// A record that the host passes by value lies in a header of its own, which both sides include. It holds
// `int`, `unsigned` and `float`, arrays and records of those, and nothing else.
//
// PAV_KERNEL    defines a kernel; the host finds it by its name
// PAV_FUNCTION  precedes a function that kernels call
// PAV_GLOBAL    qualifies what a pointer into a device buffer points to
// PAV_CONSTANT  precedes a constant or a table at file scope; index it, and pass no pointer to it
// PAV_NULL      is the null pointer; test only PAV_GLOBAL pointers, as a variable may lie at address 0
// PAV_KEEP_LOOP precedes a loop whose body is too large to be repeated
// PAV_OPENCL    is defined for OpenCL, the only one of the three that has images
//
// min, max, clamp and abs take two or three values of one type; OpenCL's abs of an int is unsigned. sqrt,
// floor, rint, fabs, fmin and fmax take floats.

#if defined(__OPENCL_VERSION__)

#pragma OPENCL FP_CONTRACT OFF

#define PAV_OPENCL
#define PAV_KERNEL(name, parameters) __kernel void name parameters
#define PAV_FUNCTION  // OpenCL C 1.1 has no `static`
#define PAV_GLOBAL __global
#define PAV_CONSTANT __constant
#define PAV_NULL 0
#define PAV_KEEP_LOOP _Pragma("unroll 1")

typedef long int64;
typedef ulong uint64;

PAV_FUNCTION int WorkItemX(void) {
    return (int)get_global_id(0);
}

PAV_FUNCTION int WorkItemY(void) {
    return (int)get_global_id(1);
}

#else

#if defined(__CUDACC__)

#define PAV_KERNEL(name, parameters) extern "C" __global__ void name parameters
#define PAV_FUNCTION [[maybe_unused]] static __device__ inline
#define PAV_CONSTANT [[maybe_unused]] static __device__ const
#define PAV_KEEP_LOOP _Pragma("unroll 1")

PAV_FUNCTION int WorkItemX() {
    return (int)(blockIdx.x * blockDim.x + threadIdx.x);
}

PAV_FUNCTION int WorkItemY() {
    return (int)(blockIdx.y * blockDim.y + threadIdx.y);
}

#else

// Whoever runs the kernels on the CPU supplies PAV_KERNEL, WorkItemX, WorkItemY and the library functions.
#define PAV_FUNCTION [[maybe_unused]] static inline
#define PAV_CONSTANT [[maybe_unused]] static const
#define PAV_KEEP_LOOP

#endif

#define PAV_GLOBAL
#define PAV_NULL nullptr

using uchar = unsigned char;
using ushort = unsigned short;
using uint = unsigned int;
using int64 = long long;
using uint64 = unsigned long long;

template <class T>
PAV_FUNCTION T clamp(T value, T low, T high) {
    return min(max(value, low), high);
}

#endif
