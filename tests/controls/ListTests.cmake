# SPDX-License-Identifier: GPL-3.0-or-later
# Tests of the list over a model, its cell delegate, the header and the editor.
target_sources(test_controls PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/ListTestSupport.h
  ${CMAKE_CURRENT_SOURCE_DIR}/XListCtrlTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/XHeaderCtrlTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/XEditTest.cpp)
