# What `cmake --install` gives: the headers, the library with its companions, a CMake package and a pkg-config
# file. The tree can be moved as a whole.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The library looks for the decoder and the LUTs in its own folder.
if(WIN32)
    set(PAV_INSTALL_MODULE_DIR "${CMAKE_INSTALL_BINDIR}")
else()
    set(PAV_INSTALL_MODULE_DIR "${CMAKE_INSTALL_LIBDIR}")
    set_target_properties(PavSdk PROPERTIES VERSION "${PROJECT_VERSION}" SOVERSION "${PROJECT_VERSION_MAJOR}")
endif()

# Whatever builds the library builds all that is installed with it.
add_dependencies(PavSdk pav_make_gpu_resources)

install(FILES include/PavSdk.h decoder/include/PavDecoder.h TYPE INCLUDE)
install(TARGETS PavSdk EXPORT PavSdk INCLUDES DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")
if(WIN32)
    # Beside MinGW's import library, what a host built with MSVC links: its own format, and the list of exports.
    install(FILES $<TARGET_PROPERTY:PavSdk,PAV_MSVC_IMPORT_LIBRARY> src/sdk/PavSdk.def
        DESTINATION "${CMAKE_INSTALL_LIBDIR}")
endif()
# A host that bundles the library takes `PavSdk::decoder` and the folder `PavSdk_LUT_DIR` along.
set_target_properties(ridadi PROPERTIES EXPORT_NAME decoder)
install(TARGETS ridadi EXPORT PavSdk LIBRARY DESTINATION "${PAV_INSTALL_MODULE_DIR}")
install(DIRECTORY "${PAV_OUTPUT_DIR}/OrsanLUTs" DESTINATION "${PAV_INSTALL_MODULE_DIR}")

# The OpenCL resource files can only be made where the GPU is, so their maker is installed in their place.
install(TARGETS pav_make_gpu_resources)

set(packageDir "${CMAKE_INSTALL_LIBDIR}/cmake/PavSdk")
file(RELATIVE_PATH lutDirFromPackage
    "${CMAKE_INSTALL_PREFIX}/${packageDir}" "${CMAKE_INSTALL_PREFIX}/${PAV_INSTALL_MODULE_DIR}/OrsanLUTs")
configure_file(cmake/PavSdkConfig.cmake.in PavSdkConfig.cmake @ONLY)
install(EXPORT PavSdk FILE PavSdkTargets.cmake NAMESPACE PavSdk:: DESTINATION "${packageDir}")
write_basic_package_version_file(PavSdkConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES "${PROJECT_BINARY_DIR}/PavSdkConfig.cmake" "${PROJECT_BINARY_DIR}/PavSdkConfigVersion.cmake"
    DESTINATION "${packageDir}")

file(RELATIVE_PATH includeDirFromPcFile
    "${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig" "${CMAKE_INSTALL_FULL_INCLUDEDIR}")
configure_file(cmake/PavSdk.pc.in PavSdk.pc @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/PavSdk.pc" DESTINATION "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
