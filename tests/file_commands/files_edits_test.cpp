// Files as users have them, each opened, edited through the design window's commands and saved
// back: outside the window's element the file is unchanged to the byte, the element is the
// writer's, with everything the file held that the designer does not model in its place, and
// neither a second Save nor opening and saving the result again changes anything.
#include "designer/design_window.h"
#include "file_commands/file_commands.h"
#include "interface_file/file_splice.h"
#include "interface_file/file_text.h"
#include "interface_file/writer.h"
#include "main_window_fixture.h"
#include "test_files.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

using namespace panecraft;

namespace files_edits {

struct FileCase
{
    const char *fixture; // under tests/data/interface/edits
    const char *windowId;
    int place; // the window's place among the file's windows
    const char *lineEnd;
    // What the window's element must still hold after every edit, in the writer's escaping.
    std::vector<const char *> kept;
};

const FileCase kFiles[] = {
    {"several_windows_comments.xml",
     "Options",
     1,
     "\n",
     {"<!-- before the Position -->", "<!-- between the controls -->",
      "<!-- at the end of Options -->"}},
    {"image_controls.xml",
     "Pictures",
     0,
     "\r\n",
     {"<Control xsi:type=\"ImageControl\" Id=\"Logo\">", "<File>logo.png</File>",
      "<Transparent>true</Transparent>", "Id=\"Badge\" Frame=\"none\">", "<File>badge.gif</File>"}},
    {"unknown_content.xml",
     "Prefs",
     0,
     "\r\n",
     {"<Window Id=\"Prefs\" Version=\"1\" Theme=\"dark &amp; &quot;plain&quot;\">",
      "<Position Width=\"200\" Height=\"120\" Left=\"4\"><!-- where it opens --></Position>",
      "<TitleBar Height=\"12\"><Text>Hello &amp; bye</Text></TitleBar>",
      "<Controls Layout=\"free\">", "Id=\"Apply\" Default=\"true\">",
      "Height=\"14\" Anchor=\"right\"><!-- anchored --></Position>",
      "<Caption Lang=\"en\">Apply<!-- the verb --></Caption>",
      "<Tooltip>Apply the changes</Tooltip>", "<Font Face=\"Tahoma\">", "<Size>8</Size>",
      "<Italic>true</Italic>", "<Enabled>False</Enabled>", "<Footer Height=\"4\" />"}},
    {"fonts_captions.xml",
     "Texts",
     0,
     "\r\n",
     {"<Caption>Choose me</Caption>", "<Size>7</Size>", "<Bold>true</Bold>",
      "<Caption>Name &amp; place</Caption>", "<Name>Tahoma</Name>", "<Size>9</Size>",
      "<Bold>false</Bold>", "<Caption>Close</Caption>", "<Font />"}},
    {"repeated_window_ids.xml", "Options", 1, "\r\n", {"Id=\"More\"", "<Caption>More</Caption>"}},
    {"prefixed_content.xml",
     "Extended",
     0,
     "\r\n",
     {"ext:skin=\"blue\"", "<ext:Hint>Shown at the bottom</ext:Hint>", "ext:role=\"help\"",
      "<ext:Shortcut>F1</ext:Shortcut>"}},
};

struct EditCase
{
    const char *name;
    // Changes the window through its commands; returns what its element must then hold
    // (empty: nothing more) and what it must no longer hold.
    std::function<std::pair<QString, QString>(frmChild &)> apply;
};

const EditCase kEdits[] = {
    {"untouched", [](frmChild &) { return std::pair<QString, QString>(); }},
    {"move a control",
     [](frmChild &window) {
         DrawnControl *first = window.controls().front();
         window.selectControl(first);
         const int left = first->x();
         window.nudgeSelection(NudgeKey::Right, 6, false);
         EXPECT_GT(first->x(), left);
         return std::pair<QString, QString>();
     }},
    {"delete a control",
     [](frmChild &window) {
         const QString id =
             window.document().controlRecord(window.document().controlRefs()[0])->sId;
         window.selectControl(window.controls().front());
         window.removeSelectedControls(QStringLiteral("Delete"));
         return std::pair(QString(), QStringLiteral("Id=\"%1\"").arg(id));
     }},
    {"add a control",
     [](frmChild &window) {
         DrawnControl *added = window.placeNewControl(ControlType::Button, QRect(150, 100, 60, 20));
         EXPECT_NE(added, nullptr);
         const QString id =
             window.document().controlRecord(window.document().controlRefs().back())->sId;
         return std::pair(QStringLiteral("Id=\"%1\"").arg(id), QString());
     }},
};

class FilesEditsTest : public test::FolderMainWindowFixture
{
protected:
    QString copyFixture(const FileCase &file, const QString &name)
    {
        const QString target = path(name);
        EXPECT_TRUE(test::writeBytes(
            target, test::fileBytes(QStringLiteral(PANECRAFT_TEST_DATA "/interface/edits/") +
                                    QString::fromLatin1(file.fixture))));
        return target;
    }

