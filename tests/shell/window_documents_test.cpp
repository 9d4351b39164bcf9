// Window documents: doNew, the project tree beside the open windows, and closing.
#include "designer/design_window.h"
#include "document/document_commands.h"
#include "main_window_fixture.h"
#include "tree_lines.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMdiArea>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

using namespace panecraft;

namespace {

// Saves go to the real file commands, into a folder of the test's own.
class WindowDocumentsTest : public test::MainWindowFixture
{
protected:
    // The menu action runs doNew and puts the window under the "new" group, as the log trace and
    // tree lines in the tests show.
    void newProject() { trigger("mnufilenewfile"); }
    // The user closes a design window by its close box (the question is answered by `answer`).
    void userCloses(frmChild *window, QMessageBox::StandardButton answer)
    {
        // The answer is queued before close() because the save question is asked during the close
        // itself. processEvents then runs the events that the close posted before the test checks
        // anything.
        prompter.answerMessage(answer);
        window->close();
        QApplication::processEvents();
    }
    // Each line is a node as treeLines renders it, with a window's node indented two spaces under
    // its group root.
    QStringList tree() const { return test::treeLines(child<QTreeWidget>("tvWindows")); }
    QString path(const QString &name) const { return dir.filePath(name); }
    // As if the window had been saved to `name` before: the next save writes without asking.
    void savedBefore(frmChild *window, const QString &name) const
    {
        window->sSavePath = path(name);
        window->bSaved = true;
    }

    // QTemporaryDir is created for each test and removed with the fixture, so files written by one
    // test never reach another.
    QTemporaryDir dir;
};

} // namespace

TEST_F(WindowDocumentsTest, NewProjectTwiceGroupsUnderNew)
{
    // Logging is switched on before the windows are made, so the trace below holds both doNew
    // calls.
    context.enableLog();
    newProject();
    newProject();
    // Both windows share one "new" root. A child's key joins the group text and the caption, e.g.
    // "Win-new-Window 2".
    EXPECT_EQ(tree(), (QStringList{"K-new|new|1", "  Win-new-Window 1|Window 1|3",
                                   "  Win-new-Window 2|Window 2|3"}));
    EXPECT_TRUE(child<QTreeWidget>("tvWindows")->topLevelItem(0)->isExpanded());

    const QList<frmChild *> windows = gui->documents().designWindows();
    ASSERT_EQ(windows.size(), 2);
    // The window made last is the active one, and designWindows keeps load order.
    EXPECT_EQ(gui->documents().activeDesignWindow(), windows[1])
        << "the new window is the active one";
    EXPECT_EQ(windows[0]->windowTitle(), u"Window 1");
    EXPECT_EQ(tagText(windows[1]->windowRef()), u"Window{|}2");
    EXPECT_FALSE(windows[1]->bSaved);
    EXPECT_FALSE(windows[1]->bIsLoading);

    const auto &records = context->state.WindowProperties;
    // Records are indexed by window number: index 0 is an empty placeholder, so two windows make
    // three records.
    ASSERT_EQ(records.size(), 3u) << "element 0 stays a placeholder";
    EXPECT_TRUE(records[0].sId.isEmpty());
    EXPECT_EQ(records[2].sId, u"Window2");
    EXPECT_EQ(records[2].sCaption, u"Window 2");
    // Node indexes count from 1 through the tree: the root is 1, Window 1 is 2 and Window 2 is 3.
    EXPECT_EQ(records[1].iNodeIndex, 2);
    EXPECT_EQ(records[2].iNodeIndex, 3);
    // An entry reads as the caption, four spaces, and the type in parentheses.
    EXPECT_EQ(child<QComboBox>("cmbItem")->itemText(1), u"Window 2    (Window)");

    QStringList trace = context.logTexts();
    // The window's own frmChild load lines interleave with doNew's, so they are dropped before the
    // trace is compared.
    trace.removeIf([](const QString &line) { return line.contains(u"frmChild"); });
    const QStringList oneDoNew{
        "Function Called:  doNew", "    Load newDoc",
        "    newDoc.Show",         "    iWindowCount + 1",
        "    bLoad = False",       "Function Called:  addWindowTree:  File= new  ID= Window 1",
        "    newDoc Caption",      "Function End:  doNew"};
    // Only the first call's lines are compared; the second doNew repeats the same pattern.
    EXPECT_EQ(trace.mid(0, oneDoNew.size()), oneDoNew);
}

