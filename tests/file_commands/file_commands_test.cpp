// The file commands end to end on the real main window: Open through the open dialog and the
// window chooser, windows read into design windows, Save, Save All and the close question
// writing real files, and what a failing write leaves behind.
#include "designer/design_window.h"
#include "designer/drawn_controls.h"
#include "designer/kept_bar.h"
#include "file_commands/file_commands.h"
#include "interface_file/file_text.h"
#include "interface_file/window_chooser.h"
#include "interface_file/writer.h"
#include "main_window_fixture.h"
#include "model/dialog_units.h"
#include "properties/open_file_dialog.h"
#include "properties/open_file_filter.h"
#include "screenshot.h"
#include "test_files.h"
#include "tree_lines.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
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
#include <memory>

#include <unistd.h>

using namespace panecraft;
using test::fileBytes;

namespace {

const QString kTitle = QStringLiteral("Panecraft");
const QString kInvalid = QStringLiteral("This Doesn't Seem to be a Valid Window XML File.");

QString fixture(const QString &relative)
{
    return QStringLiteral(PANECRAFT_TEST_DATA "/") + relative;
}

QString fileText(const QString &path)
{
    return readInterfaceFileText(path).text;
}

using test::screenshot;

// Finds the chooser from inside its modal loop, drives it and cancels it if it is still open.
// Looks again a few times should showing it take more than one turn of the loop, so that a
// test never hangs in it.
struct ChooserSearch
{
    std::function<void(frmOpen &)> drive;
    bool reached = false;
    bool stopped = false;
    int attempts = 0;
};

void lookForChooser(const std::shared_ptr<ChooserSearch> &search)
{
    if (search->stopped)
        return;
    auto *chooser = qobject_cast<frmOpen *>(QApplication::activeModalWidget());
    if (!chooser) {
        if (++search->attempts < 50)
            QTimer::singleShot(10, [search] { lookForChooser(search); });
        return;
    }
    search->reached = true;
    search->drive(*chooser);
    if (chooser->isVisible())
        chooser->cmdCancel()->click();
}

class FileCommandsTest : public test::FolderMainWindowFixture
{
protected:
    // A fixture copied into the test's folder, so that nothing writes beside the originals.
    QString copied(const QString &relative, const QString &name)
    {
        const QString target = path(name);
        EXPECT_TRUE(QFile::copy(fixture(relative), target)) << relative.toStdString();
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

    void newProject() { trigger("mnufilenewfile"); }
    // File > Open, the open dialog answered with `file`.
    void open(const QString &file)
    {
        prompter.answerFile(file);
        trigger("mnufileopen");
        QApplication::processEvents();
    }
    // File > Save; `dialogAnswer` answers the save dialog when one is expected.
    void save(std::optional<QString> dialogAnswer = std::nullopt)
    {
        if (dialogAnswer)
            prompter.answerFile(*dialogAnswer);
        trigger("mnufilesave");
    }
    void userCloses(frmChild *window, QMessageBox::StandardButton answer)
    {
        prompter.answerMessage(answer);
        window->close();
        QApplication::processEvents();
    }

    // Opens `file`, whose windows the chooser lists, and runs `drive` on the modal chooser
    // while Open waits in it. A chooser that `drive` leaves open is cancelled.
    void openWithChooser(const QString &file, std::function<void(frmOpen &)> drive)
    {
        auto search = std::make_shared<ChooserSearch>();
        search->drive = std::move(drive);
        QTimer::singleShot(0, gui.get(), [search] { lookForChooser(search); });
        open(file);
        EXPECT_TRUE(search->reached) << "the chooser was not shown modally";
        search->stopped = true; // a look still queued ends at once
    }

    const test::AskedMessage &onlyMessage() const
    {
        static const test::AskedMessage none{};
        EXPECT_EQ(prompter.messages().size(), 1u);
        return prompter.messages().empty() ? none : prompter.messages().front();
    }
    const WindowRecord &record(const frmChild *window)
    {
        return *context->state.windowRecord(window->windowRef());
    }
    const ControlRecord &controlRecord(const frmChild *window, std::size_t i)
    {
        return context->state
            .ControlProperties[std::size_t(window->model().controls.at(i).recordIndex)];
    }
    QStringList controlIds(const frmChild *window)
    {
        QStringList ids;
        for (std::size_t i = 0; i < window->model().controls.size(); ++i)
            ids << controlRecord(window, i).sId;
        return ids;
    }
    QStringList tree() const { return test::treeLines(child<QTreeWidget>("tvWindows")); }
};

// ---- drawn, saved, opened again ----------------------------------------------------------

TEST_F(FileCommandsTest, DrawnControlsComeBackFromTheirFile)
{
    newProject();
    frmChild *drawn = gui->documents().activeDesignWindow();
    ASSERT_NE(drawn, nullptr);
    ASSERT_GE(drawn->addControl(QStringLiteral("ButtonControl"), QStringLiteral("Button1"), 30, 45,
                                75, 21, QStringLiteral("Save & Close")),
              0);
    ASSERT_GE(drawn->addControl(QStringLiteral("StaticControl"), QStringLiteral("Static1"), 15, 15,
                                150, 12, QStringLiteral("Name:")),
              0);

    // The first Save asks with an empty name, starting in the documents folder.
    save(path(QStringLiteral("main")));
    const QString mainXml = path(QStringLiteral("main.xml"));
    ASSERT_EQ(prompter.fileRequests().size(), 1u);
    const FileDialogRequest &request = prompter.fileRequests()[0];
    EXPECT_EQ(request.title, u"Save File...");
    EXPECT_EQ(request.initialName, u"");
    EXPECT_EQ(request.initialFolder, LastFolder::documentsFolder());
    EXPECT_TRUE(drawn->bSaved);
    EXPECT_EQ(drawn->sSavePath, mainXml);
    EXPECT_EQ(tree(), (QStringList{"K-main.xml|main.xml|1", "  Win-main.xml-Window 1|Window 1|3"}));
    EXPECT_EQ(record(drawn).iNodeIndex, 2);

    // The file holds the rectangles in dialog units.
    const QString written = fileText(mainXml);
    EXPECT_TRUE(written.contains(u"<Window Id=\"Window1\"")) << written.toStdString();
    EXPECT_TRUE(written.contains(u"<Position Top=\"30\" Width=\"50\" Left=\"20\" Height=\"14\" />"))
        << written.toStdString();
    EXPECT_TRUE(written.contains(u"<Caption>Save &amp; Close</Caption>")) << written.toStdString();

    // Later saves write again without a dialog.
    ASSERT_GE(drawn->addControl(QStringLiteral("EditControl"), QStringLiteral("Edit1"), 60, 90, 120,
                                18, QStringLiteral("Edit 1")),
              0);
    save();
    EXPECT_EQ(prompter.fileRequests().size(), 1u);
    const QString rewritten = fileText(mainXml);
    EXPECT_TRUE(rewritten.contains(u"EditControl"));

    // Opened from a copy: main.xml itself would only show the window open already.
    const QString copyXml = path(QStringLiteral("copy.xml"));
    ASSERT_TRUE(QFile::copy(mainXml, copyXml));
    open(copyXml);
    frmChild *read = gui->documents().activeDesignWindow();
    ASSERT_NE(read, drawn);
    EXPECT_EQ(controlIds(read), (QStringList{"Button1", "Static1", "Edit1"}));
    const std::vector<QRect> rects{{30, 45, 75, 21}, {15, 15, 150, 12}, {60, 90, 120, 18}};
    ASSERT_EQ(read->controls().size(), rects.size());
    for (std::size_t i = 0; i < rects.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read->controls()[i]->geometry(), rects[i]);
    }
    DrawnControl *button = read->controlAt(ControlType::Button, 2);
    ASSERT_NE(button, nullptr) << "the second button of the run is element 2";
    EXPECT_EQ(button->shownText(), u"Save & Close");
    EXPECT_EQ(record(read).sId, u"Window1") << "the file's window Id, not Window2";
    EXPECT_FALSE(read->bSaved);
    EXPECT_FALSE(read->bIsLoading);
    // Written again, the window read is the file it came from.
    EXPECT_EQ(interfaceFileBytes(buildWindowXml(context->state, read->model())),
              fileBytes(mainXml));
}

TEST_F(FileCommandsTest, WorkedExampleSavesBackByteForByte)
{
    newProject(); // so that a window numbered by count would be Window2
    const QString original = copied(QStringLiteral("interface/worked_example.xml"),
                                    QStringLiteral("worked_example.xml"));
    open(original);
    frmChild *read = gui->documents().activeDesignWindow();
    ASSERT_EQ(gui->documents().designWindows().size(), 2);
    EXPECT_EQ(record(read).sId, u"Window1");
    EXPECT_EQ(read->size(), QSize(270, 180));
    EXPECT_EQ(record(read).iPosWidth, 180);
    EXPECT_EQ(record(read).iPosHeight, 120);
    EXPECT_EQ(controlIds(read), (QStringList{"Button1", "Static1"}));
    EXPECT_EQ(tree(), (QStringList{"K-new|new|1", "  Win-new-Window 1|Window 1|3",
                                   "K-worked_example.xml|worked_example.xml|1",
                                   "  Win-worked_example.xml-Window1|Window1|3"}));
    screenshot(gui.get(), QStringLiteral("files_window_read"));

    // The first save of a read window asks, starting where the file was opened; its new node
    // carries the window's Id (the window has no caption).
    save(path(QStringLiteral("copy.xml")));
    ASSERT_EQ(prompter.fileRequests().size(), 2u);
    EXPECT_EQ(prompter.fileRequests()[1].initialFolder, dir.path());
    EXPECT_EQ(fileBytes(path(QStringLiteral("copy.xml"))), fileBytes(original));
    EXPECT_EQ(tree(), (QStringList{"K-new|new|1", "  Win-new-Window 1|Window 1|3",
                                   "K-copy.xml|copy.xml|1", "  Win-copy.xml-Window1|Window1|3"}));

    // The close question names the file's Id, and a second save writes without asking.
    prompter.answerMessage(QMessageBox::Yes);
    read->close();
    QApplication::processEvents();
    EXPECT_EQ(prompter.messages().back().text, u"Save Window 'Window1' Before Closing?");
    EXPECT_EQ(gui->documents().designWindows().size(), 1);
    EXPECT_EQ(prompter.fileRequests().size(), 2u);
    EXPECT_EQ(fileBytes(path(QStringLiteral("copy.xml"))), fileBytes(original));
}

TEST_F(FileCommandsTest, OpenAndSaveTraceOnlyTheProceduresTheLogKnows)
{
    const QString original = copied(QStringLiteral("interface/worked_example.xml"),
                                    QStringLiteral("worked_example.xml"));
    context.enableLog();
    open(original);
    save(path(QStringLiteral("copy.xml")));
    ASSERT_EQ(gui->documents().designWindows().size(), 1);

    // The file commands' only line of their own is the recent list's; reading goes on with
    // doNew's trace.
    const QStringList trace = context.logTexts();
    ASSERT_GE(trace.size(), 2);
    EXPECT_EQ(trace[0], u"Function Called:  saveRecentFiles");
    EXPECT_EQ(trace[1], u"Function Called:  doNew");
    const QStringList known{"saveRecentFiles",
                            "doNew",
                            "addWindowTree",
                            "removeTreeNode",
                            "loadProperties",
                            "addPropertyItems",
                            "addPropertyCombo",
                            "addPropertyButton",
                            "addPropertyTexts",
                            "fixPropertyTexts",
                            "removePropertyTexts",
                            "removePropertyCombos",
                            "removePropertyColourPreviews",
                            "setPropertiesButtonControl",
                            "setPropertiesCheckBoxControl",
                            "setPropertiesStaticControl",
                            "setPropertiesListViewControl",
                            "SizeControl",
                            "clsControlSizer.AttachForm",
                            "clsControlSizer.AttachControl"};
    const QString called = QStringLiteral("Function Called:  ");
    for (const QString &line : trace) {
        if (!line.startsWith(called))
            continue;
        const QString name = line.mid(called.size()).section(QStringLiteral(":  "), 0, 0);
        EXPECT_TRUE(known.contains(name)) << line.toStdString();
    }
}

TEST_F(FileCommandsTest, ReadControlsKeepTheirFileValues)
{
    open(fixture(QStringLiteral("commands/read_details.xml")));
    frmChild *read = gui->documents().activeDesignWindow();
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(prompter.messages().empty());
    EXPECT_FALSE(read->bIsLoading);
    EXPECT_EQ(read->windowTitle(), u"Settings") << "no caption in the file: the Id is shown";
    EXPECT_TRUE(record(read).sCaption.isEmpty());
    EXPECT_EQ(record(read).sId, u"Settings");
    // The renames give the window a strip above its surface, in room of its own: the design's
    // size is the file's.
    EXPECT_EQ(read->designOuterSize(), QSize(270, 180));
    ASSERT_NE(read->keptBar(), nullptr);
    EXPECT_EQ(read->size(), QSize(270, 180 + read->keptBar()->height()));
    // The file's Id and size went in through the window's document, as no step to undo.
    EXPECT_EQ(record(read).iPosWidth, 180);
    EXPECT_EQ(record(read).iPosHeight, 120);
    EXPECT_EQ(read->document().outerSize(), read->designOuterSize());
    EXPECT_EQ(read->undoStack()->count(), 0);
    EXPECT_TRUE(read->undoStack()->isClean());

    // Ids as the file gives them; one taken twice or missing gets the type's next number, and
    // later placements follow on from there.
    EXPECT_EQ(controlIds(read),
              (QStringList{"Heading", "Note", "OK", "Button2", "Button3", "Logo", "Empty"}));
    EXPECT_EQ(context->state.counters.of(ControlType::Button), 3);
    EXPECT_EQ(read->nextElementIndex(ControlType::Button), 4);
    for (const char *entry : {"OK    (ButtonControl)", "Button2    (ButtonControl)",
                              "Logo    (ImageControl)", "Heading    (StaticControl)"}) {
        SCOPED_TRACE(entry);
        EXPECT_GE(child<QComboBox>("cmbItem")->findText(QLatin1StringView(entry)), 0);
    }
    EXPECT_EQ(read->model().controls[5].type, ControlType::Image);

    // Positions: the smallest pixels that give the file's dialog units back.
    const QRect heading = read->controls()[0]->geometry();
    EXPECT_EQ(heading, QRect(15, 23, 75, 21));
    EXPECT_EQ(pixelsToDlgUnits(heading.y(), 1.5f), 15);

    // Fonts: Size 8 shows at 9 points, "TRUE" is bold; Size 0 keeps the placed size; a
    // missing Bold is not bold; a button's Font changes nothing.
    const QFont placed = read->controlAt(ControlType::Static, 3)->font(); // "Empty", no Font
    const QFont big = read->controlAt(ControlType::Static, 1)->font();
    EXPECT_DOUBLE_EQ(big.pointSizeF(), 9.0);
    EXPECT_TRUE(big.bold());
    const QFont note = read->controlAt(ControlType::Static, 2)->font();
    EXPECT_DOUBLE_EQ(note.pointSizeF(), placed.pointSizeF());
    EXPECT_FALSE(note.bold());
    const QFont ok = read->controlAt(ControlType::Button, 1)->font();
    EXPECT_EQ(ok.toString(), read->controlAt(ControlType::Button, 2)->font().toString());
    EXPECT_FALSE(ok.bold());

    // Each element starts afresh: no caption is carried over from the control before it.
    EXPECT_EQ(controlRecord(read, 6).sCaption, u"");
    EXPECT_EQ(read->controls()[6]->shownText(), u"");
    // The grid shows the last control with the Id it took from the file.
    EXPECT_EQ(gui->curProperty(), tagText(read->controls()[6]->ref()));
    PropertyGrid &grid = gui->propertyGrid();
    ASSERT_GT(grid.rowCount(), 0);
    ASSERT_EQ(grid.rowName(0), u"ID");
    EXPECT_EQ(grid.txtData(0)->text(), u"Empty");
    screenshot(gui.get(), QStringLiteral("files_read_details"));
}

// ---- Open: the dialog and what it refuses --------------------------------------------------

// Shown one by one into a visible window, each control read would look for the widget under the
// mouse among all those placed before it: they are placed into hidden contents and appear
// together once all are placed, each of them visible in the end, and the window keeps the focus.
TEST_F(FileCommandsTest, ReadControlsAppearTogetherOnceAllArePlaced)
{
    open(fixture(QStringLiteral("commands/read_details.xml")));
    frmChild *first = gui->documents().activeDesignWindow();
    ASSERT_NE(first, nullptr);

    // How many controls its window held when each control became visible.
    struct ShowWatch : QObject
    {
        std::vector<int> placedAtShow;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            auto *widget = qobject_cast<DrawnControl *>(watched);
            if (event->type() != QEvent::Show || !widget)
                return false;
            for (QObject *up = widget->parent(); up; up = up->parent()) {
                if (auto *window = qobject_cast<frmChild *>(up)) {
                    placedAtShow.push_back(int(window->controls().size()));
                    break;
                }
            }
            return false;
        }
    } watch;
    QApplication::instance()->installEventFilter(&watch);
    // Another file: the window open already would only be shown again.
    open(copied(QStringLiteral("commands/read_details.xml"), QStringLiteral("again.xml")));
    QApplication::instance()->removeEventFilter(&watch);

