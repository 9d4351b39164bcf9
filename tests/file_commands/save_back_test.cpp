// Saving a window into a file that holds several windows: back into the file it was read from
// (only its element changes), into another file (the questions first), and a file changed by
// another program since.
#include "designer/design_window.h"
#include "file_commands/file_commands.h"
#include "interface_file/file_splice.h"
#include "interface_file/file_text.h"
#include "interface_file/writer.h"
#include "main_window_fixture.h"
#include "properties/property_grid.h"
#include "test_files.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

using namespace panecraft;
using test::fileBytes;

namespace {

// Reads the raw bytes of a test-data file, with the relative path joined to the data folder after
// a slash, so callers pass paths such as commands/three_windows.xml.
QByteArray fixtureBytes(const char *relative)
{
    return fileBytes(QStringLiteral(PANECRAFT_TEST_DATA "/") + QString::fromLatin1(relative));
}

// The fixture's three windows (Main, Options, About) as UTF-16 with its mark, CR LF line ends
// and comments round and between the windows.
QByteArray threeWindowsUtf16()
{
    // The fixture is decoded to text first, so each replacement below works on characters rather
    // than on an encoding; the declaration is then made to say UTF-16 to match the bytes this
    // helper returns.
    QString text = decodeInterfaceBytes(fixtureBytes("commands/three_windows.xml"));
    text.replace(QStringLiteral("encoding=\"UTF-8\""), QStringLiteral("encoding=\"UTF-16\""));
    // The comment goes between Main and Options, outside any window element, so a save of Options
    // must leave it in place while replacing the element after it.
    text.replace(QStringLiteral("\n  <Window Id=\"Options\""),
                 QStringLiteral("\n  <!-- the options -->\n  <Window Id=\"Options\""));
    text.replace(QStringLiteral("</Interfaces>"), QStringLiteral("<!-- end --></Interfaces>"));
    // The line ends are changed last, so the "\n" in the two inserted comments also becomes CR LF;
    // run earlier, those insertions would leave bare LF ends in a CR LF file.
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return splicedFileBytes(text);
}

// Decodes bytes as the interface reader does, so the tests compare texts and not encodings: a
// UTF-8 file and its UTF-16 save give comparable strings.
QString textOf(const QByteArray &bytes)
{
    return decodeInterfaceBytes(bytes);
}

// The text of each window element of `text`, in order.
QStringList windowTexts(const QString &text)
{
    // Unreadable text gives an empty list rather than a failure here, so callers' size assertions
    // report it.
    QStringList out;
    const std::optional<WindowLayout> layout = findWindowLayout(text);
    if (!layout)
        return out;
    // Each span's end is exclusive: a span from 40 to 100 yields the 60 characters of that
    // element, its own tags included and the comments between elements left out.
    for (const WindowSpan &span : layout->windows)
        out << text.sliced(span.begin, span.end - span.begin);
    return out;
}

class SaveBackTest : public test::FolderMainWindowFixture
{
protected:
    // Truncates and writes `name` in the test folder and returns its full path; the QFile closes
    // when it goes out of scope, so the bytes are on disk before the caller opens or reads the
    // file.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString file = path(name);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        return file;
    }
    // Uses EXPECT rather than ASSERT because a fatal assertion cannot return a value; the caller
    // asserts on the null pointer.
    frmChild *openWindow(const QString &file, const QString &id)
    {
        frmChild *window = gui->fileCommands().loadWindow(file, id);
        EXPECT_NE(window, nullptr);
        return window;
    }
    // A dialog answer is queued only when one is given; save() with no argument expects the window
    // to know its file already, and a dialog asked anyway would find nothing scripted.
    void save(std::optional<QString> dialogAnswer = std::nullopt)
    {
        if (dialogAnswer)
            prompter.answerFile(*dialogAnswer);
        trigger("mnufilesave");
    }
    // A button whose caption is `caption`, to be found in the file.
    void addButton(frmChild *window, const QString &caption)
    {
        // Every added button takes the same place, 15,15 with size 75 by 21; the tests find it
        // again by its caption element, and a negative result fails at once.
        ASSERT_GE(
            window->addControl(QStringLiteral("ButtonControl"), caption, 15, 15, 75, 21, caption),
            0);
    }
    // The writer's element of the window, with the line ends of `lineEnd`.
    QString elementOf(const frmChild *window, const QString &lineEnd)
    {
        // The writer builds a whole document and only its window element is kept; the writer's CR
        // LF ends are then swapped, so with "\n" each "\r\n" becomes "\n" and with "\r\n" nothing
        // changes.
        QString element = *writtenWindowElement(buildWindowXml(context->state, window->model()));
        return element.replace(QStringLiteral("\r\n"), lineEnd);
    }
    QString windowId(const frmChild *window)
    {
        // Read from the shared state's window record, so it shows renames such as Options2 and
        // their undo, not the Id the window was opened with.
        return context->state.windowRecord(window->windowRef())->sId;
    }
};

} // namespace

