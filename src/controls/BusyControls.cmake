# The busy indicator.
target_sources(vorlix_controls PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/KCBusyProgressCtrl.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/KCBusyProgressCtrl.h
)
