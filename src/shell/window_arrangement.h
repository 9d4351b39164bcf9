// Arranging the child windows of the main window. A design window's size is part of the
// design (it is saved), so an arrangement only ever moves windows.
#pragma once

#include <QPoint>
#include <QSize>

#include <vector>

namespace panecraft {

// Top-left corners for a cascade of windows of the given sizes, in order: each one `step`
// pixels down and right of the one before, starting again at the top-left corner of the area
// when the next window would reach past its right or bottom edge. A window larger than the
// area starts at the corner.
std::vector<QPoint> cascadeOrigins(const std::vector<QSize> &sizes, QSize area, int step);

} // namespace panecraft