TEST_F(SaveBackTest, BackIntoItsFileOnlyItsElementChanges)
{
    struct Row
    {
        const char *name;
        QByteArray bytes;
        const char *lineEnd;
        bool change;
    };
    // Each encoding is saved once with a change and once without, since an untouched window is
    // still written as the writer's element.
    const Row rows[] = {
        {"UTF-8 without a mark, LF, changed", fixtureBytes("commands/three_windows.xml"), "\n",
         true},
        {"UTF-8 without a mark, LF, untouched", fixtureBytes("commands/three_windows.xml"), "\n",
         false},
        {"UTF-16, CR LF, comments, changed", threeWindowsUtf16(), "\r\n", true},
        {"UTF-16, CR LF, comments, untouched", threeWindowsUtf16(), "\r\n", false},
    };
    // Each row gets a file of its own, main1.xml to main4.xml, so one row's saved state never
    // reaches the next.
    int round = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString name = QStringLiteral("main%1.xml").arg(++round);
        const QString file = write(name, row.bytes);
        const QString before = textOf(row.bytes);
        frmChild *window = openWindow(file, QStringLiteral("Options"));
        ASSERT_NE(window, nullptr);
        if (row.change)
            addButton(window, QStringLiteral("Added"));

        // The first Save asks, starting at the file; saving into it asks nothing more.
        const std::size_t asked = prompter.fileRequests().size();
        save(file);
        ASSERT_EQ(prompter.fileRequests().size(), asked + 1);
        EXPECT_EQ(prompter.fileRequests().back().initialName, name);
        EXPECT_EQ(prompter.fileRequests().back().initialFolder, dir.path());
        // The dialog opens on the file itself and does not confirm overwriting, as the file is the
        // window's own.
        EXPECT_FALSE(prompter.fileRequests().back().confirmOverwrite);
        EXPECT_TRUE(prompter.messages().empty());

        const QByteArray saved = fileBytes(file);
        // Every save here writes UTF-16 with its little-endian mark, the UTF-8 rows included.
        ASSERT_TRUE(saved.startsWith("\xFF\xFE"));
        const QString after = textOf(saved);
        // Only Options changed: it is the writer's element, in the file's line ends.
        const QStringList windowsBefore = windowTexts(before);
        const QStringList windowsAfter = windowTexts(after);
        ASSERT_EQ(windowsAfter.size(), 3);
        EXPECT_EQ(windowsAfter[0], windowsBefore[0]);
        EXPECT_EQ(windowsAfter[2], windowsBefore[2]);
        // Main and About keep their exact text; Options becomes exactly what the writer makes of
        // the window, in the file's line ends.
        EXPECT_EQ(windowsAfter[1], elementOf(window, QString::fromLatin1(row.lineEnd)));
        EXPECT_EQ(windowsAfter[1].contains(u"<Caption>Added</Caption>"), row.change);
        // Everything else as it was, but for a declaration that now says UTF-16.
        QString expected = withUtf16Declaration(before);
        expected.replace(windowsBefore[1], windowsAfter[1]);
        EXPECT_EQ(after, expected);
        // For a file already in UTF-16 the declaration does not change, so everything before
        // Options, its comment included, is identical.
        if (row.bytes.startsWith("\xFF\xFE")) {
            EXPECT_EQ(after.first(after.indexOf(u"<Window Id=\"Options\"")),
                      before.first(before.indexOf(u"<Window Id=\"Options\"")));
        }

        // A second Save asks nothing and changes nothing.
        save();
        // Still one request in total: the second Save went straight to the known file.
        EXPECT_EQ(prompter.fileRequests().size(), asked + 1);
        EXPECT_EQ(fileBytes(file), saved);
        window->closeWithoutAsking();
    }
}

