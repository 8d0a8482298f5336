# SPDX-License-Identifier: GPL-3.0-or-later
# The help pages beside the executables, in the build tree as in an install.
file(GLOB VORLIX_HELP_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/help/*)
set(VORLIX_HELP_STAMP ${CMAKE_BINARY_DIR}/help.stamp)
if(NOT VORLIX_HELP_FILES)
  message(WARNING "resources/help holds no pages")
endif()
add_custom_command(
  OUTPUT ${VORLIX_HELP_STAMP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VORLIX_BIN_DIR}/help
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VORLIX_HELP_FILES} ${VORLIX_BIN_DIR}/help
  COMMAND ${CMAKE_COMMAND} -E touch ${VORLIX_HELP_STAMP}
  DEPENDS ${VORLIX_HELP_FILES}
  COMMENT "Copying the help pages"
  VERBATIM)
add_custom_target(help_pages ALL DEPENDS ${VORLIX_HELP_STAMP})

# The project's page, for the package and the software-centre entry; its screenshots/ folder
# holds the pictures of docs/ the entry shows.
set(VORLIX_PROJECT_PAGE "https://vorlix.github.io/pdf-to-text/")
# The release the version of project() names, on the day it is made (YYYY-MM-DD).
set(VORLIX_RELEASE_DATE 2026-12-18)
# The package's revision of that version.
set(VORLIX_DEB_RELEASE 1)
set(VORLIX_DEB_VERSION ${PROJECT_VERSION}-${VORLIX_DEB_RELEASE})
# Who answers for the package: the project's mailbox, the one Support Email writes to
# (VORLIX_SUPPORT_MAIL_ADDRESS, src/ui/CMakeLists.txt). cpack refuses to build a package
# without it.
set(VORLIX_MAINTAINER "Vorlix PDF to Text developers")
if(VORLIX_SUPPORT_MAIL_ADDRESS)
  string(APPEND VORLIX_MAINTAINER " <${VORLIX_SUPPORT_MAIL_ADDRESS}>")
endif()
set(VORLIX_APPSTREAM_ID io.github.vorlix.pdf_to_text)
# Where an install puts the programs with their Unicode folder, the help pages, the
# documents.
set(VORLIX_INSTALL_APPDIR ${CMAKE_INSTALL_LIBDIR}/vorlix-pdf-to-text)
set(VORLIX_INSTALL_HELPDIR ${CMAKE_INSTALL_DATADIR}/vorlix-pdf-to-text/help)
set(VORLIX_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/vorlix-pdf-to-text)

# The release date as a Debian changelog writes it ("Fri, 18 Dec 2026 12:00:00 +0000"); the
# day of the week by Sakamoto's method.
if(NOT VORLIX_RELEASE_DATE MATCHES "^([0-9][0-9][0-9][0-9])-0?([0-9]+)-0?([0-9]+)$")
  message(FATAL_ERROR "VORLIX_RELEASE_DATE is not YYYY-MM-DD: ${VORLIX_RELEASE_DATE}")
endif()
set(_y ${CMAKE_MATCH_1})
set(_m ${CMAKE_MATCH_2})
set(_d ${CMAKE_MATCH_3})
set(_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
math(EXPR _i "${_m} - 1")
list(GET _offsets ${_i} _offset)
set(_yy ${_y})
if(_m LESS 3)
  math(EXPR _yy "${_y} - 1")
endif()
math(EXPR _wd "(${_yy} + ${_yy} / 4 - ${_yy} / 100 + ${_yy} / 400 + ${_offset} + ${_d}) % 7")
set(_days Sun Mon Tue Wed Thu Fri Sat)
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET _days ${_wd} _day)
list(GET _months ${_i} _month)
if(_d LESS 10)
  set(_d 0${_d})
endif()
set(VORLIX_RELEASE_DATE_RFC2822 "${_day}, ${_d} ${_month} ${_y} 12:00:00 +0000")
unset(_y)
unset(_m)
unset(_d)
unset(_yy)
unset(_i)
unset(_wd)
unset(_offset)
unset(_offsets)
unset(_day)
unset(_days)
unset(_month)
unset(_months)

# The files of the package made from templates: its copyright, its changelog (compressed as
# Debian wants it, without a name or time stamp, so that the same source gives the same
# bytes) and the software-centre entry.
set(VORLIX_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${VORLIX_PACKAGING_DIR}/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.Debian.in ${VORLIX_PACKAGING_DIR}/changelog.Debian @ONLY)
set(VORLIX_METAINFO_FILE ${VORLIX_PACKAGING_DIR}/${VORLIX_APPSTREAM_ID}.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/packaging/${VORLIX_APPSTREAM_ID}.metainfo.xml.in ${VORLIX_METAINFO_FILE} @ONLY)
find_program(VORLIX_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${VORLIX_PACKAGING_DIR}/changelog.Debian.gz
  COMMAND ${VORLIX_GZIP} -9nkf ${VORLIX_PACKAGING_DIR}/changelog.Debian
  DEPENDS ${VORLIX_PACKAGING_DIR}/changelog.Debian
  COMMENT "Compressing the package's changelog"
  VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${VORLIX_PACKAGING_DIR}/changelog.Debian.gz)

# An install keeps the executables and their Unicode folder together, as in the build tree,
# with a link to the help pages, which sit with the other data in share/. It puts links to
# the executables on the search path, and registers the program with the desktop (menu
# entry, icons, PDF files, software-centre entry).
install(DIRECTORY ${VORLIX_UNICODE_DIR} DESTINATION ${VORLIX_INSTALL_APPDIR})
install(FILES ${VORLIX_HELP_FILES} DESTINATION ${VORLIX_INSTALL_HELPDIR})
# The worker program and the command line's program proper sit beside the executables that
# start or load them; neither is a command of its own.
install(TARGETS vorlix-pdf-to-text vorlix-pdftotext vorlix-convert-worker vorlix_pdftotext_program
        RUNTIME DESTINATION ${VORLIX_INSTALL_APPDIR} LIBRARY DESTINATION ${VORLIX_INSTALL_APPDIR})
# Relative links, so that the install can move: from bin/ to the executables, from beside
# the executables to the help pages.
file(RELATIVE_PATH _help_link /${VORLIX_INSTALL_APPDIR} /${VORLIX_INSTALL_HELPDIR})
set(_links "../${VORLIX_INSTALL_APPDIR}/vorlix-pdf-to-text|${CMAKE_INSTALL_BINDIR}/vorlix-pdf-to-text"
           "../${VORLIX_INSTALL_APPDIR}/vorlix-pdftotext|${CMAKE_INSTALL_BINDIR}/vorlix-pdftotext"
           "${_help_link}|${VORLIX_INSTALL_APPDIR}/help")
foreach(link ${_links})
  string(REPLACE "|" ";" link "${link}")
  list(GET link 0 target)
  list(GET link 1 name)
  install(CODE "set(_name \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${name}\")
    get_filename_component(_folder \"\${_name}\" DIRECTORY)
    file(MAKE_DIRECTORY \"\${_folder}\")
    file(CREATE_LINK \"${target}\" \"\${_name}\" SYMBOLIC)")
endforeach()
unset(_links)
unset(_help_link)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/vorlix-pdf-to-text.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VORLIX_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
if(EXISTS ${PROJECT_SOURCE_DIR}/resources/icons/hicolor)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()
# With the JSON Schema of a line of vorlix-pdftotext --report, which its manual page names.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${VORLIX_PACKAGING_DIR}/copyright
              ${VORLIX_PACKAGING_DIR}/changelog.Debian.gz ${PROJECT_SOURCE_DIR}/docs/report.schema.json
        DESTINATION ${VORLIX_INSTALL_DOCDIR})
# What lintian reports of the package on purpose, and why (packaging/lintian-overrides).
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME vorlix-pdf-to-text)

# A Debian package: scripts/package.sh, or cpack -G DEB in a build folder.
set(CPACK_PACKAGE_NAME vorlix-pdf-to-text)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VORLIX_DEB_RELEASE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "batch converter from PDF files to plain-text files")
# The long description: lines of at most 79 characters, as Debian's tools show them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Vorlix PDF to Text converts PDF files into plain-text files, one file or
whole folders at a time. A list holds the files, each with its own page
range; the text keeps the layout of the page, line by line, in Unicode or
in one of many national encodings, Chinese, Japanese and Korean among them.
Password-protected documents ask for their password, and the text of
scanned pages is recognised. Files are converted side by side in worker
processes, so that a damaged document fails only its own row.

The package holds the desktop program, vorlix-pdf-to-text, and a
command-line program, vorlix-pdftotext, for scripts and servers. Both use
a build of the Poppler PDF library with the project's own patches, built
into the programs.")
if(VORLIX_SUPPORT_MAIL_ADDRESS)
  set(CPACK_PACKAGE_CONTACT "${VORLIX_MAINTAINER}")
endif()
set(CPACK_PACKAGE_VENDOR "Vorlix PDF to Text developers")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VORLIX_PROJECT_PAGE})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Compressed manual pages, programs without the compiler's notes (packaging/DebianStaging.cmake).
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/DebianStaging.cmake)
set(CPACK_VORLIX_GZIP ${VORLIX_GZIP})
set(CPACK_VORLIX_STRIP ${CMAKE_STRIP})
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The command line's shared library is private to the package: no shlibs file. Nor an
# ldconfig call in maintainer scripts, which cpack adds for a library in /usr/lib or in a
# folder right under it: scripts/package.sh configures the prefix /usr, whose library
# folder is the multiarch one (lib/x86_64-linux-gnu), one level deeper.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# English recognition data (other languages are the tesseract-ocr-LANG packages), the
# SVG icon loader, and xdg-open, through which the program opens text files and folders. The
# orientation data turns pages scanned sideways upright; without it they are read as they lie.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, tesseract-ocr-eng, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "tesseract-ocr-osd")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
