// The File menu's Save As, Close and New > Window, the menu keys, and files named on the
// command line, on the real main window.
#include "designer/design_window.h"
#include "interface_file/file_text.h"
#include "interface_file/window_chooser.h"
#include "main_window_fixture.h"
#include "properties/property_grid.h"
#include "screenshot.h"
#include "shell/application.h"
#include "shell/file_menu.h"
#include "test_files.h"
#include "tree_lines.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

using namespace panecraft;

namespace {

// Joins a path under the compile-time test-data folder.
QString fixture(const char *relative)
{
    return QStringLiteral(PANECRAFT_TEST_DATA "/") + QLatin1StringView(relative);
}

// Relies on the folder fixture for dir and path(), which joins a name into dir, and on the
// main-window helpers shared with the other tests.
class FileMenuTest : public test::FolderMainWindowFixture
{
protected:
    frmChild *active() const { return documents().activeDesignWindow(); }
    // One line per tree node: key and caption separated by '|', with children indented two spaces.
    QStringList tree() const { return test::treeLines(child<QTreeWidget>("tvWindows")); }
    void saveAs(std::optional<QString> answer)
    {
        // The answer is queued for the next file dialog. nullopt answers it as cancelled.
        prompter.answerFile(std::move(answer));
        trigger("mnufilesaveas");
    }
};

} // namespace

TEST_F(FileMenuTest, SaveAsAlwaysAsksAndMovesTheWindowToItsNewFile)
{
    trigger("mnufilenewfile");
    frmChild *window = active();

    // Cancel changes nothing.
    saveAs(std::nullopt);
    // After the cancelled dialog the window stays unsaved under the group "new", and nothing is
    // written to the folder.
    EXPECT_FALSE(window->bSaved);
    EXPECT_EQ(tree(), (QStringList{"K-new|new|1", "  Win-new-Window 1|Window 1|3"}));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    // The answer has no extension. The saved path gets ".xml" added, as the next check shows.
    saveAs(path(QStringLiteral("first")));
    EXPECT_EQ(window->sSavePath, path(QStringLiteral("first.xml")));
    EXPECT_TRUE(QFile::exists(window->sSavePath));
    // The window moves from the group "new" to a node named after its file.
    EXPECT_EQ(tree(),
              (QStringList{"K-first.xml|first.xml|1", "  Win-first.xml-Window 1|Window 1|3"}));

    // A saved window asks again, starting at its own file; the old file stays as it was.
    const QByteArray firstBytes = test::fileBytes(path(QStringLiteral("first.xml")));
    // A non-negative result is required. The added control makes the second file differ from the
    // first.
    ASSERT_GE(window->addControl(QStringLiteral("ButtonControl"), QStringLiteral("Button1"), 10, 10,
                                 75, 21, QStringLiteral("Copy")),
              0);
    saveAs(path(QStringLiteral("second.xml")));
    // Three file requests so far: the cancelled one, first, and second. The third started at the
    // window's own file and folder.
    ASSERT_EQ(prompter.fileRequests().size(), 3u);
    EXPECT_EQ(prompter.fileRequests()[2].initialName, u"first.xml");
    EXPECT_EQ(prompter.fileRequests()[2].initialFolder, dir.path());
    EXPECT_EQ(prompter.fileRequests()[2].title, u"Save File...");
    EXPECT_EQ(window->sSavePath, path(QStringLiteral("second.xml")));
    // The old file keeps its bytes, and only the new file holds the added control's caption.
    EXPECT_EQ(test::fileBytes(path(QStringLiteral("first.xml"))), firstBytes);
    EXPECT_TRUE(readInterfaceFileText(window->sSavePath).text.contains(u"<Caption>Copy</Caption>"));
    EXPECT_EQ(tree(),
              (QStringList{"K-second.xml|second.xml|1", "  Win-second.xml-Window 1|Window 1|3"}));

    // Both recent lists have the new file on top, the first one below it.
    const QStringList recent = {path(QStringLiteral("second.xml")),
                                path(QStringLiteral("first.xml"))};
    // Entry i+1 of the menu and caption slot i hold the same path, newest first.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(gui->menuAction(QStringLiteral("mnurecent%1").arg(i + 1))->text(), recent[i]);
        EXPECT_EQ(context->settings.recentItemCaptions()[std::size_t(i)], recent[i]);
    }

    // Save goes on writing to the file Save As chose, without asking.
    trigger("mnufilesave");
    // Still three requests, so Save wrote to second.xml without asking again.
    EXPECT_EQ(prompter.fileRequests().size(), 3u);

    // The file counts as used: the next dialog starts in its folder.
    EXPECT_EQ(gui->fileCommands().lastFolder().folder(), dir.path());
}

