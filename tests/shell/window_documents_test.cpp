// Window documents: doNew, the project tree beside the open windows, and closing.
#include "designer/design_window.h"
#include "scripted_prompter.h"
#include "shell/main_window.h"
#include "test_context.h"
#include "tree_lines.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace panecraft;

namespace {

// Records every save and answers as told.
class RecordingSaver : public WindowSaver
{
public:
    bool saveWindow(frmChild &window) override
    {
        saved << window.tag();
        return result;
    }
    QStringList saved;
    bool result = true;
};

class WindowDocumentsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gui = std::make_unique<frmGUI>(context.context(), prompter);
        gui->setWindowSaver(&saver);
        gui->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // Whatever a test left open closes without questions.
        for (frmChild *window : gui->designWindows())
            window->closeWithoutAsking();
        QApplication::processEvents();
    }

    void newProject() { gui->menuAction(QStringLiteral("mnufilenewfile"))->trigger(); }
    // The user closes a design window by its close box (the question is answered by `answer`).
    void userCloses(frmChild *window, QMessageBox::StandardButton answer)
    {
        prompter.answerMessage(answer);
        window->close();
        QApplication::processEvents();
    }
    QStringList tree() const { return test::treeLines(gui->tvWindows()); }

    test::TestContext context{1.5f};
    test::ScriptedPrompter prompter;
    RecordingSaver saver;
    std::unique_ptr<frmGUI> gui;
};

} // namespace

TEST_F(WindowDocumentsTest, NewProjectTwiceGroupsUnderNew)
{
    context.enableLog();
    newProject();
    newProject();
    EXPECT_EQ(tree(), (QStringList{"K-new|new|1", "  Win-new-Window 1|Window 1|3",
                                   "  Win-new-Window 2|Window 2|3"}));
    EXPECT_TRUE(gui->tvWindows()->topLevelItem(0)->isExpanded());

    const QList<frmChild *> windows = gui->designWindows();
    ASSERT_EQ(windows.size(), 2);
    EXPECT_EQ(gui->activeDesignWindow(), windows[1]) << "the new window is the active one";
    EXPECT_EQ(windows[0]->windowTitle(), u"Window 1");
    EXPECT_EQ(windows[1]->tag(), u"Window{|}2");
    EXPECT_FALSE(windows[1]->bSaved);
    EXPECT_FALSE(windows[1]->bIsLoading);

    const auto &records = context->state.WindowProperties;
    ASSERT_EQ(records.size(), 3u) << "element 0 stays a placeholder";
    EXPECT_TRUE(records[0].sId.isEmpty());
    EXPECT_EQ(records[2].sId, u"Window2");
    EXPECT_EQ(records[2].sCaption, u"Window 2");
    EXPECT_EQ(records[1].iNodeIndex, 2);
    EXPECT_EQ(records[2].iNodeIndex, 3);
    EXPECT_EQ(gui->cmbItem()->itemText(1), u"Window 2    (Window)");

    QStringList trace = context.logTexts();
    trace.removeIf([](const QString &line) { return line.contains(u"frmChild"); });
    const QStringList oneDoNew{
        "Function Called:  doNew", "    Load newDoc",
        "    newDoc.Show",         "    iWindowCount + 1",
        "    bLoad = False",       "Function Called:  addWindowTree:  File= new  ID= Window 1",
        "    newDoc Caption",      "Function End:  doNew"};
    EXPECT_EQ(trace.mid(0, oneDoNew.size()), oneDoNew);
}

TEST_F(WindowDocumentsTest, NewEmptyProjectGoesUnderUnsaved)
{
    // As the welcome dialog calls it: all texts empty.
    gui->doNew(false, QString(), QString(), QString());
    // Any file text other than "new" means no group as well.
    gui->doNew(false, QStringLiteral("other"), QString(), QString());
    EXPECT_EQ(tree(), (QStringList{"K-unsaved|<unsaved>|1", "  Win-Window 1|Window 1|3",
                                   "  Win-Window 2|Window 2|3"}));
}

