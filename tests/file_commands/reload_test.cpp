// Windows follow their files on disk: a file another program changed reloads an unchanged
// window (one step to undo), offers to reload a changed one, and a file that no longer holds
// the window, or is gone, leaves the window as it is with a strip that says why.
#include "designer/design_window.h"
#include "designer/disk_bar.h"
#include "designer/kept_bar.h"
#include "file_commands/disk_watch.h"
#include "file_commands/file_commands.h"
#include "file_commands/reload_rules.h"
#include "interface_file/file_splice.h"
#include "interface_file/file_text.h"
#include "main_window_fixture.h"
#include "screenshot.h"
#include "test_files.h"

#include <QFile>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <cstdio>

using namespace panecraft;
using test::fileBytes;

namespace {

// ---- the decision, from hashes and what the reader made of the file ----------------------------

TEST(DiskChange, DecidedFromBytesReadingAndChanges)
{
    const QByteArray known("known"), other("other");
    const DiskFile same{true, known, true, true};
    const DiskFile changed{true, other, true, true};
    const DiskFile withoutWindow{true, other, false, true};
    const DiskFile unreadable{true, other, false, false};
    const DiskFile gone{false, {}, false, false};
    struct Row
    {
        const char *name;
        DiskFile file;
        DiskWindow window;
        DiskAction action;
    };
    const Row rows[] = {
        {"a new time stamp, or our own save", same, {known, {}, true}, DiskAction::None},
        {"the old bytes back after a notice", same, {known, other, true}, DiskAction::Settled},
        {"changed, window unchanged", changed, {known, {}, false}, DiskAction::Reload},
        {"changed, window changed", changed, {known, {}, true}, DiskAction::OfferReload},
        {"the same change again", changed, {known, other, true}, DiskAction::None},
        {"changed once more after a notice",
         changed,
         {known, QByteArray("third"), true},
         DiskAction::OfferReload},
        {"no longer holds the window",
         withoutWindow,
         {known, {}, false},
         DiskAction::KeepWindowGone},
        {"no longer holds it, window changed",
         withoutWindow,
         {known, {}, true},
         DiskAction::KeepWindowGone},
        {"does not read", unreadable, {known, {}, false}, DiskAction::KeepUnreadable},
        {"deleted", gone, {known, {}, false}, DiskAction::KeepMissing},
        {"deleted, said already", gone, {known, QByteArray(), true}, DiskAction::None},
        {"back after it was deleted",
         changed,
         {known, QByteArray(), true},
         DiskAction::OfferReload},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(decideDiskChange(row.file, row.window), row.action);
    }
}

// ---- windows on the main window, with files changed under them --------------------------------

QByteArray fixtureBytes()
{
    return fileBytes(QStringLiteral(PANECRAFT_TEST_DATA "/commands/three_windows.xml"));
}

QByteArray replaced(QByteArray bytes, const char *before, const char *after)
{
    EXPECT_TRUE(bytes.contains(before)) << before;
    return bytes.replace(before, after);
}

class ReloadTest : public test::FolderMainWindowFixture
{
protected:
    void SetUp() override
    {
        test::FolderMainWindowFixture::SetUp();
        file = path(QStringLiteral("main.xml"));
        ASSERT_TRUE(test::writeBytes(file, fixtureBytes()));
    }

    DiskWatch &watch() const { return gui->fileCommands().diskWatch(); }
    frmChild *open(const QString &id)
    {
        frmChild *window = gui->fileCommands().loadWindow(file, id);
        EXPECT_NE(window, nullptr);
        // What opening itself scheduled is checked now, so a later wait sees only new events.
        watch().flush();
        return window;
    }
    // Another program writes the file in place.
    void theyWrite(const QByteArray &bytes) { ASSERT_TRUE(test::writeBytes(file, bytes)); }
    // An editor that writes a new file and renames it over the old one.
    void theyReplace(const QByteArray &bytes)
    {
        const QString fresh = path(QStringLiteral("main.xml.new"));
        ASSERT_TRUE(test::writeBytes(fresh, bytes));
        ASSERT_EQ(
            std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(file).constData()),
            0);
    }
    // The watcher's event arrives, and the quiet time is over at once.
    void settle()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return watch().isPending(file); }, 5000))
            << "the change was not seen";
        watch().flush();
    }

    static QStringList ids(const frmChild *window)
    {
        QStringList out;
        for (const ObjectRef &ref : window->document().controlRefs())
            out << window->document().controlRecord(ref)->sId;
        return out;
    }
    static QStringList selectedIds(const frmChild *window)
    {
        QStringList out;
        for (const ObjectRef &ref : window->selectedRefs())
            out << window->document().controlRecord(ref)->sId;
        return out;
    }
    static QString captionOf(const frmChild *window, const QString &id)
    {
        for (const ObjectRef &ref : window->document().controlRefs()) {
            if (const ControlRecord *record = window->document().controlRecord(ref);
                record->sId == id)
                return record->sCaption;
        }
        return {};
    }
    static DrawnControl *controlById(const frmChild *window, const QString &id)
    {
        for (const ObjectRef &ref : window->document().controlRefs()) {
            if (window->document().controlRecord(ref)->sId == id)
                return window->controlOf(ref);
        }
        return nullptr;
    }
    static DiskBar *bar(const frmChild *window) { return window->diskBar(); }
    static bool barShows(const frmChild *window) { return bar(window) && bar(window)->isVisible(); }
    static QToolButton *action(const frmChild *window, const QString &text)
    {
        for (QToolButton *button : bar(window)->actionButtons()) {
            if (button->text() == text)
                return button;
        }
        ADD_FAILURE() << "no action " << text.toStdString();
        return nullptr;
    }

    QString file;
};