TEST_F(FileMenuTest, CloseAsksAsTheCloseBoxDoes)
{
    // One way through the save question: its answer, the save dialog's answer, whether the window
    // ends closed, and which file must exist afterwards.
    struct Row
    {
        QMessageBox::StandardButton answer;
        std::optional<QString> saveDialog;
        bool closed;
        const char *file; // written by the answer; nullptr for none
    };
    // Cancel keeps the window and No closes it unsaved. Yes keeps it when the save dialog is
    // cancelled and closes it once the save succeeds.
    const Row rows[] = {
        {QMessageBox::Cancel, std::nullopt, false, nullptr},
        {QMessageBox::No, std::nullopt, true, nullptr},
        {QMessageBox::Yes, std::nullopt, false, nullptr}, // the save dialog cancelled
        {QMessageBox::Yes, path(QStringLiteral("kept.xml")), true, "kept.xml"},
    };
    for (const Row &row : rows) {
        // The trace shows the answer's enum value, which is the same for both Yes rows.
        SCOPED_TRACE(int(row.answer));
        trigger("mnufilenewfile");
        frmChild *window = active();
        // The Id and the tree key are read before Close, since the window may be gone afterwards.
        const QString id = context->state.windowRecord(window->windowRef())->sId;
        const QString node = documents().treeNodeKey(documents().windowRef(window));
        const std::size_t asked = prompter.messages().size();
        prompter.answerMessage(row.answer);
        // Only Yes leads to a save dialog, so only then is a file answer queued.
        if (row.answer == QMessageBox::Yes)
            prompter.answerFile(row.saveDialog);
        trigger("mnufileclose");
        // Lets the close finish before the window list and the tree are checked.
        QApplication::processEvents();
        ASSERT_EQ(prompter.messages().size(), asked + 1);
        // Each row adds exactly one question, and its text quotes the window's Id.
        EXPECT_EQ(prompter.messages().back().text,
                  QStringLiteral("Save Window '") + id + QStringLiteral("' Before Closing?"));
        EXPECT_EQ(documents().designWindows().contains(window), !row.closed);
        EXPECT_EQ(documents().projectTree().contains(node), !row.closed);
        if (row.file) {
            EXPECT_TRUE(QFile::exists(path(QString::fromLatin1(row.file))));
        }
        // Windows left open are closed without the question, so none carry over to the next row.
        if (!row.closed)
            window->closeWithoutAsking();
    }
    // With no design window, Close does nothing.
    trigger("mnufileclose");
}

TEST_F(FileMenuTest, NewWindowJoinsTheActiveWindowsGroup)
{
    // No window: the group "new", as New > Project makes them; the toolbar button does the same.
    QTest::mouseClick(
        child<QToolBar>("tbTop")->findChild<QToolButton *>(QStringLiteral("newwindow")),
        Qt::LeftButton);
    // With no window open, the toolbar's new-window button builds the same tree as a new project.
    EXPECT_EQ(tree(), (QStringList{"K-new|new|1", "  Win-new-Window 1|Window 1|3"}));

    // Beside a saved window: under its file.
    prompter.answerFile(path(QStringLiteral("main.xml")));
    trigger("mnufilesave");
    trigger("mnufilenewwin");
    frmChild *second = active();
    EXPECT_EQ(second->windowTitle(), u"Window 2");
    EXPECT_FALSE(second->bSaved) << "it shares the group, not the file";
    EXPECT_EQ(tree(), (QStringList{"K-main.xml|main.xml|1", "  Win-main.xml-Window 1|Window 1|3",
                                   "  Win-main.xml-Window 2|Window 2|3"}));
    const ProjectTree &projectTree = documents().projectTree();
    // The window record's node index matches the position of its tree node.
    EXPECT_EQ(context->state.windowRecord(second->windowRef())->iNodeIndex,
              projectTree.indexOf(QStringLiteral("Win-main.xml-Window 2")));

    // Beside a window of "<unsaved>": there too.
    documents().doNew(false, QString(), QString(), QString());
    trigger("mnufilenewwin");
    // Skips the three lines of the main.xml group.
    EXPECT_EQ(tree().mid(3), (QStringList{"K-unsaved|<unsaved>|1", "  Win-Window 3|Window 3|3",
                                          "  Win-Window 4|Window 4|3"}));
}

