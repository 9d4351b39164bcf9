// Finding things as a user does: the object list, the project tree, the Window menu and the
// keys that move between windows, each taking the user to what it names.
#include "tag_refs.h"
#include "user_session.h"

#include "designer/control_sizer.h"
#include "designer/design_window.h"
#include "named_child.h"
#include "properties/property_grid.h"
#include "shell/main_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace panecraft;
using panecraft::test::refOf;
using test::UserSession;

namespace {

QComboBox *objectList(const frmGUI &gui)
{
    return test::namedChild<QComboBox>(gui, "cmbItem");
}

QStringList entries(const frmGUI &gui)
{
    QStringList texts;
    for (int i = 0; i < objectList(gui)->count(); ++i)
        texts << objectList(gui)->itemText(i);
    return texts;
}

// Opens the object list and clicks the entry with this text.
bool chooseEntry(const frmGUI &gui, const QString &text)
{
    QComboBox *list = objectList(gui);
    const int row = list->findText(text);
    if (row < 0)
        return false;
    list->showPopup();
    QAbstractItemView *view = list->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); }, 2000))
        return false;
    view->scrollTo(list->model()->index(row, 0));
    const QPoint at = view->visualRect(list->model()->index(row, 0)).center();
    UserSession::moveTo(view->viewport(), at);
    UserSession::click(view->viewport(), at);
    return !view->isVisible();
}

QMdiArea *mdiArea(const frmGUI &gui)
{
    return test::namedChild<QMdiArea>(gui, "mdiArea");
}

QTreeWidget *projectTree(const frmGUI &gui)
{
    return test::namedChild<QTreeWidget>(gui, "tvWindows");
}

// The tree's item with this text.
QTreeWidgetItem *node(const frmGUI &gui, const QString &text)
{
    const QList<QTreeWidgetItem *> found =
        projectTree(gui)->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

QPoint nodePoint(const frmGUI &gui, QTreeWidgetItem *item)
{
    return projectTree(gui)->visualItemRect(item).center();
}

bool handlesAround(const frmChild *window, const QWidget *control)
{
    const QWidget *move = window->clsMover->handle(HandleKind::Move);
    return move->isVisible() && control->geometry().contains(move->geometry().center());
}

// Entries of the Window menu after its separator: text, and "*" for the checked one.
QStringList windowList(QMenu *menu)
{
    QStringList texts;
    bool afterSeparator = false;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator()) {
            afterSeparator = true;
            continue;
        }
        if (afterSeparator)
            texts << action->text() + (action->isChecked() ? QStringLiteral(" *") : QString());
    }
    return texts;
}

QMenu *openWindowMenu(UserSession &user)
{
    user.chooseMenu({QStringLiteral("&Window")});
    auto *menu = test::namedChild<QMenu>(user.gui(), "mnuwindow");
    return QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000) ? menu : nullptr;
}

} // namespace

