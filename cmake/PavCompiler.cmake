# Language level, warnings and code generation shared by every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_C_STANDARD 99)
set(CMAKE_C_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_C_VISIBILITY_PRESET hidden)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# The library looks for its companions beside itself, so everything that runs lies in one folder.
set(PAV_OUTPUT_DIR "${PROJECT_BINARY_DIR}/bin")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PAV_OUTPUT_DIR}")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${PAV_OUTPUT_DIR}")

add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wformat=2 -Wno-missing-field-initializers)
if(PAV_WARNINGS_AS_ERRORS)
    add_compile_options(-Werror)
endif()

# Every instruction-set level must give the same bytes, so a multiply and an add are never fused.
# The other two change no result; without them loops with a square root or a select stay scalar.
add_compile_options(-ffp-contract=off -fno-math-errno -fno-trapping-math)

if(MINGW)
    # MinGW does not align the stack for AVX registers.
    add_compile_options(-Wa,-muse-unaligned-vector-move)
    add_link_options(-static)
endif()

if(PAV_SANITIZE)
    add_compile_options(-fsanitize=${PAV_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${PAV_SANITIZE})
endif()
if(PAV_BUILD_FUZZERS)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

find_package(Threads REQUIRED)
