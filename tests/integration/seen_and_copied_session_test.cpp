// What a user can see and take away: a control placed by a click, which has no width, and the
// text of the code view, copied with the keys and with its context menu.
#include "user_session.h"

#include "designer/design_window.h"
#include "designer/drawn_controls.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace panecraft;
using test::UserSession;

namespace {

QList<DrawnControl *> livingControls(const frmChild *window)
{
    QList<DrawnControl *> controls;
    for (const QPointer<DrawnControl> &control : window->controls()) {
        if (control)
            controls << control.data();
    }
    return controls;
}

} // namespace

// A click with a tool places a control of no width, which drew nothing once deselected.
TEST(SeenAndCopiedSession, AControlPlacedByAClickCanBeSeenSelectedAndDeleted)
{
    UserSession user;
    frmChild *window = user.newProject();
    ASSERT_NE(window, nullptr);
    user.chooseTool("button");
    UserSession::click(window->surface(), {60, 40});
    ASSERT_EQ(livingControls(window).size(), 1);
    DrawnControl *button = livingControls(window).front();
    EXPECT_EQ(button->width(), 0);

    // Deselected by a click on the bare surface, it still shows as its mark.
    UserSession::click(window->surface(), {300, 200});
    EXPECT_TRUE(window->selection().isEmpty());
    const QRect mark = zeroSizeMarker(button->geometry());
    ASSERT_FALSE(mark.isEmpty());
    const QImage shot = window->surface()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(mark.center()), QColor(0x00, 0x00, 0x80));
    user.screenshotOf(window->surface(), QStringLiteral("zero_width_mark"));

    // A rubber band across the mark selects the control.
    UserSession::drag(window->surface(), mark.topLeft() - QPoint(10, 10),
                      mark.topLeft() + QPoint(10, 10));
    EXPECT_EQ(window->selection(), QList<DrawnControl *>{button});
    UserSession::click(window->surface(), {300, 200});
    EXPECT_TRUE(window->selection().isEmpty());

    // A click on the mark selects the control, and Delete removes it.
    UserSession::click(window->surface(), mark.center());
    EXPECT_EQ(window->selection(), QList<DrawnControl *>{button});
    EXPECT_EQ(window->selectedControl(), button);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    user.prompter().answerMessage(QMessageBox::Yes); // "Are You Sure?"
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_TRUE(livingControls(window).isEmpty());
}

// The main window's Edit > Copy took Ctrl+C from the read-only text and, with no design window
// active, copied nothing.
TEST(SeenAndCopiedSession, TheCodeViewCopiesItsTextWithTheKeysAndItsMenu)
{
    UserSession user;
    frmChild *window = user.newProject();
    ASSERT_NE(window, nullptr);
    user.drawControl(window, "button", {20, 20}, {120, 50});
    QTest::keyClick(&user.gui(), Qt::Key_F7);
    QApplication::processEvents();
    auto *text = user.gui().findChild<QPlainTextEdit *>(QStringLiteral("txtCode"));
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(text->isVisible());
    ASSERT_TRUE(text->toPlainText().contains(u"ButtonControl"));
    UserSession::clickOn(text->viewport());
    ASSERT_EQ(QApplication::focusWidget(), text);

    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), text->toPlainText());

    // Part of the text, through the context menu's Copy.
    QTextCursor part = text->textCursor();
    part.setPosition(0);
    part.setPosition(5, QTextCursor::KeepAnchor);
    text->setTextCursor(part);
    clipboard->clear();
    const std::unique_ptr<QMenu> menu(text->createStandardContextMenu());
    QAction *copy = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->text().remove(u'&').startsWith(u"Copy"))
            copy = action;
    }
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isEnabled());
    copy->trigger();
    EXPECT_EQ(clipboard->text(), text->toPlainText().left(5));
}