TEST_F(FileMenuTest, NewWindowsTakeAnIdNoWindowBesideThemHas)
{
    const auto idOf = [this](const frmChild *window) {
        return context->state.windowRecord(window->windowRef())->sId;
    };
    // A file whose windows carry the Ids the program gives its next new windows.
    const QString pair = path(QStringLiteral("pair.xml"));
    // Written by hand so the file's two windows carry the Ids Window2 and Window3.
    ASSERT_TRUE(test::writeBytes(
        pair, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<Interfaces xmlns=\"urn:tattlewick:interface\" "
              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
              "<Window Id=\"Window2\" Version=\"1\"><Position Width=\"180\" Height=\"120\" />"
              "</Window>\n"
              "<Window Id=\"Window3\" Version=\"1\"><Position Width=\"180\" Height=\"120\" />"
              "</Window>\n</Interfaces>\n"));
    // Opens both windows without the chooser.
    gui->fileCommands().openEveryWindow(pair);
    ASSERT_EQ(documents().designWindows().size(), 2);
    // The third window made would be Window3; its neighbours have that one.
    trigger("mnufilenewwin");
    // Window3 is taken in this group, so the next free Id, Window4, is used. The tree caption
    // still counts windows and reads "Window 3".
    EXPECT_EQ(idOf(active()), u"Window4");
    EXPECT_EQ(tree().last(), u"  Win-pair.xml-Window 3|Window 3|3");

    // New > Project: the group "new" has no Window4 yet, so that Id is free there.
    trigger("mnufilenewfile");
    frmChild *project = active();
    EXPECT_EQ(idOf(project), u"Window4");
    // Its window renamed to the Id the next one would take: the next takes another.
    WindowState renamed = project->designState();
    renamed.record.sId = QStringLiteral("Window5");
    project->document().setWindowState(renamed);
    trigger("mnufilenewfile");
    // This fifth window made would take Window5. That Id is now taken in "new", so it gets
    // Window6.
    EXPECT_EQ(idOf(active()), u"Window6");

    // Beside the sample's windows, whose Ids are words.
    const QString sample = path(QStringLiteral("Sample.xml"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PANECRAFT_SAMPLE_FILE), sample));
    gui->fileCommands().openEveryWindow(sample);
    // The active window is one of the sample's, so the new window joins the "Sample.xml" group.
    trigger("mnufilenewwin");
    QStringList sampleIds;
    for (const frmChild *window : documents().designWindows()) {
        if (windowGroup(documents(), *window) == u"Sample.xml")
            sampleIds << idOf(window);
    }
    // This is the ninth window made, so its Id is Window9. The sample's word Ids are not in its
    // way.
    EXPECT_EQ(sampleIds, (QStringList{"Settings", "Contacts", "Transfer", "Window9"}));
}

