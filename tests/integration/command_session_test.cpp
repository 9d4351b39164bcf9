// The grid's rows against the rest of the window: a value still being typed is applied before
// any command runs (or stops it when refused), numbers are applied whole, and Escape ends what
// is under way before it puts the toolbox back to Select.
#include "designer/control_sizer.h"
#include "designer/design_window.h"
#include "designer/drawn_controls.h"
#include "named_child.h"
#include "properties/property_grid.h"
#include "shell/main_window.h"
#include "shell/window_documents.h"
#include "user_session.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

using namespace panecraft;
using panecraft::test::UserSession;

namespace {

// Looks up a toolbar by object name inside the main window, then a tool button by object name
// inside that toolbar.
QToolButton *toolbarButton(frmGUI &gui, const char *toolbar, const char *name)
{
    return test::namedChild<QToolButton>(*test::namedChild<QWidget>(gui, toolbar), name);
}

// A window with one Button selected, the grid showing it.
struct OneButton
{
    // Builds the fixture: a new project window with one button drawn from the two points given
    // (later checks read Left 20 and Height 20 from it). The button's tag is kept for finding its
    // record again, and the button is selected so the grid shows its rows.
    explicit OneButton(UserSession &user)
        : user(user)
    {
        window = user.newProject();
        button = user.drawControl(window, "button", {20, 20}, {100, 40});
        tag = tagText(button->ref());
        window->selectControl(button);
    }

    // Looks the record up by tag on every call, so it reflects commands and undo that ran since.
    // The lookup result is dereferenced unchecked.
    ControlRecord &record() const { return *user.context().state.controlRecord(tag); }

    QLineEdit *row(const char *name) const
    {
        return user.grid().txtData(user.rowOf(QString::fromLatin1(name)));
    }

    // Clicks a row and types over its text, leaving the focus there.
    QLineEdit *typeInto(const char *name, const char *text) const
    {
        user.clickRow(QString::fromLatin1(name));
        QLineEdit *box = row(name);
        // Selecting everything first makes the typed text replace the old value instead of being
        // added to it.
        box->selectAll();
        QTest::keyClicks(box, text);
        return box;
    }

    // QUndoStack::count includes commands that have been undone, so this also finds an edit that
    // Undo has taken back.
    bool stackHas(const QString &text) const
    {
        for (int i = 0; i < window->undoStack()->count(); ++i) {
            if (window->undoStack()->text(i) == text)
                return true;
        }
        return false;
    }

    UserSession &user;
    frmChild *window = nullptr;
    // A QPointer turns null if the button widget is deleted.
    QPointer<DrawnControl> button;
    QString tag;
};

// Reads the whole file and decodes it as UTF-16, two bytes per character; an odd trailing byte is
// dropped. A file that cannot be opened gives an empty string, which makes the contains() check
// fail.
QString fileText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()),
                              bytes.size() / 2);
}

} // namespace