// A window with nothing of its own follows the file at once, as one step to undo; every
// window of the file follows it, and the kept strip says what the new content keeps.
TEST_F(ReloadTest, AnUnchangedWindowReloadsKeepingTheSelectionAndTheReloadIsUndone)
{
    frmChild *options = open(QStringLiteral("Options"));
    frmChild *mainWindow = open(QStringLiteral("Main"));
    ASSERT_TRUE(options && mainWindow);
    DrawnControl *close = controlById(options, QStringLiteral("Close"));
    options->setSelection({controlById(options, QStringLiteral("AutoStart")), close}, close);
    ASSERT_EQ(selectedIds(options), QStringList({"Close", "AutoStart"}));

    QByteArray theirs = replaced(fixtureBytes(), "Start with the messenger", "Start at login");
    theirs = replaced(theirs, "Id=\"Close\"", "Id=\"Done\"");
    theirs = replaced(theirs, "<Caption>Go</Caption>", "<Caption>Run</Caption>");
    theirs = replaced(theirs, "    </Controls>\n  </Window>\n  <Window Id=\"About\"",
                      "      <Control xsi:type=\"ComboControl\" Id=\"Pick\" />\n"
                      "    </Controls>\n  </Window>\n  <Window Id=\"About\"");
    theyWrite(theirs);
    settle();

    // The ComboControl they added comes in as a placeholder.
    EXPECT_EQ(ids(options), QStringList({"AutoStart", "Done", "Pick"}));
    EXPECT_EQ(captionOf(options, QStringLiteral("AutoStart")), u"Start at login");
    EXPECT_EQ(captionOf(mainWindow, QStringLiteral("Go")), u"Run");
    // The Id still there stays selected, and takes the handles.
    EXPECT_EQ(selectedIds(options), QStringList({"AutoStart"}));
    for (const frmChild *window : {options, mainWindow}) {
        EXPECT_TRUE(window->undoStack()->isClean());
        EXPECT_FALSE(window->windowTitle().endsWith(u'*'));
        EXPECT_FALSE(barShows(window));
    }
    ASSERT_NE(options->keptBar(), nullptr);
    EXPECT_TRUE(options->keptBar()->isVisible());
    EXPECT_TRUE(options->keptBar()->text().contains(u"ComboControl"))
        << options->keptBar()->text().toStdString();

    // The window knows the file's new bytes: its Save asks nothing more than the file's name,
    // and their change to Main stays.
    prompter.answerFile(file);
    ASSERT_TRUE(gui->fileCommands().saveWindow(*options));
    EXPECT_TRUE(prompter.messages().empty());
    const QString saved = decodeInterfaceBytes(fileBytes(file));
    EXPECT_TRUE(saved.contains(u"<Caption>Run</Caption>"));
    EXPECT_TRUE(saved.contains(u"Start at login"));

    // One step gives back the window as it was before the reload.
    ASSERT_EQ(options->undoStack()->count(), 1);
    EXPECT_EQ(options->undoStack()->undoText(), u"Reload Options");
    options->undoStack()->undo();
    EXPECT_EQ(ids(options), QStringList({"AutoStart", "Close"}));
    EXPECT_EQ(captionOf(options, QStringLiteral("AutoStart")), u"Start with the messenger");
    EXPECT_TRUE(options->windowTitle().endsWith(u'*'));
    options->undoStack()->redo();
    EXPECT_EQ(ids(options), QStringList({"AutoStart", "Done", "Pick"}));
    EXPECT_FALSE(options->windowTitle().endsWith(u'*'));
}

