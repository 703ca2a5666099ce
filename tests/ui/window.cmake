# The main window: its pages and controls, navigation, and the document commands.
qkw_add_test(tst_ui_window SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_ui_window.cpp LIBS qkwgui GUI)
qkw_add_test(tst_ui_navigation SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_ui_navigation.cpp LIBS qkwgui GUI)
qkw_add_test(tst_ui_commands SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_ui_commands.cpp LIBS qkwgui GUI)
qkw_add_test(tst_ui_idle SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_ui_idle.cpp LIBS qkwgui GUI)
target_compile_definitions(tst_ui_idle PRIVATE QKW_PROGRAM="$<TARGET_FILE:generator-qkw>")
add_dependencies(tst_ui_idle generator-qkw)
qkw_add_test(tst_ui_jobs SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_ui_jobs.cpp LIBS qkwgui GUI)
qkw_add_test(tst_ui_input SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_ui_input.cpp LIBS qkwgui GUI)
