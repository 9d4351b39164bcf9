set(DESIGNER_CORE_SOURCES surface_geometry.cpp surface_geometry.h)