TEST_F(FileMenuTest, TheGridRefusesAWindowIdAnotherWindowUnderItsRootHas)
{
    PropertyGrid &grid = gui->propertyGrid();
    // Finds the row captioned "ID", replaces the text of its line edit, and commits with Return,
    // as a user would.
    const auto typeId = [&](const QString &id) {
        int row = 0;
        while (row < grid.rowCount() && grid.rowName(row) != u"ID")
            ++row;
        // The ASSERT leaves only the lambda, so a missing row skips the typing.
        ASSERT_LT(row, grid.rowCount());
        QLineEdit *box = grid.txtData(row);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, id);
        QTest::keyClick(box, Qt::Key_Return);
    };
    trigger("mnufilenewfile");
    frmChild *first = active();
    trigger("mnufilenewfile");
    frmChild *second = active();
    trigger("mnufilenewwin");
    frmChild *third = active();
    prompter.answerFile(path(QStringLiteral("main.xml")));
    // The save takes the active window, the third, to main.xml, while the first two stay under
    // "new" as Window1 and Window2.
    trigger("mnufilesave"); // the third goes under main.xml
    ASSERT_EQ(windowGroup(documents(), *third), u"main.xml");
    const auto idOf = [this](const frmChild *window) {
        return context->state.windowRecord(window->windowRef())->sId;
    };

    // One typed Id: the window it goes to, the refusal text if any, and the Id stored afterwards.
    struct Case
    {
        const char *name;
        frmChild *window;
        QString typed;
        const char *refusal; // nullptr: applied
        QString stored;
    };
    // The cases run in order. The second is refused Window1, which its neighbour holds, but may
    // take "window1" because case counts. The third is under main.xml and may reuse Window1, and
    // retyping a window's own Id is allowed.
    const Case cases[] = {
        {"the Id of a window under the same root", second, QStringLiteral("Window1"),
         "Another window under \"new\" already has the Id \"Window1\".", QStringLiteral("Window2")},
        {"case counts: another Id", second, QStringLiteral("window1"), nullptr,
         QStringLiteral("window1")},
        {"the Id of a window under another root", third, QStringLiteral("Window1"), nullptr,
         QStringLiteral("Window1")},
        {"its own Id again", first, QStringLiteral("Window1"), nullptr, QStringLiteral("Window1")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        documents().activate(c.window);
        // Loads the target window into the grid, so the ID row belongs to that window.
        grid.loadProperties(c.window->windowRef(), c.window->windowRef());
        // Recorded so a refusal can be shown to add no undo step.
        const int commands = c.window->undoStack()->count();
        const std::size_t asked = prompter.messages().size();
        // Only a refusal raises a message box, so only then is an answer queued.
        if (c.refusal)
            prompter.answerMessage(QMessageBox::Ok);
        typeId(c.typed);
        EXPECT_EQ(idOf(c.window), c.stored);
        if (c.refusal) {
            ASSERT_EQ(prompter.messages().size(), asked + 1);
            EXPECT_EQ(prompter.messages().back().text, QLatin1StringView(c.refusal));
            EXPECT_EQ(c.window->undoStack()->count(), commands) << "nothing to undo";
        } else {
            EXPECT_EQ(prompter.messages().size(), asked);
        }
    }
}

TEST_F(FileMenuTest, FileCommandsSayWhatTheyDidInTheStatusBar)
{
    const auto status = [this] { return child<QLabel>("lblStatus")->text(); };
    trigger("mnufilenewfile");
    prompter.answerFile(path(QStringLiteral("main.xml")));
    trigger("mnufilesave");
    // Both the first Save, which asked for a file, and the second, which did not, report the same
    // line.
    EXPECT_EQ(status(), u"Saved Window1 to main.xml");
    trigger("mnufilesave");
    EXPECT_EQ(status(), u"Saved Window1 to main.xml") << "again, without the dialog";

    trigger("mnufilenewfile");
    prompter.answerFile(path(QStringLiteral("other.xml")));
    // Save All asks a file only for the unsaved second window and reports the count of windows
    // saved.
    trigger("mnufilesaveall");
    EXPECT_EQ(status(), u"Saved 2 windows");

    struct Open
    {
        const char *name;
        std::function<void()> open;
        const char *line;
    };
    // Ticks the second listed window and presses Open, so only that window opens.
    const auto chooseSecond = [](frmOpen &chooser) {
        chooser.lstWindows()->item(1)->setCheckState(Qt::Checked);
        chooser.cmdOpen()->click();
        return int(QDialog::Accepted);
    };
    const auto cancel = [](frmOpen &) { return int(QDialog::Rejected); };
    FileCommands &files = gui->fileCommands();
    // The rows run in this order: the cancelled chooser expects the line left by the row before
    // it.
    const Open opens[] = {
        {"one window", [&] { files.openPath(fixture("interface/worked_example.xml")); },
         "Opened 1 window from worked_example.xml"},
        {"one of three, chosen",
         [&] {
             files.setChooserRunner(chooseSecond);
             files.openPath(fixture("commands/three_windows.xml"));
         },
         "Opened 1 window from three_windows.xml"},
        {"the chooser cancelled: the line before stays",
         [&] {
             files.setChooserRunner(cancel);
             files.openPath(fixture("commands/three_windows.xml"));
         },
         "Opened 1 window from three_windows.xml"},
        {"all three at once", [&] { files.openEveryWindow(fixture("commands/three_windows.xml")); },
         "Opened 3 windows from three_windows.xml"},
        {"a text that does not parse",
         [&] { files.openPath(fixture("commands/one_window_broken.xml")); },
         "Opened one_window_broken.xml as an empty window: it does not parse (Line 7, position 5: "
         "The end tag does not match the start tag \"Control\".)"},
    };
    for (const Open &open : opens) {
        SCOPED_TRACE(open.name);
        open.open();
        EXPECT_EQ(status(), QLatin1StringView(open.line));
    }

    // A failure keeps its message box, and the bar does not claim a save.
    trigger("mnufilenewfile");
    const QString locked = path(QStringLiteral("locked.xml"));
    ASSERT_TRUE(test::writeBytes(locked, "old"));
    // The file is made read-only after writing, so the replace below fails.
    QFile::setPermissions(locked, QFile::ReadOwner);
    prompter.answerFile(locked);
    // The first answer confirms replacing the existing file. The second acknowledges the critical
    // error that follows.
    prompter.answerMessage(QMessageBox::Yes); // replace the file that is there
    prompter.answerMessage(QMessageBox::Ok);
    trigger("mnufilesave");
    EXPECT_EQ(prompter.messages().back().icon, QMessageBox::Critical);
    // The failed save leaves the line from the last open.
    EXPECT_EQ(status(), u"Opened one_window_broken.xml as an empty window: it does not parse "
                        u"(Line 7, position 5: The end tag does not match the start tag "
                        u"\"Control\".)");
    test::screenshot(gui.get(), QStringLiteral("main_window_status_line"));
}