    frmChild *read = gui->documents().activeDesignWindow();
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read, first);
    const int placed = int(read->controls().size());
    EXPECT_EQ(placed, 7);
    EXPECT_EQ(watch.placedAtShow, std::vector<int>(std::size_t(placed), placed));
    for (const DrawnControl *control : read->controls())
        EXPECT_TRUE(control->isVisible()) << tagText(control->ref()).toStdString();
    EXPECT_EQ(gui->curProperty(), tagText(read->controls().back()->ref()));
    // Where showing the new window put it: on its design surface.
    EXPECT_EQ(QApplication::focusWidget(), read->surface());
}

TEST_F(FileCommandsTest, OpenAsksThroughTheCommonDialog)
{
    // The toolbar button starts the menu entry.
    prompter.answerFile(std::nullopt);
    QTest::mouseClick(child<QToolBar>("tbTop")->findChild<QToolButton *>(QStringLiteral("open")),
                      Qt::LeftButton);
    ASSERT_EQ(prompter.fileRequests().size(), 1u);
    const FileDialogRequest &request = prompter.fileRequests()[0];
    EXPECT_EQ(request.title, u"Choose File");
    EXPECT_EQ(request.filter, u"Tattlewick Window Files (*.xml)");
    EXPECT_EQ(request.filterIndex, 1);
    EXPECT_TRUE(request.fileMustExist);
    EXPECT_TRUE(request.hideReadOnly);
    EXPECT_EQ(request.initialFolder, u"");
    EXPECT_EQ(request.initialName, u"");
    EXPECT_EQ(request.defaultSuffix, u"");
    // Cancelled: nothing else happens.
    EXPECT_TRUE(gui->documents().designWindows().isEmpty());
    EXPECT_TRUE(prompter.messages().empty());

    open(fixture(QStringLiteral("interface/worked_example.xml")));
    const std::int32_t flags = gui->cc().lastFlags();
    EXPECT_TRUE(flags & OpenFileFlag::Explorer);
    EXPECT_TRUE(flags & OpenFileFlag::FileMustExist);
    EXPECT_TRUE(flags & OpenFileFlag::HideReadOnly);
    EXPECT_FALSE(flags & OpenFileFlag::AllowMultiSelect);
    EXPECT_EQ(gui->documents().designWindows().size(), 1);
}