TEST_F(WindowDocumentsTest, NewEmptyProjectGoesUnderUnsaved)
{
    // As the welcome dialog calls it: all texts empty.
    gui->documents().doNew(false, QString(), QString(), QString());
    // Any file text other than "new" means no group as well.
    gui->documents().doNew(false, QStringLiteral("other"), QString(), QString());
    // Neither call names "new", so both windows go under the unsaved root, and their keys carry no
    // group prefix.
    EXPECT_EQ(tree(), (QStringList{"K-unsaved|<unsaved>|1", "  Win-Window 1|Window 1|3",
                                   "  Win-Window 2|Window 2|3"}));
}

TEST_F(WindowDocumentsTest, NewWindowRecordsItsOuterSizeInDialogUnits)
{
    newProject();
    frmChild *window = gui->documents().activeDesignWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), QSize(533, 333));
    // The new window's first placement is checked as well as its size.
    EXPECT_EQ(window->pos(), QPoint(12, 12));
    const WindowRecord &record = context->state.WindowProperties[1];
    // The record holds the outer size in dialog units: 533 × 333 pixels become 355 × 222, a ratio
    // of about 1.5 pixels per unit under this fixture.
    EXPECT_EQ(record.iPosWidth, 355);
    EXPECT_EQ(record.iPosHeight, 222);
}

TEST_F(WindowDocumentsTest, WindowsReadFromFiles)
{
    // The reader passes the file text and the file's Id, and an empty caption.
    gui->documents().doNew(true, QStringLiteral("a.xml"), QStringLiteral("Window1"), QString());
    // A true first argument marks the window as being loaded from a file.
    EXPECT_TRUE(gui->documents().activeDesignWindow()->bIsLoading);
    gui->documents().doNew(true, QStringLiteral("b.xml"), QStringLiteral("Window1"), QString());
    // The same window of the same file read a second time.
    gui->documents().doNew(true, QStringLiteral("a.xml"), QStringLiteral("Window1"), QString());
    EXPECT_EQ(tree(), (QStringList{"K-a.xml|a.xml|1", "  Win-a.xml-Window1|Window1|3",
                                   "  Win-a.xml-Window1 (2)|Window1|3", "K-b.xml|b.xml|1",
                                   "  Win-b.xml-Window1|Window1|3"}));
    // The record's Id follows the window count (third window, "Window3"), not the Id read from the
    // file.
    EXPECT_EQ(context->state.WindowProperties[3].sId, u"Window3");
    // No caption comes with a file: the title and the object list show the Id instead.
    EXPECT_TRUE(context->state.WindowProperties[3].sCaption.isEmpty());
    EXPECT_EQ(gui->documents().activeDesignWindow()->windowTitle(), u"Window1");
    EXPECT_EQ(child<QComboBox>("cmbItem")->itemText(0), u"Window1    (Window)");

    // Each copy's node goes with its own window.
    const QList<frmChild *> windows = gui->documents().designWindows();
    // Closing the first copy removes exactly its own node; the suffixed node of the second copy
    // stays.
    userCloses(windows[0], QMessageBox::No);
    EXPECT_EQ(tree(), (QStringList{"K-a.xml|a.xml|1", "  Win-a.xml-Window1 (2)|Window1|3",
                                   "K-b.xml|b.xml|1", "  Win-b.xml-Window1|Window1|3"}));
}

TEST_F(WindowDocumentsTest, ClosingWindowsRemovesTheirNodesByKey)
{
    newProject();
    newProject();
    // Empty texts put this third window under the unsaved root, so closing windows touches two
    // groups.
    gui->documents().doNew(false, QString(), QString(), QString());
    QList<frmChild *> windows = gui->documents().designWindows();
    ASSERT_EQ(windows.size(), 3);

    // The first window's node goes; the positions of the others shift, their keys do not.
    userCloses(windows[0], QMessageBox::No);
    EXPECT_EQ(tree(), (QStringList{"K-new|new|1", "  Win-new-Window 2|Window 2|3",
                                   "K-unsaved|<unsaved>|1", "  Win-Window 3|Window 3|3"}));
    // Closing a group's last window removes its root as well.
    userCloses(windows[1], QMessageBox::No);
    EXPECT_EQ(tree(), (QStringList{"K-unsaved|<unsaved>|1", "  Win-Window 3|Window 3|3"}));
    userCloses(windows[2], QMessageBox::No);
    EXPECT_TRUE(tree().isEmpty());

    // Records and object-list entries stay; window numbers are not reused.
    EXPECT_EQ(child<QComboBox>("cmbItem")->count(), 3);
    newProject();
    EXPECT_EQ(tree(), (QStringList{"K-new|new|1", "  Win-new-Window 4|Window 4|3"}));
    // Five records means the placeholder plus four windows, so the next window is numbered 4, not
    // 1.
    EXPECT_EQ(context->state.WindowProperties.size(), 5u);
}