TEST_F(SaveBackTest, IntoAnotherFileWithWindowsAsksFirst)
{
    struct Row
    {
        const char *name;
        QMessageBox::StandardButton answer;
    };
    const Row rows[] = {
        {"keep the others", QMessageBox::Yes},
        {"replace the whole file", QMessageBox::Discard},
        {"cancel", QMessageBox::Cancel},
    };
    int round = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString name = QStringLiteral("other%1.xml").arg(++round);
        const QByteArray original = fixtureBytes("commands/three_windows.xml");
        const QString file = write(name, original);
        trigger("mnufilenewfile");
        // The new window belongs to no file yet, so its Save puts it into a file holding other
        // windows.
        frmChild *window = gui->documents().activeDesignWindow();
        ASSERT_NE(window, nullptr);
        const QString id = windowId(window);

        // A fresh prompter, so the single question below is messages()[0].
        prompter = test::ScriptedPrompter();
        prompter.answerMessage(row.answer);
        save(file);
        ASSERT_EQ(prompter.messages().size(), 1u);
        const test::AskedMessage &question = prompter.messages()[0];
        // All three of the file's windows count as others, because none has the new window's Id.
        EXPECT_EQ(question.text, QStringLiteral("%1 holds 3 other windows. Save '%2' into it and "
                                                "keep them?")
                                     .arg(name, id));
        // Yes and Discard are shown with texts of their own; Cancel keeps its usual text.
        const ButtonTexts texts{{QMessageBox::Yes, QStringLiteral("Keep the others")},
                                {QMessageBox::Discard, QStringLiteral("Replace the whole file")}};
        EXPECT_EQ(question.buttonTexts, texts);
        EXPECT_EQ(question.buttons, QMessageBox::Yes | QMessageBox::Discard | QMessageBox::Cancel);

        const QString written = buildWindowXml(context->state, window->model());
        switch (row.answer) {
        // Keeping the others appends the element after the last window and turns the declaration
        // to UTF-16.
        case QMessageBox::Yes: {
            const QString before = textOf(original);
            EXPECT_EQ(textOf(fileBytes(file)),
                      withUtf16Declaration(
                          *appendWindowElement(before, elementOf(window, QStringLiteral("\n")))));
            EXPECT_TRUE(window->bSaved);
            // It belongs to the file now, as its fourth window: Save replaces that one.
            addButton(window, QStringLiteral("Later"));
            save();
            const QStringList windows = windowTexts(textOf(fileBytes(file)));
            ASSERT_EQ(windows.size(), 4);
            EXPECT_TRUE(windows[3].contains(u"<Caption>Later</Caption>"));
            // The later Save rewrites only the fourth element; the first three stay as they were
            // read.
            EXPECT_EQ(windows.first(3), windowTexts(before));
            break;
        }
        case QMessageBox::Discard:
            // Replacing the whole file writes the window alone, as the writer's full document.
            EXPECT_EQ(fileBytes(file), interfaceFileBytes(written));
            break;
        default:
            // Cancel leaves both the file and the window's unsaved state as they were.
            EXPECT_EQ(fileBytes(file), original);
            EXPECT_FALSE(window->bSaved);
        }
        window->closeWithoutAsking();
    }
}

