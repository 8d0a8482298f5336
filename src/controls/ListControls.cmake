# The cell-widget list, its check-box header and its in-place editor.
target_sources(vorlix_controls PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/Placeholder.cpp)
