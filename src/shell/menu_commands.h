// The menu bar, the context menu of controls and the top toolbar, built from tables of names and
// captions. Entries are found by their names ("mnufilesave") and connected by whoever owns the
// command; the toolbar's buttons start the menu entry behind them, so a button follows its
// entry's enabled state and whatever is connected to it later.
#pragma once

#include "designer/design_host.h"

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace panecraft {

class Prompter;

class MenuCommands final : public QObject, public DesignControlMenu
{
    Q_OBJECT
public:
    // Builds the menus into `window`'s menu bar (the context menu is `window`'s too) and the
    // buttons into `tbTop`. Placeholder commands show their message boxes over `window`.
    MenuCommands(QMainWindow &window, QToolBar &tbTop, Prompter &prompter);

    // A menu entry, submenu or separator by its name; nullptr for an unknown name.
    QAction *action(const QString &name) const { return m_actions.value(name); }

    // DesignControlMenu
    void popupControlMenu(const QPoint &globalPos) override;
    // Where the context menu of controls last opened (global pixels): its Paste pastes there.
    QPoint controlMenuPosition() const { return m_controlMenuAt; }

private:
    void buildMenus();
    void buildToolbar(QToolBar &tbTop);
    QAction *addEntry(QMenu *menu, const QString &name, const QString &caption,
                      const char *placeholder);
    void runToolbarKey(const QString &key);
    void placeholderMessage(const QString &text);

    QMainWindow &m_window;
    Prompter &m_prompter;
    QMenu *m_mnucontrol = nullptr;
    QPoint m_controlMenuAt;
    QHash<QString, QAction *> m_actions;
};

} // namespace panecraft
