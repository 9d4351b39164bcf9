panecraft_add_test(properties_core_test
    SOURCES schemas_test.cpp edit_rules_test.cpp colour_text_test.cpp open_file_filter_test.cpp
    LIBS properties_core)
panecraft_add_test(properties_ui_test
    SOURCES property_grid_test.cpp custom_combo_test.cpp dialogs_test.cpp deferred_loads_test.cpp
    LIBS properties_ui)