TEST_F(FileCommandsTest, FilesThatAreNotWindowXmlAreRefused)
{
    struct Case
    {
        const char *file;
        const char *why;
    };
    const Case cases[] = {
        {"commands/plain_text.txt", "no XML declaration"},
        {"commands/no_window_tag.xml", "\"<window\" twice, but no \"<Window\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        prompter = test::ScriptedPrompter();
        prompter.answerMessage(QMessageBox::Ok);
        open(fixture(QLatin1StringView(c.file)));
        const test::AskedMessage &message = onlyMessage();
        EXPECT_EQ(message.text, kInvalid);
        EXPECT_EQ(message.title, kTitle);
        EXPECT_EQ(message.icon, QMessageBox::Critical);
        EXPECT_EQ(message.buttons, QMessageBox::Ok);
        EXPECT_TRUE(gui->documents().designWindows().isEmpty());
        EXPECT_TRUE(tree().isEmpty());
    }
}

TEST_F(FileCommandsTest, AFileThatCannotBeReadIsNamed)
{
    const QString missing = path(QStringLiteral("gone.xml"));
    prompter.answerMessage(QMessageBox::Ok);
    open(missing);
    const test::AskedMessage &message = onlyMessage();
    const QString prefix = QStringLiteral("Could not open \"%1\": ").arg(missing);
    EXPECT_TRUE(message.text.startsWith(prefix)) << message.text.toStdString();
    EXPECT_GT(message.text.size(), prefix.size()) << "the reason follows";
    EXPECT_EQ(message.icon, QMessageBox::Critical);
    EXPECT_TRUE(gui->documents().designWindows().isEmpty());

    // The reader itself, as the welcome dialog's recent files call it, makes no empty window.
    prompter.answerMessage(QMessageBox::Ok);
    EXPECT_EQ(gui->fileCommands().loadWindow(missing, QString()), nullptr);
    EXPECT_TRUE(gui->documents().designWindows().isEmpty());
    EXPECT_EQ(prompter.messages().size(), 2u);
    EXPECT_EQ(gui->fileCommands().loadWindow(QString(), QString()), nullptr);
}

TEST_F(FileCommandsTest, OneWindowThatDoesNotParseOpensEmpty)
{
    open(fixture(QStringLiteral("commands/one_window_broken.xml")));
    EXPECT_TRUE(prompter.messages().empty());
    frmChild *read = gui->documents().activeDesignWindow();
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->model().controls.empty());
    EXPECT_FALSE(read->bIsLoading);
    EXPECT_EQ(record(read).sId, u"Window1") << "no Id in the file: the window keeps its own";
    // 0 by 0 units: the smallest window the frame allows, caption and close box included, so
    // that the user can still see, move and close it.
    EXPECT_EQ(read->size(), read->minimumSizeHint());
    EXPECT_GT(read->height(), 0);
    EXPECT_EQ(record(read).iPosHeight, pixelsToDlgUnits(read->height(), 1.5f));
    // Its node, title and entry show that Id, as for any window without a caption.
    EXPECT_EQ(tree(), (QStringList{"K-one_window_broken.xml|one_window_broken.xml|1",
                                   "  Win-one_window_broken.xml-|Window1|3"}));
    EXPECT_EQ(read->windowTitle(), u"Window1");
}

