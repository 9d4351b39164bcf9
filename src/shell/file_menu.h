// The File menu's commands that the main window composes from its parts: New > Window beside
// the active window, and the keys and mnemonics of the menu entries.
#pragma once

#include <QString>

#include <optional>

class QMdiSubWindow;

namespace panecraft {

class AppState;
class frmChild;
class MenuCommands;
class WindowDocuments;

// The file text of the group `window` stands in ("new", "main.xml"), empty for "<unsaved>";
// no value when the window has no node.
std::optional<QString> windowGroup(const WindowDocuments &documents, const frmChild &window);

// File > New > Window: a new design window, made as doNew makes them, in the project group of
// `active`; in the group "new" when there is no active design window. Returns the new window.
frmChild *newWindowBeside(WindowDocuments &documents, AppState &state, frmChild *active);

// Every window of the MDI area has its own window menu, which closes it with the keys of
// File > Close. Qt leaves a key with two owners to neither, so the window's entry gives them
// up to File > Close, which closes the active window the same way (a design window through its
// question).
void leaveCloseKeysToFileMenu(QMdiSubWindow &window);

// Gives the menu entries their standard keys (New Project, Open, Save, Save As, Close, Exit,
// F5 Window Preview, F7 XML Code), shown in the menus, and their mnemonics.
void applyMenuKeys(MenuCommands &menus);

} // namespace panecraft
