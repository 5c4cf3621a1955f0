# What an install holds and how a host finds it: the two libraries with their
# SONAME, the public headers under include/kadmoria/ in their folder layout
# (they include each other as "platform/...", so include/kadmoria is the
# include directory), the program folder in <libdir>/kadmoria (the auxiliary
# libraries and the signing tool install themselves there, outside/auxlib and
# outside/tools), the console tool, a CMake package, a pkg-config file each for
# the library and the default host, and CPack's Debian packages:
# libkadmoria<soversion>, libkadmoria-dev and libkadmoria<soversion>-dbg.
# Installed binaries are stripped; their debug information is the debug
# component, which a plain `cmake --install` leaves out
# (`cmake --install <build> --component debug` adds it).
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

# Every installed binary (the libraries, the console tool, the auxiliary
# libraries, the signing tool), stripped once installed, and its debug
# information in the debug component (cmake/SplitDebug.cmake).
set_property(GLOBAL APPEND PROPERTY KADMORIA_INSTALLED_BINARIES
             "kadmoria|${CMAKE_INSTALL_LIBDIR}" "kadmoria_host|${CMAKE_INSTALL_LIBDIR}" "kadmoria_cli|${CMAKE_INSTALL_BINDIR}")
get_property(_binaries GLOBAL PROPERTY KADMORIA_INSTALLED_BINARIES)
foreach(_entry ${_binaries})
  string(REPLACE "|" ";" _entry "${_entry}")
  list(GET _entry 0 _target)
  list(GET _entry 1 _dest)
  install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${_dest}/$<TARGET_FILE_NAME:${_target}>\" COMMAND_ERROR_IS_FATAL ANY)"
          COMPONENT runtime)
  list(APPEND _debug_binaries "$<TARGET_FILE:${_target}>")
endforeach()
list(REMOVE_DUPLICATES _debug_binaries)
foreach(_built ${_debug_binaries})
  install(CODE "set(KADMORIA_BUILT \"${_built}\")
                set(KADMORIA_READELF \"${CMAKE_READELF}\")
                set(KADMORIA_OBJCOPY \"${CMAKE_OBJCOPY}\")
                include(\"${PROJECT_SOURCE_DIR}/cmake/SplitDebug.cmake\")"
          COMPONENT debug EXCLUDE_FROM_ALL)
endforeach()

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
set(CPACK_COMPONENTS_ALL runtime dev debug)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
    "Core library of the Kadmoria accounting program\n The shared library, the default host, the auxiliary libraries in its program folder and the kadmoria console tool.")
set(CPACK_COMPONENT_DEV_DESCRIPTION
    "Core library of the Kadmoria accounting program (development files)\n C++20 headers, the CMake package Kadmoria and the pkg-config files kadmoria and kadmoria-host.")
set(CPACK_COMPONENT_DEBUG_DESCRIPTION
    "Core library of the Kadmoria accounting program (debug information)\n The debug information of the runtime package's binaries, found by their build ID.")
set(CPACK_COMPONENT_DEV_DEPENDS runtime)
set(CPACK_COMPONENT_DEBUG_DEPENDS runtime)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libkadmoria${KADMORIA_SOVERSION})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_DEV_PACKAGE_NAME libkadmoria-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEBUG_PACKAGE_NAME libkadmoria${KADMORIA_SOVERSION}-dbg)
set(CPACK_DEBIAN_DEBUG_PACKAGE_SECTION debug)
set(CPACK_DEBIAN_DEBUG_PACKAGE_SHLIBDEPS OFF)
# The programs the library starts: 7-Zip for the archives (the data archive
# among them), a core path; the desktop's opener for documents and addresses,
# and the faces the fonts of the forms map to, without which it still works.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "7zip")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "xdg-utils, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
include(CPack)
