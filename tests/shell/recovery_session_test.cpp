// Recovery in the designer: a window edited in one run comes back in the next exactly as it
// was (records, written text, its place in the tree, its file, "*"), the dialog's three
// answers, the Options frame, and a clean exit that leaves nothing behind.
#include "base/app_context.h"
#include "designer/design_window.h"
#include "document/document_commands.h"
#include "interface_file/writer.h"
#include "main_window_fixture.h"
#include "named_child.h"
#include "recovery/recovery_format.h"
#include "screenshot.h"
#include "shell/main_window.h"
#include "shell/options_dialog.h"
#include "shell/recovery_dialog.h"
#include "shell/recovery_session.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>

namespace panecraft {
namespace {

using test::namedChild;

// Everything a recovered window must give back.
struct WindowContent
{
    WindowRecord window;
    std::vector<ControlRecord> controls;
    // Text the writer gives for the window; the records hold what this text leaves out, so both
    // are compared.
    QString written;
    std::optional<FileOrigin> origin;
    bool saved = false;
    QString savePath;
    // Text of the window's root node in the project tree, empty when no root is found.
    QString treeRoot;
    QSize outer;

    // Defaulted equality compares every field, so one EXPECT_EQ checks all that a recovery must
    // give back.
    friend bool operator==(const WindowContent &, const WindowContent &) = default;
};

// Reads everything from the window's document, its saved flag and path, the main window's tree and
// its outer design size; controls go in controlRefs order, so a reordering also counts as a
// difference.
WindowContent contentOf(const frmGUI &gui, const frmChild &window)
{
    const WindowDocument &document = window.document();
    WindowContent content;
    content.window = *document.windowRecord();
    content.origin = document.fileOrigin();
    content.saved = window.bSaved;
    content.savePath = window.sSavePath;
    for (const ObjectRef &ref : document.controlRefs())
        content.controls.push_back(*document.controlRecord(ref));
    content.written = buildWindowXml(document.state(), document.model());
    if (const ProjectTreeNode *root = gui.documents().rootNodeOf(window.windowRef()))
        content.treeRoot = root->text;
    content.outer = window.designOuterSize();
    return content;
}

// A run of the designer: its own context (the recovery folder shared with the other runs), main
// window and recovery session.
struct DesignerRun
{
    // Each run gets its own context and prompter but shares the recovery folder, which is how one
    // run finds what another left.
    explicit DesignerRun(const QString &recoveryFolder)
    {
        context->recoveryFolder = recoveryFolder;
        context->state.AppSettings.ToolbarText = kFalse;
        gui = std::make_unique<frmGUI>(context.context(), prompter);
        gui->loadPropertyControls();
        gui->show();
        session = std::make_unique<RecoverySession>(*gui, context.context(), prompter);
    }
    // The session is destroyed before any window closes, so the closes that follow cannot reach it
    // and the recovery files written so far stay for the next run.
    ~DesignerRun()
    {
        // Ended as a crash ends it: the windows stay open to the last, their data stays.
        session.reset();
        for (frmChild *window : gui->documents().designWindows())
            window->closeWithoutAsking();
        // Lets the events posted by the closes run before the run's members are destroyed.
        QApplication::processEvents();
    }
    // Offers what is left; the dialog is answered by `answer` after `look` saw it.
    int offer(frmRecover::Answer answer, std::function<void(frmRecover &)> look = {})
    {
        session->setDialogRunner([&](frmRecover &dialog) {
            if (look)
                look(dialog);
            return int(answer);
        });
        // Returns what offerLeftOvers returns, which the cases compare with the number of windows
        // opened.
        return session->offerLeftOvers();
    }

    test::TestContext context;
    test::ScriptedPrompter prompter;
    std::unique_ptr<frmGUI> gui;
    std::unique_ptr<RecoverySession> session;
};

class RecoverySessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(files.isValid());
        ASSERT_TRUE(recovery.isValid());
        // Each case works on its own copy of the sample file, made owner-writable so it can be
        // appended to and saved.
        ASSERT_TRUE(QFile::copy(QStringLiteral(PANECRAFT_TEST_DATA "/interface/kept_content.xml"),
                                mainFile()));
        QFile::setPermissions(mainFile(), QFile::ReadOwner | QFile::WriteOwner);
    }
    QString mainFile() const { return files.filePath(QStringLiteral("main.xml")); }

