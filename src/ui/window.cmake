# The main window: its pages built from the field list, the binding of its controls to the
# document, navigation and the document commands.
list(APPEND QKW_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/MainForm.h
    ${CMAKE_CURRENT_LIST_DIR}/MainForm.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Navigation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DocumentCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IdlePass.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FormBuilder.h
    ${CMAKE_CURRENT_LIST_DIR}/FormBuilder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HeaderPanel.h
    ${CMAKE_CURRENT_LIST_DIR}/HeaderPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BoundControls.h
    ${CMAKE_CURRENT_LIST_DIR}/BoundControls.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StringGrid.h
    ${CMAKE_CURRENT_LIST_DIR}/StringGrid.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LinkLabel.h
    ${CMAKE_CURRENT_LIST_DIR}/LinkLabel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FlowLayout.h
    ${CMAKE_CURRENT_LIST_DIR}/FlowLayout.cpp)

# Command icons for desktops without an icon theme, and the fund's logo.
set(QKW_WINDOW_PICTURES
    clear.png copy.png cut.png exit.png logo.png new.png open.png paste.png preview.png
    print.png save.png saveas.png selectall.png testprint.png verify.png)
foreach(picture ${QKW_WINDOW_PICTURES})
    list(APPEND QKW_GUI_RESOURCES ${PROJECT_SOURCE_DIR}/resources/gui/${picture})
endforeach()
    list(APPEND QKW_GUI_SOURCES ${CMAKE_CURRENT_LIST_DIR}/JobsPanel.cpp ${CMAKE_CURRENT_LIST_DIR}/Fade.h ${CMAKE_CURRENT_LIST_DIR}/Fade.cpp)
