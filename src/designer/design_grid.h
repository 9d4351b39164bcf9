// The design grid: a dot every GridSize pixels, origin dotted, kept as a window's cached
// background so repaints cost nothing.
#pragma once

#include <QPixmap>

#include <vector>

class QWidget;

namespace panecraft {

// One tile of the grid: GridSize x GridSize, transparent but for a black dot at (0, 0).
// Tiled across a background it puts a dot at every multiple of GridSize.
QPixmap gridTile(int gridSize);

// Draws the grid into `window`'s background picture, or with `clear` removes it.
// Drawing twice leaves the same picture.
void drawGrid(QWidget *window, bool clear, int gridSize);

// drawGrid(window, !show) on every visible window of `designWindows`, in the order given
// (the order in which the windows were loaded).
void applyGridToWindows(const std::vector<QWidget *> &designWindows, bool show, int gridSize);

} // namespace panecraft
