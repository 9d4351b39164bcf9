// Editing as a user does it: undo and redo of every kind of change, the clipboard between
// windows, multi-selection with the Format menu, the design keys and the grid's rows.
#include "designer/control_sizer.h"
#include "designer/design_window.h"
#include "designer/drawn_controls.h"
#include "interface_file/file_check.h"
#include "interface_file/file_text.h"
#include "interface_file/writer.h"
#include "named_child.h"
#include "properties/property_grid.h"
#include "shell/edit_commands.h"
#include "shell/main_window.h"
#include "tag_refs.h"
#include "user_session.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

using namespace panecraft;
using panecraft::test::refOf;
using panecraft::test::UserSession;

namespace {

QString written(const UserSession &user, const frmChild *window)
{
    // The session is cast to non-const so that tests holding a const session can still read the
    // shared state. The tests compare these strings before and after each command, so every tab,
    // line break and attribute order counts.
    return buildWindowXml(const_cast<UserSession &>(user).context().state, window->model());
}

// Looks the control's ref up in the session's shared records and returns that record's Id. It
// returns an empty string when the state holds no record for the ref.
QString idOf(UserSession &user, const DrawnControl *control)
{
    const ControlRecord *record = user.context().state.controlRecord(control->ref());
    return record ? record->sId : QString();
}

// Sends one press and release to the widget. Design keys go to the window's surface, while Return
// and Ctrl+V go to the grid's line edits.
void key(QWidget *target, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(target, k, modifiers);
}

// Reads the text of the Edit menu's Undo action, such as "Undo Move Edit1", which names the
// command on top of the active window's stack.
QString undoText(const UserSession &user)
{
    return user.gui().menuAction(QStringLiteral("mnueditundo"))->text();
}

// A window with a Button, a Static and an Edit placed from the toolbox.
struct ThreeControls
{
    // Each control is drawn from its first point to its second, e.g. the button from (20, 20) to
    // (100, 40). In a fresh session they receive the Ids Button1, Static1 and Edit1, as later
    // tests assert.
    explicit ThreeControls(UserSession &user)
    {
        window = user.newProject();
        button = user.drawControl(window, "button", {20, 20}, {100, 40});
        label = user.drawControl(window, "static", {20, 60}, {80, 80});
        edit = user.drawControl(window, "edit", {130, 100}, {230, 120});
    }
    // Leaves every pointer null. readThreeWithFonts returns this on any failure, so callers only
    // need to check window.
    ThreeControls() = default;
    frmChild *window = nullptr;
    DrawnControl *button = nullptr;
    DrawnControl *label = nullptr;
    DrawnControl *edit = nullptr;
};

// The same three read from a file, with the Ids the toolbox would give them: the static in a
// font of its own (15 pt bold), the button with a Font element it only writes back, and the
// edit with a Caption, which the format keeps for it only because its file gave one.
const char16_t *const kThreeWithFonts =
    u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n"
    u"<Interfaces xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n"
    u"<Window Id=\"Window1\" Version=\"1\">\r\n"
    u"<Position Width=\"355\" Height=\"222\" />\r\n"
    u"<Control xsi:type=\"ButtonControl\" Id=\"Button1\">"
    u"<Position Top=\"13\" Width=\"53\" Left=\"13\" Height=\"13\" /><Caption>OK</Caption>"
    u"<Font><Size>10</Size></Font></Control>\r\n"
    u"<Control xsi:type=\"StaticControl\" Id=\"Static1\">"
    u"<Position Top=\"40\" Width=\"120\" Left=\"13\" Height=\"16\" /><Caption>Heading</Caption>"
    u"<Font><Size>14</Size><Bold>true</Bold></Font></Control>\r\n"
    u"<Control xsi:type=\"EditControl\" Id=\"Edit1\">"
    u"<Position Top=\"66\" Width=\"66\" Left=\"86\" Height=\"13\" /><Caption>typed</Caption>"
    u"</Control>\r\n"
    u"</Window>\r\n"
    u"</Interfaces>";

// Writes kThreeWithFonts into the folder as fonts.xml and opens it through the file commands. It
// then takes the active design window and returns its controls in file order. It returns an empty
// result if the write fails or the window does not hold exactly three controls.
ThreeControls readThreeWithFonts(UserSession &user, const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("fonts.xml"));
    QFile file(path);
    // QFile::write returns -1 on failure, so a negative count is treated like a failed open.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(interfaceFileBytes(QStringView(kThreeWithFonts))) < 0)
        return {};
    file.close();
    user.gui().fileCommands().openPath(path);
    ThreeControls three;
    three.window = user.gui().documents().activeDesignWindow();
    if (!three.window || three.window->controls().size() != 3)
        return {};
    three.button = three.window->controls()[0];
    three.label = three.window->controls()[1];
    three.edit = three.window->controls()[2];
    // Selects the edit alone, so the first cases act on Edit1 in this window just as in the drawn
    // one, where they expect the same Undo captions.
    three.window->setSelection({three.edit}, three.edit);
    return three;
}

// Every control's drawn font, by control.
QHash<ObjectRef, QFont> drawnFonts(const frmChild *window)
{
    // A snapshot of each control's drawn font keyed by its ref. It is taken before a command so
    // the test can check that undo restores the font as well as the written bytes.
    QHash<ObjectRef, QFont> fonts;
    for (const ObjectRef &ref : window->document().controlRefs())
        fonts.insert(ref, window->controlOf(ref)->font());
    return fonts;
}

} // namespace

