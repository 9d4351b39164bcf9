# Interface-file widgets: the window chooser with its skin frame, and the file commands' dialog
# rules. The frame layout and the save rules need Qt Core only; they live here because the
# chooser and the dialogs are their only users.
set(INTERFACE_FILE_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/themed_frame.cpp ${CMAKE_CURRENT_LIST_DIR}/themed_frame.h
    ${CMAKE_CURRENT_LIST_DIR}/window_chooser.cpp ${CMAKE_CURRENT_LIST_DIR}/window_chooser.h
    ${CMAKE_CURRENT_LIST_DIR}/save_rules.cpp ${CMAKE_CURRENT_LIST_DIR}/save_rules.h
)
# The file commands: Open, Save and the designer half of the reader.
list(APPEND INTERFACE_FILE_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/file_commands.cpp ${CMAKE_CURRENT_LIST_DIR}/file_commands.h
)
