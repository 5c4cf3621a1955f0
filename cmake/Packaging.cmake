# What an install holds and how a host finds it: the two libraries with their
# SONAME, the public headers under include/kadmoria/ in their folder layout
# (they include each other as "platform/...", so include/kadmoria is the
# include directory), the program folder in <libdir>/kadmoria (the auxiliary
# libraries install themselves there, outside/auxlib), the console tool, a
# CMake package, a pkg-config file each for the library and the default host,
# and CPack's Debian packages: libkadmoria<soversion> and libkadmoria-dev.
include(CMakePackageConfigHelpers)

# Folders whose headers only the library's own code includes; every other
# folder's headers are public (no public header includes one of these).
set(KADMORIA_PRIVATE_HEADER_FOLDERS platform/display platform/net outside/auxlib outside/tools)
foreach(_folder ${KADMORIA_FOLDERS} outside/host)
  if(_folder IN_LIST KADMORIA_PRIVATE_HEADER_FOLDERS)
    continue()
  endif()
  file(GLOB _headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${_folder}/*.h)
  if(_headers)
    install(FILES ${_headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kadmoria/${_folder} COMPONENT dev)
  endif()
endforeach()

# The program folder's layout, as a host's program folder has it, so that a
# host naming this folder as its KatalogProgramu finds every folder it expects.
foreach(_sub Biblioteki/System Biblioteki/Archiwizacja Biblioteki/Grafika Biblioteki/Narzedzia/v4.0 Raporty)
  install(DIRECTORY DESTINATION ${KADMORIA_INSTALL_PROGRAM_DIR}/${_sub} COMPONENT runtime)
endforeach()

install(TARGETS kadmoria kadmoria_host EXPORT KadmoriaTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev)
file(RELATIVE_PATH _libdir_from_bin /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
set_target_properties(kadmoria_cli PROPERTIES INSTALL_RPATH "$ORIGIN/${_libdir_from_bin}")
install(TARGETS kadmoria_cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)

set(_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Kadmoria)
install(EXPORT KadmoriaTargets NAMESPACE Kadmoria:: DESTINATION ${_cmake_dir} COMPONENT dev)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/KadmoriaConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/KadmoriaConfig.cmake INSTALL_DESTINATION ${_cmake_dir})
# Before 1.0 a minor version is a new binary interface (the SONAME says so).
write_basic_package_version_file(${PROJECT_BINARY_DIR}/KadmoriaConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KadmoriaConfig.cmake ${PROJECT_BINARY_DIR}/KadmoriaConfigVersion.cmake
        DESTINATION ${_cmake_dir} COMPONENT dev)

# pkg-config files name the prefix relative to their own folder, so the same
# file serves any prefix: cmake --install --prefix, and /usr in the package.
file(RELATIVE_PATH KADMORIA_PC_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" KADMORIA_PC_PREFIX ${KADMORIA_PC_PREFIX})
foreach(_pc kadmoria kadmoria-host)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/${_pc}.pc.in ${PROJECT_BINARY_DIR}/${_pc}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${_pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)
endforeach()

# Debian packages: cpack in the build folder. Each component's description
# gives its own summary line, so there is no package-wide summary.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME libkadmoria)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Kadmoria maintainers <maintainers@kadmoria.invalid>")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime dev)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
    "Core library of the Kadmoria accounting program\n The shared library, the default host, the auxiliary libraries in its program folder and the kadmoria console tool.")
set(CPACK_COMPONENT_DEV_DESCRIPTION
    "Core library of the Kadmoria accounting program (development files)\n C++20 headers, the CMake package Kadmoria and the pkg-config files kadmoria and kadmoria-host.")
set(CPACK_COMPONENT_DEV_DEPENDS runtime)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libkadmoria${KADMORIA_SOVERSION})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_DEV_PACKAGE_NAME libkadmoria-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
include(CPack)