TEST_F(WindowDocumentsTest, CancelledUserCloseKeepsWindowAndNode)
{
    newProject();
    frmChild *window = gui->documents().activeDesignWindow();
    userCloses(window, QMessageBox::Cancel);
    ASSERT_EQ(gui->documents().designWindows().size(), 1);
    // The question names the window's Id ("Window1"), not its caption ("Window 1").
    EXPECT_EQ(prompter.messages().back().text, u"Save Window 'Window1' Before Closing?");
    EXPECT_EQ(prompter.messages().back().title, u"Quilloria Panecraft");
    EXPECT_EQ(tree().size(), 2);

    // Yes with a save that does not happen (its dialog cancelled) keeps it too.
    prompter.answerFile(std::nullopt);
    userCloses(window, QMessageBox::Yes);
    EXPECT_EQ(gui->documents().designWindows().size(), 1);
    EXPECT_EQ(prompter.fileRequests().size(), 1u) << "the save was tried";
    EXPECT_FALSE(window->bSaved);
    EXPECT_EQ(tree().size(), 2);

    // Given a path, the save writes the file and the close goes on.
    prompter.answerFile(path(QStringLiteral("one.xml")));
    userCloses(window, QMessageBox::Yes);
    EXPECT_TRUE(gui->documents().designWindows().isEmpty());
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("one.xml"))));
}

TEST_F(WindowDocumentsTest, SavingUnderAFileNameMovesTheNode)
{
    newProject();
    newProject();
    frmChild *first = gui->documents().designWindows()[0];
    // The returned index is the moved node's position counted from 1 through the whole tree: new
    // root 1, Window 2 at 2, dialogs.xml root 3, the moved node 4.
    const int index = gui->documents().addWindowTree(QStringLiteral("dialogs.xml"),
                                                     QStringLiteral("Window 1"), true, first);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(tree(), (QStringList{"K-new|new|1", "  Win-new-Window 2|Window 2|3",
                                   "K-dialogs.xml|dialogs.xml|1",
                                   "  Win-dialogs.xml-Window 1|Window 1|3"}));
    // The moved node is the one that goes when the window closes.
    userCloses(first, QMessageBox::No);
    EXPECT_EQ(tree(), (QStringList{"K-new|new|1", "  Win-new-Window 2|Window 2|3"}));
}

// Both windows have save paths, so Yes on the first writes at once without a file dialog. Cancel
// on the second stops the whole close, and close() returns false.
TEST_F(WindowDocumentsTest, ClosingTheMainWindowAsksEveryWindowAndCancelKeepsAll)
{
    newProject();
    newProject();
    savedBefore(gui->documents().designWindows()[0], QStringLiteral("first.xml"));
    savedBefore(gui->documents().designWindows()[1], QStringLiteral("second.xml"));
    prompter.answerMessage(QMessageBox::Yes);
    prompter.answerMessage(QMessageBox::Cancel);
    EXPECT_FALSE(gui->close());
    QApplication::processEvents();

    EXPECT_TRUE(gui->isVisible());
    EXPECT_EQ(gui->documents().designWindows().size(), 2);
    // The first file stays written even though the close was cancelled afterwards.
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("first.xml")))) << "the first was saved at once";
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("second.xml"))));
    ASSERT_EQ(prompter.messages().size(), 2u);
    EXPECT_EQ(prompter.messages()[0].text, u"Save Window 'Window1' Before Closing?");
    EXPECT_EQ(prompter.messages()[1].text, u"Save Window 'Window2' Before Closing?");
    // The root and both window nodes remain.
    EXPECT_EQ(tree().size(), 3);
}

TEST_F(WindowDocumentsTest, AFailedSaveKeepsTheProgramOpen)
{
    newProject();
    newProject();
    // Answers for file dialogs and for questions are queued separately. Yes leads to a save that
    // needs a path, and the cancelled dialog makes that save fail.
    prompter.answerFile(std::nullopt); // the save dialog is cancelled
    prompter.answerMessage(QMessageBox::Yes);
    EXPECT_FALSE(gui->close());
    QApplication::processEvents();
    EXPECT_TRUE(gui->isVisible());
    EXPECT_EQ(gui->documents().designWindows().size(), 2);
    // The failed save ends the close at once, so the second window is never asked about.
    EXPECT_EQ(prompter.messages().size(), 1u) << "nothing more is asked after the failure";
}