TEST_F(FileCommandsTest, WindowsOutsideInterfacesOpenAsTheReaderFindsThem)
{
    // Two windows by the count, none by the format: no chooser with nothing to choose, but
    // the empty window any such file gives.
    bool chooserShown = false;
    gui->fileCommands().setChooserRunner([&](frmOpen &) {
        chooserShown = true;
        return 0;
    });
    open(fixture(QStringLiteral("commands/windows_outside_interfaces.xml")));
    EXPECT_FALSE(chooserShown);
    EXPECT_TRUE(prompter.messages().empty());
    ASSERT_EQ(gui->documents().designWindows().size(), 1);
    EXPECT_TRUE(gui->documents().activeDesignWindow()->model().controls.empty());
    EXPECT_EQ(tree().value(1), u"  Win-windows_outside_interfaces.xml-|Window1|3");
}

TEST_F(FileCommandsTest, SeveralWindowsThatDoNotParseShowWhereItFails)
{
    prompter.answerMessage(QMessageBox::Ok);
    open(fixture(QStringLiteral("commands/two_windows_broken.xml")));
    const test::AskedMessage &message = onlyMessage();
    // The Position on line 7 is never closed: the parser stops at the end tag on line 8.
    EXPECT_TRUE(message.text.startsWith(kInvalid + QStringLiteral("\n\nLine 8, position ")))
        << message.text.toStdString();
    EXPECT_EQ(message.title, kTitle);
    EXPECT_EQ(message.icon, QMessageBox::Critical);
    EXPECT_TRUE(gui->documents().designWindows().isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A strict parser refuses what XML forbids even where a lenient one would build a tree: Open
// treats such a file as one that does not parse.
TEST_F(FileCommandsTest, FilesThatAreNotWellFormedAreTreatedAsNotParsing)
{
    const QString header = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n"
                                          "<Interfaces>\r\n");
    const QString button =
        QStringLiteral("\t<Window Id=\"Main\" Version=\"1\">\r\n"
                       "\t\t<Control xsi:type=\"ButtonControl\" Id=\"OK\" Id=\"Cancel\" />\r\n"
                       "\t</Window>\r\n");

    // One window: the reader's rule for a text that does not parse, an empty window.
    const QString single = path(QStringLiteral("single.xml"));
    const QString end = QStringLiteral("</Interfaces>");
    ASSERT_FALSE(storeInterfaceFile(single, header + button + end).has_value());
    open(single);
    EXPECT_TRUE(prompter.messages().empty());
    ASSERT_EQ(documents().designWindows().size(), 1);
    EXPECT_TRUE(documents().activeDesignWindow()->model().controls.empty());
    EXPECT_EQ(record(documents().activeDesignWindow()).sId, u"Window1")
        << "no Id read from the file";

    // Two windows: no chooser over a text that does not parse, but where and why it fails.
    bool chooserShown = false;
    gui->fileCommands().setChooserRunner([&](frmOpen &) {
        chooserShown = true;
        return 0;
    });
    const QString several = path(QStringLiteral("several.xml"));
    const QString about = QStringLiteral("\t<Window Id=\"About\" />\r\n");
    ASSERT_FALSE(storeInterfaceFile(several, header + about + button + end).has_value());
    prompter.answerMessage(QMessageBox::Ok);
    open(several);
    EXPECT_FALSE(chooserShown);
    const test::AskedMessage &message = onlyMessage();
    EXPECT_EQ(message.text, kInvalid + QStringLiteral("\n\nLine 5, position 45: The attribute "
                                                      "\"Id\" appears twice in one element."));
    EXPECT_EQ(message.title, kTitle);
    EXPECT_EQ(message.icon, QMessageBox::Critical);
    EXPECT_EQ(documents().designWindows().size(), 1) << "only the window of the first file";
}

// ---- the window chooser -------------------------------------------------------------------

TEST_F(FileCommandsTest, TheChooserReadsTheTickedWindowsInListOrder)
{
    const QString file = fixture(QStringLiteral("commands/three_windows.xml"));
    openWithChooser(file, [&](frmOpen &chooser) {
        EXPECT_EQ(chooser.parentWidget(), gui.get());
        EXPECT_EQ(chooser.sFile, file);
        QListWidget *list = chooser.lstWindows();
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(0)->text(), u"Main");
        EXPECT_EQ(list->item(1)->text(), u"Options");
        EXPECT_EQ(list->item(2)->text(), u"About");
        screenshot(&chooser, QStringLiteral("files_chooser"));
        list->item(2)->setCheckState(Qt::Checked);
        list->item(1)->setCheckState(Qt::Checked);
        QTest::mouseClick(chooser.cmdOpen(), Qt::LeftButton);
    });

    const QList<frmChild *> windows = gui->documents().designWindows();
    ASSERT_EQ(windows.size(), 2);
    EXPECT_EQ(record(windows[0]).sId, u"Options");
    EXPECT_EQ(record(windows[1]).sId, u"About");
    EXPECT_EQ(controlIds(windows[0]), (QStringList{"AutoStart", "Close"}));
    EXPECT_EQ(gui->documents().activeDesignWindow(), windows[1]);
    EXPECT_DOUBLE_EQ(windows[1]->controlAt(ControlType::Static, 1)->font().pointSizeF(), 11.0);
    EXPECT_EQ(tree(), (QStringList{"K-three_windows.xml|three_windows.xml|1",
                                   "  Win-three_windows.xml-Options|Options|3",
                                   "  Win-three_windows.xml-About|About|3"}));
}

