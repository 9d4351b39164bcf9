panecraft_add_test(interface_file_core_test
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/interface_fixture.h
        ${CMAKE_CURRENT_LIST_DIR}/writer_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/reader_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/file_text_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/xml_document_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/round_trip_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/bad_input_test.cpp
    LIBS interface_file_core)