TEST_F(WindowDocumentsTest, NewWindowRecordsItsOuterSizeInDialogUnits)
{
    newProject();
    frmChild *window = gui->activeDesignWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), QSize(533, 333));
    EXPECT_EQ(window->pos(), QPoint(12, 12));
    const WindowRecord &record = context->state.WindowProperties[1];
    EXPECT_EQ(record.iPosWidth, 355);
    EXPECT_EQ(record.iPosHeight, 222);
}

TEST_F(WindowDocumentsTest, WindowsReadFromFiles)
{
    // The reader passes the file text and the file's Id, and an empty caption.
    gui->doNew(true, QStringLiteral("a.xml"), QStringLiteral("Window1"), QString());
    EXPECT_TRUE(gui->activeDesignWindow()->bIsLoading);
    gui->doNew(true, QStringLiteral("b.xml"), QStringLiteral("Window1"), QString());
    // The same window of the same file read a second time.
    gui->doNew(true, QStringLiteral("a.xml"), QStringLiteral("Window1"), QString());
    EXPECT_EQ(tree(), (QStringList{"K-a.xml|a.xml|1", "  Win-a.xml-Window1|Window1|3",
                                   "  Win-a.xml-Window1 (2)|Window1|3", "K-b.xml|b.xml|1",
                                   "  Win-b.xml-Window1|Window1|3"}));
    EXPECT_EQ(context->state.WindowProperties[3].sId, u"Window3");
    // No caption comes with a file: the title and the object list show the Id instead.
    EXPECT_TRUE(context->state.WindowProperties[3].sCaption.isEmpty());
    EXPECT_EQ(gui->activeDesignWindow()->windowTitle(), u"Window1");
    EXPECT_EQ(gui->cmbItem()->itemText(0), u"Window1    (Window)");

    // Each copy's node goes with its own window.
    const QList<frmChild *> windows = gui->designWindows();
    userCloses(windows[0], QMessageBox::No);
    EXPECT_EQ(tree(), (QStringList{"K-a.xml|a.xml|1", "  Win-a.xml-Window1 (2)|Window1|3",
                                   "K-b.xml|b.xml|1", "  Win-b.xml-Window1|Window1|3"}));
}

TEST_F(WindowDocumentsTest, ClosingWindowsRemovesTheirNodesByKey)
{
    newProject();
    newProject();
    gui->doNew(false, QString(), QString(), QString());
    QList<frmChild *> windows = gui->designWindows();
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
    EXPECT_EQ(gui->cmbItem()->count(), 3);
    newProject();
    EXPECT_EQ(tree(), (QStringList{"K-new|new|1", "  Win-new-Window 4|Window 4|3"}));
    EXPECT_EQ(context->state.WindowProperties.size(), 5u);
}

TEST_F(WindowDocumentsTest, CancelledUserCloseKeepsWindowAndNode)
{
    newProject();
    frmChild *window = gui->activeDesignWindow();
    userCloses(window, QMessageBox::Cancel);
    ASSERT_EQ(gui->designWindows().size(), 1);
    EXPECT_EQ(prompter.messages().back().text, u"Save Window 'Window1' Before Closing?");
    EXPECT_EQ(prompter.messages().back().title, u"Quilloria Panecraft");
    EXPECT_EQ(tree().size(), 2);

    // Yes with a save that does not happen keeps it too.
    saver.result = false;
    userCloses(window, QMessageBox::Yes);
    EXPECT_EQ(gui->designWindows().size(), 1);
    EXPECT_EQ(saver.saved, QStringList{"Window{|}1"});
    EXPECT_EQ(tree().size(), 2);

    saver.result = true;
    userCloses(window, QMessageBox::Yes);
    EXPECT_TRUE(gui->designWindows().isEmpty());
    EXPECT_EQ(saver.saved.size(), 2);
}

TEST_F(WindowDocumentsTest, SavingUnderAFileNameMovesTheNode)
{
    newProject();
    newProject();
    frmChild *first = gui->designWindows()[0];
    const int index =
        gui->addWindowTree(QStringLiteral("dialogs.xml"), QStringLiteral("Window 1"), true, first);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(tree(), (QStringList{"K-new|new|1", "  Win-new-Window 2|Window 2|3",
                                   "K-dialogs.xml|dialogs.xml|1",
                                   "  Win-dialogs.xml-Window 1|Window 1|3"}));
    // The moved node is the one that goes when the window closes.
    userCloses(first, QMessageBox::No);
    EXPECT_EQ(tree(), (QStringList{"K-new|new|1", "  Win-new-Window 2|Window 2|3"}));
}

