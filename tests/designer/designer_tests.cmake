panecraft_add_test(designer_geometry_test
    SOURCES surface_geometry_test.cpp
    LIBS designer_core)
panecraft_add_test(designer_test
    SOURCES design_window_test.cpp placing_test.cpp control_sizer_test.cpp designer_fixture.h
    LIBS designer_ui)