TEST_F(SaveBackTest, AFileWithAWindowOfTheSameIdAsksWhichToKeep)
{
    struct Row
    {
        const char *name;
        QMessageBox::StandardButton answer;
        QStringList ids; // the file's windows afterwards
        const char *windowId;
    };
    const Row rows[] = {
        {"replace it", QMessageBox::Yes, {"Main", "Options", "About"}, "Options"},
        {"add it under a free Id",
         QMessageBox::No,
         {"Main", "Options", "About", "Options2"},
         "Options2"},
        {"cancel", QMessageBox::Cancel, {"Main", "Options", "About"}, "Options"},
    };
    const QByteArray original = fixtureBytes("commands/three_windows.xml");
    int round = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ++round;
        const QString from = write(QStringLiteral("from%1.xml").arg(round), original);
        const QString name = QStringLiteral("into%1.xml").arg(round);
        const QString into = write(name, original);
        frmChild *window = openWindow(from, QStringLiteral("Options"));
        ASSERT_NE(window, nullptr);
        addButton(window, QStringLiteral("Added"));

        prompter = test::ScriptedPrompter();
        // The first question counts 2 others, not 3: the file's own Options is a clash, asked
        // about next.
        prompter.answerMessage(QMessageBox::Yes); // keep the other two
        prompter.answerMessage(row.answer);
        save(into);
        ASSERT_EQ(prompter.messages().size(), 2u);
        EXPECT_EQ(prompter.messages()[0].text,
                  QStringLiteral("%1 holds 2 other windows. Save 'Options' into it and keep "
                                 "them?")
                      .arg(name));
        EXPECT_EQ(prompter.messages()[1].text,
                  QStringLiteral("%1 already holds a window Options.").arg(name));
        const ButtonTexts texts{{QMessageBox::Yes, QStringLiteral("Replace it")},
                                {QMessageBox::No, QStringLiteral("Add as Options2")}};
        EXPECT_EQ(prompter.messages()[1].buttonTexts, texts);

        const QString after = textOf(fileBytes(into));
        QStringList ids;
        const std::optional<WindowLayout> layout = findWindowLayout(after);
        ASSERT_TRUE(layout);
        for (const WindowSpan &span : layout->windows)
            ids << span.id;
        EXPECT_EQ(ids, row.ids);
        EXPECT_EQ(windowId(window), QString::fromLatin1(row.windowId));
        // Saving into another file reads the source file but never writes to it.
        EXPECT_EQ(fileBytes(from), original) << "the file it was read from is not written";
        if (row.answer == QMessageBox::Cancel) {
            EXPECT_EQ(fileBytes(into), original);
        } else {
            const QStringList windows = windowTexts(after);
            // A replaced Options stays at its place, index 1; one added as Options2 goes last,
            // index 3.
            EXPECT_TRUE(windows[row.answer == QMessageBox::Yes ? 1 : 3].contains(
                u"<Caption>Added</Caption>"));
            EXPECT_EQ(windows[0], windowTexts(textOf(original))[0]);
        }
        if (row.answer == QMessageBox::No) {
            // The new Id is one step the user can take back.
            window->undoStack()->undo();
            EXPECT_EQ(windowId(window), u"Options");
        }
        window->closeWithoutAsking();
    }
}

TEST_F(SaveBackTest, AFileChangedOnDiskSinceIsNotSavedOverWithoutAQuestion)
{
    const QString file = write(QStringLiteral("main.xml"), threeWindowsUtf16());
    frmChild *window = openWindow(file, QStringLiteral("Options"));
    ASSERT_NE(window, nullptr);
    // This first save makes the window know the file's bytes; the comment written next is then
    // seen as another program's change.
    save(file);
    ASSERT_TRUE(prompter.messages().empty());

    // Another program adds a comment before the windows.
    QString changed = textOf(fileBytes(file));
    changed.replace(QStringLiteral("<Interfaces "),
                    QStringLiteral("<!-- theirs -->\r\n<Interfaces "));
    write(QStringLiteral("main.xml"), splicedFileBytes(changed));
    const QByteArray theirs = fileBytes(file);
    addButton(window, QStringLiteral("Mine"));

    prompter.answerMessage(QMessageBox::Cancel);
    save();
    // Cancel on the question writes nothing, and the file keeps their bytes.
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text,
              u"main.xml changed on disk since 'Options' was read or saved. Save 'Options' into "
              u"it all the same?");
    EXPECT_EQ(fileBytes(file), theirs);

    prompter.answerMessage(QMessageBox::Save);
    save();
    const QString after = textOf(fileBytes(file));
    EXPECT_TRUE(after.contains(u"<!-- theirs -->")) << "their change outside the window is kept";
    // Options is still the second element, as their comment sits before the root element.
    EXPECT_TRUE(windowTexts(after)[1].contains(u"<Caption>Mine</Caption>"));
    // Saved now: the next Save asks nothing.
    save();
    // Two messages in all, Cancel's and Save's, so the third save asked nothing.
    EXPECT_EQ(prompter.messages().size(), 2u);
}

