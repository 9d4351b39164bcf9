// The property grid as a user meets it: it follows what the window's document holds after Undo,
// Delete, Cut and Paste, it marks the rows Save does not write, number rows refuse what is not a
// number however it is typed, Escape gives a row back, and the dialogs open on the row's value.
#include "designer/design_window.h"
#include "designer/drawn_controls.h"
#include "interface_file/writer.h"
#include "named_child.h"
#include "properties/property_grid.h"
#include "shell/edit_commands.h"
#include "shell/main_window.h"
#include "user_session.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

using namespace panecraft;
using panecraft::test::UserSession;

namespace {

// The exact tooltip that every marked row must carry on both its name cell and its edit box; the
// tests compare it character for character, so it must match the text the grid sets.
constexpr const char *kNotSavedTip = "Not saved in the interface file";

// Reads the Id from the session's record for ref, giving an empty string only when controlRecord
// returns null. A control taken off the window still yields its Id here while its record remains.
QString recordId(UserSession &user, const ObjectRef &ref)
{
    const ControlRecord *record = user.context().state.controlRecord(ref);
    return record ? record->sId : QString();
}

// Looks the row up by its name and returns that row's edit box, or null when the grid shows no
// such row. Callers that use the result unchecked rely on the row being shown.
QLineEdit *gridRow(UserSession &user, const char *name)
{
    const int row = user.rowOf(QString::fromLatin1(name));
    return row < 0 ? nullptr : user.grid().txtData(row);
}

// Same lookup as gridRow, but returns the lvProperties tree item whose name column holds the
// tooltip and foreground checked for marked rows. It assumes grid row numbers follow the tree's
// top-level item order.
QTreeWidgetItem *gridRowItem(UserSession &user, const QString &name)
{
    const int row = user.rowOf(name);
    return row < 0 ? nullptr
                   : test::namedChild<QTreeWidget>(user.gui(), "lvProperties")->topLevelItem(row);
}

// Joins the position and size labels with '|' so one string can be checked. The tests compare only
// its start, such as "20 , 20 (" for a control drawn from (20,20).
QString sizeReadOut(UserSession &user)
{
    return test::namedChild<QLabel>(user.gui(), "lblTopPos")->text() + u'|' +
           test::namedChild<QLabel>(user.gui(), "lblTopSize")->text();
}

// Triggers a menu entry by its object name, then processes events so queued refreshes of the grid
// and read-outs have run before the caller checks them.
void runEntry(UserSession &user, const char *entry)
{
    user.gui().menuAction(QString::fromLatin1(entry))->trigger();
    QApplication::processEvents();
}

// Everything that shows the object of the grid shows `object`.
void expectGridShows(UserSession &user, const ObjectRef &object)
{
    EXPECT_EQ(user.gui().curProperty(), tagText(object));
    EXPECT_EQ(test::namedChild<QLineEdit>(user.gui(), "txtLog")->text(), tagText(object));
    auto *list = test::namedChild<QComboBox>(user.gui(), "cmbItem");
    // The object combo's index must equal the object's row in the documents' object list, so a
    // stale combo fails even when the property key and log box agree.
    EXPECT_EQ(list->currentIndex(), user.gui().documents().objectList().rowOf(object));
}

// A file with a Button whose Caption and Font its element gave, and a Static and a Link with
// only a Caption of their own; the Link's Enabled and Visible, and the window's Caption, are
// kept as written.
const char16_t *const kReadWithCaptions =
    u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n"
    u"<Interfaces xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n"
    u"<Window Id=\"Window1\" Version=\"1\">\r\n"
    u"<Position Width=\"355\" Height=\"222\" />\r\n"
    u"<Control xsi:type=\"ButtonControl\" Id=\"btnApply\">"
    u"<Position Top=\"10\" Width=\"50\" Left=\"10\" Height=\"14\" /><Caption>Apply</Caption>"
    u"<Font><Size>9</Size><Bold>true</Bold></Font></Control>\r\n"
    u"<Control xsi:type=\"StaticControl\" Id=\"lblName\">"
    u"<Position Top=\"40\" Width=\"60\" Left=\"10\" Height=\"8\" /><Caption>Name</Caption>"
    u"</Control>\r\n"
    u"<Control xsi:type=\"LinkControl\" Id=\"lnkHelp\" Visible=\"False\">"
    u"<Position Top=\"60\" Width=\"60\" Left=\"10\" Height=\"8\" /><Caption>Help</Caption>"
    u"<Enabled>False</Enabled></Control>\r\n"
    u"<Caption>Settings</Caption>\r\n"
    u"</Window>\r\n"
    u"</Interfaces>";

// Writes kReadWithCaptions to a file and opens it through the file commands. It returns the active
// design window, or null when the folder, the write, the open or the control count fails, so
// callers can assert on it.
frmChild *openReadWithCaptions(UserSession &user)
{
    // Being static, the folder lives for the whole test program, so every call rewrites the same
    // read.xml in it.
    static const QTemporaryDir folder; // the file may be opened by every test
    if (!folder.isValid())
        return nullptr;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("read.xml"));
    QFile file(path);
    // interfaceFileBytes turns the UTF-16 text into the bytes stored; a negative result from write
    // means nothing usable was written.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(interfaceFileBytes(QStringView(kReadWithCaptions))) < 0)
        return nullptr;
    file.close();
    user.gui().fileCommands().openPath(path);
    frmChild *window = user.gui().documents().activeDesignWindow();
    // The file holds exactly three controls, so any other count means the expected window was not
    // the one opened.
    return window && window->controls().size() == 3 ? window : nullptr;
}

} // namespace

