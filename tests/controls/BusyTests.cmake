# Tests of the busy indicator.
target_sources(test_controls PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/KCBusyProgressCtrlTest.cpp)

