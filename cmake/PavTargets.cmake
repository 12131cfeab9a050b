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
