# SPDX-License-Identifier: GPL-3.0-or-later
# Tests of the busy indicator.
target_sources(test_controls PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/KCBusyProgressCtrlTest.cpp)

