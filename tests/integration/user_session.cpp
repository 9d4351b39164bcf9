/*
 * Drives the designer as a user would. The constructor seeds settings with the splash switched
 * off, starts the Application through Main() and pins the main window at 1024×720 at the origin;
 * the destructor tears the application down and drains the queue. Every mouse helper maps a
 * widget-local point into its top-level window, sends it through QTest to that window's QWindow,
 * then handles queued events so the next step sees the result. Menu, tool, grid-row and combo
 * helpers are built on click and moveTo, and wait up to two seconds for each pop-up to show.
 */
#include "user_session.h"

#include "designer/design_window.h"
#include "named_child.h"
#include "properties/custom_combo.h"
#include "properties/picture_button.h"
#include "properties/property_grid.h"
#include "screenshot.h"
#include "shell/application.h"
#include "shell/main_window.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace panecraft::test {

namespace {

// Where the platform delivers an event meant for `pos` in `widget`: its top-level window.
QWindow *platformWindow(QWidget *widget)
{
    QWidget *top = widget->window();
    // A top-level that has never been given a native window has no QWindow yet; winId() creates
    // one so that windowHandle() returns something to send events to.
    if (!top->windowHandle())
        top->winId();
    return top->windowHandle();
}

// QTest's QWindow overloads take window coordinates, so the widget-local point is mapped up to the
// top-level: (5,5) in a child placed at (100,40) of its window becomes (105,45).
QPoint inWindow(QWidget *widget, QPoint pos)
{
    return widget->mapTo(widget->window(), pos);
}

void settle()
{
    // Handles only what is already queued, without waiting for more; every mouse helper ends with
    // it so that the effects of one event are in place before the next.
    QCoreApplication::processEvents();
}

// The first action that is not a separator and whose text matches once every '&' is stripped from
// both sides, so "&File" and "File" find the same title; null when nothing matches.
QAction *findEntry(const QList<QAction *> &actions, const QString &caption)
{
    for (QAction *action : actions) {
        // Captions as shown, without their mnemonic marks.
        if (!action->isSeparator() &&
            QString(action->text()).remove(u'&') == QString(caption).remove(u'&'))
            return action;
    }
    return nullptr;
}

} // namespace

UserSession::UserSession(const QList<QPair<QString, QString>> &settings)
{
    // ShowSplash is written first, and the caller's pairs go into the same "Settings" section
    // afterwards.
    context().settings.writeSetting(QStringLiteral("Settings"), QStringLiteral("ShowSplash"),
                                    QStringLiteral("0"));
    for (const auto &[key, value] : settings)
        context().settings.writeSetting(QStringLiteral("Settings"), key, value);
    // m_prompter is handed to the application, and tests reach it through prompter(); Main() has
    // to run before gui(), which dereferences the application's main window.
    m_application = std::make_unique<Application>(context(), m_prompter);
    m_application->Main();
    frmGUI &main = gui();
    // A desktop big enough for the whole right pane, as the designer expects.
    main.setWindowState(Qt::WindowNoState);
    // The window state is cleared first so that the explicit geometry applies even to a maximized
    // window.
    main.setGeometry(0, 0, 1024, 720);
    main.activateWindow();
    // A window that never gets exposed is recorded as a test failure, but construction carries on.
    if (!QTest::qWaitForWindowExposed(&main))
        ADD_FAILURE() << "the main window never showed";
    settle();
}

UserSession::~UserSession()
{
    // The designer's windows go before the context they use.
    m_application.reset();
    // Anything queued during teardown is handled before the test continues.
    settle();
}

frmGUI &UserSession::gui() const
{
    // Valid only between Main() and the reset in the destructor.
    return *m_application->mainWindow();
}

PropertyGrid &UserSession::grid() const
{
    return gui().propertyGrid();
}

void UserSession::press(QWidget *widget, QPoint pos, Qt::MouseButton button)
{
    // The event is sent to the QWindow, not to the widget, so Qt picks the receiver by
    // hit-testing, honours mouse grabs and closes pop-ups as it would for a real pointer.
    QTest::mousePress(platformWindow(widget), button, {}, inWindow(widget, pos));
    settle();
}

void UserSession::moveTo(QWidget *widget, QPoint pos)
{
    QTest::mouseMove(platformWindow(widget), inWindow(widget, pos));
    settle();
}

void UserSession::release(QWidget *widget, QPoint pos, Qt::MouseButton button)
{
    QTest::mouseRelease(platformWindow(widget), button, {}, inWindow(widget, pos));
    settle();
}

