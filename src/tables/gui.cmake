# The typed-table control with its cell editor, the list tables of part A and the date
# picker that date cells and date buttons share.
get_filename_component(QKW_TABLES_UI_DIR ${CMAKE_CURRENT_LIST_DIR}/../ui ABSOLUTE)
list(APPEND QKW_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/StringGridEx.h
    ${CMAKE_CURRENT_LIST_DIR}/StringGridEx.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CellEditor.h
    ${CMAKE_CURRENT_LIST_DIR}/CellEditor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ListTables.h
    ${CMAKE_CURRENT_LIST_DIR}/ListTables.cpp
    ${QKW_TABLES_UI_DIR}/DatePicker.h
    ${QKW_TABLES_UI_DIR}/DatePicker.cpp)
