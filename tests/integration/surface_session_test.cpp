// Gestures on the design surface through the whole program: the context menu of a right-click,
// Paste's place and its note in the status bar, and what a double-click edits.
#include "user_session.h"

#include "designer/caption_editor.h"
#include "designer/control_sizer.h"
#include "designer/design_window.h"
#include "designer/drawn_controls.h"
#include "named_child.h"
#include "properties/property_grid.h"
#include "screenshot.h"
#include "shell/edit_commands.h"
#include "shell/main_window.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

using namespace panecraft;
using test::UserSession;

namespace {

// A double-click as the platform sends it: a click, then the second press as a double-click.
void doubleClick(QWidget *widget, QPoint at)
{
    UserSession::click(widget, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    UserSession::release(widget, at);
}

} // namespace

TEST(SurfaceSession, TheContextMenuActsOnTheControlRightClicked)
{
    UserSession user;
    frmGUI &gui = user.gui();
    frmChild *window = user.newProject();
    ASSERT_NE(window, nullptr);
    DrawnControl *one = user.drawControl(window, "button", {30, 40}, {130, 70});
    QPointer<DrawnControl> two = user.drawControl(window, "button", {30, 100}, {130, 130});
    DrawnControl *three = user.drawControl(window, "check", {200, 40}, {300, 60});
    ASSERT_TRUE(one && two && three);
    QMenu *menu = test::namedChild<QMenu>(gui, "mnucontrol");

    // Button 1 selected, Button 2 right-clicked: the handles go to Button 2 before the menu.
    UserSession::click(one, {5, 5});
    UserSession::click(two, {5, 5}, Qt::RightButton);
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
    EXPECT_EQ(window->selection(), QList<DrawnControl *>{two.data()});
    EXPECT_EQ(window->clsMover->sizedControl(), two.data());
    EXPECT_TRUE(window->clsMover->handle(HandleKind::Move)->isVisible());
    // The menu is a window of its own: drawn into the main window's picture where it shows.
    if (const QString folder = test::screenshotFolder(); !folder.isEmpty()) {
        QPixmap picture = gui.grab();
        QPainter painter(&picture);
        painter.drawPixmap(gui.mapFromGlobal(menu->pos()), menu->grab());
        painter.end();
        picture.save(QDir(folder).filePath(QStringLiteral("surface_01_right_click_menu.png")));
    }

    // Copy, then Paste from the menu of another control: the copy lands where that menu opened.
    ASSERT_TRUE(UserSession::chooseInOpenMenu(menu, QStringLiteral("Copy")));
    UserSession::click(three, {6, 4}, Qt::RightButton);
    ASSERT_TRUE(UserSession::chooseInOpenMenu(menu, QStringLiteral("Paste")));
    ASSERT_EQ(window->controls().size(), 4u);
    DrawnControl *pasted = window->controls().back();
    EXPECT_EQ(pasted->pos(), three->pos() + QPoint(6, 4));
    EXPECT_EQ(window->selection(), QList<DrawnControl *>{pasted}) << "what was pasted";

    // Send to Back puts the right-clicked control first in the order.
    UserSession::click(three, {5, 5}, Qt::RightButton);
    ASSERT_TRUE(UserSession::chooseInOpenMenu(menu, QStringLiteral("Send to Back")));
    EXPECT_EQ(window->document().controlRefs().front(), three->ref());

    // Delete removes Button 2 only.
    user.prompter().answerMessage(QMessageBox::Yes);
    UserSession::click(two, {5, 5}, Qt::RightButton);
    ASSERT_TRUE(UserSession::chooseInOpenMenu(menu, QStringLiteral("Delete")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(two.isNull() || !two->isVisible());
    EXPECT_EQ(window->controls().size(), 3u);
    EXPECT_NE(window->controlOf(one->ref()), nullptr);
}

TEST(SurfaceSession, APasteThatCannotFitGoesToTheCornerAndTheStatusBarSaysSo)
{
    UserSession user;
    frmGUI &gui = user.gui();
    EditCommands &edits = gui.editCommands();
    frmChild *window = user.newProject();
    ASSERT_NE(window, nullptr);
    DrawnControl *left = user.drawControl(window, "button", {20, 20}, {120, 50});
    DrawnControl *right = user.drawControl(window, "static", {300, 200}, {400, 230});
    ASSERT_TRUE(left && right);
    window->selectAll();
    ASSERT_TRUE(edits.copy());

    // Near the lower right corner: the block shows whole.
    const QSize area = window->usableArea();
    ASSERT_EQ(edits.paste(QPoint(area.width() - 10, area.height() - 10)), 2);
    for (DrawnControl *control : window->selection())
        EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(control->geometry()));
    auto *line = test::namedChild<QLabel>(gui, "lblStatus");
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->text().contains(u"do not fit"));

    // In a window too small for it: at the corner, and said.
    frmChild *small = user.newProject();
    ASSERT_NE(small, nullptr);
    small->resize(240, 150);
    ASSERT_EQ(edits.paste(QPoint(50, 50)), 2);
    QList<DrawnControl *> pasted = small->selection();
    ASSERT_EQ(pasted.size(), 2);
    EXPECT_EQ(small->controls().front()->pos(), QPoint(0, 0));
    EXPECT_EQ(line->text().left(44), u"The pasted controls do not fit in the window");
    user.screenshot(QStringLiteral("surface_02_paste_does_not_fit"));
}

TEST(SurfaceSession, ADoubleClickEditsTheCaptionInPlaceOrInTheGrid)
{
    UserSession user;
    frmGUI &gui = user.gui();
    frmChild *window = user.newProject();
    ASSERT_NE(window, nullptr);
    DrawnControl *button = user.drawControl(window, "button", {30, 40}, {130, 70});
    DrawnControl *label = user.drawControl(window, "static", {30, 100}, {130, 120});
    ASSERT_TRUE(button && label);

    // A static placed here: Save keeps no caption of it, so the grid's row takes the focus.
    doubleClick(label, {5, 5});
    QLineEdit *row = user.grid().txtData(user.rowOf(QStringLiteral("Caption")));
    EXPECT_EQ(gui.curProperty(), u"StaticControl{|}2");
    EXPECT_TRUE(QTest::qWaitFor([row] { return row->hasFocus(); }, 2000));

    // A button: the editor over it; Enter is one command, and the grid follows it.
    doubleClick(button, {5, 5});
    auto *editor = window->surface()->findChild<CaptionEditor *>();
    ASSERT_TRUE(editor && editor->isVisible());
    const int commands = window->undoStack()->count();
    QTest::keyClicks(editor, QStringLiteral("Apply"));
    user.screenshot(QStringLiteral("surface_03_caption_editor"));
    UserSession::screenshotOf(window, QStringLiteral("surface_04_caption_editor_close"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(button->shownText(), u"Apply");
    EXPECT_EQ(window->undoStack()->count(), commands + 1);
    EXPECT_EQ(gui.curProperty(), u"ButtonControl{|}1");
    EXPECT_EQ(user.grid().txtData(user.rowOf(QStringLiteral("Caption")))->text(), u"Apply");

    // A command chosen while a caption is being typed applies it first: Undo then takes it back.
    doubleClick(button, {5, 5});
    ASSERT_TRUE(editor->isVisible());
    QTest::keyClicks(editor, QStringLiteral("Close"));
    ASSERT_TRUE(user.chooseMenu({QStringLiteral("&Edit"), QStringLiteral("Undo Change Caption of "
                                                                         "Button1")}));
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(button->shownText(), u"Apply");
    EXPECT_EQ(window->undoStack()->redoText(), u"Change Caption of Button1");
    EXPECT_EQ(window->undoStack()->count(), commands + 2);
}