TEST_F(WindowDocumentsTest, ExitClosesEverythingAfterTheQuestions)
{
    newProject();
    newProject();
    savedBefore(gui->documents().designWindows()[1], QStringLiteral("second.xml"));
    // The widget is made with WA_DeleteOnClose so that Exit's closing deletes it; the QPointer
    // becomes null once that happens.
    auto *other = new QWidget;
    other->setObjectName(QStringLiteral("frmCode"));
    other->setAttribute(Qt::WA_DeleteOnClose);
    other->show();
    QPointer<QWidget> watch(other);

    // Cancel on Exit keeps everything.
    prompter.answerMessage(QMessageBox::Cancel);
    gui->menuAction(QStringLiteral("mnufileexit"))->trigger();
    EXPECT_TRUE(gui->isVisible());
    EXPECT_TRUE(other->isVisible());

    // No for the first window (never saved, so no file dialog) and Yes for the second, which
    // writes straight to second.xml.
    prompter.answerMessage(QMessageBox::No);
    prompter.answerMessage(QMessageBox::Yes);
    gui->menuAction(QStringLiteral("mnufileexit"))->trigger();
    // The deletions that WA_DeleteOnClose posts are deferred; sending them here lets the QPointer
    // check see the widget gone.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(gui->isVisible());
    EXPECT_TRUE(gui->documents().designWindows().isEmpty());
    EXPECT_TRUE(prompter.fileRequests().empty()) << "the first window was not saved";
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("second.xml"))));
    EXPECT_TRUE(watch.isNull()) << "every other window is unloaded";
    // Windows closed by the program keep their nodes: nothing is left to show them anyway.
    EXPECT_EQ(tree().size(), 3);
}

TEST_F(WindowDocumentsTest, SaveCommandsGoToTheFileCommands)
{
    newProject();
    newProject();
    const QList<frmChild *> windows = gui->documents().designWindows();
    // Save acts on the active window, which is the second. Having no path yet, it asks once.
    prompter.answerFile(path(QStringLiteral("second.xml")));
    trigger("mnufilesave");
    EXPECT_EQ(windows[1]->sSavePath, path(QStringLiteral("second.xml"))) << "the active one";
    EXPECT_FALSE(windows[0]->bSaved);

    // Save All in load order: the first asks for its file, the second writes again at once,
    // the third asks for its file.
    newProject();
    const frmChild *third = gui->documents().activeDesignWindow();
    // The file is removed first, so its reappearance proves Save All wrote the second window again
    // without a dialog.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("second.xml"))));
    // These answers are consumed in load order: the first window, then the third. The second
    // window needs none.
    prompter.answerFile(path(QStringLiteral("first.xml")));
    prompter.answerFile(path(QStringLiteral("third.xml")));
    // Save All is reached through the "saveall" button on the "tbTop" toolbar.
    QTest::mouseClick(child<QToolBar>("tbTop")->findChild<QToolButton *>(QStringLiteral("saveall")),
                      Qt::LeftButton);
    EXPECT_EQ(windows[0]->sSavePath, path(QStringLiteral("first.xml")));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("second.xml"))));
    EXPECT_EQ(third->sSavePath, path(QStringLiteral("third.xml")));
    // Three requests in all: one from the single Save and two from Save All.
    EXPECT_EQ(prompter.fileRequests().size(), 3u);
}

TEST_F(WindowDocumentsTest, DeleteOnTheContextMenuActsOnTheActiveWindow)
{
    newProject();
    frmChild *window = gui->documents().activeDesignWindow();
    // The test expects a non-negative result from placing the control.
    ASSERT_GE(window->addControl(QStringLiteral("ButtonControl"), QStringLiteral("Button1"), 10, 10,
                                 75, 23, QStringLiteral("Button 1")),
              0);
    ASSERT_EQ(window->model().controls.size(), 1u);
    // Pressing the right button on the control selects it, which gives the delete action a target.
    QTest::mousePress(window->controlOf(ObjectRef::control(ControlType::Button, 1)),
                      Qt::RightButton);
    ASSERT_FALSE(window->selectedControl().isNull());

    // The delete asks first; No leaves the control in place.
    prompter.answerMessage(QMessageBox::No);
    gui->menuAction(QStringLiteral("mnucontroldel"))->trigger();
    EXPECT_EQ(window->model().controls.size(), 1u);
    prompter.answerMessage(QMessageBox::Yes);
    gui->menuAction(QStringLiteral("mnucontroldel"))->trigger();
    EXPECT_TRUE(window->model().controls.empty());
    EXPECT_EQ(prompter.messages().back().text, u"Are You Sure?");
}

