panecraft_add_test(chooser_test
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/chooser_frame_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/chooser_dialog_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/save_rules_test.cpp
    LIBS interface_file_ui)
