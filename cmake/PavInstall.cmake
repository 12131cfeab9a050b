# What `cmake --install` gives: the headers, the library with its companions, a CMake package and a pkg-config
# file. The tree can be moved as a whole.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The library looks for the decoder and the LUTs in its own folder.
if(WIN32)
    set(PAV_INSTALL_MODULE_DIR "${CMAKE_INSTALL_BINDIR}")
else()
    set(PAV_INSTALL_MODULE_DIR "${CMAKE_INSTALL_LIBDIR}")
endif()

install(FILES include/PavSdk.h decoder/include/PavDecoder.h TYPE INCLUDE)
install(TARGETS PavSdk EXPORT PavSdk INCLUDES DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")
install(TARGETS ridadi LIBRARY DESTINATION "${PAV_INSTALL_MODULE_DIR}")
install(DIRECTORY "${PAV_OUTPUT_DIR}/OrsanLUTs" DESTINATION "${PAV_INSTALL_MODULE_DIR}")

# The OpenCL resource files can only be made where the GPU is, so their maker is installed in their place.
install(TARGETS pav_make_gpu_resources)

set(packageDir "${CMAKE_INSTALL_LIBDIR}/cmake/PavSdk")
install(EXPORT PavSdk FILE PavSdkConfig.cmake NAMESPACE PavSdk:: DESTINATION "${packageDir}")
write_basic_package_version_file(PavSdkConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES "${PROJECT_BINARY_DIR}/PavSdkConfigVersion.cmake" DESTINATION "${packageDir}")

file(RELATIVE_PATH includeDirFromPcFile
    "${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig" "${CMAKE_INSTALL_FULL_INCLUDEDIR}")
configure_file(cmake/PavSdk.pc.in PavSdk.pc @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/PavSdk.pc" DESTINATION "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