TEST_F(SaveBackTest, AWindowNoLongerAtItsPlaceIsNotGuessed)
{
    const QString file = write(QStringLiteral("main.xml"), threeWindowsUtf16());
    frmChild *window = openWindow(file, QStringLiteral("Options"));
    ASSERT_NE(window, nullptr);
    save(file);

    // Another program takes the first window out: Options is now the first.
    QString changed = textOf(fileBytes(file));
    // Main's element is removed, so Options moves from index 1 to 0 and About to 1.
    changed.remove(windowTexts(changed)[0]);
    write(QStringLiteral("main.xml"), splicedFileBytes(changed));

    prompter.answerMessage(QMessageBox::Yes); // keep About
    prompter.answerMessage(QMessageBox::Yes); // replace the Options found
    save();
    // The save does not write at the old index; it finds an Options elsewhere in the file and asks
    // about it as about any window of the same Id.
    ASSERT_EQ(prompter.messages().size(), 2u);
    EXPECT_EQ(prompter.messages()[1].text, u"main.xml already holds a window Options.");
    const QStringList windows = windowTexts(textOf(fileBytes(file)));
    ASSERT_EQ(windows.size(), 2);
    // The Options found is replaced where it now stands, in the file's CR LF ends.
    EXPECT_EQ(windows[0], elementOf(window, QStringLiteral("\r\n")));
    EXPECT_EQ(windows[1], windowTexts(changed)[1]);
}

TEST_F(SaveBackTest, WindowsOfOneFileSavedInTurnAskNothingOfEachOther)
{
    const QString file = write(QStringLiteral("main.xml"), threeWindowsUtf16());
    frmChild *options = openWindow(file, QStringLiteral("Options"));
    frmChild *about = openWindow(file, QStringLiteral("About"));
    ASSERT_TRUE(options && about);
    addButton(options, QStringLiteral("One"));
    addButton(about, QStringLiteral("Two"));

    // Saving Options changes the file under About: not a change made by another program.
    gui->documents().activate(options);
    save(file);
    gui->documents().activate(about);
    save(file);
    // Options' save changed the file under About, yet About's save asks nothing, since the change
    // was this program's own.
    EXPECT_TRUE(prompter.messages().empty());
    const QStringList windows = windowTexts(textOf(fileBytes(file)));
    ASSERT_EQ(windows.size(), 3);
    EXPECT_TRUE(windows[1].contains(u"<Caption>One</Caption>"));
    EXPECT_TRUE(windows[2].contains(u"<Caption>Two</Caption>"));
}

