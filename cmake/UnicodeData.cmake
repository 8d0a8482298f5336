# SPDX-License-Identifier: GPL-3.0-or-later
# Lays out the language-support data folder "Unicode" beside the executables, from
# poppler-data, under the file names the language-support configuration uses, and
# generates the KS X 1001 output map.
pkg_get_variable(VORLIX_POPPLER_DATA_DIR poppler-data poppler_datadir)
if(NOT VORLIX_POPPLER_DATA_DIR)
  set(VORLIX_POPPLER_DATA_DIR /usr/share/poppler)
endif()
if(NOT EXISTS ${VORLIX_POPPLER_DATA_DIR}/cMap)
  message(FATAL_ERROR "poppler-data not found under ${VORLIX_POPPLER_DATA_DIR}")
endif()

add_executable(vorlix-make-ksx1001 ${PROJECT_SOURCE_DIR}/tools/MakeKsx1001Map.cpp)
set_target_properties(vorlix-make-ksx1001 PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
target_link_libraries(vorlix-make-ksx1001 PRIVATE vorlix_options)

set(VORLIX_UNICODE_DIR ${VORLIX_BIN_DIR}/Unicode)
set(VORLIX_UNICODE_STAMP ${CMAKE_BINARY_DIR}/unicode-data.stamp)
add_custom_command(
  OUTPUT ${VORLIX_UNICODE_STAMP}
  COMMAND ${CMAKE_COMMAND} -DSRC=${VORLIX_POPPLER_DATA_DIR} -DDEST=${VORLIX_UNICODE_DIR}
          -P ${PROJECT_SOURCE_DIR}/cmake/CopyUnicodeData.cmake
  COMMAND vorlix-make-ksx1001 ${VORLIX_UNICODE_DIR}/KSX1001.unicodeMap
  COMMAND ${CMAKE_COMMAND} -E touch ${VORLIX_UNICODE_STAMP}
  DEPENDS vorlix-make-ksx1001 ${PROJECT_SOURCE_DIR}/cmake/CopyUnicodeData.cmake
  COMMENT "Laying out the Unicode data folder"
  VERBATIM)
add_custom_target(unicode_data ALL DEPENDS ${VORLIX_UNICODE_STAMP})