TEST(NavigationSession, ObjectListFollowsTheSelectionAndTakesYouThereAcrossWindows)
{
    UserSession user;
    frmGUI &gui = user.gui();
    frmChild *first = user.newProject();
    ASSERT_NE(first, nullptr);
    DrawnControl *ok = user.drawControl(first, "button", {20, 20}, {100, 50});
    frmChild *second = user.newProject();
    ASSERT_NE(second, nullptr);
    DrawnControl *cancel = user.drawControl(second, "button", {20, 20}, {100, 50});
    DrawnControl *agree = user.drawControl(second, "check", {20, 80}, {120, 100});
    ASSERT_TRUE(ok && cancel && agree);
    EXPECT_EQ(entries(gui), (QStringList{"Button1    (ButtonControl)", "Button2    (ButtonControl)",
                                         "CheckBox1    (CheckBoxControl)", "Window 1    (Window)",
                                         "Window 2    (Window)"}));

    // Whatever the grid shows, the list shows its entry: a placed control, a clicked control,
    // a clicked window.
    EXPECT_EQ(objectList(gui)->currentText(), u"CheckBox1    (CheckBoxControl)");
    UserSession::clickOn(cancel);
    EXPECT_EQ(objectList(gui)->currentText(), u"Button2    (ButtonControl)");
    UserSession::click(second->surface(), {300, 200});
    EXPECT_EQ(gui.curProperty(), u"Window{|}2");
    EXPECT_EQ(objectList(gui)->currentText(), u"Window 2    (Window)");

    // Choosing a control on the other window: that window comes forward with the control
    // selected as a click selects it.
    ASSERT_TRUE(chooseEntry(gui, QStringLiteral("Button1    (ButtonControl)")));
    EXPECT_EQ(gui.documents().activeDesignWindow(), first);
    EXPECT_EQ(first->selectedControl(), ok);
    EXPECT_EQ(first->selectedTag(), u"ButtonControl{|}1");
    EXPECT_TRUE(handlesAround(first, ok));
    EXPECT_TRUE(ok->hasFocus());
    EXPECT_EQ(gui.curProperty(), u"ButtonControl{|}1");
    EXPECT_EQ(user.grid().txtData(user.rowOf(QStringLiteral("Caption")))->text(), u"Button 1");
    EXPECT_EQ(objectList(gui)->currentText(), u"Button1    (ButtonControl)");
    user.screenshot(QStringLiteral("nav_01_entry_chosen"));
    UserSession::screenshotOf(test::namedChild<QWidget>(gui, "picRight"),
                              QStringLiteral("nav_01_right_pane"), 2);

    // And back to a window by its entry.
    ASSERT_TRUE(chooseEntry(gui, QStringLiteral("Window 2    (Window)")));
    EXPECT_EQ(gui.documents().activeDesignWindow(), second);
    EXPECT_EQ(gui.curProperty(), u"Window{|}2");
    ASSERT_TRUE(chooseEntry(gui, QStringLiteral("CheckBox1    (CheckBoxControl)")));
    EXPECT_EQ(second->selectedControl(), agree);
    EXPECT_TRUE(handlesAround(second, agree));
    EXPECT_EQ(gui.curProperty(), u"CheckBoxControl{|}3");
}

TEST(NavigationSession, ChoosingAnEntryBringsAControlOutOfSightIntoView)
{
    UserSession user;
    frmGUI &gui = user.gui();
    frmChild *window = user.newProject();
    ASSERT_NE(window, nullptr);
    DrawnControl *far = user.drawControl(window, "button", {400, 250}, {480, 280});
    ASSERT_NE(far, nullptr);
    UserSession::click(window->surface(), {10, 10});
    // The window pushed mostly past the right and bottom edges of the area.
    QWidget *viewport = mdiArea(gui)->viewport();
    window->move(viewport->width() - 150, viewport->height() - 100);
    const QSize size = window->size();

    ASSERT_TRUE(chooseEntry(gui, QStringLiteral("Button1    (ButtonControl)")));
    const QRect shown(far->mapTo(viewport, QPoint(0, 0)), far->size());
    EXPECT_TRUE(viewport->rect().contains(shown)) << shown.x() << "," << shown.y();
    EXPECT_EQ(window->size(), size) << "the design's size never changes to show it";
    EXPECT_EQ(window->selectedControl(), far);
}