TEST_F(SaveBackTest, SaveAllWritesEachFileWithEveryWindowThatBelongsToIt)
{
    const QString file = write(QStringLiteral("main.xml"), threeWindowsUtf16());
    gui->fileCommands().openEveryWindow(file);
    const QList<frmChild *> read = gui->documents().designWindows();
    // The file's three windows open in file order, so read[0] is Main and read[2] is About.
    ASSERT_EQ(read.size(), 3);
    addButton(read[0], QStringLiteral("One"));
    addButton(read[2], QStringLiteral("Two"));
    trigger("mnufilenewfile"); // belongs to no file: the dialog asks for it alone
    const QString newId = windowId(gui->documents().activeDesignWindow());
    prompter.answerFile(path(QStringLiteral("new.xml")));

    trigger("mnufilesaveall");
    // Only the new window, which has no file, causes a dialog, titled with its Id.
    ASSERT_EQ(prompter.fileRequests().size(), 1u);
    EXPECT_EQ(prompter.fileRequests()[0].title, QStringLiteral("Save File... (%1)").arg(newId));
    EXPECT_TRUE(prompter.messages().empty());
    const QString after = textOf(fileBytes(file));
    EXPECT_TRUE(after.contains(u"<!-- the options -->") && after.contains(u"<!-- end -->"));
    const QStringList windows = windowTexts(after);
    ASSERT_EQ(windows.size(), 3);
    EXPECT_TRUE(windows[0].contains(u"<Caption>One</Caption>"));
    // Options had no changes, yet it is open and rewritten as the writer's element.
    EXPECT_EQ(windows[1], elementOf(read[1], QStringLiteral("\r\n"))) << "open, so written too";
    EXPECT_TRUE(windows[2].contains(u"<Caption>Two</Caption>"));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("new.xml"))));
    for (const frmChild *window : read) {
        EXPECT_TRUE(window->bSaved);
        EXPECT_EQ(window->sSavePath, file);
    }
    // Four windows were saved: the file's three and the new one.
    EXPECT_EQ(child<QLabel>("lblStatus")->text(), u"Saved 4 windows");

    // Saved again, nothing changes.
    const QByteArray saved = fileBytes(file);
    trigger("mnufilesaveall");
    EXPECT_EQ(fileBytes(file), saved);
    EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(SaveBackTest, AWindowOpenAlreadyIsShownNotOpenedTwice)
{
    const QString file = write(QStringLiteral("main.xml"), threeWindowsUtf16());
    frmChild *options = openWindow(file, QStringLiteral("Options"));
    ASSERT_NE(options, nullptr);
    addButton(options, QStringLiteral("Mine"));
    openWindow(file, QStringLiteral("About"));

    // Opening a window already open returns that window and activates it, keeping its unsaved
    // changes.
    EXPECT_EQ(openWindow(file, QStringLiteral("Options")), options);
    EXPECT_EQ(gui->documents().activeDesignWindow(), options);
    gui->fileCommands().openEveryWindow(file);
    // Only Main was added, since Options and About were open already.
    EXPECT_EQ(gui->documents().designWindows().size(), 3) << "only Main was not open yet";
    // Options' two controls from the file plus Mine make 3.
    EXPECT_EQ(options->model().controls.size(), 3u) << "the changes made are still there";
}

TEST_F(SaveBackTest, TheGridRefusesAnIdAnotherWindowOfItsFileHas)
{
    // Only Options is open: Main and About are in the file all the same, and Save writes into
    // it, so the file would name two windows alike.
    const QString file = write(QStringLiteral("main.xml"), threeWindowsUtf16());
    frmChild *window = openWindow(file, QStringLiteral("Options"));
    ASSERT_NE(window, nullptr);
    PropertyGrid &grid = gui->propertyGrid();
    grid.loadProperties(window->windowRef(), window->windowRef());
    int idRow = 0;
    // The loop stops at rowCount when no row is named ID, which the assertion below then reports.
    while (idRow < grid.rowCount() && grid.rowName(idRow) != u"ID")
        ++idRow;
    ASSERT_LT(idRow, grid.rowCount());

    struct Case
    {
        QString typed;
        const char *refusal; // nullptr: applied
        QString stored;
    };
    const Case cases[] = {
        {QStringLiteral("Main"), "main.xml already holds a window Main. Choose another Id.",
         QStringLiteral("Options")},
        {QStringLiteral("About"), "main.xml already holds a window About. Choose another Id.",
         QStringLiteral("Options")},
        {QStringLiteral("Settings"), nullptr, QStringLiteral("Settings")},
        {QStringLiteral("Options"), nullptr, QStringLiteral("Options")}, // its own place's Id
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const std::size_t asked = prompter.messages().size();
        // A refusal is a message box asked on Return, so its answer has to be queued before
        // typing.
        if (c.refusal)
            prompter.answerMessage(QMessageBox::Ok);
        QLineEdit *box = grid.txtData(idRow);
        box->setFocus();
        // Select all, so the typed text replaces the Id instead of joining it.
        box->selectAll();
        QTest::keyClicks(box, c.typed);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(windowId(window), c.stored);
        // Only a refusal adds a message; an applied Id asks nothing.
        ASSERT_EQ(prompter.messages().size(), asked + (c.refusal ? 1 : 0));
        if (c.refusal) {
            EXPECT_EQ(prompter.messages().back().text, QLatin1StringView(c.refusal));
        }
    }
    // The last case set the Id back to Options, so the file's windows keep their three Ids.
    save(file);
    QStringList ids;
    for (const QString &text : windowTexts(textOf(fileBytes(file))))
        ids << text.section(u'"', 1, 1);
    EXPECT_EQ(ids, (QStringList{QStringLiteral("Main"), QStringLiteral("Options"),
                                QStringLiteral("About")}));
}
