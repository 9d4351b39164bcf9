// The Options, welcome and About dialogs and the recent files, on the real main window.
#include "base/ini_file.h"
#include "base/recent_files.h"
#include "interface_file/window_chooser.h"
#include "main_window_fixture.h"
#include "screenshot.h"
#include "shell/about_dialog.h"
#include "shell/application.h"
#include "test_files.h"
#include "tree_lines.h"
#include "wizard/wizard_window.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <memory>
#include <set>

using namespace panecraft;
using namespace Qt::StringLiterals;

namespace {

using test::screenshot;

// Finds the modal dialog `name` from inside its loop and drives it; a dialog `drive` leaves
// open is rejected, so a test never hangs in it. Looks again a few times should showing it
// take more than one turn of the loop.
struct DialogSearch
{
    // Object name of the modal dialog to wait for. It is compared with the objectName of whatever
    // QApplication reports as the active modal widget.
    QString name;
    // Runs at most once, on the dialog that was found, while that dialog's own event loop is still
    // running.
    std::function<void(QDialog &)> drive;
    // Set just before drive runs. whileDialog returns it, so a test can tell that the dialog
    // appeared at all.
    bool reached = false;
    // Set by whileDialog once start() has returned. Timer shots that are still queued then end
    // without looking for the dialog again.
    bool stopped = false;
    // Counts the looks that found no matching dialog. The first look plus at most 49 retries, 10
    // ms apart, gives about half a second before the search gives up.
    int attempts = 0;
};

// Runs from a timer inside the modal loop. The shared pointer is captured by each retry, so the
// search object outlives the call to whileDialog for as long as any timer still refers to it.
void lookForDialog(const std::shared_ptr<DialogSearch> &search)
{
    // start() has already returned, so any dialog up now belongs to a later step and must not be
    // driven by this search.
    if (search->stopped)
        return;
    // qobject_cast yields null when nothing modal is up or the modal widget is not a QDialog. Both
    // cases count as a miss.
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!dialog || dialog->objectName() != search->name) {
        // For example, after the 49th miss ++attempts makes 50, the test fails and no further look
        // is scheduled.
        if (++search->attempts < 50)
            QTimer::singleShot(10, [search] { lookForDialog(search); });
        return;
    }
    search->reached = true;
    // drive may close the dialog itself, for instance through OK or Close, which is why visibility
    // is checked afterwards.
    search->drive(*dialog);
    // Rejecting a dialog that drive left open ends its exec loop, so start() returns and the test
    // goes on instead of blocking.
    if (dialog->isVisible())
        dialog->reject();
}

// Runs `start`, which shows the modal dialog `name`, and `drive` on it while it is up.
bool whileDialog(const char *name, const std::function<void()> &start,
                 std::function<void(QDialog &)> drive)
{
    // Held through a shared pointer because the timer lambdas can still be queued after this
    // function returns.
    auto search = std::make_shared<DialogSearch>();
    search->name = QString::fromLatin1(name);
    search->drive = std::move(drive);
    // The zero-delay shot cannot run before start() enters the dialog's modal loop, since start()
    // runs synchronously here. The nested loop then delivers the shot while the dialog is up.
    QTimer::singleShot(0, [search] { lookForDialog(search); });
    start();
    // Stops every retry still queued, whether or not the dialog was ever found.
    search->stopped = true;
    return search->reached;
}