// An Id typed into the grid, the focus still in its row, then a command: the command finds the
// Id applied, whichever way it was started.
TEST(CommandSession, AnEditStillBeingTypedIsAppliedBeforeEveryCommand)
{
    using Step = std::function<void(UserSession &, OneButton &, const QString &path)>;
    // The file written at path plus ".xml" must hold the new Id, and a title with no trailing '*'
    // shows the window counts as saved.
    const Step saved = [](UserSession &, OneButton &one, const QString &path) {
        EXPECT_TRUE(fileText(path + QStringLiteral(".xml")).contains(u"Id=\"OkButton\""));
        EXPECT_FALSE(one.window->windowTitle().endsWith(u'*'));
    };
    // The command just done (index - 1) is named with the new Id, which proves the Id was applied
    // before the centring ran.
    const Step centred = [](UserSession &, OneButton &one, const QString &) {
        EXPECT_EQ(one.window->undoStack()->text(one.window->undoStack()->index() - 1),
                  u"Centre in Window OkButton");
    };
    // Each close path must stop at one question about saving, named after the window.
    const Step askedToSave = [](UserSession &user, OneButton &, const QString &) {
        ASSERT_EQ(user.prompter().messages().size(), 1u) << "the close asks about saving";
        EXPECT_EQ(user.prompter().messages()[0].text, u"Save Window 'Window1' Before Closing?");
    };
    const struct
    {
        const char *name;
        Step run;
        Step check;
    } cases[] = {
        {"Ctrl+S",
         [](UserSession &user, OneButton &one, const QString &path) {
             user.prompter().answerFile(path);
             // The shortcut is sent to the grid row itself, so it has to reach the command while
             // the row still holds the focus.
             QTest::keyClick(one.row("ID"), Qt::Key_S, Qt::ControlModifier);
         },
         saved},
        {"toolbar Save",
         [](UserSession &user, OneButton &, const QString &path) {
             user.prompter().answerFile(path);
             UserSession::clickOn(toolbarButton(user.gui(), "tbTop", "save"));
         },
         saved},
        {"File > Save",
         [](UserSession &user, OneButton &, const QString &path) {
             user.prompter().answerFile(path);
             EXPECT_TRUE(user.chooseMenu({QStringLiteral("&File"), QStringLiteral("Save")}));
         },
         saved},
        {"Format > Centre in Window",
         [](UserSession &user, OneButton &, const QString &) {
             EXPECT_TRUE(
                 user.chooseMenu({QStringLiteral("F&ormat"), QStringLiteral("Centre in Window")}));
         },
         centred},
        {"format toolbar",
         [](UserSession &user, OneButton &, const QString &) {
             UserSession::clickOn(toolbarButton(user.gui(), "tbFormat", "mnuformatcentre"));
         },
         centred},
        {"toolbar Undo",
         [](UserSession &user, OneButton &, const QString &) {
             user.gui().showToolbarLabels(false); // every button in sight
             UserSession::clickOn(toolbarButton(user.gui(), "tbTop", "undo"));
         },
         [](UserSession &, OneButton &one, const QString &) {
             EXPECT_EQ(one.record().sId, u"Button1") << "Undo takes back the edit just applied";
             EXPECT_EQ(one.row("ID")->text(), u"Button1");
         }},
        {"Ctrl+W",
         [](UserSession &user, OneButton &one, const QString &) {
             // Cancel on the save-before-closing question keeps the window open, so the record can
             // still be checked.
             user.prompter().answerMessage(QMessageBox::Cancel);
             QTest::keyClick(one.row("ID"), Qt::Key_W, Qt::ControlModifier);
         },
         askedToSave},
        {"close box",
         [](UserSession &user, OneButton &one, const QString &) {
             user.prompter().answerMessage(QMessageBox::Cancel);
             UserSession::clickCloseBox(one.window);
         },
         askedToSave},
        {"closing the program",
         [](UserSession &user, OneButton &, const QString &) {
             user.prompter().answerMessage(QMessageBox::Cancel);
             // close() returns false because the scripted Cancel stopped it.
             EXPECT_FALSE(user.gui().close());
         },
         askedToSave},
    };
    // Every case gets its own session, temporary folder and fixture, so no state carries over
    // between cases.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        UserSession user;
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("dialog"));
        OneButton one(user);
        // Marks the stack clean before the edit, so the saved case's title check depends only on
        // the save.
        one.window->undoStack()->setClean();
        QLineEdit *id = one.typeInto("ID", "OkButton");
        ASSERT_TRUE(id->hasFocus());
        ASSERT_EQ(one.record().sId, u"Button1") << "not applied while typed";
        c.run(user, one, path);
        // The edit is named with the Id it replaced. It is found even in the Undo case, because
        // undone commands stay on the stack.
        EXPECT_TRUE(one.stackHas(QStringLiteral("Change ID of Button1")));
        // Skipped for Undo, which has already restored "Button1".
        if (c.name != std::string_view("toolbar Undo")) {
            EXPECT_EQ(one.record().sId, u"OkButton");
        }
        c.check(user, one, path);
        // Every scripted answer was used, so no expected dialog was skipped.
        EXPECT_TRUE(user.prompter().allAnswersUsed());
    }
}

