qkw_add_test(tst_template SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_template.cpp LIBS qkwcore)
