// Moving between the main window's child windows, as data: the Window menu's list of windows,
// the next and previous window for Ctrl+Tab, and how far a window must move to bring a part of it
// into view.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

namespace panecraft {

struct WindowMenuEntry
{
    QString text; // "&1 Window 1": numbered, the first nine with their digit as mnemonic
    bool checked = false;
};

// The Window menu's entries for child windows with these titles, in the order given (the order
// they were opened); the entry at `activeIndex` carries the check (none when it is -1). An "&" in
// a title is shown as itself, not taken as a mnemonic.
std::vector<WindowMenuEntry> windowMenuEntries(const QStringList &titles, int activeIndex);

// The window Ctrl+Tab (`forward`) or Ctrl+Shift+Tab moves to among `count` windows, from the one
// at `current`, wrapping at both ends; from no window (-1) the first or the last. -1 when there
// are no windows.
int cycledWindowIndex(int count, int current, bool forward);

// How far a window must move so that `target` (in the area's coordinates) lies inside `area`:
// the smallest move that does it, or, for a target larger than the area, the move that puts its
// top-left corner in view.
QPoint revealOffset(const QRect &target, const QRect &area);

} // namespace panecraft
