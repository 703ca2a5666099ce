# Notifications strip, verification list and the way from a message to its field.
list(APPEND QKW_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/MessageRecord.h
    ${CMAKE_CURRENT_LIST_DIR}/MessageIcons.h
    ${CMAKE_CURRENT_LIST_DIR}/MessageIcons.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MessagePanel.h
    ${CMAKE_CURRENT_LIST_DIR}/MessagePanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Notifications.h
    ${CMAKE_CURRENT_LIST_DIR}/Notifications.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VerificationList.h
    ${CMAKE_CURRENT_LIST_DIR}/VerificationList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GoToControl.h
    ${CMAKE_CURRENT_LIST_DIR}/GoToControl.cpp)
