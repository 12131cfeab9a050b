#pragma once

// Put before a device program, this makes it C++ whose kernels the stand-in CUDA runtime finds by name.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace pav::test {

/// A kernel with its arguments.
struct KernelCall {
    std::vector<const void*> pointers;
    std::function<void(int width, int height)> run;
};

struct CpuKernel {
    std::string name;
    /// Copies the arguments from the addresses that cudaLaunchKernel is given.
    KernelCall (*bind)(void** arguments);
};

bool RegisterKernel(CpuKernel kernel);

struct WorkItem {
    int x;
    int y;
};
inline thread_local WorkItem workItem;

template <class Parameter>
void TakeArgument(const void* address, Parameter& value, KernelCall& call) {
    std::memcpy(&value, address, sizeof(Parameter));  // NOLINT(bugprone-sizeof-expression)
    if constexpr (std::is_pointer_v<Parameter>) call.pointers.push_back(value);
}

template <auto Kernel, class... Parameters>
KernelCall BindKernel(void (*)(Parameters...), void** arguments) {
    KernelCall call;
    std::tuple<Parameters...> values;
    std::apply([&](auto&... value) { (TakeArgument(*arguments++, value, call), ...); }, values);
    // Backwards, so that a kernel which counts on the order of its work items shows it.
    call.run = [values](int width, int height) {
        WorkItem& item = workItem;
        for (int y = height - 1; y >= 0; --y) {
            for (int x = width - 1; x >= 0; --x) {
                item = {x, y};
                std::apply(Kernel, values);
            }
        }
    };
    return call;
}

}  // namespace pav::test

// NOLINTBEGIN(bugprone-macro-parentheses)
#define PAV_KERNEL(name, parameters)                                                             \
    static void name parameters;                                                                 \
    [[maybe_unused]] static const bool name##IsRegistered = pav::test::RegisterKernel(           \
        {#name, [](void** arguments) { return pav::test::BindKernel<name>(name, arguments); }}); \
    static void name parameters
// NOLINTEND(bugprone-macro-parentheses)

inline int WorkItemX() {
    return pav::test::workItem.x;
}

inline int WorkItemY() {
    return pav::test::workItem.y;
}

using std::abs;
using std::fabs;
using std::floor;
using std::fmax;
using std::fmin;
using std::max;
using std::min;
using std::rint;
using std::sqrt;
