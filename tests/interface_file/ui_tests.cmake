panecraft_add_test(chooser_test
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/chooser_frame_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/chooser_dialog_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/save_rules_test.cpp
    LIBS interface_file_ui)
# The file commands end to end on the main window (Open, the chooser, Save, Save All).
panecraft_add_test(file_commands_test
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/file_commands_test.cpp
    LIBS interface_file_ui shell_ui)