TEST_F(WindowDocumentsTest, ListTreeAndGridFollowTheDocumentAlone)
{
    // Commands pushed, undone and redone on a window's document, with no gesture on any widget:
    // what the object list, the tree and the grid show comes from the document's announcements.
    newProject();
    frmChild *window = gui->documents().activeDesignWindow();
    ASSERT_NE(window, nullptr);
    WindowDocument &document = window->document();
    QUndoStack &stack = *document.undoStack();
    const ObjectRef windowRef = window->windowRef();
    PropertyGrid &grid = gui->propertyGrid();
    // Reads every object-list entry in order.
    const auto entries = [this] {
        QStringList texts;
        const QComboBox *list = child<QComboBox>("cmbItem");
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
        return texts;
    };
    // Returns the text of the grid row with this name, or "(no row)" when no row matches.
    const auto gridRow = [&grid](const char *name) {
        for (int row = 0; row < grid.rowCount(); ++row) {
            if (grid.rowName(row) == QLatin1StringView(name))
                return grid.txtData(row)->text();
        }
        return QStringLiteral("(no row)");
    };

    NewControl button;
    button.type = ControlType::Button;
    button.width = 75;
    button.height = 23;
    // A PresenceCommand built from new controls places them, and one built from refs deletes them.
    // QUndoStack::push runs the command's redo at once.
    auto *place = new PresenceCommand(document, QStringLiteral("Place"), {button});
    stack.push(place);
    ASSERT_EQ(place->refs().size(), 1u);
    const ObjectRef ref = place->refs().front();
    const QString button1 = QStringLiteral("Button1    (ButtonControl)");
    const QString window1 = QStringLiteral("Window 1    (Window)");
    EXPECT_EQ(entries(), (QStringList{button1, window1}));
    // The placed control is shown in the grid without any click on it.
    ASSERT_EQ(grid.shownObject(), ref) << "a control placed now shows in the grid";

    ControlRecord renamed = *document.controlRecord(ref);
    renamed.sId = QStringLiteral("cmdOK");
    // The edit carries the ref with its old and new records, so undo can restore the old Id.
    stack.push(new ControlEditCommand(document, QStringLiteral("Change ID"),
                                      {{ref, *document.controlRecord(ref), renamed}}));
    const QString cmdOK = QStringLiteral("cmdOK    (ButtonControl)");
    struct Step
    {
        const char *name;
        std::function<void()> act;
        QStringList entries;
        const char *gridId;
    };
    // Each step runs its action and then checks the list and the grid ID row. "rename" does
    // nothing because push already applied the edit.
    const Step renaming[] = {
        {"rename", [] {}, {cmdOK, window1}, "cmdOK"},
        {"its undo", [&] { stack.undo(); }, {button1, window1}, "Button1"},
        {"its redo", [&] { stack.redo(); }, {cmdOK, window1}, "cmdOK"},
    };
    for (const Step &step : renaming) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(entries(), step.entries);
        EXPECT_EQ(gridRow("ID"), QLatin1StringView(step.gridId));
    }

    stack.push(
        new PresenceCommand(document, QStringLiteral("Delete cmdOK"), std::vector<ObjectRef>{ref}));
    // gridId is null here because these steps check only the list.
    const Step presence[] = {
        {"delete", [] {}, {window1}, nullptr},
        {"its undo", [&] { stack.undo(); }, {cmdOK, window1}, nullptr},
        {"its redo", [&] { stack.redo(); }, {window1}, nullptr},
        {"the delete and the rename undone",
         [&] {
             // Two undos take back the delete first and then the rename, in stack order.
             stack.undo();
             stack.undo();
         },
         {button1, window1},
         nullptr},
        {"the place undone", [&] { stack.undo(); }, {window1}, nullptr},
        {"the place redone", [&] { stack.redo(); }, {button1, window1}, nullptr},
    };
    for (const Step &step : presence) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(entries(), step.entries);
    }

    // The window's caption: its entry, its tree node and its grid rows follow, and go back.
    grid.loadProperties(windowRef, windowRef);
    // A window state pairs its record with the window's size; only the caption differs between
    // before and after.
    WindowState before{*document.windowRecord(), window->size()};
    WindowState after = before;
    after.record.sCaption = QStringLiteral("Settings");
    stack.push(new WindowEditCommand(document, QStringLiteral("Change Caption"), before, after));
    EXPECT_EQ(entries(), (QStringList{button1, QStringLiteral("Settings    (Window)")}));
    EXPECT_EQ(tree(), (QStringList{"K-new|new|1", "  Win-new-Window 1|Settings|3"}));
    EXPECT_EQ(gridRow("Caption"), u"Settings");
    stack.undo();
    EXPECT_EQ(entries(), (QStringList{button1, window1}));
    EXPECT_EQ(tree(), (QStringList{"K-new|new|1", "  Win-new-Window 1|Window 1|3"}));
    EXPECT_EQ(gridRow("Caption"), u"Window 1");
}

