# Tests of the cell-widget list, the header and the editor.
target_sources(test_controls PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/PlaceholderTest.cpp)
