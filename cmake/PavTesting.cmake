# GoogleTest is built from Debian's sources, so that it has the compiler, target and sanitizers of the tests.
set(PAV_GOOGLETEST_DIR "/usr/src/googletest" CACHE PATH "GoogleTest's sources")
add_library(pav_gtest STATIC
    "${PAV_GOOGLETEST_DIR}/googletest/src/gtest-all.cc"
    "${PAV_GOOGLETEST_DIR}/googletest/src/gtest_main.cc")
target_include_directories(pav_gtest SYSTEM PUBLIC "${PAV_GOOGLETEST_DIR}/googletest/include")
target_include_directories(pav_gtest PRIVATE "${PAV_GOOGLETEST_DIR}/googletest")
target_compile_options(pav_gtest PRIVATE -w)
target_link_libraries(pav_gtest PUBLIC Threads::Threads)

file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/no_opencl_drivers")
add_custom_target(pav_thread_tests)

# pav_add_test(<name> SOURCES <file>... [LINK <target>...] [LABELS <label>...] [ENVIRONMENT <NAME=value>...])
#
# One GoogleTest program. The label "threads" selects it for the ThreadSanitizer run.
function(pav_add_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINK;LABELS;ENVIRONMENT")
    add_executable(${name} ${arg_SOURCES})
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    target_link_libraries(${name} PRIVATE pav_gtest ${arg_LINK})
    # Test bodies gain nothing from the optimiser and take twice as long to compile with it.
    target_compile_options(${name} PRIVATE -O1)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    # An OpenCL driver takes long to load, so a test finds none unless it names one.
    set(environment "OCL_ICD_VENDORS=${PROJECT_BINARY_DIR}/no_opencl_drivers/" ${arg_ENVIRONMENT})
    set_tests_properties(${name} PROPERTIES LABELS "${arg_LABELS}" ENVIRONMENT "${environment}" TIMEOUT 900)
    if("threads" IN_LIST arg_LABELS)
        add_dependencies(pav_thread_tests ${name})
    endif()
endfunction()

# pav_add_tuned_test(<name> <tuning library target> ...)
#
# As pav_add_test, for a program that has a tuning library beside it, and the decoder, but no LUTs. It links
# pav_test_sdk_inside and sets properties through support/tuning_control.h.
function(pav_add_tuned_test name library)
    pav_add_test(${name} ${ARGN})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/${library}")
    target_link_libraries(${name} PRIVATE pav_test_sdk_inside)
    add_dependencies(${name} ${library} ridadi)
    add_custom_command(TARGET ${name} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:ridadi> $<TARGET_FILE_DIR:${name}>)
endfunction()