    // A window of the file, edited in what the written text leaves out (caption, colours,
    // alignment) and in what it holds (a move); its data written as the keeper writes it.
    frmChild *openAndEdit(DesignerRun &run)
    {
        run.gui->fileCommands().openPath(mainFile());
        frmChild *window = run.gui->documents().activeDesignWindow();
        if (!window)
            return nullptr;
        WindowDocument &document = window->document();
        const ObjectRef first = document.controlRefs().front();
        ControlRecord after = *document.controlRecord(first);
        after.sBackColor = QStringLiteral("   255,0,0");
        after.iAlign = 2;
        after.iPosLeft = std::int16_t(after.iPosLeft + 7);
        // The change goes on the undo stack with the record before and after, so it is made as an
        // ordinary undoable edit.
        document.undoStack()->push(new ControlEditCommand(
            document, QStringLiteral("Edit"), {{first, *document.controlRecord(first), after}}));
        WindowState before{*document.windowRecord(), document.outerSize()};
        WindowState renamed = before;
        renamed.record.sCaption = QStringLiteral("Caption the file does not keep");
        document.undoStack()->push(
            new WindowEditCommand(document, QStringLiteral("Caption"), before, renamed));
        // writeNow writes without waiting for the quiet delay and flush lets the write finish;
        // flush alone does not write a change still waiting, as the focus case shows, so both are
        // needed for exactly one file to exist on return.
        run.session->keeper().writeNow();
        run.session->keeper().flush();
        return window;
    }
    // Counts the .json files in every subfolder of the recovery folder, one subfolder per run.
    QStringList recoveryFiles() const
    {
        QStringList found;
        for (const QString &folder :
             QDir(recovery.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            found += QDir(recovery.filePath(folder)).entryList({QStringLiteral("*.json")});
        return found;
    }

    QTemporaryDir files;
    QTemporaryDir recovery;
};

TEST_F(RecoverySessionTest, ARecoveredWindowIsExactlyWhatTheLastRunHadAndUnsaved)
{
    WindowContent before;
    {
        // The first run lives in its own block, so it ends, crash-like, before the second starts.
        DesignerRun first(recovery.path());
        frmChild *window = openAndEdit(first);
        ASSERT_TRUE(window);
        before = contentOf(*first.gui, *window);
        EXPECT_EQ(recoveryFiles().size(), 1);
    }

    DesignerRun second(recovery.path());
    ASSERT_EQ(second.offer(frmRecover::Recover,
                           [](frmRecover &dialog) {
                               test::screenshot(&dialog, QStringLiteral("recovery_dialog"));
                               QTreeWidgetItem *row = dialog.list()->topLevelItem(0);
                               ASSERT_TRUE(row);
                               EXPECT_EQ(row->text(0), u"Main");
                               // The caption shown is the edited one, which only the recovery data
                               // holds.
                               EXPECT_EQ(row->text(1), u"Caption the file does not keep");
                               EXPECT_TRUE(row->text(2).endsWith(u"main.xml"));
                               EXPECT_FALSE(row->text(3).isEmpty()) << "when it was written";
                           }),
              1);
    frmChild *window = second.gui->documents().activeDesignWindow();
    ASSERT_TRUE(window);
    // Records, written text, file origin, saved flag and path, tree root and outer size all equal
    // what the first run had.
    EXPECT_EQ(contentOf(*second.gui, *window), before);
    EXPECT_TRUE(window->windowTitle().endsWith(u'*')) << window->windowTitle().toStdString();
    EXPECT_EQ(recoveryFiles().size(), 1) << "its data now lives in this run's folder only";

    // Its next Save is a first Save of a window read from the file: the dialog at its file,
    // then the question on the file changed by another program meanwhile.
    QFile changed(mainFile());
    // Appending bytes changes the file on disk after the recovered window was read from it.
    ASSERT_TRUE(changed.open(QIODevice::Append));
    changed.write(QByteArray("\0 \0", 3));
    changed.close();
    // Answers are queued in order: the file dialog gets main.xml and the following question
    // Cancel, so saveWindow returns false; allAnswersUsed proves both were asked.
    second.prompter.answerFile(mainFile());
    second.prompter.answerMessage(QMessageBox::Cancel);
    EXPECT_FALSE(second.gui->fileCommands().saveWindow(*window));
    ASSERT_FALSE(second.prompter.messages().empty());
    EXPECT_TRUE(second.prompter.messages().back().text.contains(u"changed on disk"));
    EXPECT_TRUE(second.prompter.allAnswersUsed());
}

TEST_F(RecoverySessionTest, TheDialogsThreeAnswers)
{
    // Recover keeps one file, the new run's; Discard leaves none; Later leaves the old one and has
    // it offered again.
    const struct
    {
        const char *name;
        frmRecover::Answer answer;
        int windowsOpened;
        int filesLeft; // recovery files after the answer
        bool offeredAgain;
    } rows[] = {
        {"Recover", frmRecover::Recover, 1, 1, false},
        {"Discard", frmRecover::Discard, 0, 0, false},
        {"Decide later", frmRecover::Later, 0, 1, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The folder is emptied before each case so files from the previous answer do not count.
        QDir(recovery.path()).removeRecursively();
        QDir().mkpath(recovery.path());
        {
            DesignerRun first(recovery.path());
            ASSERT_TRUE(openAndEdit(first));
        }
        {
            DesignerRun second(recovery.path());
            // Discard asks to confirm first; Yes lets it go ahead.
            if (row.answer == frmRecover::Discard)
                second.prompter.answerMessage(QMessageBox::Yes);
            EXPECT_EQ(second.offer(row.answer), row.windowsOpened);
            EXPECT_EQ(second.gui->documents().designWindows().size(), row.windowsOpened);
            EXPECT_EQ(recoveryFiles().size(), row.filesLeft);
            EXPECT_TRUE(second.prompter.allAnswersUsed());
            // A run started meanwhile never offers what this one took over.
            DesignerRun meanwhile(recovery.path());
            bool offered = false;
            meanwhile.offer(frmRecover::Later, [&](frmRecover &) { offered = true; });
            EXPECT_FALSE(offered);
            // The recovered window is saved: its data goes, and a clean exit leaves nothing.
            for (frmChild *window : second.gui->documents().designWindows())
                window->markSaved();
            // The flush lets the removal finish before this run ends, so a third run is offered
            // something only after Later, which left the old file untouched.
            second.session->keeper().flush();
        }
        DesignerRun third(recovery.path());
        bool offered = false;
        third.offer(frmRecover::Later, [&](frmRecover &) { offered = true; });
        EXPECT_EQ(offered, row.offeredAgain);
    }
}

TEST_F(RecoverySessionTest, DiscardAsksFirstAndNoKeepsEverything)
{
    {
        DesignerRun first(recovery.path());
        ASSERT_TRUE(openAndEdit(first));
    }
    DesignerRun second(recovery.path());
    second.prompter.answerMessage(QMessageBox::No);
    // With No to the confirmation, nothing opens and the file stays; the question names how many
    // windows would go.
    EXPECT_EQ(second.offer(frmRecover::Discard), 0);
    EXPECT_EQ(recoveryFiles().size(), 1);
    ASSERT_EQ(second.prompter.messages().size(), 1u);
    EXPECT_TRUE(second.prompter.messages()[0].text.contains(u"1 window"));
}

TEST_F(RecoverySessionTest, ACleanExitRemovesEverythingAndClosingWithoutSavingRemovesTheWindow)
{
    DesignerRun run(recovery.path());
    frmChild *window = openAndEdit(run);
    ASSERT_TRUE(window);
    ASSERT_EQ(recoveryFiles().size(), 1);
    run.prompter.answerMessage(QMessageBox::No); // "Save Window 'Main' Before Closing?"
    // The window closes after No to the save question, and its recovery file goes with it.
    ASSERT_TRUE(window->close());
    // Lets deletions posted by the close happen before the keeper is flushed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    run.session->keeper().flush();
    EXPECT_EQ(recoveryFiles().size(), 0) << "closed without saving";

    openAndEdit(run);
    ASSERT_EQ(recoveryFiles().size(), 1);
    run.prompter.answerMessage(QMessageBox::No);
    // Closing the main window with No to the save question, then ending the session, must leave
    // the recovery folder without files or subfolders.
    ASSERT_TRUE(run.gui->close());
    run.session.reset();
    EXPECT_EQ(QDir(recovery.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList());
}

TEST_F(RecoverySessionTest, ARecoveredWindowWhoseDataCannotBeWrittenKeepsItsOldFile)
{
    {
        DesignerRun first(recovery.path());
        ASSERT_TRUE(openAndEdit(first));
    }
    DesignerRun second(recovery.path());
    // This run's folder is gone: nothing it writes lands.
    ASSERT_TRUE(QDir(second.session->store().sessionFolder()).removeRecursively());
    EXPECT_EQ(second.offer(frmRecover::Recover), 1);
    EXPECT_EQ(recoveryFiles().size(), 1) << "the window's only data is its old file";
}

TEST_F(RecoverySessionTest, LosingTheFocusWritesWhatWaitsAtOnce)
{
    DesignerRun run(recovery.path());
    run.gui->fileCommands().openPath(mainFile());
    frmChild *window = run.gui->documents().activeDesignWindow();
    ASSERT_TRUE(window);
    // resetClean leaves the stack unable to be clean again, so the document counts as changed and
    // a write is due after the delay.
    window->document().undoStack()->resetClean(); // a change, its write 2 s away
    run.session->keeper().flush();
    ASSERT_EQ(recoveryFiles().size(), 0);
    // Telling the application it went inactive writes the waiting change at once; flush then waits
    // for it.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    run.session->keeper().flush();
    EXPECT_EQ(recoveryFiles().size(), 1);
}

// ---- Options ---------------------------------------------------------------------------------

TEST_F(RecoverySessionTest, OptionsFrameStoresKeepRecoveryAndTheInterval)
{
    test::TestContext context;
    test::ScriptedPrompter prompter;
    // Each call opens a new dialog on the same context, so a second call sees what the first
    // stored.
    const auto options = [&](std::function<void(frmOptions &)> drive) {
        frmOptions dialog(context.context(), prompter, {});
        dialog.show();
        drive(dialog);
    };
    options([](frmOptions &dialog) {
        test::screenshot(&dialog, QStringLiteral("options_recovery"));
        auto *frame = namedChild<QGroupBox>(dialog, "fraRecovery");
        ASSERT_TRUE(frame);
        EXPECT_TRUE(dialog.rect().contains(frame->geometry())) << "the dialog fits its frames";
        auto *keep = namedChild<QCheckBox>(dialog, "chkKeepRecovery");
        auto *interval = namedChild<QSpinBox>(dialog, "spnRecoveryInterval");
        ASSERT_TRUE(keep && interval);
        EXPECT_TRUE(keep->isChecked()) << "on by default";
        EXPECT_EQ(interval->value(), 30);
        EXPECT_EQ(interval->minimum(), 10);
        EXPECT_EQ(interval->maximum(), 300);
        keep->setChecked(false);
        EXPECT_FALSE(interval->isEnabled()) << "no interval while nothing is kept";
        // Keeping is switched back on before the new interval is set, so OK stores both as kept.
        keep->setChecked(true);
        interval->setValue(45);
        // OK stores both into the state and into Settings as text, "45" and "1".
        QTest::mouseClick(namedChild<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
    });
    EXPECT_EQ(context->state.AppSettings.RecoveryInterval, 45);
    EXPECT_EQ(context->settings.readSetting(QStringLiteral("Settings"),
                                            QStringLiteral("RecoveryInterval"), {}),
              u"45");
    EXPECT_EQ(context->settings.readSetting(QStringLiteral("Settings"),
                                            QStringLiteral("KeepRecovery"), {}),
              u"1");

    options([](frmOptions &dialog) {
        EXPECT_EQ(namedChild<QSpinBox>(dialog, "spnRecoveryInterval")->value(), 45);
        // The second dialog shows 45 from the first; unchecking keep and OK stores kFalse and "0".
        namedChild<QCheckBox>(dialog, "chkKeepRecovery")->setChecked(false);
        QTest::mouseClick(namedChild<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
    });
    EXPECT_EQ(context->state.AppSettings.KeepRecovery, kFalse);
    EXPECT_EQ(context->settings.readSetting(QStringLiteral("Settings"),
                                            QStringLiteral("KeepRecovery"), {}),
              u"0");
}

} // namespace
} // namespace panecraft
