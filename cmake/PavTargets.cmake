# pav_add_layer(<name> SOURCES <file>... [LINK <target>...])
#
# One layer of the library. Headers are included by their path below src/.
function(pav_add_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINK")
    add_library(${name} STATIC ${arg_SOURCES})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${arg_LINK})
endfunction()

# pav_add_header_library(<name> <folder> <header>)
#
# Headers of the build machine that serve any target, included as <folder/header>. Only their own folder is
# exposed: a cross compiler must not see the C library that lies beside it.
function(pav_add_header_library name folder header)
    find_path(${name}_ROOT "${folder}/${header}" HINTS /usr/include /usr/local/include
              NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    set(root "${PROJECT_BINARY_DIR}/headers/${name}")
    file(MAKE_DIRECTORY "${root}")
    file(CREATE_LINK "${${name}_ROOT}/${folder}" "${root}/${folder}" SYMBOLIC)
    add_library(${name} INTERFACE)
    target_include_directories(${name} SYSTEM INTERFACE "${root}")
endfunction()

# pav_export_c_interface(<target> <pattern>)
#
# Makes a shared library export its functions marked PAV_API, whose names match the pattern, and nothing else.
function(pav_export_c_interface target pattern)
    if(WIN32)
        set_target_properties(${target} PROPERTIES PREFIX "")
        target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/src/platform/module_end_windows.cpp")
        target_compile_definitions(${target} PRIVATE "PAV_API=__declspec(dllexport)")
    else()
        # Hidden visibility alone would still export the standard library's templates.
        set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}.map")
        file(CONFIGURE OUTPUT "${script}" CONTENT "{ global: ${pattern}; local: *; };\n")
        target_link_options(${target} PRIVATE "LINKER:--version-script=${script}")
        target_compile_definitions(${target} PRIVATE "PAV_API=__attribute__((visibility(\"default\")))")
    endif()
endfunction()