void UserSession::click(QWidget *widget, QPoint pos, Qt::MouseButton button)
{
    press(widget, pos, button);
    release(widget, pos, button);
}

// Press at `from`, four moves of a quarter of the distance each, then release at `to`: from
// (10,10) to (50,30) passes (20,15), (30,20), (40,25) and (50,30).
void UserSession::drag(QWidget *widget, QPoint from, QPoint to)
{
    press(widget, from);
    constexpr int kSteps = 4;
    for (int step = 1; step <= kSteps; ++step)
        moveTo(widget, from + (to - from) * step / kSteps);
    release(widget, to);
}

void UserSession::clickOn(QWidget *widget, Qt::MouseButton button)
{
    click(widget, widget->rect().center(), button);
}

bool UserSession::chooseInOpenMenu(QMenu *menu, const QString &caption)
{
    // Fails for a null menu, for a menu not visible within two seconds, or for a caption it does
    // not hold.
    if (!menu || !QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000))
        return false;
    QAction *entry = findEntry(menu->actions(), caption);
    if (!entry)
        return false;
    const QPoint at = menu->actionGeometry(entry).center();
    // The pointer is moved onto the entry before the click, so the menu sees it hover there first.
    moveTo(menu, at);
    click(menu, at);
    return true;
}

// Clicks the bar title for path[0], then for each later element waits for the current menu, clicks
// the entry and descends into its submenu if it has one. True only once an entry without a submenu
// is clicked: {"&File","New","Project"} clicks File, then New, which opens a submenu, then
// Project, which ends it. A path holding only a title, or one that ends on a submenu title,
// returns false.
bool UserSession::chooseMenu(const QStringList &path)
{
    if (path.isEmpty())
        return false;
    QMenuBar *bar = gui().menuBar();
    QAction *title = findEntry(bar->actions(), path.first());
    if (!title || !title->menu())
        return false;
    click(bar, bar->actionGeometry(title).center());
    QMenu *menu = title->menu();
    for (qsizetype i = 1; i < path.size(); ++i) {
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000))
            return false;
        QAction *entry = findEntry(menu->actions(), path.at(i));
        if (!entry)
            return false;
        const QPoint at = menu->actionGeometry(entry).center();
        moveTo(menu, at);
        click(menu, at);
        if (!entry->menu())
            return true;
        menu = entry->menu();
    }
    return false;
}

void UserSession::chooseTool(const char *key)
{
    // The button is looked up by its key inside the widget named "tbLeft" in the main window.
    // ASSERT_NE only returns from this void function, so a missing button ends this call, not the
    // test.
    auto *button = namedChild<QToolButton>(*namedChild<QWidget>(gui(), "tbLeft"), key);
    ASSERT_NE(button, nullptr) << key;
    clickOn(button);
}

// The first design window present after the menu command but not before it; null when none
// appeared.
frmChild *UserSession::newProject()
{
    const QList<frmChild *> before = gui().documents().designWindows();
    EXPECT_TRUE(
        chooseMenu({QStringLiteral("&File"), QStringLiteral("New"), QStringLiteral("Project")}));
    const QList<frmChild *> after = gui().documents().designWindows();
    for (frmChild *window : after) {
        if (!before.contains(window))
            return window;
    }
    return nullptr;
}

DrawnControl *UserSession::drawControl(frmChild *window, const char *toolKey, QPoint from,
                                       QPoint to)
{
    // Success is judged by the control count growing by exactly one; the last entry of controls()
    // is then returned, and null otherwise.
    const std::size_t before = window->controls().size();
    chooseTool(toolKey);
    drag(window->surface(), from, to);
    if (window->controls().size() != before + 1)
        return nullptr;
    return window->controls().back();
}

int UserSession::rowOf(const QString &name) const
{
    // A linear scan; the first row with that name wins.
    for (int row = 0; row < grid().rowCount(); ++row) {
        if (grid().rowName(row) == name)
            return row;
    }
    return -1;
}

void UserSession::clickRow(const QString &name)
{
    const int row = rowOf(name);
    // The ASSERT macros leave only this function when the row is missing or its text box is
    // hidden.
    ASSERT_GE(row, 0) << name.toStdString();
    QLineEdit *box = grid().txtData(row);
    ASSERT_TRUE(box->isVisible()) << name.toStdString();
    click(box, box->rect().center());
}

