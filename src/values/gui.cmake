# What the window's single-line value fields do while they are typed into and left.
list(APPEND QKW_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/FieldInput.h
    ${CMAKE_CURRENT_LIST_DIR}/FieldInput.cpp)