// Runs the same command list first on a toolbox-drawn window and then on a file-read one. Each
// command must add exactly one undo step and change the written text. Undo must return the exact
// bytes, records, geometry and fonts, and Ctrl+Y must return the command's own bytes. The cases
// run in sequence, so each one starts from the redone result of the one before.
TEST(EditingSession, EveryCommandUndoesToTheSameBytesAndRedoesToItsOwn)
{
    UserSession user;
    const ThreeControls drawn(user);
    ASSERT_TRUE(drawn.button && drawn.label && drawn.edit);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const ThreeControls fromFile = readThreeWithFonts(user, folder.path());
    ASSERT_TRUE(fromFile.window) << "the file with fonts reads into a window of three";
    // Drawn and written sizes differ by one point: the file's Size 14 draws at 15 pt, and the font
    // case below writes a chosen 12 pt as Size 11.
    EXPECT_EQ(fromFile.label->font().pointSizeF(), 15.0);
    EXPECT_TRUE(fromFile.label->font().bold());
    for (const ThreeControls &three : {drawn, fromFile}) {
        SCOPED_TRACE(three.window == drawn.window ? "drawn with the toolbox" : "read from a file");
        // The file window is the only one where changesFileOnly cases run.
        const bool read = three.window == fromFile.window;
        // Activating the window makes the menu actions, keys and edit commands below act on it
        // rather than on the other window.
        user.gui().documents().activate(three.window);
        frmChild *window = three.window;
        EditCommands &edits = user.gui().editCommands();
        QUndoStack *stack = window->undoStack();

        struct Case
        {
            const char *name;
            std::function<void()> act;
            const char *undoCaption; // the Undo entry after the command
            // When true, the case is skipped on the toolbox-drawn window and runs only on the
            // file-read one.
            bool changesFileOnly;    // only what a file gave the control is written differently
        };
        // Selection carries over from case to case. "same size" sets no selection and expects "3
        // Controls", so it relies on the three chosen in "align lefts".
        const Case cases[] = {
            {"nudge right", [&] { key(window->surface(), Qt::Key_Right); }, "Undo Move Edit1",
             false},
            {"grow by a pixel",
             [&] { key(window->surface(), Qt::Key_Down, Qt::ShiftModifier | Qt::ControlModifier); },
             "Undo Resize Edit1", false},
            {"align lefts",
             [&] {
                 // All three are selected, and the button is passed as the second argument.
                 window->setSelection({three.button, three.label, three.edit}, three.button);
                 user.gui().menuAction(QStringLiteral("mnuformatalignleft"))->trigger();
             },
             "Undo Align Left 3 Controls", false},
            {"same size",
             [&] { user.gui().menuAction(QStringLiteral("mnuformatsamesize"))->trigger(); },
             "Undo Make Same Size 3 Controls", false},
            {"bring to front",
             [&] {
                 window->setSelection({three.button}, three.button);
                 user.gui().menuAction(QStringLiteral("mnuformatfront"))->trigger();
             },
             "Undo Bring to Front", false},
            {"font of the static",
             [&] {
                 // The font answer is queued before the double-click, which opens the font chooser
                 // that the prompter answers.
                 window->selectControl(three.label);
                 user.clickRow(QStringLiteral("Font"));
                 user.prompter().answerFont(QFont(QStringLiteral("Sans"), 12, QFont::Normal));
                 QTest::mouseDClick(user.grid().txtData(user.rowOf(QStringLiteral("Font"))),
                                    Qt::LeftButton);
                 EXPECT_EQ(three.label->font().pointSizeF(), 12.0) << "drawn as chosen";
                 EXPECT_FALSE(three.label->font().bold());
                 // The match is byte-exact, tabs and CRLFs included, and Size 11 stands for the 12
                 // pt asserted just above.
                 EXPECT_TRUE(written(user, window)
                                 .contains(u"\t\t\t\t<Font>\r\n\t\t\t\t\t<Size>11</Size>\r\n"
                                           u"\t\t\t\t\t<Bold>false</Bold>\r\n\t\t\t\t</Font>\r\n"))
                     << "12 pt, not bold, written as its file wrote it";
             },
             "Undo Change Font of Static1", true},
            {"caption of the static",
             [&] {
                 window->selectControl(three.label);
                 user.clickRow(QStringLiteral("Caption"));
                 QLineEdit *caption = user.grid().txtData(user.rowOf(QStringLiteral("Caption")));
                 // Selecting all first makes the typed text replace the old caption instead of
                 // appending to it.
                 caption->selectAll();
                 QTest::keyClicks(caption, "Name:");
                 // No Return is pressed: the caption is already in the written text while typing.
                 EXPECT_TRUE(written(user, window).contains(u"<Caption>Name:</Caption>"));
             },
             "Undo Change Caption of Static1", true},
            {"delete",
             [&] {
                 // The Yes answer must be queued before Delete, because the delete asks for
                 // confirmation.
                 user.prompter().answerMessage(QMessageBox::Yes);
                 window->setSelection({three.label}, three.label);
                 key(window->surface(), Qt::Key_Delete);
             },
             "Undo Delete Static1", false},
            {"window resize", [&] { window->resize(window->width() + 40, window->height()); },
             "Undo Resize Window1", false},
            {"paste",
             [&] {
                 window->setSelection({three.button}, three.button);
                 edits.copy();
                 // Passing no point pastes a grid step down and right of the copied controls. Only
                 // the caption's prefix is checked, because the pasted Id depends on the counters.
                 edits.paste(std::nullopt);
             },
             "Undo Paste Button", false},
        };
        for (const Case &c : cases) {
            // Skips file-only cases on the toolbox window.
            if (c.changesFileOnly && !read)
                continue;
            SCOPED_TRACE(c.name);
            const QString before = written(user, window);
            // auto deduces a value type here, so this copies every record as it stands before the
            // command.
            const auto records = user.context().state.ControlProperties;
            const QHash<ObjectRef, QFont> fonts = drawnFonts(window);
            const int steps = stack->count();
            c.act();
            // ASSERT rather than EXPECT: with more or fewer steps, the single undo below would not
            // undo exactly this command.
            ASSERT_EQ(stack->count(), steps + 1) << "one command";
            const QString after = written(user, window);
            EXPECT_NE(after, before);
            // The counters are shared: a paste's fresh Id depends on what the other window made.
            EXPECT_TRUE(undoText(user).startsWith(QString::fromLatin1(c.undoCaption)))
                << undoText(user).toStdString();
            user.gui().menuAction(QStringLiteral("mnueditundo"))->trigger();
            // Undo must restore the exact text, not just an equivalent one.
            EXPECT_EQ(written(user, window), before);
            // Records that existed before are as they were (a paste only adds new ones).
            for (std::size_t i = 0; i < records.size(); ++i)
                EXPECT_TRUE(user.context().state.ControlProperties[i] == records[i]) << i;
            // Compares each control still in the document with its record as (left, top, width,
            // height), and its font with the snapshot.
            for (const ObjectRef &ref : window->document().controlRefs()) {
                const ControlRecord *record = user.context().state.controlRecord(ref);
                EXPECT_EQ(
                    window->controlOf(ref)->geometry(),
                    QRect(record->iPosLeft, record->iPosTop, record->iPosWidth, record->iPosHeight))
                    << "the drawn control follows its record";
                EXPECT_EQ(window->controlOf(ref)->font(), fonts.value(ref))
                    << "and is drawn in the font it had";
            }
            // Ctrl+Y on the surface redoes the command, which must give back the bytes written
            // right after it ran.
            key(window->surface(), Qt::Key_Y, Qt::ControlModifier);
            EXPECT_EQ(written(user, window), after);
        }
    }
    // What the file gave its controls is written back, and a paste copies it.
    const QString saved = written(user, fromFile.window);
    EXPECT_TRUE(saved.contains(u"<Caption>typed</Caption>")) << saved.toStdString();
    EXPECT_EQ(saved.count(u"<Size>10</Size>"), 2) << "the pasted button keeps its Font too";
    user.screenshot(QStringLiteral("editing_01_after_commands"));
}

