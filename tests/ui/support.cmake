qkw_add_test(tst_balloonhint SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_balloonhint.cpp LIBS qkwgui GUI)
qkw_add_test(tst_qtprompter SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_qtprompter.cpp LIBS qkwgui GUI)
