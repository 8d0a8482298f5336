# Tests of the ribbon.
target_sources(test_controls PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/RibbonElementTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/RibbonBarTest.cpp)
