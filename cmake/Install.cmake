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

# An install keeps the executables, their Unicode folder and the help pages together,
# as in the build tree, puts links to the executables on the search path, and registers
# the program with the desktop (menu entry, icons, PDF files).
set(VORLIX_INSTALL_APPDIR ${CMAKE_INSTALL_LIBDIR}/vorlix-pdf-to-text)
install(DIRECTORY ${VORLIX_UNICODE_DIR} DESTINATION ${VORLIX_INSTALL_APPDIR})
install(FILES ${VORLIX_HELP_FILES} DESTINATION ${VORLIX_INSTALL_APPDIR}/help)
# The worker program and the command line's program proper sit beside the executables that
# start or load them; neither is a command of its own.
install(TARGETS vorlix-pdf-to-text vorlix-pdftotext vorlix-convert-worker vorlix_pdftotext_program
        RUNTIME DESTINATION ${VORLIX_INSTALL_APPDIR} LIBRARY DESTINATION ${VORLIX_INSTALL_APPDIR})
foreach(exe vorlix-pdf-to-text vorlix-pdftotext)
  install(CODE "file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(CREATE_LINK \"../${VORLIX_INSTALL_APPDIR}/${exe}\"
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${exe}\" SYMBOLIC)")
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/vorlix-pdf-to-text.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
if(EXISTS ${PROJECT_SOURCE_DIR}/resources/icons/hicolor)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# A Debian package: cpack -G DEB in the build folder.
set(CPACK_PACKAGE_NAME vorlix-pdf-to-text)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Batch converter from PDF files to plain-text files")
set(CPACK_PACKAGE_CONTACT "Vorlix PDF to Text developers <${VORLIX_SUPPORT_MAIL_ADDRESS}>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# English recognition data; other languages are the tesseract-ocr-LANG packages.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, tesseract-ocr-eng")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