// A window with changes of its own asks, in its strip, which to keep.
TEST_F(ReloadTest, AChangedWindowOffersToReloadOrKeepItsChanges)
{
    struct Row
    {
        const char *name;
        const char *answer;
    };
    const Row rows[] = {{"reload", "Reload (lose your changes)"}, {"keep mine", "Keep mine"}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        theyWrite(fixtureBytes());
        frmChild *window = open(QStringLiteral("Options"));
        ASSERT_NE(window, nullptr);
        window->placeNewControl(ControlType::Button, QRect(20, 60, 75, 21));
        ASSERT_EQ(ids(window).size(), 3);

        const QByteArray theirs =
            replaced(fixtureBytes(), "Start with the messenger", "Start at login");
        theyWrite(theirs);
        settle();
        ASSERT_TRUE(barShows(window));
        EXPECT_EQ(bar(window)->text(), u"main.xml changed on disk.");
        EXPECT_EQ(ids(window).size(), 3) << "nothing changes before the answer";
        test::screenshot(window, QStringLiteral("reload_offer"));

        QToolButton *button = action(window, QString::fromLatin1(row.answer));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_FALSE(barShows(window));
        if (row.answer[0] == 'R') {
            EXPECT_EQ(ids(window), QStringList({"AutoStart", "Close"}));
            EXPECT_EQ(captionOf(window, QStringLiteral("AutoStart")), u"Start at login");
            EXPECT_TRUE(window->undoStack()->isClean());
            // The changes lost are one undo away.
            window->undoStack()->undo();
            EXPECT_EQ(ids(window).size(), 3);
        } else {
            EXPECT_EQ(ids(window).size(), 3);
            EXPECT_TRUE(window->windowTitle().endsWith(u'*'));
            // The same change is not asked about twice.
            watch().check(file);
            EXPECT_FALSE(barShows(window));
            // The next Save asks before writing over their change.
            prompter.answerFile(file);
            prompter.answerMessage(QMessageBox::Cancel);
            trigger("mnufilesave");
            ASSERT_EQ(prompter.messages().size(), 1u);
            EXPECT_TRUE(prompter.messages()[0].text.startsWith(
                u"main.xml changed on disk since 'Options' was read or saved."))
                << prompter.messages()[0].text.toStdString();
            EXPECT_EQ(fileBytes(file), theirs);
        }
        window->closeWithoutAsking();
        prompter = test::ScriptedPrompter();
    }
}

// A caption typed over a control, not applied yet, is a change a reload would drop.
TEST_F(ReloadTest, ACaptionBeingTypedCountsAsAChange)
{
    frmChild *window = open(QStringLiteral("Options"));
    ASSERT_NE(window, nullptr);
    DrawnControl *close = controlById(window, QStringLiteral("Close"));
    ASSERT_NE(close, nullptr);
    QTest::mouseDClick(close, Qt::LeftButton, {}, {5, 5});
    ASSERT_TRUE(window->isEditingCaption());
    ASSERT_TRUE(window->undoStack()->isClean());

    theyWrite(replaced(fixtureBytes(), "Start with the messenger", "Start at login"));
    settle();
    EXPECT_TRUE(window->isEditingCaption());
    EXPECT_EQ(captionOf(window, QStringLiteral("AutoStart")), u"Start with the messenger");
    ASSERT_TRUE(barShows(window));
    EXPECT_EQ(bar(window)->actionButtons().size(), 2);
}

TEST_F(ReloadTest, TouchedWithoutAByteChangedNothingHappens)
{
    frmChild *window = open(QStringLiteral("Options"));
    ASSERT_NE(window, nullptr);
    theyWrite(fixtureBytes());
    settle();
    EXPECT_EQ(window->undoStack()->count(), 0);
    EXPECT_TRUE(window->undoStack()->isClean());
    EXPECT_FALSE(barShows(window));
}

// An editor's safe save replaces the file: the watch follows the new file, so a second change
// is seen as well.
TEST_F(ReloadTest, AFileReplacedByARenameIsStillWatched)
{
    frmChild *window = open(QStringLiteral("Options"));
    ASSERT_NE(window, nullptr);
    theyReplace(replaced(fixtureBytes(), "Start with the messenger", "First"));
    settle();
    EXPECT_EQ(captionOf(window, QStringLiteral("AutoStart")), u"First");
    EXPECT_TRUE(watch().watchedFiles().contains(file));

    theyWrite(replaced(fixtureBytes(), "Start with the messenger", "Second"));
    settle();
    EXPECT_EQ(captionOf(window, QStringLiteral("AutoStart")), u"Second");
    EXPECT_EQ(window->undoStack()->count(), 2);
}