// Deleting a control and undoing it must restore its Id, its geometry, its position in the
// creation order and the window's clean state.
TEST(EditingSession, DeleteAndUndoKeepIdCaptionPlaceAndCreationOrder)
{
    UserSession user;
    ThreeControls three(user);
    frmChild *window = three.window;
    // The creation order before the delete. Undo must reinsert the static at its old index rather
    // than append it.
    const std::vector<ObjectRef> order = window->document().controlRefs();
    const ObjectRef label = three.label->ref();
    const QRect place = three.label->geometry();
    // Marks the current stack index clean, so the title drops its asterisk until the stack moves
    // away from it.
    window->undoStack()->setClean(); // as after a save
    user.prompter().answerMessage(QMessageBox::Yes);
    window->selectControl(three.label);
    // Called directly rather than through the Delete key, but it still asks the question the Yes
    // above answers.
    window->deleteSelectedControl();
    EXPECT_EQ(window->controlOf(label), nullptr);
    EXPECT_TRUE(window->windowTitle().endsWith(u'*'));

    // Calls undo directly on the stack, bypassing the menu.
    window->undoStack()->undo();
    DrawnControl *back = window->controlOf(label);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(idOf(user, back), u"Static1");
    EXPECT_EQ(back->geometry(), place);
    EXPECT_EQ(window->document().controlRefs(), order) << "back in its place in the creation order";
    EXPECT_TRUE(written(user, window).contains(u"Id=\"Static1\""));
    // Nothing differs from the saved state any more.
    EXPECT_EQ(window->windowTitle(), u"Window 1");
}

// Copying two controls and pasting them twice into another window keeps the Ids that are free
// there and makes fresh ones where they clash.
TEST(EditingSession, CopyAndPasteBetweenWindowsGivesFreshIdsOnlyWhereTaken)
{
    UserSession user;
    ThreeControls three(user);
    EditCommands &edits = user.gui().editCommands();
    three.window->setSelection({three.button, three.edit}, three.button);
    edits.copy();
    const QMimeData *data = QApplication::clipboard()->mimeData();
    // The copy puts the controls on the clipboard both in a format of their own and as XML text.
    ASSERT_TRUE(data->hasFormat(QString::fromLatin1(kControlsMimeType)));
    EXPECT_TRUE(data->text().contains(u"<Control xsi:type=\"ButtonControl\" Id=\"Button1\">"));

    // Into a second window (whose own button is Button2, the counters being shared): the
    // copied Ids are free there and kept; pasted again, they clash and fresh ones are made.
    frmChild *second = user.newProject();
    // The Id counters are shared across windows, so this first button in the new window is
    // Button2.
    DrawnControl *own = user.drawControl(second, "button", {10, 10}, {60, 30});
    ASSERT_EQ(idOf(user, own), u"Button2");
    // Pasting at a point returns the number of controls pasted.
    ASSERT_EQ(edits.paste(QPoint(100, 50)), 2);
    ASSERT_EQ(edits.paste(std::nullopt), 2);
    QStringList ids;
    // Creation order here is the window's own button, the first paste (Button1, Edit1), then the
    // second paste with fresh Ids.
    const std::vector<ObjectRef> pasted = second->document().controlRefs();
    for (const ObjectRef &ref : pasted)
        ids << user.context().state.controlRecord(ref)->sId;
    ASSERT_EQ(ids.size(), 5);
    EXPECT_EQ(ids.mid(0, 3), (QStringList{u"Button2"_qs, u"Button1"_qs, u"Edit1"_qs}));
    // A set of the five Ids has five members only if no Id repeats.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 5) << ids.join(u' ').toStdString();
    EXPECT_TRUE(ids[3].startsWith(u"Button") && ids[4].startsWith(u"Edit"));
    // At the pointer: the block's top-left corner lands there.
    EXPECT_EQ(second->controlOf(pasted[1])->pos(), QPoint(100, 50));
    // Pasted without a point, the button sits at its original position plus (10, 10).
    EXPECT_EQ(second->controlOf(pasted[3])->pos(), three.button->pos() + QPoint(10, 10))
        << "off the window: a grid step down and right of where they were";
    EXPECT_EQ(second->selection().size(), 2) << "what was pasted is selected";
    user.screenshot(QStringLiteral("editing_02_pasted_selection"));

    // Text of another program: its Control elements paste; anything else pastes nothing.
    QApplication::clipboard()->setText(QStringLiteral(
        "<Control xsi:type=\"CheckBoxControl\" Id=\"Agree\"><Caption>I agree</Caption></Control>"));
    EXPECT_EQ(edits.paste(std::nullopt), 1);
    QApplication::clipboard()->setText(QStringLiteral("just some words"));
    const int before = second->undoStack()->count();
    // Plain words paste nothing, and no command is pushed.
    EXPECT_EQ(edits.paste(std::nullopt), 0);
    EXPECT_EQ(second->undoStack()->count(), before);
}

