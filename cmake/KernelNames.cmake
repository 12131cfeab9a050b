# cmake -DNAME=<name> -DINPUT=<file> -DOUTPUT=<file> -P KernelNames.cmake
#
# Writes a C++ source that holds the names of the kernels that an OpenCL C text defines, each followed by a
# space.
file(READ "${INPUT}" text)
string(REGEX MATCHALL "__kernel void [A-Za-z_][A-Za-z0-9_]*" kernels "${text}")
if(NOT kernels)
    message(FATAL_ERROR "${INPUT} defines no kernel")
endif()
set(names "")
foreach(kernel IN LISTS kernels)
    string(REPLACE "__kernel void " "" kernel "${kernel}")
    string(APPEND names "${kernel} ")
endforeach()
file(WRITE "${OUTPUT}" "namespace pav {\nextern const char ${NAME}[] = \"${names}\";\n}\n")
