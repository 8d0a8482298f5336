# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when the program EXE holds or calls the engine's document functions: Poppler's
# PDFDoc or our CEngineDocument. The desktop program uses it: its process never opens a
# document itself, worker processes do.
#   cmake -DEXE=<program> -P CheckNoDocumentParsing.cmake
if(NOT EXE)
  message(FATAL_ERROR "Usage: cmake -DEXE=<program> -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
# The symbol table, and the dynamic one, which a stripped program still has.
execute_process(COMMAND nm -C "${EXE}" OUTPUT_VARIABLE listing ERROR_VARIABLE error)
execute_process(COMMAND nm -C -D "${EXE}" OUTPUT_VARIABLE dynamic ERROR_VARIABLE dynamicError
                RESULT_VARIABLE result)
string(APPEND listing "${dynamic}")
# Without Qt's application class in it, the listing is not the program's.
if(NOT result EQUAL 0 OR NOT listing MATCHES "QApplication")
  message(FATAL_ERROR "nm cannot list the symbols of ${EXE}: ${error}${dynamicError}")
endif()
string(REGEX MATCHALL "[^\n]*(PDFDoc|CEngineDocument)[^\n]*" found "${listing}")
if(found)
  list(REMOVE_DUPLICATES found)
  list(JOIN found "\n" found)
  message(FATAL_ERROR "${EXE} holds or calls the engine's document functions:\n${found}")
endif()
message(STATUS "${EXE} holds and calls no document function of the engine")
