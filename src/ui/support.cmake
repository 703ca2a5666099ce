# Support pieces of the window: the balloon hint, the prompter with its test double, the sounds.
list(APPEND QKW_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BalloonHint.h
    ${CMAKE_CURRENT_LIST_DIR}/BalloonHint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QtPrompter.h
    ${CMAKE_CURRENT_LIST_DIR}/QtPrompter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScriptedPrompter.h
    ${CMAKE_CURRENT_LIST_DIR}/Sounds.h
    ${CMAKE_CURRENT_LIST_DIR}/Sounds.cpp)
