// A running designer, started as main starts it, and the hands of its user: every mouse event
// goes through the platform window under the pointer (so hit-testing, grabs, focus and pop-ups
// work as they do on a desktop), menus are chosen by clicking their titles and entries, and
// dialogs are answered by the scripted prompter.
#pragma once

#include "scripted_prompter.h"
#include "test_context.h"

#include <QList>
#include <QPair>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QMenu;
class QWidget;

namespace panecraft {
class Application;
class DrawnControl;
class frmChild;
class frmGUI;
class PropertyGrid;
} // namespace panecraft

namespace panecraft::test {

class UserSession
{
public:
    // Starts the designer; `settings` are stored in the "Settings" section first, as a previous
    // run would have left them (the welcome dialog is always switched off).
    explicit UserSession(const QList<QPair<QString, QString>> &settings = {});
    ~UserSession();

    frmGUI &gui() const;
    PropertyGrid &grid() const;
    AppContext &context() { return m_context.context(); }
    ScriptedPrompter &prompter() { return m_prompter; }

    // The mouse, at a position in `widget`'s own pixels.
    static void press(QWidget *widget, QPoint pos, Qt::MouseButton button = Qt::LeftButton);
    static void moveTo(QWidget *widget, QPoint pos);
    static void release(QWidget *widget, QPoint pos, Qt::MouseButton button = Qt::LeftButton);
    static void click(QWidget *widget, QPoint pos, Qt::MouseButton button = Qt::LeftButton);
    // Press, move there in a few steps, release.
    static void drag(QWidget *widget, QPoint from, QPoint to);
    // Clicks the middle of a widget.
    static void clickOn(QWidget *widget, Qt::MouseButton button = Qt::LeftButton);

    // A menu-bar path such as {"&File", "New", "Project"}: each title or entry is clicked in
    // turn. False when an entry was not found or a menu did not open.
    bool chooseMenu(const QStringList &path);
    // Clicks an entry of a menu that is open (a context menu, say).
    static bool chooseInOpenMenu(QMenu *menu, const QString &caption);
    // A toolbox button by its key ("button", "static").
    void chooseTool(const char *key);

    // File > New > Project; the new design window.
    frmChild *newProject();
    // Chooses a tool and drags a band on the window's surface; the control placed, if any.
    DrawnControl *drawControl(frmChild *window, const char *toolKey, QPoint from, QPoint to);

    // The grid row called `name`, -1 when the grid shows none.
    int rowOf(const QString &name) const;
    // Clicks the value cell of a grid row (its text box).
    void clickRow(const QString &name);
    // Opens the drop-down of a choice row with its drop button and clicks `item` in the list.
    bool chooseInRow(const QString &name, const QString &item);

    // Runs `act` on the next modal dialog as soon as it is up (the caller then starts what opens
    // it); a dialog still open after `act` is cancelled, so a failing test never hangs.
    static void whenModalShows(std::function<void(QWidget *dialog)> act);

    // Clicks a design window's close box in its caption.
    static void clickCloseBox(frmChild *window);

    // Saves the main window as a picture when PANECRAFT_SHOTS names a folder; the path or empty.
    QString screenshot(const QString &name) const;
    // The same for one widget, enlarged `scale` times so that single pixels can be judged.
    static QString screenshotOf(QWidget *widget, const QString &name, int scale = 3);

private:
    TestContext m_context;
    ScriptedPrompter m_prompter;
    std::unique_ptr<Application> m_application;
};

} // namespace panecraft::test
