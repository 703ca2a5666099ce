# The window and its support pieces; each group lists its files in its own fragment.
#   QKW_GUI_SOURCES    widgets and the window
#   QKW_GUI_RESOURCES  pictures under resources/gui/, carried as ":/gui/<name>"
include(${CMAKE_CURRENT_LIST_DIR}/window.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/support.cmake OPTIONAL)
