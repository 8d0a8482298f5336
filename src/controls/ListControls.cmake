# SPDX-License-Identifier: GPL-3.0-or-later
# The report list over a model, its cell delegate, its check-box header and its in-place editor.
target_sources(vorlix_controls PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/XControl.h
  ${CMAKE_CURRENT_SOURCE_DIR}/XButton.h ${CMAKE_CURRENT_SOURCE_DIR}/XButton.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/XCheckbox.h ${CMAKE_CURRENT_SOURCE_DIR}/XCheckbox.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/XHeaderCtrlData.h
  ${CMAKE_CURRENT_SOURCE_DIR}/XHeaderCtrl.h ${CMAKE_CURRENT_SOURCE_DIR}/XHeaderCtrl.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/XEdit.h ${CMAKE_CURRENT_SOURCE_DIR}/XEdit.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/XListDelegate.h ${CMAKE_CURRENT_SOURCE_DIR}/XListDelegate.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/XListCtrlChecks.h ${CMAKE_CURRENT_SOURCE_DIR}/XListCtrlChecks.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/XListCtrl.h ${CMAKE_CURRENT_SOURCE_DIR}/XListCtrl.cpp)
