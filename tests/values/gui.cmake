qkw_add_test(tst_fieldinput SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_fieldinput.cpp LIBS qkwgui GUI)
