# pav_add_layer(<name> SOURCES <file>... [LINK <target>...])
#
# One layer of the library. Headers are included by their path below src/.
function(pav_add_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINK")
    add_library(${name} STATIC ${arg_SOURCES})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${arg_LINK})
endfunction()
