// Taking the user to what they name: the object list (cmbItem) follows what the grid shows and
// selects what is chosen in it; the project tree activates the window whose node is clicked
// and shows the active window's node selected; the Window menu lists the open child windows;
// Ctrl+Tab and Ctrl+Shift+Tab move between them.
#pragma once

#include "shell/window_documents.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

class QAction;
class QMainWindow;
class QMdiSubWindow;
class QMenu;
class QTreeWidgetItem;

namespace panecraft {

class DesignPropertyView;
class frmChild;

class Navigator final : public QObject
{
    Q_OBJECT
public:
    // `windowMenu` gets the list of windows after its last entry (the separator); the shortcuts
    // are `mainWindow`'s while the navigator lives. Destroy it before `documents`.
    Navigator(QMainWindow &mainWindow, const DocumentViews &views, WindowDocuments &documents,
              DesignPropertyView &properties, QMenu &windowMenu);

    // The grid shows `object`: the object list shows its entry (none when it has none).
    void followSelection(const ObjectRef &object);
    // Choosing the entry at `row` of the object list: activates its window and selects the
    // object there, as a click on it would.
    void chooseEntry(int row);
    // Activates a design window and shows it in the grid.
    void showWindow(frmChild *window);
    // Ctrl+Tab (forward) and Ctrl+Shift+Tab: the next or previous child window in the order
    // they were opened, wrapping round.
    void cycleWindows(bool forward);
    // Fills the Window menu's list from the open child windows; the menu does it as it opens.
    void fillWindowMenu();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Activates the entry's window and selects its object there; false when it leads nowhere.
    bool goTo(const ObjectListEntry &entry);
    void treeItemClicked(QTreeWidgetItem *item);
    void treeItemActivated(QTreeWidgetItem *item);
    // The node of the active design window is the tree's selected node.
    void showActiveNode();
    // Moves `window` within the area so that `part` of it (window coordinates of `from`) shows.
    void reveal(frmChild *window, QWidget *from, const QRect &part);
    QList<QMdiSubWindow *> childWindows() const;

    DocumentViews m_views;
    WindowDocuments &m_documents;
    DesignPropertyView &m_properties;
    QMenu &m_windowMenu;
    ObjectRef m_shown;
    bool m_keyInList = false; // a key is going through the closed list (arrows step through it)
    QPointer<QAction> m_listSeparator;
    std::vector<QPointer<QAction>> m_windowEntries;
};

} // namespace panecraft
