set(DESIGNER_CONTROLS_SOURCES
    control_sizer.cpp control_sizer.h
    drawn_controls.cpp drawn_controls.h
    outline_overlay.cpp outline_overlay.h
)