    // The window at `place` of the file, opened with every window of the file (a file may
    // repeat an Id, so the place tells it); the others are closed again.
    frmChild *openAt(const QString &file, int place)
    {
        gui->fileCommands().openEveryWindow(file);
        frmChild *found = nullptr;
        for (frmChild *window : gui->documents().designWindows()) {
            const std::optional<FileOrigin> &origin = window->document().fileOrigin();
            if (origin && origin->path == file && origin->place == place && !found)
                found = window;
            else
                window->closeWithoutAsking();
        }
        return found;
    }

    void save(const QString &file)
    {
        prompter.answerFile(file);
        trigger("mnufilesave");
    }
};

TEST_F(FilesEditsTest, SavedBackOnlyTheWindowsElementChangesAndKeepsWhatTheFileHeld)
{
    int round = 0;
    for (const FileCase &fileCase : kFiles) {
        for (const EditCase &edit : kEdits) {
            SCOPED_TRACE(std::string(fileCase.fixture) + ", " + edit.name);
            const QString name = QStringLiteral("file%1.xml").arg(++round);
            const QString file = copyFixture(fileCase, name);
            const QString before = decodeInterfaceBytes(test::fileBytes(file));
            frmChild *window = openAt(file, fileCase.place);
            ASSERT_NE(window, nullptr);
            ASSERT_EQ(gui->documents().designWindows().size(), 1);
            const auto [mustHold, mustLose] = edit.apply(*window);

            prompter = test::ScriptedPrompter();
            save(file);
            EXPECT_TRUE(prompter.messages().empty()) << "saving back asks nothing";
            const QByteArray saved = test::fileBytes(file);
            ASSERT_TRUE(saved.startsWith("\xFF\xFE"));
            const QString after = decodeInterfaceBytes(saved);

            // Outside the element: byte for byte, but for a declaration that says UTF-16.
            const std::optional<WindowLayout> layout = findWindowLayout(before);
            ASSERT_TRUE(layout);
            const WindowSpan &span = layout->windows[std::size_t(fileCase.place)];
            QString element =
                *writtenWindowElement(buildWindowXml(context->state, window->model()));
            element.replace(QStringLiteral("\r\n"), QString::fromLatin1(fileCase.lineEnd));
            const QString expected =
                withUtf16Declaration(before.first(span.begin) + element + before.sliced(span.end));
            EXPECT_EQ(after, expected);
            EXPECT_TRUE(element.startsWith(
                QStringLiteral("<Window Id=\"%1\"").arg(QLatin1StringView(fileCase.windowId))));

            // Inside: the writer's form with the kept content in place.
            for (const char *kept : fileCase.kept)
                EXPECT_TRUE(element.contains(QString::fromUtf8(kept))) << kept;
            if (!mustHold.isEmpty()) {
                EXPECT_TRUE(element.contains(mustHold)) << mustHold.toStdString();
            }
            if (!mustLose.isEmpty()) {
                EXPECT_FALSE(element.contains(mustLose)) << mustLose.toStdString();
            }

            // A second Save asks nothing and changes nothing; nor does opening the result and
            // saving it.
            trigger("mnufilesave");
            EXPECT_EQ(test::fileBytes(file), saved);
            window->closeWithoutAsking();
            frmChild *again = openAt(file, fileCase.place);
            ASSERT_NE(again, nullptr);
            save(file);
            EXPECT_TRUE(prompter.messages().empty());
            EXPECT_EQ(decodeInterfaceBytes(test::fileBytes(file)), after);
            again->closeWithoutAsking();
        }
    }
}

} // namespace files_edits
