qkw_add_test(tst_fields SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_fields.cpp LIBS qkwcore)
