# Headless interface-file code: format, XML document adapter, writer, reader, whole-text tests.
set(INTERFACE_FILE_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/format.cpp ${CMAKE_CURRENT_LIST_DIR}/format.h
    ${CMAKE_CURRENT_LIST_DIR}/xml_document.cpp ${CMAKE_CURRENT_LIST_DIR}/xml_document.h
    ${CMAKE_CURRENT_LIST_DIR}/xml_well_formed.cpp ${CMAKE_CURRENT_LIST_DIR}/xml_well_formed.h
    ${CMAKE_CURRENT_LIST_DIR}/file_text.cpp ${CMAKE_CURRENT_LIST_DIR}/file_text.h
    ${CMAKE_CURRENT_LIST_DIR}/reader.cpp ${CMAKE_CURRENT_LIST_DIR}/reader.h
    ${CMAKE_CURRENT_LIST_DIR}/writer.cpp ${CMAKE_CURRENT_LIST_DIR}/writer.h
)
