list(APPEND DESIGNER_UI_SOURCES design_window.cpp design_window.h)
