list(APPEND QKW_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Configuration.h
    ${CMAKE_CURRENT_LIST_DIR}/Configuration.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TaskCatalogue.h
    ${CMAKE_CURRENT_LIST_DIR}/TaskCatalogue.cpp)