TEST_F(ReloadTest, AWindowItsFileNoLongerHoldsIsKeptAndMarked)
{
    // Options holds a kind it cannot place, so its kept strip shows above the notice.
    const QByteArray ours =
        replaced(fixtureBytes(), "    </Controls>\n  </Window>\n  <Window Id=\"About\"",
                 "      <Control xsi:type=\"ComboControl\" Id=\"Pick\" />\n"
                 "    </Controls>\n  </Window>\n  <Window Id=\"About\"");
    struct Row
    {
        const char *name;
        QByteArray bytes; // empty: the file is deleted
        const char *says;
    };
    const Row rows[] = {
        {"rewritten without the window", replaced(ours, "Id=\"Options\"", "Id=\"Prefs\""),
         "main.xml changed on disk and no longer holds Options; your window is kept"},
        {"rewritten so that it does not read", replaced(ours, "</Interfaces>", ""),
         "main.xml changed on disk and no longer reads; your window is kept"},
        {"deleted", QByteArray(), "main.xml was deleted or moved; Save writes it again"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        theyWrite(ours);
        frmChild *window = open(QStringLiteral("Options"));
        ASSERT_NE(window, nullptr);
        const QSize design = window->designOuterSize();
        if (row.bytes.isEmpty())
            ASSERT_TRUE(QFile::remove(file));
        else
            theyWrite(row.bytes);
        settle();
        EXPECT_EQ(ids(window), QStringList({"AutoStart", "Close", "Pick"}));
        EXPECT_TRUE(window->windowTitle().endsWith(u'*'));
        ASSERT_TRUE(barShows(window));
        EXPECT_EQ(bar(window)->text(), QString::fromUtf8(row.says));
        EXPECT_TRUE(bar(window)->actionButtons().isEmpty());
        ASSERT_TRUE(window->keptBar() && window->keptBar()->isVisible());
        EXPECT_GT(bar(window)->geometry().top(), window->keptBar()->geometry().bottom())
            << "the notice stands below the kept strip";
        // Both strips have room of their own: they cover no control, and the size Save writes
        // stays.
        EXPECT_GE(window->surface()->geometry().top(), bar(window)->geometry().bottom());
        EXPECT_EQ(window->designOuterSize(), design);
        test::screenshot(window, QStringLiteral("reload_kept_") + QString::number(&row - rows));
        if (row.bytes.isEmpty()) {
            // Save writes the file again, and the strip goes.
            prompter.answerFile(file);
            ASSERT_TRUE(gui->fileCommands().saveWindow(*window));
            EXPECT_EQ(listWindowIds(decodeInterfaceBytes(fileBytes(file))),
                      QStringList({"Options"}));
            watch().flush();
            EXPECT_FALSE(barShows(window));
        }
        window->closeWithoutAsking();
    }
}

// Our own Save writes new bytes, and knows them: the window is not reloaded.
TEST_F(ReloadTest, OurOwnSaveDoesNotReload)
{
    frmChild *window = open(QStringLiteral("Options"));
    ASSERT_NE(window, nullptr);
    window->placeNewControl(ControlType::Button, QRect(20, 60, 75, 21));
    prompter.answerFile(file);
    trigger("mnufilesave");
    ASSERT_TRUE(window->undoStack()->isClean());
    settle();
    EXPECT_EQ(window->undoStack()->count(), 1) << "no reload step";
    EXPECT_FALSE(barShows(window));
    EXPECT_TRUE(watch().watchedFiles().contains(file));
}

// Their change to one window's element, seen while that window has changes of its own, is not
// forgotten when another window of the file is saved: the first window's Save still asks.
TEST_F(ReloadTest, SavingAnotherWindowOfTheFileDoesNotHideTheirChange)
{
    frmChild *options = open(QStringLiteral("Options"));
    frmChild *mainWindow = open(QStringLiteral("Main"));
    ASSERT_TRUE(options && mainWindow);
    mainWindow->placeNewControl(ControlType::Button, QRect(20, 60, 75, 21));
    theyWrite(replaced(fixtureBytes(), "<Caption>Go</Caption>", "<Caption>Run</Caption>"));
    settle();
    ASSERT_TRUE(barShows(mainWindow));
    EXPECT_TRUE(options->undoStack()->isClean()) << "Options followed the file";

    options->placeNewControl(ControlType::Button, QRect(20, 60, 75, 21));
    prompter.answerFile(file);
    ASSERT_TRUE(gui->fileCommands().saveWindow(*options));
    ASSERT_TRUE(prompter.messages().empty());
    ASSERT_TRUE(decodeInterfaceBytes(fileBytes(file)).contains(u"<Caption>Run</Caption>"));

    prompter.answerFile(file);
    prompter.answerMessage(QMessageBox::Cancel);
    EXPECT_FALSE(gui->fileCommands().saveWindow(*mainWindow));
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_TRUE(prompter.messages()[0].text.startsWith(u"main.xml changed on disk since 'Main'"))
        << prompter.messages()[0].text.toStdString();
    EXPECT_TRUE(decodeInterfaceBytes(fileBytes(file)).contains(u"<Caption>Run</Caption>"));
}

} // namespace