TEST_F(FileCommandsTest, TheChooserReadsTheFileAsItWasListed)
{
    // The windows come from the one parse that listed them: a file changed while the chooser
    // is open changes nothing of what opens.
    const QString file = path(QStringLiteral("three.xml"));
    ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("commands/three_windows.xml")), file));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    openWithChooser(file, [&](frmOpen &chooser) {
        const QString changed = QStringLiteral("<?xml version=\"1.0\"?>\n<Interfaces>"
                                               "<Window Id=\"Options\" /></Interfaces>");
        ASSERT_FALSE(storeInterfaceFile(file, changed).has_value());
        chooser.lstWindows()->item(1)->setCheckState(Qt::Checked);
        chooser.lstWindows()->item(2)->setCheckState(Qt::Checked);
        QTest::mouseClick(chooser.cmdOpen(), Qt::LeftButton);
    });
    EXPECT_TRUE(prompter.messages().empty());
    const QList<frmChild *> windows = gui->documents().designWindows();
    ASSERT_EQ(windows.size(), 2);
    EXPECT_EQ(controlIds(windows[0]), (QStringList{"AutoStart", "Close"}));
    EXPECT_EQ(record(windows[1]).sId, u"About");
    EXPECT_EQ(controlIds(windows[1]), (QStringList{"Title"}));
}