// Clicks the row only when its combo is not already showing, then opens the list with the combo's
// own drop button rather than programmatically. The item is located with findText and clicked in
// the middle of its visual rectangle in the list viewport. Success means the list closed after
// that click. A missing row or item gives false without recording a failure.
bool UserSession::chooseInRow(const QString &name, const QString &item)
{
    const int row = rowOf(name);
    if (row < 0)
        return false;
    CustomCombo *combo = grid().customCombo(row);
    // The combo lies over its row once the row has been clicked.
    if (!combo->isVisible())
        clickRow(name);
    if (!combo->isVisible()) {
        ADD_FAILURE() << "no combo over " << name.toStdString();
        return false;
    }
    clickOn(combo->dropButton());
    QAbstractItemView *list = combo->combo()->view();
    if (!QTest::qWaitFor([list] { return list->isVisible(); }, 2000)) {
        // The two y positions show whether the combo really stands over its row.
        ADD_FAILURE() << "the list of " << name.toStdString() << " did not drop down; combo at "
                      << combo->geometry().y() << ", row at "
                      << grid().txtData(row)->geometry().y();
        return false;
    }
    const int index = combo->combo()->findText(item);
    if (index < 0)
        return false;
    const QPoint at = list->visualRect(list->model()->index(index, 0)).center();
    moveTo(list->viewport(), at);
    click(list->viewport(), at);
    return !list->isVisible();
}

// A 5 ms timer parented to the application polls for the active modal widget and gives up after
// 400 empty polls, at least two seconds. It has to be armed before the caller starts the blocking
// call that opens the dialog, because `act` then runs from inside that dialog's own event loop.
void UserSession::whenModalShows(std::function<void(QWidget *dialog)> act)
{
    auto *poll = new QTimer(qApp);
    poll->setInterval(5);
    // The lambda is not mutable, so the poll count lives behind a shared pointer that it can still
    // change.
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, tries, act = std::move(act)] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog) {
            if (++*tries > 400) {
                ADD_FAILURE() << "no modal dialog showed";
                poll->deleteLater();
                poll->stop();
            }
            return;
        }
        // Stopped before `act` so that the timer cannot fire again while `act` runs nested event
        // loops; deleteLater frees it once control returns to an event loop.
        poll->stop();
        poll->deleteLater();
        // The QPointer becomes null if `act` destroys the dialog, so the check afterwards never
        // touches a freed widget.
        const QPointer<QWidget> guard = dialog;
        act(dialog);
        if (guard && guard->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            // A QDialog is rejected so that its exec() returns; any other modal widget is closed.
            if (auto *modal = qobject_cast<QDialog *>(guard.data()))
                modal->reject();
            else
                guard->close();
        }
    });
    poll->start();
}

// Builds an active title-bar style option from the window's flags, state and title, and asks the
// window's style where the close button lies in a caption inset by 4 pixels and one title bar
// high. A 300-pixel-wide window with a 20-pixel title bar gives the rectangle (4,4,292,20). The
// click lands in window-local pixels.
void UserSession::clickCloseBox(frmChild *window)
{
    QStyleOptionTitleBar option;
    option.initFrom(window);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = window->windowFlags();
    option.titleBarState = int(window->windowState());
    option.text = window->windowTitle();
    option.state |= QStyle::State_Active;
    option.titleBarState |= QStyle::State_Active;
    // The caption as the window lays it out: inside a 4-pixel border, one title bar high.
    const int border = 4;
    const int height = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, window);
    option.rect = QRect(border, border, window->width() - 2 * border, height);
    const QRect box = window->style()->subControlRect(QStyle::CC_TitleBar, &option,
                                                      QStyle::SC_TitleBarCloseButton, window);
    click(window, box.center());
}

QString UserSession::screenshot(const QString &name) const
{
    return screenshotOf(&gui(), name, 1);
}

// Empty, with nothing written, when no folder is set or the widget is null. The events are settled
// first so the grab shows the current state. Scaling multiplies both sides: scale 3 turns 100×40
// into 300×120. The path is returned whatever save() reports.
QString UserSession::screenshotOf(QWidget *widget, const QString &name, int scale)
{
    const QString folder = test::screenshotFolder();
    if (folder.isEmpty() || !widget)
        return {};
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    settle();
    const QPixmap picture = widget->grab();
    (scale > 1 ? picture.scaled(picture.size() * scale) : picture).save(path);
    return path;
}

} // namespace panecraft::test
