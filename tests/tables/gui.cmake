qkw_add_test(tst_stringgridex SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_stringgridex.cpp LIBS qkwgui GUI)
qkw_add_test(tst_datepicker SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_datepicker.cpp LIBS qkwgui GUI)
