# Install-time step of the debug component for one binary: its debug
# information, taken from the build tree's file (the installed one is
# stripped), goes to lib/debug/.build-id/xx/yyyy.debug below the prefix, where
# gdb finds it by the binary's build ID (set debug-file-directory to
# <prefix>/lib/debug outside /usr). Expects KADMORIA_BUILT, KADMORIA_READELF
# and KADMORIA_OBJCOPY.
execute_process(COMMAND "${KADMORIA_READELF}" -n "${KADMORIA_BUILT}" OUTPUT_VARIABLE _notes COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)" _id "${_notes}")
if(NOT _id)
  message(FATAL_ERROR "${KADMORIA_BUILT} has no build ID")
endif()
set(_debug "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/lib/debug/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug")
get_filename_component(_dir "${_debug}" DIRECTORY)
file(MAKE_DIRECTORY "${_dir}")
message(STATUS "Installing: ${_debug}")
execute_process(COMMAND "${KADMORIA_OBJCOPY}" --only-keep-debug --compress-debug-sections "${KADMORIA_BUILT}" "${_debug}"
                COMMAND_ERROR_IS_FATAL ANY)
file(CHMOD "${_debug}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