TEST(GridSession, ShowsTheWindowWhenTheShownControlGoes)
{
    // Each case is one way the shown control leaves the window; the rest of the loop body is
    // shared by all three.
    struct Case
    {
        const char *name;
        // Takes the shown control off the window.
        std::function<void(UserSession &, frmChild *)> remove;
    };
    const Case cases[] = {
        {"undo of the placing",
         [](UserSession &user, frmChild *) { runEntry(user, "mnueditundo"); }},
        {"Delete",
         [](UserSession &user, frmChild *window) {
             // Delete asks first. Queuing Yes before the key lets the delete go ahead, and it is
             // why the message count is read only after remove.
             user.prompter().answerMessage(QMessageBox::Yes);
             // The Delete key goes to the surface, which must hold focus; otherwise it would reach
             // the Width row that clickRow focused.
             window->surface()->setFocus();
             QTest::keyClick(window->surface(), Qt::Key_Delete);
         }},
        {"Cut", [](UserSession &user, frmChild *) { runEntry(user, "mnueditcut"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh session per case, so a removed control or an unused queued answer cannot carry
        // into the next case.
        UserSession user;
        // With a second window open, the check that the active design window is still window is
        // meaningful.
        frmChild *other = user.newProject(); // another window the focus could wander to
        frmChild *window = user.newProject();
        ASSERT_NE(other, window);
        DrawnControl *button = user.drawControl(window, "button", {20, 20}, {100, 40});
        ASSERT_NE(button, nullptr);
        const ObjectRef gone = button->ref();
        expectGridShows(user, gone);
        ASSERT_TRUE(sizeReadOut(user).startsWith(u"20 , 20 ("));
        // This count is only a lower bound later. Undo moves the index but keeps the count; the
        // Caption edit then replaces the undone command, so count is unchanged. Delete and Cut
        // push commands, so the count grows. Only >= holds in all three cases.
        const int commands = window->undoStack()->count();
        // The focus in a row of the control, which the window's shorter list hides.
        user.clickRow(QStringLiteral("Width"));

        c.remove(user, window);
        EXPECT_EQ(user.gui().documents().activeDesignWindow(), window) << "the window stays";
        // Read after remove so Delete's confirmation is already counted; the last check then
        // demands that the Caption edit raised no further message.
        const std::size_t asked = user.prompter().messages().size(); // Delete asks first
        ASSERT_FALSE(window->document().contains(gone));
        expectGridShows(user, window->windowRef());
        // Seven is the number of rows the grid shows for a window, fewer than for a button, so the
        // focused Width row may no longer exist.
        EXPECT_EQ(user.grid().rowCount(), 7) << "the window's rows";
        const WindowRecord *record = user.context().state.windowRecord(window->windowRef());
        EXPECT_EQ(gridRow(user, "ID")->text(), record->sId);
        const QString caption = record->sCaption;
        EXPECT_FALSE(sizeReadOut(user).contains(u"20 , 20")) << sizeReadOut(user).toStdString();

        // What is typed now goes to the window, not to the control that went.
        user.clickRow(QStringLiteral("Caption"));
        // End, X and Return append one character: the window's caption becomes its old text plus
        // "X", while the removed control keeps its default caption.
        QTest::keyClick(gridRow(user, "Caption"), Qt::Key_End);
        QTest::keyClicks(gridRow(user, "Caption"), "X");
        QTest::keyClick(gridRow(user, "Caption"), Qt::Key_Return);
        EXPECT_EQ(record->sCaption, caption + u'X');
        // The removed control's record still holds its default "Button 1", showing the typed X did
        // not reach it.
        EXPECT_EQ(user.context().state.controlRecord(gone)->sCaption, u"Button 1");
        EXPECT_GE(window->undoStack()->count(), commands);
        EXPECT_EQ(user.prompter().messages().size(), asked) << "nothing refused";
    }
}

TEST(GridSession, AnIdBeingTypedForAControlThatGoesIsDroppedWithoutAMessage)
{
    UserSession user;
    frmChild *window = user.newProject();
    DrawnControl *button = user.drawControl(window, "button", {20, 20}, {100, 40});
    const ObjectRef gone = button->ref();
    // The Id is typed but never applied: there is no Return and no leaving the row, so the text is
    // still pending when the control goes.
    user.clickRow(QStringLiteral("ID"));
    QLineEdit *id = gridRow(user, "ID");
    id->selectAll();
    QTest::keyClicks(id, "btnGone");
    // The undo of the placing, as a command of the document (no menu applies the row first).
    window->undoStack()->undo();
    // Events are processed so the grid can react to the stack change before it is checked.
    QApplication::processEvents();
    expectGridShows(user, window->windowRef());
    // The grid now shows the window's Id, and the pending "btnGone" reached no record: the removed
    // control keeps "Button1".
    EXPECT_EQ(gridRow(user, "ID")->text(), u"Window1");
    EXPECT_EQ(recordId(user, gone), u"Button1");
    EXPECT_TRUE(user.prompter().messages().empty());
    // Leaving the row applies nothing to anyone.
    user.clickRow(QStringLiteral("Caption"));
    EXPECT_EQ(user.context().state.windowRecord(window->windowRef())->sId, u"Window1");
    EXPECT_TRUE(user.prompter().messages().empty());
}

TEST(GridSession, AnEditForAControlThatIsGoneIsRefused)
{
    UserSession user;
    frmChild *window = user.newProject();
    DrawnControl *button = user.drawControl(window, "button", {20, 20}, {100, 40});
    const ObjectRef gone = button->ref();
    // The Caption row number is taken while the button is shown, because after the undo the grid
    // shows the window, whose rows may be numbered differently.
    const int captionRow = user.rowOf(QStringLiteral("Caption"));
    runEntry(user, "mnueditundo");
    const int commands = window->undoStack()->count();
    const int index = window->undoStack()->index();
    // However an edit for it arrives, it is refused, with a reason, and changes nothing.
    const std::optional<QString> refusal = user.gui().editProperty(
        {window->windowRef(), gone, captionRow, QStringLiteral("Apply"), 1, std::nullopt});
    // editProperty returns a reason when it refuses an edit; here the target is the control the
    // undo removed.
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(*refusal, u"Nothing was changed: Button1 is no longer in this window.");
    EXPECT_EQ(user.context().state.controlRecord(gone)->sCaption, u"Button 1");
    // Both count and index are compared, so neither a new command nor an undo or redo move is
    // allowed.
    EXPECT_EQ(window->undoStack()->count(), commands);
    EXPECT_EQ(window->undoStack()->index(), index);
}

TEST(GridSession, AfterAPasteShowsThePastedPrimaryWithItsOwnId)
{
    UserSession user;
    frmChild *source = openReadWithCaptions(user);
    ASSERT_NE(source, nullptr);
    EditCommands &edits = user.gui().editCommands();
    // The three read controls in file order: btnApply, lblName and lnkHelp.
    const QList<DrawnControl *> all{source->controls()[0], source->controls()[1],
                                    source->controls()[2]};

    struct Case
    {
        const char *name;
        QList<DrawnControl *> copied;
    };
    const Case cases[] = {
        {"one control", {all[0]}},
        {"three controls", all},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The source is activated again each round, since the previous round left the target
        // active.
        user.gui().documents().activate(source);
        // The last copied control is made the primary, so after the paste the grid should show the
        // pasted copy of it.
        source->setSelection(c.copied, c.copied.back());
        ASSERT_TRUE(edits.copy());
        frmChild *target = user.newProject();
        // Something else of the new window on show first, with its read-outs.
        DrawnControl *own = user.drawControl(target, "button", {150, 100}, {230, 130});
        ASSERT_NE(own, nullptr);
        // paste returns how many controls it placed, which must equal the number copied.
        ASSERT_EQ(edits.paste(QPoint(10, 10)), c.copied.size());
        const ObjectRef primary = target->selectedControl()->ref();
        expectGridShows(user, primary);
        EXPECT_EQ(gridRow(user, "ID")->text(), recordId(user, primary));
        // The fresh window holds only a Button1, so no copied Id clashes; the pasted primary keeps
        // its source's Id, such as lnkHelp in the three-control case.
        EXPECT_EQ(gridRow(user, "ID")->text(), recordId(user, c.copied.back()->ref()))
            << "the copied Ids are free in the new window";
        EXPECT_EQ(target->selection().size(), c.copied.size());
        const QRect bounds = target->selectedControl()->geometry();
        // The read-out must start with the pasted primary's own left and top, not those of the
        // control shown before.
        EXPECT_TRUE(sizeReadOut(user).startsWith(
            QStringLiteral("%1 , %2 (").arg(bounds.left()).arg(bounds.top())))
            << sizeReadOut(user).toStdString();

        // The undo of the paste takes them away again: the grid shows the window.
        runEntry(user, "mnueditundo");
        expectGridShows(user, target->windowRef());
    }
}

TEST(GridSession, MarksTheRowsSaveDoesNotWrite)
{
    UserSession user;
    frmChild *placedHere = user.newProject();
    // Two controls placed by drawing, whose rows contrast with those of the controls read from the
    // file.
    DrawnControl *label = user.drawControl(placedHere, "static", {20, 20}, {120, 40});
    DrawnControl *button = user.drawControl(placedHere, "button", {20, 60}, {100, 80});
    frmChild *read = openReadWithCaptions(user);
    ASSERT_NE(read, nullptr);

    struct Kept
    {
        QString row;
        QString tip;
    };
    struct Case
    {
        const char *name;
        std::function<void()> show;
        QStringList marked;
        QStringList unmarked;
        // Kept rows are muted like marked ones, but their tip names the text kept from the file
        // instead of kNotSavedTip.
        std::vector<Kept> kept = {}; // muted, saying what is written instead
    };
    const QString keptTip =
        QStringLiteral("Not saved from this row; kept as written in the file: ");
    // The read Button gave its Caption and Font, so Font is neither marked nor unmarked in its
    // case. The placed Button lists Font as marked.
    const Case cases[] = {
        {"a Static placed here",
         [&] { placedHere->selectControl(label); },
         {"Align", "AutoWidth", "BackColor", "Caption", "Color", "Enabled", "Font", "Trimming",
          "Transparency", "VAlign", "Visible", "WrapText"},
         {"ID", "Height", "Left", "Top", "Width"}},
        {"a Button placed here",
         [&] { placedHere->selectControl(button); },
         {"Align", "Enabled", "Font", "IsDefault", "MoveWhenPushed", "TextColor", "Visible"},
         {"ID", "Caption", "Height", "Left", "Top", "Width"}},
        {"a Button read with its Caption and Font",
         [&] { read->selectControl(read->controls()[0]); },
         {"Align", "Enabled", "TextColor", "Visible"},
         {"ID", "Caption", "Left", "Width"}},
        {"a Static read with its Caption",
         [&] { read->selectControl(read->controls()[1]); },
         {"Align", "Font", "Enabled"},
         {"ID", "Caption", "Top"}},
        {"a Link read with its Caption, an Enabled element and a Visible attribute",
         [&] { read->selectControl(read->controls()[2]); },
         {},
         {"ID", "Caption", "Height"},
         {{QStringLiteral("Enabled"), keptTip + QStringLiteral("<Enabled>False</Enabled>")},
          {QStringLiteral("Visible"), keptTip + QStringLiteral("Visible=\"False\"")}}},
        {"a window read with a Caption element",
         [&] {
             user.gui().documents().activate(read);
             // The window is passed as both owner and object, so the grid shows the window's own
             // rows.
             user.gui().loadProperties(read->windowRef(), read->windowRef(), QString());
         },
         {"Left", "Top", "Visible"},
         {"ID", "Height", "Width"},
         {{QStringLiteral("Caption"), keptTip + QStringLiteral("<Caption>Settings</Caption>")}}},
    };
    // The tree's normal text colour. A muted name must differ from it, while unmarked rows have no
    // foreground set at all.
    const QColor normal = test::namedChild<QTreeWidget>(user.gui(), "lvProperties")
                              ->palette()
                              .color(QPalette::Active, QPalette::Text);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        QApplication::processEvents();
        for (const QString &name : c.marked) {
            SCOPED_TRACE(name.toStdString());
            QTreeWidgetItem *item = gridRowItem(user, name);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->toolTip(0), QLatin1StringView(kNotSavedTip));
            EXPECT_NE(item->foreground(0).color(), normal) << "a muted name";
            // The edit box carries the same tip as the name cell, so the mark is visible wherever
            // the user points.
            EXPECT_EQ(user.grid().txtData(user.rowOf(name))->toolTip(),
                      QLatin1StringView(kNotSavedTip));
        }
        for (const QString &name : c.unmarked) {
            SCOPED_TRACE(name.toStdString());
            QTreeWidgetItem *item = gridRowItem(user, name);
            ASSERT_NE(item, nullptr);
            EXPECT_TRUE(item->toolTip(0).isEmpty());
            // An empty QVariant means no foreground role was set, so the row keeps the palette's
            // colour.
            EXPECT_EQ(item->data(0, Qt::ForegroundRole), QVariant());
            EXPECT_TRUE(user.grid().txtData(user.rowOf(name))->toolTip().isEmpty());
        }
        for (const Kept &kept : c.kept) {
            SCOPED_TRACE(kept.row.toStdString());
            QTreeWidgetItem *item = gridRowItem(user, kept.row);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->toolTip(0), kept.tip);
            EXPECT_NE(item->foreground(0).color(), normal) << "a muted name";
            EXPECT_EQ(user.grid().txtData(user.rowOf(kept.row))->toolTip(), kept.tip);
        }
    }

    // A read Font's row shows the font as read and says what is written for it; a new font
    // from the dialog changes both.
    read->selectControl(read->controls()[0]);
    QApplication::processEvents();
    const int fontRow = user.rowOf(QStringLiteral("Font"));
    ASSERT_GE(fontRow, 0);
    QTreeWidgetItem *font = gridRowItem(user, QStringLiteral("Font"));
    // The row shows 10 pt while the written element keeps Size 9. After the dialog, 12 pt shows
    // with Size 11 written, the same one-point gap, so shown and written sizes are checked
    // separately.
    EXPECT_EQ(user.grid().txtData(fontRow)->text(), QStringLiteral("(Default), 10 pt, Bold"));
    EXPECT_EQ(font->toolTip(0), QStringLiteral("Written to the interface file as "
                                               "<Font><Size>9</Size><Bold>true</Bold></Font>"));
    // A read Font row carries a tooltip but is not muted, since Save writes it.
    EXPECT_EQ(font->data(0, Qt::ForegroundRole), QVariant());
    user.clickRow(QStringLiteral("Font"));
    // The answer is queued before the double-click opens the font dialog.
    user.prompter().answerFont(QFont(QStringLiteral("Sans"), 12, QFont::Normal));
    QTest::mouseDClick(user.grid().txtData(fontRow), Qt::LeftButton);
    EXPECT_EQ(user.grid().txtData(fontRow)->text(), QStringLiteral("Sans, 12 pt, Regular"));
    EXPECT_EQ(gridRowItem(user, QStringLiteral("Font"))->toolTip(0),
              QStringLiteral("Written to the interface file as "
                             "<Font><Size>11</Size><Bold>false</Bold></Font>"));
    placedHere->selectControl(label);
    user.gui().documents().activate(placedHere);
    // The label is selected again after its window is activated, so the screenshots show its rows.
    placedHere->selectControl(label);
    user.screenshot(QStringLiteral("grid_marks_static_placed_here"));
    UserSession::screenshotOf(test::namedChild<QTreeWidget>(user.gui(), "lvProperties"),
                              QStringLiteral("grid_marks_static_rows"), 2);
    user.gui().documents().activate(read);
    read->selectControl(read->controls()[0]);
    UserSession::screenshotOf(test::namedChild<QTreeWidget>(user.gui(), "lvProperties"),
                              QStringLiteral("grid_marks_read_button_rows"), 2);
}

