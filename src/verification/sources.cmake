include(${CMAKE_CURRENT_LIST_DIR}/gui.cmake OPTIONAL)
