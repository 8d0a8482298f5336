# SPDX-License-Identifier: GPL-3.0-or-later
# The busy indicator.
target_sources(vorlix_controls PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/KCBusyProgressCtrl.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/KCBusyProgressCtrl.h
)
# Its motion is one atomic pair of numbers; some compilers (clang) read and swap it through
# the atomic-operations library rather than inline.
target_link_libraries(vorlix_controls PUBLIC atomic)
