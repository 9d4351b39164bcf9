// The one gate every command of the main window passes: a menu entry, a toolbar or toolbox
// button, a key of an entry, closing a design window or the program. Before the command runs,
// whatever the property grid still holds as typed is applied; a refused value stops the
// command. The gate also has the window's last word on Escape.
#pragma once

#include <QObject>

#include <functional>

class QMainWindow;
class QMdiArea;
class QMenu;

namespace panecraft {

class CommandGate final : public QObject
{
    Q_OBJECT
public:
    struct Hooks
    {
        // Whether an edit is still being typed.
        std::function<bool()> editPending;
        // Applies it; false when it was refused, and the command must not run.
        std::function<bool()> applyEdit;
        // Escape that nothing open or under way took for itself.
        std::function<void()> escape;
    };

    // Watches the entries, buttons and menus `window` has now, and each design window the area
    // shows.
    CommandGate(QMainWindow &window, QMdiArea &mdiArea, Hooks hooks);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A menu entry chosen by a click or Enter.
    bool menuCommand(QMenu &menu, QEvent *event);

    QMainWindow &m_window;
    Hooks m_hooks;
};

} // namespace panecraft