TEST_F(FileCommandsTest, EachChooserEntryReadsTheWindowItNames)
{
    // Ids holding a tab and a line break: the entry's text must find its window again, not
    // fall through to the last one.
    openWithChooser(fixture(QStringLiteral("commands/white_space_ids.xml")), [](frmOpen &chooser) {
        chooser.selectWindows(1);
        QTest::mouseClick(chooser.cmdOpen(), Qt::LeftButton);
    });
    const QList<frmChild *> windows = gui->documents().designWindows();
    ASSERT_EQ(windows.size(), 3);
    EXPECT_EQ(record(windows[0]).iPosWidth, 100);
    EXPECT_EQ(record(windows[1]).iPosWidth, 120);
    EXPECT_EQ(record(windows[2]).iPosWidth, 140);
    EXPECT_EQ(record(windows[0]).sId, u"First\tWindow");
}

TEST_F(FileCommandsTest, TheChooserOpensTheWindowAtItsRowWhenIdsRepeat)
{
    // Both windows are called Options: the second row opens the second window, not the first
    // again.
    openWithChooser(fixture(QStringLiteral("interface/edits/repeated_window_ids.xml")),
                    [](frmOpen &chooser) {
                        ASSERT_EQ(chooser.lstWindows()->count(), 2);
                        chooser.lstWindows()->item(1)->setCheckState(Qt::Checked);
                        QTest::mouseClick(chooser.cmdOpen(), Qt::LeftButton);
                    });
    const QList<frmChild *> windows = gui->documents().designWindows();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(record(windows[0]).sId, u"Options");
    EXPECT_EQ(controlIds(windows[0]), (QStringList{"Second", "More"}));
    ASSERT_TRUE(windows[0]->document().fileOrigin());
    EXPECT_EQ(windows[0]->document().fileOrigin()->place, 1);
}