TEST(GridSession, NumberRowsTakeDigitsOnlyHoweverTheTextIsReplaced)
{
    UserSession user;
    frmChild *window = user.newProject();
    DrawnControl *button = user.drawControl(window, "button", {20, 20}, {100, 40});
    // The widest the button can be without passing the usable area's right edge. One more than
    // this is refused.
    const int room = window->usableArea().width() - button->x();

    struct Case
    {
        const char *name;
        QString typed;
        // Selects what is typed over: Ctrl+A, or End and Backspace until the row is empty.
        bool ctrlA;
        QString shown; // what the row holds before Enter
        int width;     // the button's width afterwards
        bool refused = false;
    };
    // One past room, the smallest width that must be refused.
    const QString beyond = QString::number(room + 1);
    // A minus or plus is dropped wherever it is typed: "-50" shows "50" and "4-0" shows "40". Each
    // refused case keeps the last accepted width, 30. The empty case leaves room unchanged.
    const Case cases[] = {
        {"Ctrl+A then a minus", "-50", true, "50", 50},
        {"End and Backspace then a minus", "-50", false, "50", 50},
        {"a minus alone over the selection", "-", true, "50", 50},
        {"a minus inside", "4-0", true, "40", 40},
        {"a plus", "+30", true, "30", 30},
        {"one past the window's edge", beyond, true, beyond, 30, true},
        {"beyond any file", "99999", true, "99999", 30, true},
        {"a very long run of digits", "123456789012345678901234567890", true,
         "123456789012345678901234567890", 30, true},
        {"the whole room", QString::number(room), true, QString::number(room), room},
        {"nothing", "", false, "", room},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        user.clickRow(QStringLiteral("Width"));
        QLineEdit *width = gridRow(user, "Width");
        ASSERT_NE(width, nullptr);
        if (c.ctrlA) {
            QTest::keyClick(width, Qt::Key_A, Qt::ControlModifier);
            EXPECT_EQ(width->selectedText(), width->text()) << "Ctrl+A selects the row's text";
        } else {
            QTest::keyClick(width, Qt::Key_End);
            while (!width->text().isEmpty())
                QTest::keyClick(width, Qt::Key_Backspace);
        }
        QTest::keyClicks(width, c.typed);
        EXPECT_EQ(width->text(), c.shown);
        // A refused value brings up a message, and the queued Ok answers it. allAnswersUsed then
        // proves a message appeared exactly when a case expected one.
        if (c.refused)
            user.prompter().answerMessage(QMessageBox::Ok);
        QTest::keyClick(width, Qt::Key_Return);
        EXPECT_EQ(button->width(), c.width);
        EXPECT_EQ(button->x(), 20) << "the control stays where it was";
        // After Return the row shows the stored width, so a refused value is replaced by the width
        // kept.
        EXPECT_EQ(width->text(), QString::number(c.width));
        EXPECT_TRUE(user.prompter().allAnswersUsed());
    }
    // A paste into the row keeps its digits only.
    user.clickRow(QStringLiteral("Width"));
    QLineEdit *width = gridRow(user, "Width");
    // Pasting "-60" over the whole selection shows "60": the minus is dropped as when typed.
    QApplication::clipboard()->setText(QStringLiteral("-60"));
    QTest::keyClick(width, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(width, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(width->text(), u"60");
}

TEST(GridSession, EscapePutsBackWhatTheRowHadWithoutAnUndoStepAndReadOutsFollow)
{
    UserSession user;
    frmChild *window = user.newProject();
    DrawnControl *button = user.drawControl(window, "button", {20, 20}, {100, 40});
    QUndoStack *stack = window->undoStack();

    struct Case
    {
        const char *row;
        const char *typed;
        const char *before;
        std::function<QString()> stored;
    };
    // The record is fetched afresh on each call rather than held.
    const auto record = [&] { return user.context().state.controlRecord(button->ref()); };
    // The before values are the new button's defaults: caption "Button 1", Id "Button1" and left
    // 20.
    const Case cases[] = {
        {"Caption", "Apply", "Button 1", [&] { return record()->sCaption; }},
        {"ID", "btnApply", "Button1", [&] { return record()->sId; }},
        {"Left", "7", "20", [&] { return QString::number(record()->iPosLeft); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        // Index and count are both taken, so Escape may neither push a command nor move through
        // the stack.
        const int index = stack->index();
        const int count = stack->count();
        user.clickRow(QString::fromLatin1(c.row));
        QLineEdit *box = gridRow(user, c.row);
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, c.typed);
        if (std::string_view(c.row) == "Caption") {
            // Only the Caption row redraws the control while typing, before anything is applied.
            EXPECT_EQ(button->shownText(), u"Button 1Apply") << "a caption is drawn as typed";
        }
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_EQ(box->text(), QLatin1StringView(c.before));
        EXPECT_EQ(c.stored(), QLatin1StringView(c.before));
        EXPECT_EQ(button->shownText(), u"Button 1");
        EXPECT_EQ(stack->index(), index) << "no undo step";
        EXPECT_EQ(stack->count(), count);
        // Leaving the row afterwards applies nothing either.
        user.clickRow(QStringLiteral("Top"));
        EXPECT_EQ(stack->count(), count);
    }
    // After Enter a run of typing is applied: Escape then goes back to that, not further.
    user.clickRow(QStringLiteral("Caption"));
    QLineEdit *caption = gridRow(user, "Caption");
    caption->selectAll();
    QTest::keyClicks(caption, "OK");
    QTest::keyClick(caption, Qt::Key_Return);
    // The count after Enter holds the applied "OK". Escape after typing "AY" must return to "OK",
    // not to "Button 1".
    const int afterEnter = stack->count();
    QTest::keyClicks(caption, "AY");
    QTest::keyClick(caption, Qt::Key_Escape);
    EXPECT_EQ(record()->sCaption, u"OK");
    EXPECT_EQ(stack->count(), afterEnter);

    // The read-outs show the bounds stored, through an applied row and its undo.
    EXPECT_TRUE(sizeReadOut(user).startsWith(u"20 , 20 (")) << sizeReadOut(user).toStdString();
    user.clickRow(QStringLiteral("Left"));
    QLineEdit *left = gridRow(user, "Left");
    left->selectAll();
    QTest::keyClicks(left, "60");
    QTest::keyClick(left, Qt::Key_Return);
    // Applying Left 60 moves the read-out to "60 , 20 (", and the undo returns it to "20 , 20 (".
    EXPECT_TRUE(sizeReadOut(user).startsWith(u"60 , 20 (")) << sizeReadOut(user).toStdString();
    runEntry(user, "mnueditundo");
    EXPECT_TRUE(sizeReadOut(user).startsWith(u"20 , 20 (")) << sizeReadOut(user).toStdString();
}

TEST(GridSession, ColourAndFontDialogsOpenOnTheRowsValue)
{
    UserSession user;
    frmChild *window = openReadWithCaptions(user);
    ASSERT_NE(window, nullptr);
    DrawnControl *label = window->controls()[1];
    window->selectControl(label);
    PropertyGrid &grid = user.grid();

    // The colour dialog opens on the colour the row holds, whatever it is.
    const int colourRow = user.rowOf(QStringLiteral("Color"));
    ASSERT_GE(colourRow, 0);
    // Each colour is set by one dialog; a second, cancelled dialog then records what it opened on,
    // which must be the colour just set.
    for (const QColor &colour : {QColor(0, 128, 255), QColor(255, 255, 255)}) {
        user.prompter().answerColour(colour);
        QTest::mouseDClick(grid.txtData(colourRow), Qt::LeftButton);
        user.prompter().answerColour(std::nullopt);
        QTest::mouseDClick(grid.txtData(colourRow), Qt::LeftButton);
        EXPECT_EQ(user.prompter().lastColourInitial(), colour);
    }

    // The font dialog opens on the font the control is drawn with.
    const int fontRow = user.rowOf(QStringLiteral("Font"));
    ASSERT_GE(fontRow, 0);
    for (DrawnControl *control : {label, window->controls()[0].data()}) {
        window->selectControl(control);
        user.prompter().answerFont(std::nullopt);
        // The row is looked up again for each control, since the Static's and Button's grids may
        // number Font differently.
        QTest::mouseDClick(grid.txtData(user.rowOf(QStringLiteral("Font"))), Qt::LeftButton);
        EXPECT_EQ(user.prompter().lastFontInitial(), control->font());
        // A non-empty family shows the dialog received a real font, not one merely equal to an
        // empty default.
        EXPECT_NE(user.prompter().lastFontInitial().family(), QString());
    }
    // Every queued colour and font answer was taken, so each double-click did open its dialog.
    EXPECT_TRUE(user.prompter().allAnswersUsed());
}