TEST_F(WindowDocumentsTest, ControlsPlacedInOneGoReachTheListAtOnce)
{
    newProject();
    frmChild *window = gui->documents().activeDesignWindow();
    ASSERT_NE(window, nullptr);
    QAbstractItemModel *list = child<QComboBox>("cmbItem")->model();
    // The spies count how entries reach the list: one at a time (rowsInserted) or as a whole
    // (modelReset).
    QSignalSpy inserted(list, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(list, &QAbstractItemModel::modelReset);
    std::vector<NewControl> many(50);
    for (NewControl &control : many) {
        control.type = ControlType::Edit;
        control.width = 20;
        control.height = 10;
    }
    {
        // While this guard is alive the list is not updated. When it goes out of scope, the 50 new
        // entries arrive in one reset.
        const frmChild::PlacingMany placing(*window);
        window->document().createControls(many);
        EXPECT_EQ(list->rowCount(), 1) << "nothing while placing";
    }
    // 51 entries are the 50 edits plus the window's own.
    EXPECT_EQ(list->rowCount(), 51);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(reset.count(), 1) << "the entries went in as one";
}

TEST_F(WindowDocumentsTest, GridEditsOfAWindowsControlAreCommandsOnItsDocument)
{
    newProject();
    frmChild *window = gui->documents().activeDesignWindow();
    ASSERT_NE(window, nullptr);
    WindowDocument &document = window->document();
    NewControl button;
    button.type = ControlType::Button;
    button.left = 10;
    button.width = 75;
    button.height = 23;
    auto *place = new PresenceCommand(document, QStringLiteral("Place"), {button});
    document.undoStack()->push(place);
    ASSERT_EQ(place->refs().size(), 1u);
    const ObjectRef ref = place->refs().front();
    PropertyGrid &grid = gui->propertyGrid();
    ASSERT_EQ(grid.shownObject(), ref);
    const ControlRecord placed = *document.controlRecord(ref);
    const auto rowOf = [&grid](const char *name) {
        for (int row = 0; row < grid.rowCount(); ++row) {
            if (grid.rowName(row) == QLatin1StringView(name))
                return row;
        }
        return -1;
    };
    QUndoStack &stack = *document.undoStack();

    // A grid edit becomes a command on the document, so the stack grows from 1 (the place) to 2.
    // Its text names the property and the control's Id.
    grid.updateControlProperty(PropertyCode::Left, 40, false);
    ASSERT_EQ(stack.count(), 2);
    EXPECT_EQ(stack.undoText(), u"Change Left of Button1");
    EXPECT_EQ(document.controlRecord(ref)->iPosLeft, 40);
    EXPECT_EQ(window->controlOf(ref)->x(), 40) << "the drawn control follows the document";
    EXPECT_EQ(grid.txtData(rowOf("Left"))->text(), u"40");

    const int enabled = rowOf("Enabled");
    ASSERT_GE(enabled, 0);
    // The row's text is set first because updateEnabledProperty reads the value from that row.
    grid.txtData(enabled)->setText(QStringLiteral("False"));
    grid.updateEnabledProperty(enabled, QStringLiteral("Enabled"));
    ASSERT_EQ(stack.count(), 3);
    EXPECT_EQ(stack.undoText(), u"Change Enabled of Button1");
    EXPECT_EQ(document.controlRecord(ref)->bEnabled, kFalse);

    // Two undos take back Enabled and then Left. The record must equal its state right after
    // placing, and the grid rows show 10 and True again.
    stack.undo();
    stack.undo();
    EXPECT_EQ(*document.controlRecord(ref), placed);
    EXPECT_EQ(grid.txtData(rowOf("Left"))->text(), u"10");
    EXPECT_EQ(grid.txtData(enabled)->text(), u"True");
}