// A run of typed characters in a grid row becomes a single undo step, the title gains an asterisk,
// and undo puts the record, the drawn control, the row and the title back.
TEST(EditingSession, TypingInARowIsOneCommandAndTheTitleShowsUnsavedChanges)
{
    UserSession user;
    frmChild *window = user.newProject();
    DrawnControl *button = user.drawControl(window, "button", {20, 20}, {100, 40});
    // Cleans the stack after the placement, so the title starts without an asterisk.
    window->undoStack()->setClean();
    EXPECT_EQ(window->windowTitle(), u"Window 1");
    window->selectControl(button);
    user.clickRow(QStringLiteral("Caption"));
    QLineEdit *caption = user.grid().txtData(user.rowOf(QStringLiteral("Caption")));
    caption->selectAll();
    QTest::keyClicks(caption, "OK!");
    EXPECT_EQ(button->shownText(), u"OK!") << "the drawn control too";
    // Three keystrokes merge into one step on top of the placement.
    EXPECT_EQ(window->undoStack()->count(), 2) << "the placement and one for all the typing";
    EXPECT_EQ(undoText(user), u"Undo Change Caption of Button1");
    EXPECT_EQ(window->windowTitle(), u"Window 1*");
    // Opens the Edit and Format menus only to take screenshots of them, and hides each one again.
    for (const char *name : {"mnuedit", "mnuformat"}) {
        auto *menu = user.gui().findChild<QMenu *>(QString::fromLatin1(name));
        ASSERT_NE(menu, nullptr);
        menu->popup(user.gui().mapToGlobal(QPoint(40, 30)));
        QApplication::processEvents();
        UserSession::screenshotOf(menu, QStringLiteral("editing_04_") + QLatin1StringView(name), 2);
        menu->hide();
    }
    user.gui().menuAction(QStringLiteral("mnueditundo"))->trigger();
    EXPECT_EQ(button->shownText(), u"Button 1");
    // Undo refreshes the open row's line edit from the record as well.
    EXPECT_EQ(caption->text(), u"Button 1") << "the row shows the record again";
    EXPECT_EQ(window->windowTitle(), u"Window 1");
}

// One control of every kind, read from a file so that the image is among them.
const char16_t *const kEveryKind =
    u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n"
    u"<Interfaces xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n"
    u"<Window Id=\"Window1\" Version=\"1\">\r\n"
    u"<Position Width=\"355\" Height=\"222\" />\r\n"
    u"<Control xsi:type=\"ButtonControl\" Id=\"Button1\">"
    u"<Position Top=\"5\" Width=\"50\" Left=\"5\" Height=\"14\" /><Caption>OK</Caption></Control>"
    u"<Control xsi:type=\"EditControl\" Id=\"Edit1\">"
    u"<Position Top=\"5\" Width=\"60\" Left=\"70\" Height=\"12\" /></Control>"
    u"<Control xsi:type=\"ListBoxControl\" Id=\"ListBox1\">"
    u"<Position Top=\"25\" Width=\"60\" Left=\"5\" Height=\"40\" /></Control>"
    u"<Control xsi:type=\"CheckBoxControl\" Id=\"CheckBox1\">"
    u"<Position Top=\"25\" Width=\"60\" Left=\"70\" Height=\"10\" /><Caption>Check</Caption>"
    u"</Control>"
    u"<Control xsi:type=\"StaticControl\" Id=\"Static1\">"
    u"<Position Top=\"40\" Width=\"60\" Left=\"70\" Height=\"8\" /><Caption>Label</Caption>"
    u"</Control>"
    u"<Control xsi:type=\"RadioControl\" Id=\"Radio1\">"
    u"<Position Top=\"70\" Width=\"60\" Left=\"5\" Height=\"10\" /></Control>"
    u"<Control xsi:type=\"DateTimeControl\" Id=\"DateTime1\">"
    u"<Position Top=\"70\" Width=\"60\" Left=\"70\" Height=\"12\" /></Control>"
    u"<Control xsi:type=\"LinkControl\" Id=\"Link1\">"
    u"<Position Top=\"90\" Width=\"60\" Left=\"5\" Height=\"8\" /></Control>"
    u"<Control xsi:type=\"ListViewControl\" Id=\"ListView1\">"
    u"<Position Top=\"90\" Width=\"120\" Left=\"70\" Height=\"60\" /></Control>"
    u"<Control xsi:type=\"ProgressControl\" Id=\"Progress1\">"
    u"<Position Top=\"160\" Width=\"100\" Left=\"5\" Height=\"10\" /></Control>"
    u"<Control xsi:type=\"ImageControl\" Id=\"Image1\">"
    u"<Position Top=\"5\" Width=\"32\" Left=\"200\" Height=\"32\" /></Control>\r\n"
    u"</Window>\r\n"
    u"</Interfaces>";

