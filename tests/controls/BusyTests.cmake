# Tests of the busy indicator.
target_sources(test_controls PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/KCBusyProgressCtrlTest.cpp)

# Qt is not instrumented: in a ThreadSanitizer build, ctest runs the program with the
# suppressions for Qt's own internals (see tsan.supp).
if(VORLIX_TSAN)
  set_property(TEST test_controls APPEND PROPERTY ENVIRONMENT
    "TSAN_OPTIONS=halt_on_error=1 suppressions=${CMAKE_CURRENT_SOURCE_DIR}/tsan.supp")
endif()