TEST_F(FileCommandsTest, AWindowWithoutControlsShowsItsOwnIdInTheGrid)
{
    const QString file = path(QStringLiteral("main.xml"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("<?xml version=\"1.0\"?>\n<Interfaces>\n  <Window Id=\"Main\" Version=\"1\">\n"
              "    <Position Width=\"100\" Height=\"60\" />\n  </Window>\n</Interfaces>\n");
    out.close();

    open(file);
    const QList<frmChild *> windows = gui->documents().designWindows();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(record(windows[0]).sId, u"Main");
    EXPECT_EQ(gui->curProperty(), tagText(windows[0]->windowRef()));
    PropertyGrid &grid = gui->propertyGrid();
    ASSERT_GT(grid.rowCount(), 0);
    EXPECT_EQ(grid.txtData(0)->text(), u"Main");
}

TEST_F(FileCommandsTest, CancellingTheChooserReadsNothing)
{
    openWithChooser(fixture(QStringLiteral("commands/three_windows.xml")), [](frmOpen &chooser) {
        chooser.lstWindows()->item(0)->setCheckState(Qt::Checked);
        QTest::mouseClick(chooser.cmdCancel(), Qt::LeftButton);
    });
    EXPECT_TRUE(gui->documents().designWindows().isEmpty());
    EXPECT_TRUE(tree().isEmpty());
}

// ---- Save and Save All --------------------------------------------------------------------

TEST_F(FileCommandsTest, CancellingTheSaveDialogLeavesTheWindowUnsaved)
{
    // Nothing to save: no question at all.
    save();
    EXPECT_TRUE(prompter.fileRequests().empty());

    newProject();
    frmChild *window = gui->documents().activeDesignWindow();
    prompter.answerFile(std::nullopt);
    trigger("mnufilesave");
    EXPECT_EQ(prompter.fileRequests().size(), 1u);
    EXPECT_FALSE(window->bSaved);
    EXPECT_EQ(window->sSavePath, u"");
    EXPECT_EQ(tree(), (QStringList{"K-new|new|1", "  Win-new-Window 1|Window 1|3"}));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(FileCommandsTest, SaveAllAsksOnlyForTheNewWindow)
{
    newProject();
    frmChild *first = gui->documents().activeDesignWindow();
    save(path(QStringLiteral("first.xml")));
    ASSERT_TRUE(first->bSaved);
    ASSERT_GE(first->addControl(QStringLiteral("ButtonControl"), QStringLiteral("Button1"), 10, 10,
                                75, 21, QStringLiteral("Later")),
              0);
    newProject();
    frmChild *second = gui->documents().activeDesignWindow();

    prompter.answerFile(path(QStringLiteral("second")));
    QTest::mouseClick(child<QToolBar>("tbTop")->findChild<QToolButton *>(QStringLiteral("saveall")),
                      Qt::LeftButton);
    EXPECT_EQ(prompter.fileRequests().size(), 2u) << "one dialog before, one for the new window";
    EXPECT_EQ(prompter.fileRequests()[1].initialFolder, dir.path()) << "where the last save went";
    EXPECT_TRUE(fileText(path(QStringLiteral("first.xml"))).contains(u"<Caption>Later</Caption>"));
    EXPECT_TRUE(second->bSaved);
    EXPECT_EQ(second->sSavePath, path(QStringLiteral("second.xml")));
    EXPECT_TRUE(fileText(second->sSavePath).contains(u"<Window Id=\"Window2\""));
    EXPECT_EQ(tree(),
              (QStringList{"K-first.xml|first.xml|1", "  Win-first.xml-Window 1|Window 1|3",
                           "K-second.xml|second.xml|1", "  Win-second.xml-Window 2|Window 2|3"}));
}

TEST_F(FileCommandsTest, YesToTheCloseQuestionWritesTheFile)
{
    newProject();
    frmChild *window = gui->documents().activeDesignWindow();
    ASSERT_GE(window->addControl(QStringLiteral("ButtonControl"), QStringLiteral("Button1"), 10, 10,
                                 75, 21, QStringLiteral("Bye")),
              0);
    prompter.answerFile(path(QStringLiteral("closing")));
    userCloses(window, QMessageBox::Yes);
    EXPECT_TRUE(gui->documents().designWindows().isEmpty());
    EXPECT_TRUE(fileText(path(QStringLiteral("closing.xml"))).contains(u"<Caption>Bye</Caption>"));
}

// ---- writes that fail ---------------------------------------------------------------------

TEST_F(FileCommandsTest, AFailedFirstSaveChangesNothing)
{
    // A folder where the file would go, and a read-only file the user picked to replace.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.xml")));
    const QString readOnly = path(QStringLiteral("protected.xml"));
    {
        QFile file(readOnly);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old bytes");
    }
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup));

    newProject();
    frmChild *window = gui->documents().activeDesignWindow();
    const QStringList treeBefore = tree();
    for (const QString &target : {path(QStringLiteral("taken.xml")), readOnly}) {
        SCOPED_TRACE(target.toStdString());
        prompter = test::ScriptedPrompter();
        prompter.answerFile(target);
        // The dialog does not ask before replacing; the save asks about a file that is there.
        const bool replaced = target == readOnly;
        if (replaced)
            prompter.answerMessage(QMessageBox::Yes);
        prompter.answerMessage(QMessageBox::Ok);
        save();
        ASSERT_EQ(prompter.messages().size(), replaced ? 2u : 1u);
        if (replaced) {
            EXPECT_TRUE(prompter.messages()[0].text.endsWith(u"Do you want to replace it?"));
        }
        const test::AskedMessage &message = prompter.messages().back();
        EXPECT_TRUE(message.text.startsWith(QStringLiteral("Could not save \"%1\": ").arg(target)))
            << message.text.toStdString();
        EXPECT_EQ(message.title, kTitle);
        EXPECT_EQ(message.icon, QMessageBox::Critical);
        EXPECT_FALSE(window->bSaved);
        EXPECT_EQ(window->sSavePath, u"");
        EXPECT_EQ(tree(), treeBefore);
    }
    EXPECT_EQ(fileBytes(readOnly), QByteArray("old bytes"));
}

TEST_F(FileCommandsTest, AFailedLaterSaveKeepsTheWindowAndTheOldFile)
{
    newProject();
    frmChild *window = gui->documents().activeDesignWindow();
    const QString target = path(QStringLiteral("kept.xml"));
    save(target);
    const QByteArray before = fileBytes(target);
    ASSERT_FALSE(before.isEmpty());
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup));
    ASSERT_GE(window->addControl(QStringLiteral("ButtonControl"), QStringLiteral("Button1"), 10, 10,
                                 75, 21, QStringLiteral("Unsaved")),
              0);

    prompter.answerMessage(QMessageBox::Ok);
    save();
    EXPECT_TRUE(prompter.messages().back().text.contains(target));
    EXPECT_EQ(prompter.messages().back().icon, QMessageBox::Critical);
    EXPECT_TRUE(window->bSaved);
    EXPECT_EQ(window->sSavePath, target);
    EXPECT_EQ(fileBytes(target), before);

    // From the close question the window stays open, so its work is not lost.
    prompter.answerMessage(QMessageBox::Yes);
    prompter.answerMessage(QMessageBox::Ok);
    window->close();
    QApplication::processEvents();
    EXPECT_EQ(gui->documents().designWindows().size(), 1);
    EXPECT_EQ(prompter.messages().size(), 3u);
    EXPECT_EQ(fileBytes(target), before);
    EXPECT_EQ(tree(), (QStringList{"K-kept.xml|kept.xml|1", "  Win-kept.xml-Window 1|Window 1|3"}));
}