// Opens a file with one control of each kind. For each control it checks the grid's rows, then
// checks that typing an Id and a Top value each push one command, and that undoing the move leaves
// the new Id.
TEST(EditingSession, EveryKindShowsItsOwnRowsAndEditsThemAsCommands)
{
    const QStringList plain{"ID", "Enabled", "Height", "Left", "Top", "Visible", "Width"};
    const QStringList captioned{"ID",   "Caption", "Enabled", "Height",
                                "Left", "Top",     "Visible", "Width"};
    const struct
    {
        const char *id;
        // Rows are only compared where this list is non-empty. Every case still has its first row
        // checked against "ID".
        QStringList rows; // empty: only the first and last are checked (the older schemas)
        const char *shot = nullptr;
    } cases[] = {
        {"Button1", {}},      {"Edit1", {}},        {"ListBox1", plain, "editing_kind_listbox"},
        {"CheckBox1", {}},    {"Static1", {}},      {"Radio1", captioned, "editing_kind_radio"},
        {"DateTime1", plain}, {"Link1", captioned}, {"ListView1", {}},
        {"Progress1", plain}, {"Image1", plain},
    };
    UserSession user;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = QDir(folder.path()).filePath(QStringLiteral("kinds.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(interfaceFileBytes(QStringView(kEveryKind)));
    file.close();
    user.gui().fileCommands().openPath(path);
    frmChild *window = user.gui().documents().activeDesignWindow();
    ASSERT_NE(window, nullptr);
    // Cases are matched to controls by index, so the table must follow the file's control order.
    ASSERT_EQ(window->controls().size(), std::size(cases));

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto &c = cases[i];
        SCOPED_TRACE(c.id);
        DrawnControl *control = window->controls()[i];
        ASSERT_EQ(idOf(user, control), QLatin1StringView(c.id));
        window->selectControl(control);
        QApplication::processEvents();
        // The grid must be showing this control, named by the tag text of its ref, before any row
        // is read.
        ASSERT_EQ(user.gui().curProperty(), tagText(control->ref()));
        PropertyGrid &grid = user.grid();
        QStringList shown;
        for (int row = 0; row < grid.rowCount(); ++row)
            shown << grid.rowName(row);
        if (!c.rows.isEmpty()) {
            EXPECT_EQ(shown, c.rows);
        }
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.front(), u"ID");
        // Row 0 is the Id row, and its line edit holds the control's Id.
        EXPECT_EQ(grid.txtData(0)->text(), QLatin1StringView(c.id)) << "the row shows the Id";
        if (c.shot)
            user.screenshot(QLatin1StringView(c.shot));

        // The Id typed is stored and written.
        const int undoBefore = window->undoStack()->index();
        user.clickRow(QStringLiteral("ID"));
        QLineEdit *id = grid.txtData(user.rowOf(QStringLiteral("ID")));
        id->selectAll();
        // For example "Button1" becomes "Button1New".
        const QString newId = QString::fromLatin1(c.id) + QStringLiteral("New");
        QTest::keyClicks(id, newId);
        // Return stores the Id: one step, and the new Id appears in the written text.
        key(id, Qt::Key_Return);
        EXPECT_EQ(idOf(user, control), newId);
        EXPECT_TRUE(written(user, window).contains(QStringLiteral("Id=\"%1\"").arg(newId)));
        EXPECT_EQ(window->undoStack()->index(), undoBefore + 1);

        // A bounds row moves the drawn control in one command, and Undo puts it back.
        const int top = control->y();
        user.clickRow(QStringLiteral("Top"));
        QLineEdit *topRow = grid.txtData(user.rowOf(QStringLiteral("Top")));
        topRow->selectAll();
        // Typing "3" replaces the selected Top value, and Return makes it one move command.
        QTest::keyClicks(topRow, "3");
        key(topRow, Qt::Key_Return);
        EXPECT_NE(control->y(), top);
        EXPECT_EQ(window->undoStack()->index(), undoBefore + 2);
        user.gui().menuAction(QStringLiteral("mnueditundo"))->trigger();
        EXPECT_EQ(control->y(), top);
        // After undo, the row shows the record's restored Top again.
        EXPECT_EQ(topRow->text(),
                  QString::number(user.context().state.controlRecord(control->ref())->iPosTop));
        EXPECT_EQ(idOf(user, control), newId) << "only the move is undone";
        // Only Radio1 and Link1 list a Caption row, so only they go through this typing check.
        if (c.rows.contains(u"Caption")) {
            user.clickRow(QStringLiteral("Caption"));
            QLineEdit *caption = grid.txtData(user.rowOf(QStringLiteral("Caption")));
            caption->selectAll();
            QTest::keyClicks(caption, "Pick");
            EXPECT_EQ(control->shownText(), u"Pick") << "drawn as typed";
        }
    }
}

