# The headers of CUDA and OpenCL, and the ways of the kernel sources into the library and its tool. Neither
# interface is linked: both are opened at run time.

option(PAV_WITH_CUDA "Build the CUDA kernels if the toolkit is installed" ON)
set(PAV_CUDA_ARCHITECTURES 75 CACHE STRING
    "Compute capabilities to compile for; the driver compiles for later ones on first use")
set(PAV_RESOURCE_KEY "QWHZTLNBRKVMXDJFCGSP" CACHE STRING
    "Twenty capital letters that scramble the OpenCL resource files")

# In the order of their resource files. The source of each is src/develop_gpu/kernels/<name>_program.h.
set(PAV_GPU_PROGRAMS Std Hq Nr)

# Only the folder CL is shown to the compiler: beside it lie the system's own headers, which a cross-compiler
# must not see.
find_path(PAV_OPENCL_INCLUDE_DIR CL/cl.h PATHS /usr/include REQUIRED)
file(COPY "${PAV_OPENCL_INCLUDE_DIR}/CL" DESTINATION "${PROJECT_BINARY_DIR}/opencl_headers")
add_library(pav_opencl_headers INTERFACE)
target_include_directories(pav_opencl_headers SYSTEM INTERFACE "${PROJECT_BINARY_DIR}/opencl_headers")
target_compile_definitions(pav_opencl_headers INTERFACE CL_TARGET_OPENCL_VERSION=120)

set(PAV_HAS_CUDA OFF)
if(PAV_WITH_CUDA)
    # The toolkit's usual places come before the search path, which may hold a script that only calls nvcc.
    set(toolkitFolders ENV CUDA_PATH ENV CUDA_HOME /usr/local/cuda)
    find_program(PAV_NVCC nvcc HINTS ${toolkitFolders} PATH_SUFFIXES bin)
    if(PAV_NVCC)
        file(REAL_PATH "${PAV_NVCC}" nvcc)
        cmake_path(GET nvcc PARENT_PATH nvccFolder)
        find_path(PAV_CUDA_INCLUDE_DIR cuda_runtime_api.h
            HINTS "${nvccFolder}/.." ${toolkitFolders} PATH_SUFFIXES include NO_DEFAULT_PATH)
    endif()
    # Earlier runtimes cannot load a fat binary by themselves.
    if(PAV_CUDA_INCLUDE_DIR)
        file(STRINGS "${PAV_CUDA_INCLUDE_DIR}/cuda_runtime_api.h" version REGEX "#define CUDART_VERSION")
        string(REGEX MATCH "[0-9]+" version "${version}")
        math(EXPR PAV_CUDA_MAJOR "${version} / 1000")
        if(PAV_CUDA_MAJOR GREATER_EQUAL 13)
            set(PAV_HAS_CUDA ON)
        endif()
    endif()
endif()
if(PAV_HAS_CUDA)
    add_library(pav_cuda_headers INTERFACE)
    target_include_directories(pav_cuda_headers SYSTEM INTERFACE "${PAV_CUDA_INCLUDE_DIR}")

    # A device below every capability built in cannot load the kernels, so it is not offered.
    set(PAV_CUDA_LEAST_ARCHITECTURE "")
    foreach(capability IN LISTS PAV_CUDA_ARCHITECTURES)
        if(NOT capability MATCHES "^[1-9][0-9]$")
            message(FATAL_ERROR "PAV_CUDA_ARCHITECTURES holds '${capability}'; give two digits, such as 75")
        endif()
        if(NOT PAV_CUDA_LEAST_ARCHITECTURE OR capability LESS PAV_CUDA_LEAST_ARCHITECTURE)
            set(PAV_CUDA_LEAST_ARCHITECTURE ${capability})
        endif()
    endforeach()
    if(NOT PAV_CUDA_LEAST_ARCHITECTURE)
        message(FATAL_ERROR "PAV_CUDA_ARCHITECTURES is empty")
    endif()
endif()
message(STATUS "CUDA kernels: ${PAV_HAS_CUDA}")

function(pav_program_source variable program)
    string(TOLOWER ${program} name)
    set(${variable} "${PROJECT_SOURCE_DIR}/src/develop_gpu/kernels/${name}_program.h" PARENT_SCOPE)
endfunction()

# pav_embed_output(<target> <name> <script> <source> <command>...)
#
# Runs a compiler on <source> and gives <target> what <script> makes of the result, as `const char
# pav::<name>[]` with a terminator.
function(pav_embed_output target name script source)
    set(base "${CMAKE_CURRENT_BINARY_DIR}/${name}")
    set(script "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${script}")
    add_custom_command(OUTPUT "${base}.cpp"
        COMMAND ${ARGN} "-I${PROJECT_SOURCE_DIR}/src" -MD -MF "${base}.d" -MT "${base}.cpp"
                -o "${base}.out" "${source}"
        COMMAND "${CMAKE_COMMAND}" -DNAME=${name} "-DINPUT=${base}.out" "-DOUTPUT=${base}.cpp" -P "${script}"
        DEPENDS "${source}" "${script}"
        DEPFILE "${base}.d"
        VERBATIM)
    add_library(pav_${name} OBJECT "${base}.cpp")
    target_compile_options(pav_${name} PRIVATE -w)
    set_target_properties(pav_${name} PROPERTIES EXPORT_COMPILE_COMMANDS OFF)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:pav_${name}>)
endfunction()

# Gives <target> `k<program>FatBinary`.
function(pav_embed_fat_binary target program)
    set(options -fatbin -x cu -std=c++17 --fmad=false)
    foreach(capability IN LISTS PAV_CUDA_ARCHITECTURES)
        list(APPEND options -gencode arch=compute_${capability},code=sm_${capability}
                            -gencode arch=compute_${capability},code=compute_${capability})
    endforeach()
    if(PAV_WARNINGS_AS_ERRORS)
        list(APPEND options -Werror all-warnings)
    endif()
    pav_program_source(source ${program})
    pav_embed_output(${target} k${program}FatBinary EmbedFile.cmake "${source}" "${PAV_NVCC}" ${options})
endfunction()

set(PAV_OPENCL_PREPROCESSOR "${CMAKE_C_COMPILER}" -E -P -x c -std=c99 -undef -nostdinc -D__OPENCL_VERSION__=110)

# Gives <target> `k<program>Source`: the program as one OpenCL C text, with its includes resolved.
function(pav_embed_opencl_source target program)
    pav_program_source(source ${program})
    pav_embed_output(${target} k${program}Source EmbedFile.cmake "${source}" ${PAV_OPENCL_PREPROCESSOR})
endfunction()

# Gives <target> `k<program>KernelNames`: the names of the kernels that the program's OpenCL text defines, each
# followed by a space.
function(pav_embed_kernel_names target program)
    pav_program_source(source ${program})
    pav_embed_output(${target} k${program}KernelNames KernelNames.cmake "${source}" ${PAV_OPENCL_PREPROCESSOR})
endfunction()