TEST_F(FileCommandsTest, ALaterSaveWritesAWritableFileInAReadOnlyFolder)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders, so the folder's mode decides nothing";
    newProject();
    frmChild *window = gui->documents().activeDesignWindow();
    const QString target = path(QStringLiteral("shared.xml"));
    save(target);
    ASSERT_GE(window->addControl(QStringLiteral("ButtonControl"), QStringLiteral("Button1"), 10, 10,
                                 75, 21, QStringLiteral("Later")),
              0);
    const QFile::Permissions openFolder = QFile::permissions(dir.path());
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));

    save();
    QFile::setPermissions(dir.path(), openFolder);

    EXPECT_TRUE(prompter.messages().empty());
    EXPECT_TRUE(fileText(target).contains(QStringLiteral("<Caption>Later</Caption>")));
}

} // namespace

// ---- texts no file can hold -----------------------------------------------------------------

// The grid refuses such characters; should one reach a record by any other path, Save refuses
// to write a file its own reader would refuse, names the control, writes nothing and leaves the
// window with its unsaved changes.
TEST_F(FileCommandsTest, TextsNoFileCanHoldAreNeverSaved)
{
    newProject();
    frmChild *window = gui->documents().activeDesignWindow();
    ASSERT_GE(window->addControl(QStringLiteral("ButtonControl"), QStringLiteral("Button1"), 10, 10,
                                 75, 21, QStringLiteral("OK")),
              0);
    ControlRecord &button =
        context->state.ControlProperties[std::size_t(window->model().controls.at(0).recordIndex)];
    WindowRecord &windowRecord = *context->state.windowRecord(window->windowRef());

    // A first save, through the save dialog: no file appears and the window stays unsaved.
    const QString never = path(QStringLiteral("never.xml"));
    button.sCaption = QStringLiteral("First line\u000BSecond line");
    window->undoStack()->resetClean();
    prompter.answerFile(never);
    prompter.answerMessage(QMessageBox::Ok);
    save();
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text,
              QStringLiteral("Could not save \"%1\": Button1's Caption holds U+000B, a character "
                             "an interface file cannot store. Nothing was written.")
                  .arg(QDir::toNativeSeparators(never)));
    EXPECT_EQ(prompter.messages()[0].icon, QMessageBox::Critical);
    EXPECT_FALSE(QFileInfo::exists(never));
    EXPECT_FALSE(window->bSaved);
    EXPECT_TRUE(window->windowTitle().endsWith(u'*'));

    // Later saves of a saved window keep the old file byte for byte.
    const QString kept = path(QStringLiteral("kept.xml"));
    button.sCaption = QStringLiteral("OK");
    save(kept);
    ASSERT_TRUE(window->bSaved);
    const QByteArray before = fileBytes(kept);
    struct Row
    {
        const char *name;
        QString *text;
        QString value;
        const char *named; // how the message names the text
    };
    const Row rows[] = {
        {"caption, U+0001", &button.sCaption, QStringLiteral("a\u0001"),
         "Button1's Caption holds U+0001"},
        {"caption, U+FFFE", &button.sCaption, QStringLiteral("a") + QChar(0xFFFE),
         "Button1's Caption holds U+FFFE"},
        {"caption, a lone surrogate", &button.sCaption, QStringLiteral("a") + QChar(0xD800),
         "Button1's Caption holds a lone surrogate (U+D800)"},
        {"control Id", &button.sId, QStringLiteral("B\u0008"),
         "A Button control's Id holds U+0008"},
        {"window Id", &windowRecord.sId, QStringLiteral("W\u001F"), "The window's Id holds U+001F"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString good = std::exchange(*row.text, row.value);
        window->undoStack()->resetClean();
        prompter = test::ScriptedPrompter();
        prompter.answerMessage(QMessageBox::Ok);
        save();
        ASSERT_EQ(prompter.messages().size(), 1u);
        EXPECT_TRUE(prompter.messages()[0].text.contains(QString::fromUtf8(row.named)))
            << prompter.messages()[0].text.toStdString();
        EXPECT_EQ(fileBytes(kept), before);
        EXPECT_TRUE(window->windowTitle().endsWith(u'*'));
        *row.text = good;
    }
}