// Bounds rows move the control and its handles, out-of-range values are refused with a message,
// hidden controls can still be clicked, and a clashing Id is refused.
TEST(EditingSession, RowsMoveTheControlAndHiddenControlsStaySelectable)
{
    UserSession user;
    frmChild *window = user.newProject();
    DrawnControl *button = user.drawControl(window, "button", {20, 20}, {100, 40});
    DrawnControl *other = user.drawControl(window, "static", {20, 100}, {80, 120});
    window->selectControl(button);
    user.clickRow(QStringLiteral("Left"));
    QLineEdit *left = user.grid().txtData(user.rowOf(QStringLiteral("Left")));
    left->selectAll();
    QTest::keyClicks(left, "60");
    key(left, Qt::Key_Return);
    EXPECT_EQ(button->x(), 60);
    // For a control at x 60, the top-left handle sits at 49.
    EXPECT_EQ(window->clsMover->handle(HandleKind::TopLeft)->x(), 60 - 8 - 3) << "handles follow";
    // Far past the right edge: refused with the range, and the row shows the stored value.
    left->selectAll();
    QTest::keyClicks(left, "9999");
    // The Ok answer is queued before Return, because the refusal shows a message box.
    user.prompter().answerMessage(QMessageBox::Ok);
    key(left, Qt::Key_Return);
    ASSERT_EQ(user.prompter().messages().size(), 1u);
    // The upper bound is the usable width minus the button's width.
    EXPECT_EQ(user.prompter().messages().back().text,
              QStringLiteral("Left must be between 0 and %1 for this control.")
                  .arg(window->usableArea().width() - button->width()));
    EXPECT_EQ(button->x(), 60);
    EXPECT_EQ(left->text(), u"60");

    // Visible False: drawn half transparent, still selected by a click.
    EXPECT_TRUE(user.chooseInRow(QStringLiteral("Visible"), QStringLiteral("False")));
    EXPECT_FALSE(button->look().visible);
    // Another control is selected first, so the click below must change the selection to prove the
    // hidden button still takes clicks.
    window->selectControl(other);
    UserSession::clickOn(button);
    EXPECT_EQ(window->selectedControl(), button);
    EXPECT_EQ(user.gui().curProperty(), tagText(button->ref()));

    // A refused Id: a message, and the old Id shown again.
    user.clickRow(QStringLiteral("ID"));
    QLineEdit *id = user.grid().txtData(user.rowOf(QStringLiteral("ID")));
    // setText puts the other control's Id in without keystrokes. The check happens only when the
    // row is left.
    id->setText(idOf(user, other));
    user.prompter().answerMessage(QMessageBox::Ok);
    // Leaving the Id row for the Caption row triggers the Id check and its message.
    user.clickRow(QStringLiteral("Caption"));
    ASSERT_FALSE(user.prompter().messages().empty());
    EXPECT_EQ(user.prompter().messages().back().text,
              u"The Id \"Static1\" is already used in this window.");
    // The refused Id is replaced by the stored one, Button1.
    EXPECT_EQ(id->text(), u"Button1");
}

