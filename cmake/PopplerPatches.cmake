# SPDX-License-Identifier: GPL-3.0-or-later
# Applies the patches of the distribution's source package, in the order of its series
# file, then ours, to the engine's unpacked source. Run as a script by the engine's build:
#   cmake -DSOURCE_DIR=... -DDEBIAN_TARBALL=... -DOUR_PATCHES="a.patch;b.patch" -P PopplerPatches.cmake
foreach(var SOURCE_DIR DEBIAN_TARBALL)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "PopplerPatches.cmake needs ${var}")
  endif()
endforeach()
find_program(PATCH_PROGRAM patch REQUIRED)

function(apply_patch file)
  execute_process(COMMAND ${PATCH_PROGRAM} -p1 --forward --batch --silent -i ${file}
                  WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The patch ${file} does not apply to ${SOURCE_DIR}")
  endif()
endfunction()

# The distribution's patches (security fixes among them) live in its debian/ folder.
set(debian_dir ${SOURCE_DIR}/.debian)
file(REMOVE_RECURSE ${debian_dir})
file(MAKE_DIRECTORY ${debian_dir})
file(ARCHIVE_EXTRACT INPUT ${DEBIAN_TARBALL} DESTINATION ${debian_dir})
file(STRINGS ${debian_dir}/debian/patches/series series)
foreach(line IN LISTS series)
  string(STRIP "${line}" name)
  if(name STREQUAL "" OR name MATCHES "^#")
    continue()
  endif()
  apply_patch(${debian_dir}/debian/patches/${name})
endforeach()
foreach(file IN LISTS OUR_PATCHES)
  apply_patch(${file})
endforeach()