TEST_F(FileMenuTest, KeysReachTheirCommandsAndShowInTheMenus)
{
    // A menu entry's object name and the key that must reach it.
    struct Row
    {
        const char *entry;
        QKeySequence key;
    };
    const Row rows[] = {
        {"mnufilenewfile", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"mnufileopen", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"mnufilesave", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"mnufilesaveas", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"mnufileclose", QKeySequence(Qt::CTRL | Qt::Key_W)},
        {"mnufileexit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"mnuviewpreview", QKeySequence(Qt::Key_F5)},
        {"mnuviewxml", QKeySequence(Qt::Key_F7)},
    };
    trigger("mnufilenewfile"); // every entry enabled, and a design window holding the focus
    for (const Row &row : rows) {
        SCOPED_TRACE(row.entry);
        QAction *action = gui->menuAction(QString::fromLatin1(row.entry));
        // The key must be among the entry's shortcuts before it is pressed.
        EXPECT_TRUE(action->shortcuts().contains(row.key));
        // A key reaches its entry: seen through the signal, the commands themselves stay idle.
        int triggered = 0;
        // Kept so the check afterwards can show that pressing the key left the shortcuts as they
        // were.
        const QList<QKeySequence> keys = action->shortcuts();
        // Removes every handler of the entry, so the key press only bumps the counter and no
        // command runs.
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        QObject::connect(action, &QAction::triggered, [&triggered] { ++triggered; });
        // Window shortcuts fire only in the active window, so the main window is activated before
        // the key press.
        QApplication::setActiveWindow(gui.get());
        // Goes to the active design window, or to the main window if none is active.
        QTest::keySequence(active() ? static_cast<QWidget *>(active()) : gui.get(), row.key);
        EXPECT_EQ(triggered, 1);
        EXPECT_EQ(action->shortcuts(), keys);
    }

    // The menus underline a letter of every entry of File, View, Tools and Help.
    for (const char *menu : {"mnufile", "mnufilenew", "mnuview", "mnutools", "mnuhelp"}) {
        // Every non-separator entry's text must hold '&', which marks its underlined letter.
        for (QAction *action : gui->menuAction(QString::fromLatin1(menu))->menu()->actions()) {
            if (!action->isSeparator()) {
                EXPECT_TRUE(action->text().contains(u'&')) << action->objectName().toStdString();
            }
        }
    }
    EXPECT_EQ(gui->menuAction(QStringLiteral("mnufilesaveas"))->text(), u"Save &As");

    // A picture of the open File menu, to look at by eye.
    if (const QString shots = test::screenshotFolder(); !shots.isEmpty()) {
        QMenu *file = gui->menuAction(QStringLiteral("mnufile"))->menu();
        // Pops the menu up, lets it paint, saves its picture, then hides it again.
        file->popup(gui->mapToGlobal(QPoint(0, 20)));
        QApplication::processEvents();
        file->grab().save(QDir(shots).filePath(QStringLiteral("file_menu.png")));
        file->hide();
    }
}

TEST_F(FileMenuTest, CloseKeysCloseTheActiveWindowOfAnyKind)
{
    trigger("mnufilenewfile");
    trigger("mnufilenewfile");
    frmChild *design = active();
    // Opens the code view, which becomes the active subwindow, ahead of the two design windows.
    trigger("mnuviewxml");
    QMdiArea *area = child<QMdiArea>("mdiArea");
    QMdiSubWindow *codeView = area->activeSubWindow();
    ASSERT_NE(codeView, nullptr);
    ASSERT_EQ(qobject_cast<frmChild *>(codeView), nullptr) << "the code view is active";
    QApplication::setActiveWindow(gui.get());

    // The code view closes at once; the design window asks, as its close box does.
    QTest::keySequence(codeView, QKeySequence(Qt::CTRL | Qt::Key_W));
    QApplication::processEvents();
    EXPECT_FALSE(area->subWindowList().contains(codeView));
    // The design window is made active and No is queued. Ctrl+F4 then asks once and closes it
    // unsaved.
    area->setActiveSubWindow(design);
    prompter.answerMessage(QMessageBox::No);
    QTest::keySequence(design, QKeySequence(Qt::CTRL | Qt::Key_F4));
    QApplication::processEvents();
    EXPECT_EQ(prompter.messages().size(), 1u);
    EXPECT_FALSE(documents().designWindows().contains(design));
    // Only the other design window remains.
    EXPECT_EQ(documents().designWindows().size(), 1);
}

// ---- files named on the command line ------------------------------------------------------

class StartupFilesTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Windows still open are closed without asking, and pending deletions finish before the
        // next test.
        if (frmGUI *gui = application.mainWindow()) {
            for (frmChild *window : gui->documents().designWindows())
                window->closeWithoutAsking();
        }
        QApplication::processEvents();
    }
    QStringList windowIds()
    {
        QStringList ids;
        for (frmChild *window : application.mainWindow()->documents().designWindows())
            ids << context->state.windowRecord(window->windowRef())->sId;
        return ids;
    }

    // The context, the prompter and the Application are declared in this order. Members are
    // constructed in declaration order, so the Application gets ready ones.
    test::TestContext context{1.5f};
    test::ScriptedPrompter prompter;
    Application application{context.context(), prompter};
};

