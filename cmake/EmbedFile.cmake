# cmake -DNAME=<name> -DINPUT=<file> -DOUTPUT=<file> -P EmbedFile.cmake
#
# Writes a C++ source that holds a file's bytes, aligned as a fat binary must be.
file(READ "${INPUT}" bytes HEX)
string(REGEX REPLACE "(..)" "\\\\x\\1" bytes "${bytes}")
file(WRITE "${OUTPUT}" "namespace pav {\nalignas(16) extern const char ${NAME}[] = \"${bytes}\";\n}\n")