// Looks up a child by object name at any depth. On a miss it records a test failure naming the
// child and returns null.
template <typename T> T *part(QWidget &dialog, const char *name)
{
    T *found = dialog.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// A move of the mouse without a button, as tracking delivers it.
void moveOver(QWidget *widget, QPoint pos)
{
    // No button is pressed and none changed, as when mouse tracking reports a hover. The global
    // position comes from mapToGlobal so both coordinates agree.
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers the event synchronously, so a check on the next line already sees how the
    // widget reacted.
    QApplication::sendEvent(widget, &move);
}

void click(QWidget *widget)
{
    // Presses and releases the left button at the centre of the widget's own rectangle.
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Dark at a grid point: the design window shows its grid.
bool showsGrid(frmChild *window)
{
    // grab renders the surface at call time, so the check reflects the grid state right after
    // Apply or OK. It requires a gray level of exactly 0 at that pixel.
    return qGray(window->surface()->grab().toImage().pixel(20, 20)) == 0;
}

QString fixture(const QString &relative)
{
    // The test-data folder comes from a compile-time string macro, and the relative path is
    // appended after a slash.
    return QStringLiteral(PANECRAFT_TEST_DATA "/") + relative;
}

// Builds on the main-window fixture whose context, gui, prompter, trigger, child and documents the
// tests use. It adds helpers for the settings store and for the two modal dialogs.
class DialogsTest : public test::AnsweredMainWindowFixture
{
protected:
    // The settings store of the shared context. Every stored() check and every recent-file call
    // goes through it.
    const SettingsStore &store() { return context->settings; }
    QString stored(const char *name)
    {
        // Reads a key of the "Settings" section. The default "(none)" comes back only when the key
        // was never written, which tells "nothing stored" apart from a stored "0".
        return store().readSetting(u"Settings"_s, QString::fromLatin1(name), u"(none)"_s);
    }
    // A one-window interface file in the test's folder.
    QString oneWindowFile(const QString &name)
    {
        // The copy lives in the test's own temporary folder, so no test sees another's files.
        const QString path = dir.filePath(name);
        // QFile::copy fails when the destination already exists, so each name can be used only
        // once per test.
        EXPECT_TRUE(QFile::copy(fixture(u"interface/worked_example.xml"_s), path));
        // Owner read and write are set explicitly, so the program can later rewrite the copy
        // whatever the fixture file's own permissions are.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    QString recentEntry(int number) const
    {
        // Open Recent entries have the object names mnurecent1, mnurecent2 and so on, numbered
        // from 1 for the newest file.
        return gui->menuAction(u"mnurecent%1"_s.arg(number))->text();
    }
    // Application::Main shows the frmStartup dialog modally. Returns whether that dialog appeared;
    // with ShowSplash off it never does, and the result is false.
    bool welcome(std::function<void(QDialog &)> drive)
    {
        return whileDialog(
            "frmStartup",
            [this] {
                // A fresh Application with its own main window. It is destroyed when this lambda
                // ends, after Main has returned.
                Application application(context.context(), prompter);
                application.Main();
            },
            std::move(drive));
    }
    // Opens Options through its menu entry. The entry's handler shows frmOptions modally, and
    // drive runs on it.
    bool options(std::function<void(QDialog &)> drive)
    {
        return whileDialog(
            "frmOptions", [this] { trigger("mnutoolsoptions"); }, std::move(drive));
    }

    // Removed with everything in it when the fixture is destroyed.
    QTemporaryDir dir;
};

// ---- Options -------------------------------------------------------------------------------

TEST_F(DialogsTest, OptionsShowTheFlagsAndOkStoresEachAsZeroOrOne)
{
    // These flags are set only in memory before the dialog opens. The ticks checked below
    // therefore come from the in-memory settings.
    context->state.AppSettings.GridSnap = kFalse;
    context->state.AppSettings.AutoUpdate = kFalse;
    EXPECT_TRUE(options([](QDialog &dialog) {
        screenshot(&dialog, u"options"_s);
        EXPECT_EQ(dialog.windowTitle(), u"Options");
        EXPECT_EQ(dialog.size(), QSize(377, 352)) << "grown for the Recovery frame";
        // GridShow was left untouched and starts ticked.
        EXPECT_TRUE(part<QCheckBox>(dialog, "chkGridShow")->isChecked());
        EXPECT_FALSE(part<QCheckBox>(dialog, "chkGridSnap")->isChecked());
        EXPECT_FALSE(part<QCheckBox>(dialog, "chkAutoUpdate")->isChecked());
        // Unticking this box makes OK store ShowSplash as "0", which the welcome check at the end
        // depends on.
        part<QCheckBox>(dialog, "chkShowSplash")->setChecked(false);
        click(part<QPushButton>(dialog, "cmdOK"));
        EXPECT_FALSE(dialog.isVisible()) << "OK closes";
    }));
    // OK writes every flag, including ToolbarText, which this test never touched. Each value is
    // stored as "1" or "0".
    const std::pair<const char *, const char *> expected[] = {
        {"GridShow", "1"},   {"GridSnap", "0"},   {"ToolbarText", "0"},
        {"ShowSplash", "0"}, {"AutoUpdate", "0"},
    };
    for (const auto &[name, value] : expected)
        EXPECT_EQ(stored(name), QString::fromLatin1(value)) << name;
    // The in-memory value matches what was written, so OK reloads the settings after storing them.
    EXPECT_EQ(context->state.AppSettings.ShowSplash, kFalse) << "read back after the write";

    // The next start shows no welcome dialog.
    EXPECT_FALSE(welcome([](QDialog &) {}));
}

// Apply changes the grid of shown design windows at once. Cancel afterwards keeps what Apply
// stored, and a window that was hidden at the time keeps its old grid.
TEST_F(DialogsTest, ApplyGridReachesVisibleWindowsOnlyAndCancelKeepsWhatApplyStored)
{
    trigger("mnufilenewfile");
    trigger("mnufilenewfile");
    const QList<frmChild *> windows = documents().designWindows();
    ASSERT_EQ(windows.size(), 2);
    // The second window is hidden before Apply, so Apply must pass it by.
    windows[1]->hide();
    ASSERT_TRUE(showsGrid(windows[0]));

    EXPECT_TRUE(options([&](QDialog &dialog) {
        part<QCheckBox>(dialog, "chkGridShow")->setChecked(false);
        click(part<QPushButton>(dialog, "cmdApply"));
        EXPECT_TRUE(dialog.isVisible()) << "Apply leaves the dialog open";
        EXPECT_FALSE(showsGrid(windows[0])) << "at once, before the dialog closes";
        // Cancel here comes after Apply has already stored GridShow as "0".
        click(part<QPushButton>(dialog, "cmdCancel"));
    }));
    EXPECT_EQ(stored("GridShow"), u"0");
    // Showing the window again does not pick up the new setting, as the next check expects.
    windows[1]->show();
    EXPECT_TRUE(showsGrid(windows[1])) << "a hidden window keeps its grid";

    // The second opening reads GridShow back from the store as unticked. Ticking it and pressing
    // OK then turns the grid on in both windows, since both are shown now.
    EXPECT_TRUE(options([&](QDialog &dialog) {
        EXPECT_FALSE(part<QCheckBox>(dialog, "chkGridShow")->isChecked());
        part<QCheckBox>(dialog, "chkGridShow")->setChecked(true);
        click(part<QPushButton>(dialog, "cmdOK"));
    }));
    EXPECT_TRUE(showsGrid(windows[0]));
    EXPECT_TRUE(showsGrid(windows[1]));
}

TEST_F(DialogsTest, AnApplyThatCannotStoreSaysSoButStillSetsTheGrid)
{
    trigger("mnufilenewfile");
    frmChild *window = documents().activeDesignWindow();
    // Creating a directory at the settings file's path makes every write to that path fail.
    QDir().mkpath(store().settingsFilePath()); // a folder where the file should be
    // Answers the error box that the failed write raises. The prompter hands out queued answers in
    // order.
    prompter.answerMessage(QMessageBox::Ok);
    EXPECT_TRUE(options([](QDialog &dialog) {
        part<QCheckBox>(dialog, "chkGridShow")->setChecked(false);
        click(part<QPushButton>(dialog, "cmdApply"));
    }));
    // Exactly one message, a critical one that names the settings path in native separators.
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(
        prompter.messages()[0].text.contains(QDir::toNativeSeparators(store().settingsFilePath())));
    // The reread after the failed write leaves the old in-memory value, while the grid below still
    // follows the box.
    EXPECT_EQ(context->state.AppSettings.GridShow, kTrue) << "read back unchanged";
    EXPECT_FALSE(showsGrid(window)) << "the grid follows the box";
}

TEST_F(DialogsTest, ToolbarLabelsFollowTheOptionAtOnce)
{
    // A fresh store reads "1": a main window made now shows labels from its start.
    context->settings.loadAllSettings(context->state.AppSettings, context->log);
    // The new main window replaces the fixture's and is built after the settings load, so it reads
    // toolbar labels on from its construction.
    gui = std::make_unique<frmGUI>(context.context(), prompter);
    gui->show();
    auto *tbTop = child<QToolBar>("tbTop");
    auto *open = tbTop->findChild<QToolButton *>(u"open"_s);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(tbTop->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    // The button shows a short text while its tooltip holds the longer description.
    EXPECT_EQ(open->text(), u"Open") << "a short label; the tooltip says the rest";
    EXPECT_EQ(open->toolTip(), u"Open an existing file");
    screenshot(gui.get(), u"main_window_labels"_s);
    // The height of the host widget around the toolbar while labels are shown. It must hold the
    // whole labelled toolbar.
    const int labelledHeight = child<QWidget>("picTop")->height();
    EXPECT_GE(labelledHeight, tbTop->height());
    // The log box starts right of the toolbar's right edge, so the two do not overlap.
    EXPECT_GT(child<QWidget>("txtLog")->x(), tbTop->geometry().right()) << "no overlap";

    // Unticking the label box and pressing Apply switches the toolbar to icons only, without
    // reopening the window.
    EXPECT_TRUE(options([](QDialog &dialog) {
        part<QCheckBox>(dialog, "chkToolbarText")->setChecked(false);
        click(part<QPushButton>(dialog, "cmdApply"));
    }));
    EXPECT_EQ(tbTop->toolButtonStyle(), Qt::ToolButtonIconOnly);
    // These exact geometries pin the layout after the toolbar loses its labels: the toolbar, its
    // host height and the log box position are all laid out again at once.
    EXPECT_EQ(tbTop->geometry(), QRect(1, 0, 324, 22));
    EXPECT_EQ(child<QWidget>("picTop")->height(), 26);
    EXPECT_EQ(child<QWidget>("txtLog")->x(), 346);
    // The tooltip stays the same with or without labels.
    EXPECT_EQ(open->toolTip(), u"Open an existing file");
}

// ---- Welcome -------------------------------------------------------------------------------

TEST_F(DialogsTest, WelcomeOnAnEmptyStore)
{
    // Records log lines, so the check below can see which functions ran after the loading form
    // closed.
    context.enableLog();
    EXPECT_TRUE(welcome([](QDialog &dialog) {
        screenshot(&dialog, u"welcome"_s);
        EXPECT_EQ(dialog.windowTitle(), u"Welcome to Panecraft");
        EXPECT_EQ(dialog.size(), QSize(553, 248));
        // With no recent files, row 0 holds a placeholder and rows 1 to 4 stay empty.
        EXPECT_EQ(part<QLabel>(dialog, "lblRecent0")->text(), u"<No Recent Files>");
        // Five rows, 0 to 4, each with its own open icon. No icon is shown, because no row holds a
        // file.
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(part<QLabel>(dialog, qPrintable(u"imgOpen%1"_s.arg(i)))->isHidden());
            if (i > 0) {
                EXPECT_TRUE(
                    part<QLabel>(dialog, qPrintable(u"lblRecent%1"_s.arg(i)))->text().isEmpty());
            }
        }
        // The placeholder row does nothing and the dialog stays.
        click(part<QLabel>(dialog, "lblRecent0"));
        EXPECT_TRUE(dialog.isVisible());
        click(part<QPushButton>(dialog, "cmdClose"));
        EXPECT_FALSE(dialog.isVisible());
    }));
    // Everything logged from the loading form's unload onward: only loadRecentFiles ran after it,
    // so showing the welcome triggered nothing else.
    const QStringList log = context.logTexts();
    EXPECT_EQ(log.mid(log.indexOf(u"Form unload:  frmLoading"_s)),
              (QStringList{u"Form unload:  frmLoading"_s, u"Function Called:  loadRecentFiles"_s}));
    // Closing the welcome opens no window and does not create the settings file.
    EXPECT_TRUE(documents().designWindows().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(store().settingsFilePath())) << "nothing stored";
}

TEST_F(DialogsTest, WelcomeNewEmptyProjectGivesWindowOneUnderUnsaved)
{
    // Set inside the start lambda so the tree can be read while the Application is still alive.
    frmGUI *started = nullptr;
    EXPECT_TRUE(whileDialog(
        "frmStartup",
        [&] {
            Application application(context.context(), prompter);
            application.Main();
            // These checks run after Main returns, inside the lambda, while the local Application
            // and its main window still exist.
            started = application.mainWindow();
            // An ASSERT inside the lambda leaves only the lambda, not the test.
            ASSERT_NE(started, nullptr);
            EXPECT_EQ(test::treeLines(test::namedChild<QTreeWidget>(*started, "tvWindows")),
                      (QStringList{u"K-unsaved|<unsaved>|1"_s, u"  Win-Window 1|Window 1|3"_s}));
            // The windows are closed without the save question before the Application is destroyed
            // at the end of the lambda.
            for (frmChild *window : started->documents().designWindows())
                window->closeWithoutAsking();
        },
        [](QDialog &dialog) {
            // Clicking the "new" label closes the welcome. Main then creates the project shown in
            // the tree above.
            click(part<QLabel>(dialog, "lblNew"));
            EXPECT_FALSE(dialog.isVisible());
        }));
}

TEST_F(DialogsTest, WelcomeRecentRowOpensTheFileAndCloses)
{
    const QString path = oneWindowFile(u"Login.xml"_s);
    // An empty optional means the entry was stored without an error.
    ASSERT_EQ(store().addRecentFile(path, context->log), std::nullopt);
    // Declared outside the lambda so the main window and its design windows survive for the checks
    // after whileDialog.
    std::unique_ptr<Application> application;
    EXPECT_TRUE(whileDialog(
        "frmStartup",
        [&] {
            application = std::make_unique<Application>(context.context(), prompter);
            application->Main();
        },
        [&](QDialog &dialog) {
            // The row shows only the file name, and only row 0 shows its open icon.
            EXPECT_EQ(part<QLabel>(dialog, "lblRecent0")->text(), u"Login.xml");
            EXPECT_FALSE(part<QLabel>(dialog, "imgOpen0")->isHidden());
            EXPECT_TRUE(part<QLabel>(dialog, "imgOpen1")->isHidden());
            // Clicking the row opens the file and closes the welcome.
            click(part<QLabel>(dialog, "lblRecent0"));
            EXPECT_FALSE(dialog.isVisible());
        }));
    const QList<frmChild *> windows = application->mainWindow()->documents().designWindows();
    ASSERT_EQ(windows.size(), 1);
    // The title comes from the window stored in the file.
    EXPECT_EQ(windows[0]->windowTitle(), u"Window1");
    for (frmChild *window : windows)
        window->closeWithoutAsking();
}

TEST_F(DialogsTest, WelcomeRowOfAFileThatIsGoneSaysSoAndDropsIt)
{
    // Only kept exists on disk. gone is a path in the same folder that no file was written to.
    const QString kept = oneWindowFile(u"Kept.xml"_s);
    const QString gone = dir.filePath(u"Gone.xml"_s);
    store().addRecentFile(kept, context->log);
    // Added last, gone sits on top as row 0. The recent list is newest first, so kept comes
    // second.
    store().addRecentFile(gone, context->log);
    // Answers the message that the missing file raises when its row is clicked.
    prompter.answerMessage(QMessageBox::Ok);
    EXPECT_TRUE(welcome([](QDialog &dialog) {
        EXPECT_EQ(part<QLabel>(dialog, "lblRecent0")->text(), u"Gone.xml");
        screenshot(&dialog, u"welcome_recent"_s);
        // A missing file opens nothing. The welcome stays up and its rows are read again, so kept
        // moves up to row 0.
        click(part<QLabel>(dialog, "lblRecent0"));
        EXPECT_TRUE(dialog.isVisible()) << "nothing was opened";
        EXPECT_EQ(part<QLabel>(dialog, "lblRecent0")->text(), u"Kept.xml") << "refreshed";
    }));
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_TRUE(prompter.messages()[0].text.contains(QDir::toNativeSeparators(gone)));
    // Only kept remains in the store. The second caption slot falls back to the placeholder text.
    EXPECT_EQ(store().storedRecentFiles(), (RecentFileList{kept}));
    EXPECT_EQ(store().recentItemCaptions()[0], kept);
    EXPECT_EQ(store().recentItemCaptions()[1], u"-- no recent item --");
}

TEST_F(DialogsTest, DontShowTickedStoresShowSplashOffHoweverTheDialogCloses)
{
    // Runs twice, closing once with the Close button and once with Escape. Both ways must store
    // the ticked "don't show" box.
    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "closed by Escape" : "closed by Close");
        // Reset before each pass, so a "0" after the dialog proves that this pass wrote it.
        store().writeSetting(u"Settings"_s, u"ShowSplash"_s, u"1"_s);
        EXPECT_TRUE(welcome([byEscape](QDialog &dialog) {
            auto *box = part<QCheckBox>(dialog, "chkWelcomeShow");
            EXPECT_FALSE(box->isChecked()) << "opens unticked";
            box->setChecked(true);
            if (byEscape)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                click(part<QPushButton>(dialog, "cmdClose"));
        }));
        EXPECT_EQ(stored("ShowSplash"), u"0");
    }
    // Unticked, closing stores nothing.
    store().writeSetting(u"Settings"_s, u"ShowSplash"_s, u"1"_s);
    // With the box left unticked, closing writes nothing and the "1" set above stays.
    EXPECT_TRUE(welcome([](QDialog &dialog) { click(part<QPushButton>(dialog, "cmdClose")); }));
    EXPECT_EQ(stored("ShowSplash"), u"1");
}

TEST_F(DialogsTest, WelcomeWizardTriggersTheWizardEntry)
{
    // Watches the fixture's own main window. The welcome is owned by the main window that its
    // Application creates, which is a different one.
    QSignalSpy fixtureWizard(gui->menuAction(u"mnufilenewwiz"_s), &QAction::triggered);
    EXPECT_TRUE(welcome([](QDialog &dialog) {
        // The wizard entry of the main window that owns the dialog.
        auto *gui = qobject_cast<frmGUI *>(dialog.parentWidget());
        ASSERT_NE(gui, nullptr);
        // The counter spy stays alive only inside the drive callback, long enough to count the
        // click's trigger.
        QSignalSpy spy(gui->menuAction(u"mnufilenewwiz"_s), &QAction::triggered);
        // The wizard it opens is modal too: closed from code, without its exit question.
        EXPECT_TRUE(whileDialog(
            "frmWizard", [&] { click(part<QLabel>(dialog, "lblWiz")); },
            [](QDialog &wizard) { static_cast<frmWizard &>(wizard).unload(); }));
        // The click fires the owning window's wizard entry exactly once, then closes the welcome.
        EXPECT_EQ(spy.count(), 1);
        EXPECT_FALSE(dialog.isVisible());
    }));
    EXPECT_EQ(fixtureWizard.count(), 0) << "the entry of the window that owns the dialog";
}

TEST_F(DialogsTest, SampleOpensEveryWindowAtOnceAndHoldsEveryControlKind)
{
    // The sample file is placed in the program folder, where the welcome's sample link opens it
    // from.
    ASSERT_TRUE(QFile::copy(QStringLiteral(PANECRAFT_SAMPLE_FILE),
                            QDir(context.programFolder()).filePath(u"Sample.xml"_s)));
    bool chooserShown = false;
    std::unique_ptr<Application> application;
    EXPECT_TRUE(whileDialog(
        "frmStartup",
        [&] {
            application = std::make_unique<Application>(context.context(), prompter);
            application->Main();
        },
        [&](QDialog &dialog) {
            // The owner of the welcome is the main window whose file commands open the sample.
            auto *gui = qobject_cast<frmGUI *>(dialog.parentWidget());
            // A chooser with nothing ticked would open nothing, and its Cancel would end the
            // welcome too.
            gui->fileCommands().setChooserRunner([&chooserShown](frmOpen &) {
                chooserShown = true;
                return int(QDialog::Rejected);
            });
            click(part<QLabel>(dialog, "lblSample"));
            EXPECT_FALSE(dialog.isVisible());
        }));
    // No chooser appeared, so the sample's windows were all opened at once.
    EXPECT_FALSE(chooserShown);
    frmGUI &gui = *application->mainWindow();
    const QList<frmChild *> windows = gui.documents().designWindows();
    QStringList ids;
    for (const frmChild *window : windows)
        ids << context->state.windowRecord(window->windowRef())->sId;
    EXPECT_EQ(ids, (QStringList{u"Settings"_s, u"Contacts"_s, u"Transfer"_s}));
    EXPECT_EQ(test::namedChild<QLabel>(gui, "lblStatus")->text(),
              u"Opened 3 windows from Sample.xml");
    // Gathers the control types placed in all three windows, each type counted once.
    std::set<ControlType> kinds;
    for (const frmChild *window : windows) {
        for (const PlacedControl &control : window->model().controls)
            kinds.insert(control.type);
    }
    // Eleven distinct kinds appear, and the combo is not among them.
    EXPECT_EQ(kinds.size(), 11u) << "every kind but the combo, which nothing places";
    EXPECT_EQ(kinds.count(ControlType::Combo), 0u);
    for (frmChild *window : windows)
        window->closeWithoutAsking();
}

// ---- Open Recent -----------------------------------------------------------------------------

TEST_F(DialogsTest, OpenAndSavePutTheFileOnTopOfOpenRecentAtOnce)
{
    // The first entry shows the placeholder while no file has been used.
    EXPECT_EQ(recentEntry(1), u"-- no recent item --");
    const QString first = oneWindowFile(u"First.xml"_s);
    // Opening a file puts it at the top of Open Recent at once.
    gui->fileCommands().openPath(first);
    EXPECT_EQ(recentEntry(1), first);
    frmChild *firstWindow = documents().activeDesignWindow();
    ASSERT_NE(firstWindow, nullptr);

    trigger("mnufilenewfile");
    // The file name holds a '&', so the menu must show it literally.
    const QString saved = dir.filePath(u"Saved & Sound.xml"_s);
    ASSERT_TRUE(gui->fileCommands().saveWindowTo(*documents().activeDesignWindow(), saved));
    // Qt reads a single '&' in action text as a mnemonic marker. The entry text therefore doubles
    // it, while the stored path keeps one.
    EXPECT_EQ(recentEntry(1), QString(saved).replace(u"&"_s, u"&&"_s)) << "'&' is no mnemonic";
    EXPECT_EQ(recentEntry(2), first);
    EXPECT_EQ(store().storedRecentFiles()[0], saved);

    // Choosing an entry opens its file again (its window closed: one open would only be
    // shown); an empty entry does nothing.
    firstWindow->closeWithoutAsking();
    // Lets the closed window finish leaving the window list before it is counted.
    QApplication::processEvents();
    const qsizetype before = documents().designWindows().size();
    // Entry 2 is first.xml, which is not open now. It opens as a new window and moves to the top.
    trigger("mnurecent2");
    EXPECT_EQ(documents().designWindows().size(), before + 1);
    EXPECT_EQ(recentEntry(1), first) << "it is the latest now";
    // Entries 3 and 5 hold no file, so choosing them opens nothing.
    trigger("mnurecent3");
    trigger("mnurecent5");
    EXPECT_EQ(documents().designWindows().size(), before + 1);
}

TEST_F(DialogsTest, OpenRecentOfAFileThatIsGoneSaysSoAndDropsIt)
{
    const QString gone = dir.filePath(u"Gone.xml"_s);
    store().addRecentFile(gone, context->log);
    // A main window made now reads the stored entry at its start.
    test::ScriptedPrompter otherPrompter;
    // This main window is built after the entry was stored, so its menu shows that entry. It has
    // its own prompter so its messages are checked apart from the fixture's.
    frmGUI other(context.context(), otherPrompter);
    otherPrompter.answerMessage(QMessageBox::Ok);
    QAction *entry = other.menuAction(u"mnurecent1"_s);
    EXPECT_EQ(entry->text(), gone);
    // The path is gone, so triggering the entry shows one message naming the path and opens no
    // window.
    entry->trigger();
    ASSERT_EQ(otherPrompter.messages().size(), 1u);
    EXPECT_TRUE(otherPrompter.messages()[0].text.contains(QDir::toNativeSeparators(gone)));
    // The entry falls back to the placeholder, and slot 0 of the store is left as an empty string.
    EXPECT_EQ(entry->text(), u"-- no recent item --");
    EXPECT_EQ(store().storedRecentFiles()[0], QString());
    EXPECT_TRUE(other.documents().designWindows().isEmpty());
}

// ---- About and updates ---------------------------------------------------------------------

TEST_F(DialogsTest, AboutShowsTheVersionAndItsLinkFollowsTheMouse)
{
    // Counts calls of the callback given to the dialog. A click on the link must call it exactly
    // once.
    int visits = 0;
    frmAbout about([&visits] { ++visits; }, gui.get());
    about.show();
    // Lets the dialog finish laying itself out before its size is checked and its picture taken.
    QApplication::processEvents();
    screenshot(&about, u"about"_s);
    EXPECT_EQ(about.windowTitle(), u"Panecraft");
    EXPECT_EQ(about.size(), QSize(370, 304));
    // The version label is "v" followed by the version macro's string.
    EXPECT_EQ(part<QLabel>(about, "lblVersion")->text(), u"v" PANECRAFT_VERSION ""_s);
    EXPECT_EQ(part<QLabel>(about, "lblText1")->text(),
              u"Panecraft is a tool to aid in the creation of windows for Tattlewick scripts.");
    EXPECT_EQ(part<QLabel>(about, "lblText2")->text(),
              u"For more information or for help on using the program, vist the website.");

    auto *link = part<QLabel>(about, "lblWebsite");
    // Reads the link's current palette text colour on each call, so every check sees the state
    // after the last mouse move.
    const auto colour = [link] { return link->palette().color(QPalette::WindowText); };
    EXPECT_EQ(colour(), QColor(0, 0, 255));
    EXPECT_FALSE(link->font().underline());
    // Hovering the link turns it red and underlined.
    moveOver(link, link->rect().center());
    EXPECT_EQ(colour(), QColor(255, 0, 0));
    EXPECT_TRUE(link->font().underline());
    // A point of the dialog outside the link: leaving the link restores blue with no underline.
    moveOver(&about, QPoint(20, 250));
    EXPECT_EQ(colour(), QColor(0, 0, 255));
    EXPECT_FALSE(link->font().underline());

    // The click calls the callback. The OK click after it closes the dialog.
    click(link);
    EXPECT_EQ(visits, 1);
    click(part<QPushButton>(about, "cmdOK"));
    EXPECT_FALSE(about.isVisible());
}

TEST_F(DialogsTest, CheckForUpdatesNamesTheVersion)
{
    // Answers the single message that the update entry shows.
    prompter.answerMessage(QMessageBox::Ok);
    trigger("mnuhelpupdate");
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].title, u"Panecraft");
    EXPECT_TRUE(prompter.messages()[0].text.contains(u"v" PANECRAFT_VERSION ""_s));
    // Either wording counts, as long as the message names the version.
    EXPECT_TRUE(prompter.messages()[0].text.contains(u"no updates"_s) ||
                prompter.messages()[0].text.contains(u"not look for updates"_s));
}

} // namespace