// Height 50, End, 7: the row shows 507 until it is applied, and then the value is refused with
// its range, once, and the row shows 50 again.
TEST(CommandSession, ANumberIsAppliedWholeAndARefusalNamesTheRange)
{
    UserSession user;
    OneButton one(user);
    // The largest height allowed: the usable area's height less the button's top. With a top of 20
    // in an area 300 high, that is 280.
    const int room = one.window->usableArea().height() - one.record().iPosTop;
    user.clickRow(QStringLiteral("Height"));
    QLineEdit *height = one.row("Height");
    height->selectAll();
    QTest::keyClicks(height, "50");
    QTest::keyClick(height, Qt::Key_Return);
    EXPECT_EQ(one.button->height(), 50);
    EXPECT_TRUE(one.stackHas(QStringLiteral("Change Height of Button1")));

    // End puts the cursor after "50", so typing "7" gives "507", well past the room left.
    QTest::keyClick(height, Qt::Key_End);
    QTest::keyClicks(height, "7");
    EXPECT_EQ(height->text(), u"507");
    user.screenshot(QStringLiteral("command_number_typed"));
    EXPECT_EQ(one.button->height(), 50) << "nothing is applied per key";
    // Ok is the answer that dismisses the range message Return is about to raise.
    user.prompter().answerMessage(QMessageBox::Ok);
    QTest::keyClick(height, Qt::Key_Return);
    ASSERT_EQ(user.prompter().messages().size(), 1u);
    EXPECT_EQ(user.prompter().messages()[0].text,
              QStringLiteral("Height must be between 0 and %1 for this control.").arg(room));
    // After the refusal the row goes back to the last applied value.
    EXPECT_EQ(height->text(), u"50");
    EXPECT_EQ(one.record().iPosHeight, 50);

    // Tab applies a value that fits; so does leaving the row.
    height->selectAll();
    QTest::keyClicks(height, "60");
    QTest::keyClick(height, Qt::Key_Tab);
    EXPECT_EQ(one.button->height(), 60);
    user.clickRow(QStringLiteral("Width"));
    QLineEdit *width = one.row("Width");
    width->selectAll();
    QTest::keyClicks(width, "120");
    user.clickRow(QStringLiteral("Caption"));
    EXPECT_EQ(one.button->width(), 120);
    // Still only the earlier message: neither 60 nor 120 was refused.
    EXPECT_EQ(user.prompter().messages().size(), 1u);
}

