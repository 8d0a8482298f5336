# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack on the package's files once they are installed into its staging folder, before
# the package is made of them (CPACK_PRE_BUILD_SCRIPTS, cmake/Install.cmake): what Debian's
# own packaging tools do to an install. Manual pages are compressed (gzip -9n: no name, no
# time stamp, the same bytes for the same page); the programs, already stripped of their
# symbols, lose the compiler's version notes (.comment, .note), which nothing reads at run
# time.
cmake_minimum_required(VERSION 3.25)
foreach(v CPACK_TEMPORARY_DIRECTORY CPACK_VORLIX_GZIP CPACK_VORLIX_STRIP)
  if(NOT ${v})
    message(FATAL_ERROR "DebianStaging.cmake: ${v} is not set")
  endif()
endforeach()

file(GLOB_RECURSE _pages LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*/share/man/*")
foreach(page ${_pages})
  if(NOT page MATCHES "\\.gz$" AND NOT IS_SYMLINK "${page}")
    execute_process(COMMAND "${CPACK_VORLIX_GZIP}" -9nf "${page}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()

file(GLOB_RECURSE _files LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(f ${_files})
  if(IS_SYMLINK "${f}")
    continue()
  endif()
  file(READ "${f}" _magic LIMIT 4 HEX)
  if(_magic STREQUAL "7f454c46")
    execute_process(COMMAND "${CPACK_VORLIX_STRIP}" --remove-section=.comment --remove-section=.note "${f}"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
