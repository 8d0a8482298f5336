# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when the program EXE loads, directly or through another library, any library of
# the desktop: Qt's Widgets, Gui or Network, or an X11 client library. The command line
# uses it so that it runs on machines without a desktop.
#   cmake -DEXE=<program> -P CheckNoDesktopLibraries.cmake
if(NOT EXE)
  message(FATAL_ERROR "Usage: cmake -DEXE=<program> -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
execute_process(COMMAND ldd "${EXE}" OUTPUT_VARIABLE listing ERROR_VARIABLE error RESULT_VARIABLE result)
# Without QtCore in it, the listing is not the program's (ldd failed or read something else).
if(NOT result EQUAL 0 OR NOT listing MATCHES "libQt6Core\\.so")
  message(FATAL_ERROR "ldd cannot list the libraries of ${EXE}: ${error}${listing}")
endif()
string(REGEX MATCHALL "lib(Qt6(Widgets|Gui|Network)|X[A-Za-z0-9]*|xcb[-A-Za-z0-9]*)\\.so[.0-9]*" found "${listing}")
if(found)
  list(REMOVE_DUPLICATES found)
  list(JOIN found ", " found)
  message(FATAL_ERROR "${EXE} loads desktop libraries: ${found}")
endif()
message(STATUS "${EXE} loads no desktop library")
