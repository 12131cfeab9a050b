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

# pav_export_c_interface(<target> <pattern> [DEF <module-definition file>])
#
# Makes a shared library export its functions marked PAV_API, whose names match the pattern, and nothing else.
# On Windows a module-definition file is linked in, so that every name it lists must be defined, and an
# MSVC-format import library is made from it beside MinGW's, named by the property PAV_MSVC_IMPORT_LIBRARY.
function(pav_export_c_interface target pattern)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "DEF" "")
    if(WIN32)
        set_target_properties(${target} PROPERTIES PREFIX "")
        target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/src/platform/module_end_windows.cpp")
        target_compile_definitions(${target} PRIVATE "PAV_API=__declspec(dllexport)")
        if(arg_DEF)
            pav_add_msvc_import_library(${target} "${CMAKE_CURRENT_SOURCE_DIR}/${arg_DEF}")
        endif()
    else()
        # Hidden visibility alone would still export the standard library's templates.
        set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}.map")
        file(CONFIGURE OUTPUT "${script}" CONTENT "{ global: ${pattern}; local: *; };\n")
        target_link_options(${target} PRIVATE "LINKER:--version-script=${script}")
        target_compile_definitions(${target} PRIVATE "PAV_API=__attribute__((visibility(\"default\")))")
    endif()
endfunction()

function(pav_add_msvc_import_library target definitions)
    # Debian packages it in llvm.
    find_program(PAV_LLVM_DLLTOOL llvm-dlltool REQUIRED)
    set(library "${CMAKE_CURRENT_BINARY_DIR}/${target}.lib")
    target_sources(${target} PRIVATE "${definitions}")
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND "${PAV_LLVM_DLLTOOL}" -m i386:x86-64 -d "${definitions}" -l "${library}"
        BYPRODUCTS "${library}"
        VERBATIM)
    set_target_properties(${target} PROPERTIES PAV_MSVC_IMPORT_LIBRARY "${library}")
endfunction()