// A value refused when a command applies it stops that command: Ctrl+S saves nothing.
TEST(CommandSession, ACommandDoesNotRunWhenTheValueItAppliesIsRefused)
{
    UserSession user;
    OneButton one(user);
    // 99999 is far beyond the window width, so applying it has to be refused.
    QLineEdit *left = one.typeInto("Left", "99999");
    EXPECT_EQ(left->text(), u"99999");
    user.prompter().answerMessage(QMessageBox::Ok);
    // Ctrl+S first applies the pending Left value. Because it is refused, the save stops before
    // its file dialog opens.
    QTest::keyClick(left, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(user.prompter().messages().size(), 1u);
    EXPECT_EQ(user.prompter().messages()[0].text,
              QStringLiteral("Left must be between 0 and %1 for this control.")
                  .arg(one.window->usableArea().width() - one.button->width()));
    EXPECT_TRUE(user.prompter().fileRequests().empty()) << "Save did not run";
    // The row goes back to the applied 20.
    EXPECT_EQ(left->text(), u"20");
    EXPECT_EQ(one.record().iPosLeft, 20);
    EXPECT_TRUE(user.prompter().allAnswersUsed());
}

// Escape with a tool chosen in the toolbox puts the toolbox back to Select wherever the focus
// is; a row being edited first gets its old value back.
TEST(CommandSession, EscapeEndsWhatIsUnderWayThenPutsTheToolboxBackToSelect)
{
    // Each case places the focus and gives how many Escapes it takes to disarm the tool. A row
    // under edit needs 2, because the first Escape only ends the edit.
    const struct
    {
        const char *name;
        std::function<QWidget *(UserSession &, OneButton &)> focus;
        int escapesBeforeSelect;
    } cases[] = {
        {"toolbox",
         [](UserSession &user, OneButton &) -> QWidget * {
             return toolbarButton(user.gui(), "tbLeft", "button");
         },
         1},
        {"grid",
         [](UserSession &user, OneButton &one) -> QWidget * {
             user.clickRow(QStringLiteral("Caption"));
             return one.row("Caption");
         },
         1},
        {"object list",
         [](UserSession &user, OneButton &) -> QWidget * {
             return test::namedChild<QComboBox>(user.gui(), "cmbItem");
         },
         1},
        {"project tree",
         [](UserSession &user, OneButton &) -> QWidget * {
             return test::namedChild<QTreeWidget>(user.gui(), "tvWindows");
         },
         1},
        {"design surface",
         [](UserSession &, OneButton &one) -> QWidget * { return one.window->surface(); }, 1},
        {"row being edited",
         [](UserSession &, OneButton &one) -> QWidget * { return one.typeInto("ID", "Half"); }, 2},
        {"number being edited",
         [](UserSession &, OneButton &one) -> QWidget * { return one.typeInto("Height", "55"); },
         2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        UserSession user;
        OneButton one(user);
        // Arms the button tool before the focus is moved, so Escape has a tool to put back.
        user.chooseTool("button");
        QWidget *focus = c.focus(user, one);
        focus->setFocus();
        ASSERT_TRUE(focus->hasFocus());
        ASSERT_TRUE(one.window->isToolArmed());
        QToolButton *select = toolbarButton(user.gui(), "tbLeft", "select");
        // Runs escapesBeforeSelect - 1 times, which is never for the cases that need one Escape.
        for (int i = 1; i < c.escapesBeforeSelect; ++i) {
            // Sent to whatever holds the focus now, since ending an edit may move it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_TRUE(one.window->isToolArmed()) << "the first Escape ends the edit only";
        }
        // After the edit has ended, both rows show their old values and the stack holds only the
        // command from drawing the button.
        if (c.escapesBeforeSelect > 1) {
            EXPECT_EQ(one.row("ID")->text(), u"Button1");
            EXPECT_EQ(one.row("Height")->text(), u"20");
            EXPECT_EQ(one.record().sId, u"Button1");
            EXPECT_EQ(one.window->undoStack()->count(), 1) << "only the placement";
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(one.window->isToolArmed());
        EXPECT_TRUE(select->isChecked());
        // No message box was raised, so Escape threw the typed value away rather than applying it.
        EXPECT_TRUE(user.prompter().messages().empty());
    }
}

// Escape during a drag: the control stays where the drag began and no command is pushed; a
// creation band goes without placing anything, and the tool stays chosen for the next Escape.
TEST(CommandSession, EscapeDuringADragLeavesEverythingWhereItBegan)
{
    UserSession user;
    OneButton one(user);
    QWidget *surface = one.window->surface();
    surface->setFocus();
    // Geometry and command count are taken once and compared after each cancelled drag.
    const QRect before = one.button->geometry();
    const int commands = one.window->undoStack()->count();
    // A resize handle and the move handle are each dragged and cancelled in turn.
    for (const HandleKind kind : {HandleKind::Right, HandleKind::Move}) {
        QWidget *box = one.window->clsMover->handle(kind);
        const QPoint start = box->rect().center();
        UserSession::press(box, start);
        UserSession::moveTo(box, start + QPoint(30, 10));
        // The press and move have started a drag, so the Escape below has something to end.
        ASSERT_TRUE(one.window->clsMover->isSizing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(one.window->clsMover->isSizing());
        // Releasing after the Escape must not apply the 30,10 offset.
        UserSession::release(box, start + QPoint(30, 10));
        EXPECT_EQ(one.button->geometry(), before);
        EXPECT_EQ(one.window->undoStack()->count(), commands);
        // The Move handle is still shown, so the selection survives the cancelled drag.
        EXPECT_TRUE(one.window->clsMover->handle(HandleKind::Move)->isVisible());
    }

    // With the static tool chosen, a drag on the surface draws a creation band.
    user.chooseTool("static");
    UserSession::press(surface, {150, 100});
    UserSession::moveTo(surface, {200, 130});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    UserSession::release(surface, {200, 130});
    // Still only the button: the cancelled band placed nothing.
    EXPECT_EQ(one.window->controls().size(), 1u);
    EXPECT_TRUE(one.window->isToolArmed());
    // A second Escape is needed to disarm the tool, since the first one ended only the band.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(one.window->isToolArmed());
}