TEST_F(WindowDocumentsTest, ClosingTheMainWindowAsksEveryWindowAndCancelKeepsAll)
{
    newProject();
    newProject();
    prompter.answerMessage(QMessageBox::Yes);
    prompter.answerMessage(QMessageBox::Cancel);
    EXPECT_FALSE(gui->close());
    QApplication::processEvents();

    EXPECT_TRUE(gui->isVisible());
    EXPECT_EQ(gui->designWindows().size(), 2);
    EXPECT_EQ(saver.saved, QStringList{"Window{|}1"}) << "the first was saved at once";
    ASSERT_EQ(prompter.messages().size(), 2u);
    EXPECT_EQ(prompter.messages()[0].text, u"Save Window 'Window1' Before Closing?");
    EXPECT_EQ(prompter.messages()[1].text, u"Save Window 'Window2' Before Closing?");
    EXPECT_EQ(tree().size(), 3);
}

TEST_F(WindowDocumentsTest, AFailedSaveKeepsTheProgramOpen)
{
    newProject();
    newProject();
    saver.result = false;
    prompter.answerMessage(QMessageBox::Yes);
    EXPECT_FALSE(gui->close());
    QApplication::processEvents();
    EXPECT_TRUE(gui->isVisible());
    EXPECT_EQ(gui->designWindows().size(), 2);
    EXPECT_EQ(prompter.messages().size(), 1u) << "nothing more is asked after the failure";
}

TEST_F(WindowDocumentsTest, ExitClosesEverythingAfterTheQuestions)
{
    newProject();
    newProject();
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

    prompter.answerMessage(QMessageBox::No);
    prompter.answerMessage(QMessageBox::Yes);
    gui->menuAction(QStringLiteral("mnufileexit"))->trigger();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(gui->isVisible());
    EXPECT_TRUE(gui->designWindows().isEmpty());
    EXPECT_EQ(saver.saved, QStringList{"Window{|}2"});
    EXPECT_TRUE(watch.isNull()) << "every other window is unloaded";
    // Windows closed by the program keep their nodes: nothing is left to show them anyway.
    EXPECT_EQ(tree().size(), 3);
}

TEST_F(WindowDocumentsTest, SaveCommandsGoThroughTheSaver)
{
    newProject();
    newProject();
    gui->menuAction(QStringLiteral("mnufilesave"))->trigger();
    EXPECT_EQ(saver.saved, QStringList{"Window{|}2"});
    saver.saved.clear();
    QTest::mouseClick(gui->tbTop()->findChild<QToolButton *>(QStringLiteral("saveall")),
                      Qt::LeftButton);
    EXPECT_EQ(saver.saved, (QStringList{"Window{|}1", "Window{|}2"})) << "in load order";
}

TEST_F(WindowDocumentsTest, DeleteOnTheContextMenuActsOnTheActiveWindow)
{
    newProject();
    frmChild *window = gui->activeDesignWindow();
    ASSERT_GE(window->addControl(QStringLiteral("ButtonControl"), QStringLiteral("Button1"), 10, 10,
                                 75, 23, QStringLiteral("Button 1")),
              0);
    ASSERT_EQ(window->model().controls.size(), 1u);
    QTest::mousePress(window->controlByTag(QStringLiteral("ButtonControl{|}1")), Qt::RightButton);
    ASSERT_FALSE(window->selectedControl.isNull());

    prompter.answerMessage(QMessageBox::No);
    gui->menuAction(QStringLiteral("mnucontroldel"))->trigger();
    EXPECT_EQ(window->model().controls.size(), 1u);
    prompter.answerMessage(QMessageBox::Yes);
    gui->menuAction(QStringLiteral("mnucontroldel"))->trigger();
    EXPECT_TRUE(window->model().controls.empty());
    EXPECT_EQ(prompter.messages().back().text, u"Are You Sure?");
}
