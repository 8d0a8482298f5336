# The ribbon: tab row, categories, panels, buttons, lists, check box, text box, application
# button with its menu and recent files, key tips, and the looks they paint with.
target_sources(vorlix_controls PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/RibbonTheme.h ${CMAKE_CURRENT_SOURCE_DIR}/RibbonTheme.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/RibbonPainter.h ${CMAKE_CURRENT_SOURCE_DIR}/RibbonPainter.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/RibbonElement.h ${CMAKE_CURRENT_SOURCE_DIR}/RibbonElement.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/RibbonButton.h ${CMAKE_CURRENT_SOURCE_DIR}/RibbonButton.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/RibbonCheckBox.h ${CMAKE_CURRENT_SOURCE_DIR}/RibbonCheckBox.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/RibbonSeparator.h ${CMAKE_CURRENT_SOURCE_DIR}/RibbonSeparator.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/RibbonDropDownList.h ${CMAKE_CURRENT_SOURCE_DIR}/RibbonDropDownList.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/RibbonComboBox.h ${CMAKE_CURRENT_SOURCE_DIR}/RibbonComboBox.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/RibbonEdit.h ${CMAKE_CURRENT_SOURCE_DIR}/RibbonEdit.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/RibbonPanel.h ${CMAKE_CURRENT_SOURCE_DIR}/RibbonPanel.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/RibbonCategory.h ${CMAKE_CURRENT_SOURCE_DIR}/RibbonCategory.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/RibbonKeyTip.h ${CMAKE_CURRENT_SOURCE_DIR}/RibbonKeyTip.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/RibbonRecentFilesList.h ${CMAKE_CURRENT_SOURCE_DIR}/RibbonRecentFilesList.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/RibbonApplicationMenu.h ${CMAKE_CURRENT_SOURCE_DIR}/RibbonApplicationMenu.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/RibbonApplicationButton.h ${CMAKE_CURRENT_SOURCE_DIR}/RibbonApplicationButton.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/RibbonBar.h ${CMAKE_CURRENT_SOURCE_DIR}/RibbonBar.cpp
)