TEST(NavigationSession, DeletedControlsAndClosedWindowsLeaveTheList)
{
    UserSession user;
    frmGUI &gui = user.gui();
    frmChild *first = user.newProject();
    ASSERT_NE(first, nullptr);
    DrawnControl *doomed = user.drawControl(first, "button", {20, 20}, {100, 50});
    ASSERT_TRUE(user.drawControl(first, "edit", {20, 80}, {100, 100}));
    frmChild *second = user.newProject();
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(user.drawControl(second, "button", {20, 20}, {100, 50}));

    // Shown in the grid, then deleted.
    UserSession::clickOn(doomed);
    user.prompter().answerMessage(QMessageBox::Yes);
    UserSession::click(doomed, {5, 5}, Qt::RightButton);
    ASSERT_TRUE(UserSession::chooseInOpenMenu(test::namedChild<QMenu>(gui, "mnucontrol"),
                                              QStringLiteral("Delete")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(entries(gui).contains(QStringLiteral("Button1    (ButtonControl)")));
    // The grid shows the window instead of the deleted control, and the list follows it.
    EXPECT_EQ(gui.curProperty(), u"Window{|}1");
    EXPECT_EQ(objectList(gui)->currentText(), u"Window 1    (Window)");

    user.prompter().answerMessage(QMessageBox::No);
    UserSession::clickCloseBox(second);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(entries(gui), (QStringList{"Edit1    (EditControl)", "Window 1    (Window)"}))
        << "the closed window's entry and its control's went with it";
    // The window left active shows in the grid, and the list follows.
    EXPECT_EQ(objectList(gui)->currentText(), u"Window 1    (Window)");
}

TEST(NavigationSession, AnIdEditRenamesTheEntryAndTheListKeepsFollowing)
{
    UserSession user;
    frmGUI &gui = user.gui();
    frmChild *window = user.newProject();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(user.drawControl(window, "button", {20, 20}, {100, 50}));
    ASSERT_TRUE(user.drawControl(window, "button", {20, 80}, {100, 100}));
    ASSERT_EQ(gui.curProperty(), u"ButtonControl{|}2");

    // An Id typed into the grid's ID row, committed by moving on to another row.
    const auto typeId = [&user](const QString &id) {
        user.clickRow(QStringLiteral("ID"));
        user.grid().txtData(user.rowOf(QStringLiteral("ID")))->setText(id);
        user.clickRow(QStringLiteral("Caption"));
    };
    typeId(QStringLiteral("aaFirst"));
    EXPECT_EQ(entries(gui), (QStringList{"aaFirst    (ButtonControl)", "Button1    (ButtonControl)",
                                         "Window 1    (Window)"}));
    EXPECT_EQ(objectList(gui)->currentText(), u"aaFirst    (ButtonControl)");

    // Undo puts the old Id back, in the list too.
    gui.menuAction(QStringLiteral("mnueditundo"))->trigger();
    EXPECT_EQ(entries(gui), (QStringList{"Button1    (ButtonControl)", "Button2    (ButtonControl)",
                                         "Window 1    (Window)"}));

    // A window's entry shows its caption, not its Id.
    gui.loadProperties({}, window->windowRef(), QStringLiteral("GotFocus"));
    typeId(QStringLiteral("dlgMain"));
    EXPECT_EQ(user.context().state.windowRecord(window->windowRef())->sId, u"dlgMain");
    EXPECT_TRUE(entries(gui).contains(QStringLiteral("Window 1    (Window)")));
}

TEST(NavigationSession, AWindowsCaptionEditRenamesItsEntryAndUndoPutsItBack)
{
    UserSession user;
    frmGUI &gui = user.gui();
    frmChild *window = user.newProject();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(user.drawControl(window, "button", {20, 20}, {100, 50}));
    gui.loadProperties({}, window->windowRef(), QStringLiteral("GotFocus"));
    user.clickRow(QStringLiteral("Caption"));
    QLineEdit *caption = user.grid().txtData(user.rowOf(QStringLiteral("Caption")));
    caption->selectAll();
    QTest::keyClicks(caption, "Settings");
    EXPECT_EQ(entries(gui), (QStringList{"Button1    (ButtonControl)", "Settings    (Window)"}));
    EXPECT_EQ(objectList(gui)->currentText(), u"Settings    (Window)");
    user.screenshot(QStringLiteral("navigation_window_caption"));

    // An empty caption shows the Id, as the title does; undo brings every step back.
    caption->selectAll();
    QTest::keyClick(caption, Qt::Key_Backspace);
    EXPECT_EQ(entries(gui), (QStringList{"Button1    (ButtonControl)", "Window1    (Window)"}));
    gui.menuAction(QStringLiteral("mnueditundo"))->trigger();
    EXPECT_EQ(entries(gui), (QStringList{"Button1    (ButtonControl)", "Window 1    (Window)"}));
}

TEST(NavigationSession, ProjectTreeTakesYouToTheWindowAndShowsTheActiveOne)
{
    UserSession user;
    frmGUI &gui = user.gui();
    frmChild *first = user.newProject();
    ASSERT_TRUE(first && user.drawControl(first, "button", {20, 20}, {100, 50}));
    frmChild *second = user.newProject();
    ASSERT_NE(second, nullptr);
    QTreeWidget *tree = projectTree(gui);
    EXPECT_EQ(tree->currentItem(), node(gui, QStringLiteral("Window 2")));
    EXPECT_TRUE(node(gui, QStringLiteral("Window 2"))->isSelected());

    // A click on a window's node: that window, in the grid too.
    UserSession::click(tree->viewport(), nodePoint(gui, node(gui, QStringLiteral("Window 1"))));
    EXPECT_EQ(gui.documents().activeDesignWindow(), first);
    EXPECT_EQ(gui.curProperty(), u"Window{|}1");
    // Also when it is active already and the grid shows one of its controls.
    UserSession::clickOn(first->controls().front());
    ASSERT_EQ(gui.curProperty(), u"ButtonControl{|}1");
    UserSession::click(tree->viewport(), nodePoint(gui, node(gui, QStringLiteral("Window 1"))));
    EXPECT_EQ(gui.curProperty(), u"Window{|}1");

    // Activating a window by clicking it selects its node.
    UserSession::click(second->surface(), {200, 150});
    EXPECT_EQ(gui.documents().activeDesignWindow(), second);
    EXPECT_TRUE(node(gui, QStringLiteral("Window 2"))->isSelected());
    EXPECT_FALSE(node(gui, QStringLiteral("Window 1"))->isSelected());

    // A double click on the file's node: its first window; the node stays open.
    QTreeWidgetItem *root = node(gui, QStringLiteral("new"));
    // Through the platform window, so that two clicks become a double click as they do.
    QTest::mouseDClick(gui.windowHandle(), Qt::LeftButton, {},
                       tree->viewport()->mapTo(&gui, nodePoint(gui, root)));
    EXPECT_EQ(gui.documents().activeDesignWindow(), first);
    EXPECT_TRUE(root->isExpanded());
    EXPECT_TRUE(node(gui, QStringLiteral("Window 1"))->isSelected());

    // Saved under a file name, the window's node is made anew under the file's node, and is
    // the selected one there.
    QTemporaryDir folder;
    user.prompter().answerFile(folder.filePath(QStringLiteral("first.xml")));
    ASSERT_TRUE(user.chooseMenu({QStringLiteral("&File"), QStringLiteral("Save")}));
    QTreeWidgetItem *saved = node(gui, QStringLiteral("Window 1"));
    ASSERT_TRUE(saved && saved->parent());
    EXPECT_EQ(saved->parent()->text(0), u"first.xml");
    EXPECT_TRUE(saved->isSelected());
    UserSession::click(tree->viewport(), nodePoint(gui, node(gui, QStringLiteral("Window 2"))));
    UserSession::click(tree->viewport(), nodePoint(gui, saved));
    EXPECT_EQ(gui.documents().activeDesignWindow(), first) << "the new node leads to it too";

    // The code view has no node: none is shown selected while it is active.
    ASSERT_TRUE(user.chooseMenu({QStringLiteral("&View"), QStringLiteral("XML Code")}));
    EXPECT_TRUE(tree->selectedItems().isEmpty());
}

TEST(NavigationSession, WindowMenuListsTheWindowsAndCtrlTabMovesBetweenThem)
{
    UserSession user;
    frmGUI &gui = user.gui();
    frmChild *first = user.newProject();
    frmChild *second = user.newProject();
    frmChild *third = user.newProject();
    ASSERT_TRUE(first && second && third);
    UserSession::click(first->surface(), {200, 150});

    QMenu *menu = openWindowMenu(user);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(windowList(menu), (QStringList{"&1 Window 1 *", "&2 Window 2", "&3 Window 3"}))
        << "opening order, whichever was active last";
    EXPECT_TRUE(gui.menuAction(QStringLiteral("mnuwindowsep"))->isVisible());
    UserSession::screenshotOf(menu, QStringLiteral("nav_02_window_menu"), 2);
    user.screenshot(QStringLiteral("nav_02_window_menu_open"));
    ASSERT_TRUE(UserSession::chooseInOpenMenu(menu, QStringLiteral("&3 Window 3")));
    EXPECT_EQ(gui.documents().activeDesignWindow(), third);
    EXPECT_EQ(gui.curProperty(), u"Window{|}3");

    // The code view is a child window like the others.
    ASSERT_TRUE(user.chooseMenu({QStringLiteral("&View"), QStringLiteral("XML Code")}));
    QMdiSubWindow *code = mdiArea(gui)->currentSubWindow();
    ASSERT_TRUE(code && !qobject_cast<frmChild *>(code));
    menu = openWindowMenu(user);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(windowList(menu),
              (QStringList{"&1 Window 1", "&2 Window 2", "&3 Window 3", "&4 XML Code *"}));
    QTest::keyClick(menu, Qt::Key_Escape);

    // Ctrl+Tab goes on in that order and wraps round; Ctrl+Shift+Tab goes back.
    struct Step
    {
        Qt::KeyboardModifiers modifiers;
        QMdiSubWindow *expected;
    };
    const Step steps[] = {{Qt::ControlModifier, first},
                          {Qt::ControlModifier, second},
                          {Qt::ControlModifier | Qt::ShiftModifier, first},
                          {Qt::ControlModifier | Qt::ShiftModifier, code},
                          {Qt::ControlModifier | Qt::ShiftModifier, third}};
    int step = 0;
    for (const Step &s : steps) {
        SCOPED_TRACE(step++);
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : &gui;
        const Qt::Key key = (s.modifiers & Qt::ShiftModifier) ? Qt::Key_Backtab : Qt::Key_Tab;
        QTest::keyClick(focus, key, s.modifiers);
        EXPECT_EQ(mdiArea(gui)->currentSubWindow(), s.expected);
    }
    EXPECT_EQ(gui.curProperty(), u"Window{|}3") << "the window reached shows in the grid";

    // The list has no separator hanging on its own once every window is closed.
    for (frmChild *window : gui.documents().designWindows())
        window->closeWithoutAsking();
    code->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    menu = openWindowMenu(user);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(windowList(menu).isEmpty());
    EXPECT_FALSE(gui.menuAction(QStringLiteral("mnuwindowsep"))->isVisible());
    QTest::keyClick(menu, Qt::Key_Escape);
}

TEST(NavigationSession, ClosingAWindowReturnsToTheOneActiveBeforeIt)
{
    UserSession user;
    frmGUI &gui = user.gui();
    // Chooses a window in the Window menu, as the user does when it lies behind others.
    const auto choose = [&user](frmChild *window) {
        QMenu *menu = openWindowMenu(user);
        ASSERT_NE(menu, nullptr);
        for (QAction *entry : menu->actions()) {
            if (entry->text().endsWith(u' ' + window->windowTitle())) {
                ASSERT_TRUE(UserSession::chooseInOpenMenu(menu, entry->text()));
                return;
            }
        }
        FAIL() << "no entry for " << window->windowTitle().toStdString();
    };
    struct Way
    {
        const char *name;
        // Closes `window`; the ways through the File menu close the active window, so the user
        // chooses it first.
        std::function<void(frmChild *window)> close;
    };
    const Way ways[] = {
        {"close box", [](frmChild *window) { UserSession::clickCloseBox(window); }},
        {"Ctrl+W",
         [&choose](frmChild *window) {
             choose(window);
             QTest::keySequence(QApplication::focusWidget(), QKeySequence(Qt::CTRL | Qt::Key_W));
         }},
        {"File > Close",
         [&choose, &user](frmChild *window) {
             choose(window);
             ASSERT_TRUE(user.chooseMenu({QStringLiteral("&File"), QStringLiteral("Close")}));
         }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        frmChild *first = user.newProject();
        frmChild *second = user.newProject();
        frmChild *third = user.newProject();
        ASSERT_TRUE(first && second && third);
        // Window 2's caption stays in sight whichever window is in front, so its close box can
        // be clicked while Window 1 is.
        second->move(0, 0);
        third->move(20, 40);
        first->move(0, 80);
        choose(first);
        ASSERT_EQ(gui.documents().activeDesignWindow(), first);

        user.prompter().answerMessage(QMessageBox::No);
        way.close(second);
        QApplication::processEvents();
        EXPECT_FALSE(gui.documents().designWindows().contains(second)) << "closed";
        EXPECT_EQ(gui.documents().activeDesignWindow(), first);
        EXPECT_EQ(gui.curProperty(), tagText(first->windowRef())) << "the grid shows it";

        // Ctrl+Tab still goes in the order the windows were opened.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(gui.documents().activeDesignWindow(), third);

        for (frmChild *window : gui.documents().designWindows())
            window->closeWithoutAsking();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(user.prompter().allAnswersUsed());
}

TEST(NavigationSession, ArrowKeysOnTheClosedListStepThroughTheObjects)
{
    UserSession user;
    frmGUI &gui = user.gui();
    frmChild *window = user.newProject();
    ASSERT_NE(window, nullptr);
    DrawnControl *first = user.drawControl(window, "button", {20, 20}, {100, 50});
    DrawnControl *second = user.drawControl(window, "edit", {20, 80}, {100, 100});
    ASSERT_TRUE(first && second);
    // Button1, Edit1, Window 1: from the window's entry upwards.
    UserSession::click(window->surface(), {300, 200});
    QComboBox *list = objectList(gui);
    UserSession::clickOn(list);
    QTest::keyClick(list->view(), Qt::Key_Escape);
    ASSERT_TRUE(list->hasFocus());

    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(window->selectedControl(), second);
    EXPECT_EQ(gui.curProperty(), u"EditControl{|}2");
    EXPECT_TRUE(list->hasFocus()) << "the edit box does not take the focus from the list";
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(window->selectedControl(), first);
    EXPECT_EQ(list->currentText(), u"Button1    (ButtonControl)");
    EXPECT_TRUE(list->hasFocus());
}