TEST_F(StartupFilesTest, NoFilesNoWindowsAndTheWelcomeDialog)
{
    EXPECT_FALSE(application.filesGiven());
    // Without files the welcome dialog comes up (modal): note it and close it.
    QString shown;
    // Every 10 ms during Main's modal loop, the timer rejects any modal dialog and records its
    // name.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            shown = dialog->objectName();
            dialog->reject();
        }
    });
    poll.start(10);
    application.Main();
    poll.stop();
    EXPECT_EQ(shown, u"frmStartup");
    EXPECT_TRUE(application.mainWindow()->documents().designWindows().isEmpty());
}

TEST_F(StartupFilesTest, EachFileOpensAndOneThatFailsLeavesTheRest)
{
    const QString worked = fixture("interface/worked_example.xml");
    const QString missing = fixture("interface/no_such_file.xml");
    // Three paths, one missing and one given twice.
    application.setStartupFiles({worked, missing, worked});
    EXPECT_TRUE(application.filesGiven());
    // The missing file raises one message, answered here.
    prompter.answerMessage(QMessageBox::Ok);
    application.Main();
    // The file given twice opens its window once.
    EXPECT_EQ(windowIds(), (QStringList{"Window1"}));
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_TRUE(prompter.messages()[0].text.contains(u"no_such_file.xml"));
    // Each queued answer was used, so no other question came up.
    EXPECT_TRUE(prompter.allAnswersUsed());
}

TEST_F(StartupFilesTest, AFileOfSeveralWindowsShowsTheChooser)
{
    application.setStartupFiles({fixture("interface/several_windows.xml")});
    QStringList listed;
    bool reached = false;
    int attempts = 0;
    // The chooser waits modally inside Main: tick the second window and open it.
    std::function<void()> look = [&] {
        auto *chooser = qobject_cast<frmOpen *>(QApplication::activeModalWidget());
        if (!chooser) {
            if (++attempts < 200)
                QTimer::singleShot(10, look);
            return;
        }
        reached = true;
        for (int i = 0; i < chooser->lstWindows()->count(); ++i)
            listed << chooser->lstWindows()->item(i)->text();
        // Ticks index 1, the first of the two "About" windows, then opens, so only that window is
        // created.
        chooser->lstWindows()->item(1)->setCheckState(Qt::Checked);
        chooser->cmdOpen()->click();
    };
    QTimer::singleShot(0, look);
    application.Main();
    EXPECT_TRUE(reached);
    // The chooser lists the windows by Id, duplicates included.
    EXPECT_EQ(listed, (QStringList{"Main", "About", "About"}));
    EXPECT_EQ(windowIds(), QStringList{"About"});
}
