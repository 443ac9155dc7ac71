# Install rules: the libraries, their public headers, a CMake package
# (find_package(PropertyControl CONFIG) gives PropertyControl::platform,
# PropertyControl::propertycontrol and PropertyControl::platform_entry) and a pkg-config file.
include(CMakePackageConfigHelpers)
include(${CMAKE_CURRENT_LIST_DIR}/PublicHeaders.cmake)

set(PC_PLATFORM_LIBRARIES platform_framework platform_access platform_user platform_display platform_gdi platform_base)
install(TARGETS propertycontrol platform_entry platform ${PC_PLATFORM_LIBRARIES}
        EXPORT PropertyControlTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${PC_INSTALL_INCLUDEDIR})

pc_public_headers(pc_headers ${PROJECT_SOURCE_DIR})
foreach(header IN LISTS pc_headers)
  get_filename_component(dir ${header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/${header} DESTINATION ${PC_INSTALL_INCLUDEDIR}/${dir})
endforeach()

set(PC_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/PropertyControl)
install(EXPORT PropertyControlTargets NAMESPACE PropertyControl:: DESTINATION ${PC_CMAKE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/PropertyControlConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/PropertyControlConfig.cmake
                              INSTALL_DESTINATION ${PC_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/PropertyControlConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/PropertyControlConfig.cmake
              ${PROJECT_BINARY_DIR}/PropertyControlConfigVersion.cmake
        DESTINATION ${PC_CMAKE_DIR})

# pkg-config: the libraries in link order (the property control, the entry point, the
# platform's layers from the top down, then the loader they open SDL2, Xlib and libdbus
# with); the entry point's main is taken only by a program that has none of its own.
set(PC_PKG_LIBS "-lpropertycontrol -lplatform_entry")
foreach(lib IN LISTS PC_PLATFORM_LIBRARIES CMAKE_DL_LIBS)
  string(APPEND PC_PKG_LIBS " -l${lib}")
endforeach()
file(RELATIVE_PATH PC_PKG_PREFIX /root/${CMAKE_INSTALL_LIBDIR}/pkgconfig /root)
configure_file(${CMAKE_CURRENT_LIST_DIR}/propertycontrol.pc.in ${PROJECT_BINARY_DIR}/propertycontrol.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/propertycontrol.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