// Tests the design keys: Ctrl+A selects all, and arrows move the selection by a grid step of 10 or
// by a pixel with Ctrl. Ctrl+click and Escape remove controls from the selection, and a rubber
// band selects.
TEST(EditingSession, KeysSelectMoveAndLetGo)
{
    UserSession user;
    ThreeControls three(user);
    frmChild *window = three.window;
    QWidget *surface = window->surface();
    surface->setFocus();
    key(surface, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(window->selection().size(), 3);
    const QPoint buttonAt = three.button->pos();
    const QPoint labelAt = three.label->pos();
    key(surface, Qt::Key_Down);
    EXPECT_EQ(three.button->pos(), buttonAt + QPoint(0, 10)) << "a grid step";
    EXPECT_EQ(three.label->pos(), labelAt + QPoint(0, 10));
    key(surface, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(three.button->pos(), buttonAt + QPoint(-1, 10)) << "a pixel with Ctrl";
    // The Down and Ctrl+Left moves merge into one step after the three placements.
    EXPECT_EQ(window->undoStack()->count(), 3 + 1) << "three placements, then one run of moves";
    user.screenshot(QStringLiteral("editing_03_multi_selection"));
    UserSession::screenshotOf(window, QStringLiteral("editing_03_multi_selection_closeup"), 2);

    // Ctrl+click takes one out again; Escape lets go of all.
    UserSession::click(three.label, {2, 2});
    // After the plain click, Ctrl+click on the same static takes it out of the selection.
    QTest::mouseClick(three.label, Qt::LeftButton, Qt::ControlModifier, {2, 2});
    EXPECT_FALSE(window->selection().contains(three.label));
    key(surface, Qt::Key_Escape);
    EXPECT_TRUE(window->selection().isEmpty());
    // No Yes answer is queued here, since nothing is selected and the delete asks nothing.
    key(surface, Qt::Key_Delete); // nothing selected: no question, nothing removed
    EXPECT_EQ(window->controls().size(), 3u);
    // A rubber band from the empty surface selects what it touches.
    UserSession::drag(surface, {5, 5}, {40, 70});
    EXPECT_EQ(window->selection().size(), 2);
}

// The Undo entry follows the active window, and a window's own Caption row is an undoable command
// that also sets the title.
TEST(EditingSession, UndoWorksOnTheActiveWindowAndWindowRowsAreCommandsToo)
{
    UserSession user;
    frmChild *first = user.newProject();
    user.drawControl(first, "button", {20, 20}, {100, 40});
    frmChild *second = user.newProject();
    user.drawControl(second, "static", {20, 20}, {100, 40});
    // A new project becomes the active window, so Undo names the static just placed in it.
    EXPECT_EQ(undoText(user), u"Undo Place Static1");
    user.gui().documents().activate(first);
    EXPECT_EQ(undoText(user), u"Undo Place Button1");
    user.gui().menuAction(QStringLiteral("mnueditundo"))->trigger();
    EXPECT_TRUE(first->controls().empty());
    EXPECT_EQ(second->controls().size(), 1u);

    // The window's caption row: the record, the title, one undo step.
    user.gui().loadProperties({}, first->windowRef(), QStringLiteral("GotFocus"));
    user.clickRow(QStringLiteral("Caption"));
    QLineEdit *caption = user.grid().txtData(user.rowOf(QStringLiteral("Caption")));
    caption->selectAll();
    QTest::keyClicks(caption, "Login");
    EXPECT_EQ(first->caption(), u"Login");
    EXPECT_EQ(user.context().state.windowRecord(first->windowRef())->sCaption, u"Login");
    EXPECT_EQ(undoText(user), u"Undo Change Caption of Window1");
    user.gui().menuAction(QStringLiteral("mnueditundo"))->trigger();
    EXPECT_EQ(first->caption(), u"Window 1");
}

// A row edit goes to the window the grid names: a control that is not on it is left alone, and
// no other window is searched for it.
TEST(EditingSession, ARowEditGoesToTheWindowItNames)
{
    UserSession user;
    frmChild *first = user.newProject();
    DrawnControl *button = user.drawControl(first, "button", {20, 20}, {100, 40});
    frmChild *second = user.newProject();
    ASSERT_TRUE(button && second);
    WindowDocuments &documents = user.gui().documents();
    const ObjectRef control = button->ref();
    const ControlSchema *schema = controlSchemaOf(control.type);
    ASSERT_NE(schema, nullptr);
    int captionRow = -1;
    // Finds the Caption row's index in the control's schema, because editProperty takes a row
    // number and not a name.
    for (std::size_t row = 0; row < schema->rows.size(); ++row) {
        if (QLatin1StringView(schema->rows[row].name) == u"Caption")
            captionRow = int(row);
    }
    ASSERT_GE(captionRow, 0);
    const int firstSteps = first->undoStack()->count();
    EditCommands &edits = user.gui().editCommands();

    const struct
    {
        frmChild *window;
        const char *text;
        const char *stored; // the caption afterwards
        const char *refusal = nullptr;
    } cases[] = {
        {second, "Elsewhere", "Button 1",
         "Nothing was changed: Button1 is no longer in this window."},
        {nullptr, "Nowhere", "Button 1", "Nothing was changed: the window is no longer open."},
        {first, "Here", "Here"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // A null window in the table is turned into the ref ObjectRef::window(99), which no open
        // document has.
        const ObjectRef window = c.window ? documents.windowRef(c.window) : ObjectRef::window(99);
        // An edit that cannot reach its control is refused, never reported as done.
        EXPECT_EQ(edits.editProperty(
                      {window, control, captionRow, QString::fromLatin1(c.text), 0, std::nullopt}),
                  c.refusal ? std::optional<QString>(QString::fromLatin1(c.refusal))
                            : std::nullopt);
        // Refused edits leave the caption at the toolbox default "Button 1".
        EXPECT_EQ(user.context().state.controlRecord(control)->sCaption, c.stored);
    }
    EXPECT_EQ(second->undoStack()->count(), 0);
    // The one accepted edit is one step on the first window, and the second window gets none.
    EXPECT_EQ(first->undoStack()->count(), firstSteps + 1) << "one step, on the named window";
}

// A word processor's soft line break pasted into a caption never reaches the record, the file
// or the clipboard; an Id with what XML reserves is taken, saved, and clean to --check.
TEST(EditingSession, TextsNoFileCanHoldStayOutAndReservedCharactersGoIn)
{
    // Pasting a text that no interface file can hold into a caption is refused with a message and
    // leaves the row and the record as they were. An Id containing "&" is taken, saved and
    // escaped.
    UserSession user;
    ThreeControls three(user);
    frmChild *window = three.window;
    window->selectControl(three.button);
    user.clickRow(QStringLiteral("Caption"));
    QLineEdit *caption = user.grid().txtData(user.rowOf(QStringLiteral("Caption")));
    QApplication::clipboard()->setText(QStringLiteral("First line\u000BSecond line"));
    user.prompter().answerMessage(QMessageBox::Ok);
    caption->selectAll();
    // Ctrl+V in the caption's line edit pastes the clipboard text holding U+000B.
    key(caption, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(user.prompter().messages().size(), 1u);
    EXPECT_EQ(user.prompter().messages()[0].text,
              u"Caption holds U+000B, a character an interface file cannot store.");
    EXPECT_EQ(caption->text(), u"Button 1");
    EXPECT_EQ(user.context().state.controlRecord(three.button->ref())->sCaption, u"Button 1");

    user.clickRow(QStringLiteral("ID"));
    QLineEdit *id = user.grid().txtData(user.rowOf(QStringLiteral("ID")));
    id->selectAll();
    QTest::keyClicks(id, "Save&Exit");
    // The Id is only stored when its row is left, which clicking the Caption row does.
    user.clickRow(QStringLiteral("Caption")); // the Id row stores when it is left
    EXPECT_EQ(idOf(user, three.button), u"Save&Exit");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("reserved.xml"));
    // The file answer is queued for the save dialog that the Save action opens for a project not
    // yet saved.
    user.prompter().answerFile(file);
    user.gui().menuAction(QStringLiteral("mnufilesave"))->trigger();
    // The check reports no problems, and the "&" is written escaped as "&amp;".
    EXPECT_TRUE(checkInterfaceFile(file).empty());
    EXPECT_TRUE(readInterfaceFileText(file).text.contains(u"Id=\"Save&amp;Exit\""));

    // Should such a text reach a record by another path, Copy and Cut refuse it with a message
    // and leave the clipboard and the window as they were.
    EditCommands &edits = user.gui().editCommands();
    // Sets U+0001 straight into the record, bypassing the grid that would refuse it.
    user.context().state.controlRecord(three.label->ref())->sCaption = QStringLiteral("a\u0001");
    window->setSelection({three.button, three.label}, three.label);
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    // Copy and Cut must both refuse with the same message, keep "kept" on the clipboard and remove
    // no control.
    for (const char *command : {"copy", "cut"}) {
        SCOPED_TRACE(command);
        user.prompter().answerMessage(QMessageBox::Ok);
        // The comparison goes through string_view, because comparing two const char pointers would
        // compare addresses.
        if (command == std::string_view("copy"))
            EXPECT_FALSE(edits.copy());
        else
            edits.cut();
        EXPECT_EQ(user.prompter().messages().back().text,
                  u"Nothing was copied: Static1's Caption holds U+0001, a character an interface "
                  u"file cannot store.");
        EXPECT_EQ(QApplication::clipboard()->text(), u"kept");
        EXPECT_EQ(window->document().controlRefs().size(), 3);
    }

    // Controls on the clipboard that hold such a character paste nothing, and say why.
    QApplication::clipboard()->setText(
        QStringLiteral("<Control xsi:type=\"ButtonControl\" Id=\"B\"><Caption>a\uFFFEb</Caption>"
                       "</Control>"));
    user.prompter().answerMessage(QMessageBox::Ok);
    const int commands = window->undoStack()->count();
    // U+FFFE in a pasted caption makes the whole paste return 0 and push no command.
    EXPECT_EQ(edits.paste(std::nullopt), 0);
    EXPECT_EQ(user.prompter().messages().back().text,
              u"Nothing was pasted: the controls on the clipboard hold U+FFFE, a character an "
              u"interface file cannot store.");
    EXPECT_EQ(window->undoStack()->count(), commands);

    // Pasted Ids the grid would refuse give way to fresh ones.
    QApplication::clipboard()->setText(
        QStringLiteral("<Control xsi:type=\"EditControl\" Id=\"a&#9;b\" />"
                       "<Control xsi:type=\"EditControl\" Id=\"   \" />"));
    ASSERT_EQ(edits.paste(std::nullopt), 2);
    const std::vector<ObjectRef> refs = window->document().controlRefs();
    // Starts at 3, since the window's three original controls come first.
    for (std::size_t i = 3; i < refs.size(); ++i)
        EXPECT_TRUE(user.context().state.controlRecord(refs[i])->sId.startsWith(u"Edit"));
    // Every queued answer was consumed, so each expected message really appeared.
    EXPECT_TRUE(user.prompter().allAnswersUsed());
}

// A file holding what the designer does not model (tests/data/interface/kept_content.xml: a
// ComboControl, a control without a type, an image with a File element, unknown attributes
// and elements, comments): opened, edited, copied and undone, the window writes all of it back
// in its place.
TEST(EditingSession, WhatAFileHoldsBeyondTheDesignSurvivesEditing)
{
    // A file's unmodelled content must be written back byte for byte after opening, and kept
    // through copy, paste, delete and undo.
    UserSession user;
    const QString path = QStringLiteral(PANECRAFT_TEST_DATA "/interface/kept_content.xml");
    QString original = readInterfaceFileText(path).text;
    ASSERT_TRUE(original.endsWith(u"</Interfaces>\r\n"));
    // Strips the file's final CRLF, because the window's written text ends right after
    // </Interfaces>.
    original.chop(2);
    user.gui().fileCommands().openPath(path);
    frmChild *window = user.gui().documents().activeDesignWindow();
    ASSERT_NE(window, nullptr);
    // Five drawn controls, two of them placeholders, as the message says.
    ASSERT_EQ(window->controls().size(), 5u)
        << "OK, Logo and Label, and the combo and the control without a type as placeholders";
    EXPECT_EQ(written(user, window), original) << "opened and saved untouched";

    // The image copied and pasted brings its File element along.
    DrawnControl *logo = window->controls()[2];
    ASSERT_EQ(idOf(user, logo), u"Logo");
    window->setSelection({logo}, logo);
    EditCommands &edits = user.gui().editCommands();
    edits.copy();
    ASSERT_EQ(edits.paste(QPoint(200, 100)), 1);
    const QString pasted = written(user, window);
    // Both the Logo and its pasted copy write the File element.
    EXPECT_EQ(pasted.count(u"\t\t\t\t<File>logo.png</File>\r\n"), 2) << pasted.toStdString();

    // Deleting the button leaves the combo that followed it; the undo puts every line back.
    DrawnControl *ok = window->controls()[0];
    ASSERT_EQ(idOf(user, ok), u"OK");
    user.prompter().answerMessage(QMessageBox::Yes);
    window->setSelection({ok}, ok);
    key(window->surface(), Qt::Key_Delete);
    const QString deleted = written(user, window);
    // The Tooltip goes out with the OK button, while the comment before the combo stays in front
    // of it.
    EXPECT_FALSE(deleted.contains(u"<Tooltip>Press it</Tooltip>"));
    EXPECT_TRUE(
        deleted.contains(u"\t\t\t<!-- buttons -->\r\n\t\t\t<Control xsi:type=\"ComboControl\""))
        << deleted.toStdString();
    user.gui().menuAction(QStringLiteral("mnueditundo"))->trigger();
    // Undo returns exactly the text after the paste, so the deleted button's lines go back where
    // they were.
    EXPECT_EQ(written(user, window), pasted);
}
