// frmCode on real widgets: the two modes, the tree's expand event, Expand All and Collapse All,
// the parse error box, the colours, and opening it from the main window.
#include "code_tree_lines.h"

#include "code_view/code_tree_model.h"
#include "code_view/code_view_layout.h"
#include "code_view/code_window.h"
#include "code_view/xml_highlighter.h"
#include "designer/design_window.h"
#include "interface_file/writer.h"
#include "named_child.h"
#include "scripted_prompter.h"
#include "shell/main_window.h"
#include "shell/window_documents.h"
#include "test_context.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace panecraft;

namespace {

const QString kBroken = QStringLiteral("<?xml version=\"1.0\"?>\r\n<Interfaces>\r\n"
                                       "<Window></Interfaces>\r\n");

class CodeWindowTest : public ::testing::Test
{
protected:
    // A null `text` opens the view as it is with no design window. The view is shown and events
    // are processed before checks, so visibility and layout are real. The model tester aborts the
    // test on any breach of the item-model rules during later expansions.
    void open(std::optional<QString> text)
    {
        view = new frmCode(context.context(), prompter, std::move(text));
        area.addSubWindow(view);
        area.resize(900, 700);
        area.show();
        view->show();
        QApplication::processEvents();
        tester = std::make_unique<QAbstractItemModelTester>(
            &view->treeModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    // Looks up a child widget of the view by object name, searching recursively.
    template <typename T> T *child(const char *name) const
    {
        return view->findChild<T *>(QString::fromLatin1(name));
    }
    QRadioButton *optView(int index) const
    {
        return child<QRadioButton>(index == 0 ? "optView0" : "optView1");
    }
    QTreeView *tvCode() const { return child<QTreeView>("tvCode"); }
    QPlainTextEdit *txtCode() const { return child<QPlainTextEdit>("txtCode"); }
    // Maps a tree key to its model index via `find` on the view's tree.
    QModelIndex indexOfKey(const char16_t *key) const
    {
        return view->treeModel().indexOf(view->tree().find(key));
    }
    // What the user sees of the mode: which of the four controls are shown.
    QString shownControls() const
    {
        // Names are joined in a fixed order, so tests can compare one exact string.
        QStringList shown;
        for (const char *name : {"txtCode", "tvCode", "cmdExpand", "cmdCollapse"}) {
            if (child<QWidget>(name)->isVisible())
                shown << QString::fromLatin1(name);
        }
        return shown.join(u',');
    }

    test::TestContext context{1.5f};
    // Records every message box the view asks for and answers from a queue set up by the test.
    test::ScriptedPrompter prompter;
    QMdiArea area;
    frmCode *view = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(CodeWindowTest, OpensInTextModeWithTheWritersText)
{
    const QString text = test::workedExampleText();
    open(text);
    EXPECT_EQ(view->windowTitle(), u"XML Code");
    EXPECT_EQ(view->size(), kCodeViewSize);
    // The code view has no minimise button.
    EXPECT_FALSE(view->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(optView(0)->isChecked());
    EXPECT_EQ(shownControls(), u"txtCode");
    EXPECT_TRUE(txtCode()->isReadOnly());
    // Every character of the writer's text, its CR LF shown as line ends.
    EXPECT_EQ(txtCode()->toPlainText(), QString(text).replace(u"\r\n"_qs, u"\n"_qs));
    EXPECT_EQ(view->tree().size(), 0); // nothing is parsed before tree mode
    EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(CodeWindowTest, TreeModeShowsTheTopTwoLevelsAndFillsAsTheUserOpens)
{
    open(test::workedExampleText());
    QTest::mouseClick(optView(1), Qt::LeftButton, {}, QPoint(5, 6));
    EXPECT_TRUE(optView(1)->isChecked());
    EXPECT_EQ(shownControls(), u"tvCode,cmdExpand,cmdCollapse");
    // Switching to tree mode is what parses the text and builds the tree.
    ASSERT_TRUE(view->tree().bTreeBuilt());
    const CodeTreeModel &model = view->treeModel();
    // Two top-level rows: the "xml" processing instruction and "Interfaces".
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, 0).data(CodeTreeModel::PictureRole).toString(), u"procinstr");
    EXPECT_EQ(model.index(1, 0).data().toString(), u"Interfaces");
    EXPECT_FALSE(model.index(1, 0).data(Qt::DecorationRole).value<QIcon>().isNull());

    // The tree's expand event fills the level below the opened one.
    tvCode()->expand(indexOfKey(u"2n"));
    const QModelIndex window = indexOfKey(u"3n");
    // Window has four rows: Id, Version, Position and Controls.
    EXPECT_EQ(model.rowCount(window), 4);
    // Position's attributes are one level further down and stay unfilled until Window itself is
    // opened.
    EXPECT_EQ(model.rowCount(indexOfKey(u"4n")), 0);
    tvCode()->expand(window);
    EXPECT_EQ(model.rowCount(indexOfKey(u"4n")), 2); // Position's Width and Height
    EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(CodeWindowTest, SwitchingModesKeepsTheTreeAsTheUserLeftIt)
{
    open(test::workedExampleText());
    // Setting the radio button's check state directly is enough to switch modes, with no click
    // needed.
    optView(1)->setChecked(true);
    tvCode()->expand(indexOfKey(u"2n"));
    tvCode()->expand(indexOfKey(u"3n"));
    const int size = view->tree().size();

    optView(0)->setChecked(true);
    EXPECT_EQ(shownControls(), u"txtCode");
    optView(1)->setChecked(true);
    // Returning to tree mode does not rebuild the tree: its size and every expanded state are
    // kept.
    EXPECT_EQ(view->tree().size(), size);
    EXPECT_TRUE(tvCode()->isExpanded(indexOfKey(u"2n")));
    EXPECT_TRUE(tvCode()->isExpanded(indexOfKey(u"3n")));
    // Controls was filled when Window opened, but it was never expanded.
    EXPECT_FALSE(tvCode()->isExpanded(indexOfKey(u"5n")));
}

TEST_F(CodeWindowTest, ATextThatDoesNotParseIsReportedOnEverySwitch)
{
    // The expected message is built from the same parser's error, so the test does not hard-code
    // the position numbers.
    XmlDocument document;
    ASSERT_FALSE(document.loadXML(kBroken));
    const ParseError error = document.parseError();
    const QString expected =
        QStringLiteral("Error occured when parsing the XML file\n\nError Code: %1\n"
                       "Line Number: %2\nLine Position: %3\nReason: %4\n")
            .arg(error.errorCode)
            .arg(error.line)
            .arg(error.linepos)
            .arg(error.reason);

    open(kBroken);
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        // Because a failed build leaves the tree unbuilt, each switch to tree mode parses again
        // and shows the box again. So an answer is queued before every switch.
        prompter.answerMessage(QMessageBox::Ok);
        optView(1)->setChecked(true);
        ASSERT_EQ(prompter.messages().size(), std::size_t(attempt + 1));
        const test::AskedMessage &asked = prompter.messages().back();
        EXPECT_EQ(asked.title, u"XML Parse Error");
        EXPECT_EQ(asked.text, expected);
        EXPECT_EQ(asked.icon, QMessageBox::Warning);
        EXPECT_EQ(asked.buttons, QMessageBox::Ok);
        // Tree mode's controls are still shown, over an empty model.
        EXPECT_EQ(shownControls(), u"tvCode,cmdExpand,cmdCollapse");
        EXPECT_EQ(view->treeModel().rowCount(), 0);
        optView(0)->setChecked(true);
        // The failed parse leaves the text view's content untouched.
        EXPECT_EQ(txtCode()->toPlainText(), QString(kBroken).replace(u"\r\n"_qs, u"\n"_qs));
    }
}

TEST_F(CodeWindowTest, ExpandAllAsksFirstAndCollapseAllClosesEverything)
{
    open(test::workedExampleText());
    optView(1)->setChecked(true);
    const int size = view->tree().size();
    auto *expand = child<QPushButton>("cmdExpand");

    // Answering No leaves the tree unfilled and unexpanded.
    prompter.answerMessage(QMessageBox::No);
    QTest::mouseClick(expand, Qt::LeftButton);
    ASSERT_EQ(prompter.messages().size(), 1u);
    const test::AskedMessage &asked = prompter.messages().back();
    EXPECT_EQ(asked.title, u"Quilloria Panecraft");
    EXPECT_EQ(asked.text, u"This could take a while, are you sure you want to expand all nodes?");
    EXPECT_EQ(asked.icon, QMessageBox::Question);
    EXPECT_EQ(asked.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(view->tree().size(), size);
    EXPECT_FALSE(tvCode()->isExpanded(indexOfKey(u"2n")));

    prompter.answerMessage(QMessageBox::Yes);
    QTest::mouseClick(expand, Qt::LeftButton);
    EXPECT_GT(view->tree().size(), size);
    // After Expand All the tree is left with drawing updates enabled.
    EXPECT_TRUE(tvCode()->updatesEnabled());
    const QModelIndex caption = indexOfKey(u"9n");
    ASSERT_TRUE(caption.isValid());
    EXPECT_EQ(caption.data().toString(), u"Caption");
    // Walks up from Caption to the top, checking that every ancestor is open.
    for (QModelIndex open = caption; open.isValid(); open = open.parent())
        EXPECT_TRUE(tvCode()->isExpanded(open)) << open.data().toString().toStdString();
    // Everything is filled now: another Expand All takes one pass and adds nothing.
    const int full = view->tree().size();
    // Called directly, `expandAllNodes` returns its pass count, and one pass means the tree was
    // full.
    EXPECT_EQ(view->expandAllNodes(), 1);
    EXPECT_EQ(view->tree().size(), full);

    QTest::mouseClick(child<QPushButton>("cmdCollapse"), Qt::LeftButton);
    // Collapse All closes every level, from the top entries down to the deepest one opened.
    for (const char16_t *key : {u"1n", u"2n", u"3n", u"9n"})
        EXPECT_FALSE(tvCode()->isExpanded(indexOfKey(key)));
    // Both queued answers, No and Yes, were consumed.
    EXPECT_TRUE(prompter.allAnswersUsed());
}

TEST_F(CodeWindowTest, WithoutADesignWindowTheTreeIsEmptyAndNothingIsAsked)
{
    // With no design window the text is a notice, the tree stays empty and no parse error is
    // reported.
    open(std::nullopt);
    EXPECT_EQ(txtCode()->toPlainText(), u"No design window is active.");
    optView(1)->setChecked(true);
    EXPECT_EQ(shownControls(), u"tvCode,cmdExpand,cmdCollapse");
    EXPECT_EQ(view->treeModel().rowCount(), 0);
    EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(CodeWindowTest, ResizingKeepsTheCodeAndTheButtonsAtTheWindowsEdges)
{
    open(test::workedExampleText());
    optView(1)->setChecked(true);
    // Both a larger and a smaller size are tried. The text and the tree share one rectangle from
    // `codeViewLayout`, and both buttons sit 5 pixels from the top at their computed lefts.
    for (const QSize size : {QSize(700, 600), QSize(300, 200)}) {
        view->resize(size);
        const CodeViewLayout layout = codeViewLayout(size);
        EXPECT_EQ(txtCode()->geometry(), layout.code);
        EXPECT_EQ(tvCode()->geometry(), layout.code);
        EXPECT_EQ(child<QPushButton>("cmdCollapse")->pos(), QPoint(layout.collapseLeft, 5));
        EXPECT_EQ(child<QPushButton>("cmdExpand")->pos(), QPoint(layout.expandLeft, 5));
    }
}

TEST_F(CodeWindowTest, TheTextIsColouredAndEveryColourStandsOffTheBackground)
{
    open(test::workedExampleText());
    // Line 3: <Window Id="Window1" Version="1">; "Window" starts at 1.
    const QTextBlock block = txtCode()->document()->findBlockByNumber(2);
    ASSERT_EQ(block.text(), u"<Window Id=\"Window1\" Version=\"1\">");
    const QList<QTextLayout::FormatRange> formats = block.layout()->formats();
    ASSERT_FALSE(formats.isEmpty());
    // The first format covers "Window" just after '<': start 1, length 6.
    EXPECT_EQ(formats.front().start, 1);
    EXPECT_EQ(formats.front().length, 6);

    // Only Base and PlaceholderText are set; the test reads only Base's lightness.
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::PlaceholderText, QColor(140, 140, 140));
    QPalette light;
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::PlaceholderText, QColor(110, 110, 110));
    for (const QPalette &palette : {light, dark}) {
        // Built without a document, so each kind's format can be read directly from the palette's
        // choices.
        const XmlHighlighter highlighter(palette, nullptr);
        const int base = palette.color(QPalette::Base).lightness();
        for (const XmlTextKind kind :
             {XmlTextKind::ElementName, XmlTextKind::AttributeName, XmlTextKind::AttributeValue,
              XmlTextKind::Comment, XmlTextKind::EntityReference}) {
            const int lightness = highlighter.format(kind).foreground().color().lightness();
            // Each colour must differ from the background by at least 90 in lightness. On white
            // (255) it must be at most 165; on a base of 30 it must be at least 120.
            EXPECT_GE(std::abs(lightness - base), 90) << int(kind) << " on " << base;
        }
    }
}

TEST_F(CodeWindowTest, LinesFarDownAreColouredWhenScrolledIntoViewWithTheirStartState)
{
    // A comment that spans lines far below the first screen: its last line starts inside it.
    QString text = QStringLiteral("<?xml version=\"1.0\"?>\r\n<Root>\r\n");
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral("<Item Id=\"%1\"/>\r\n").arg(i);
    text += QStringLiteral("<!-- first\r\nlast --><End/>\r\n</Root>");
    open(text);
    const QTextBlock last = txtCode()->document()->findBlockByNumber(2003);
    ASSERT_EQ(last.text(), u"last --><End/>");
    // Highlighting is deferred: a block far down has no formats until it is shown.
    EXPECT_TRUE(last.layout()->formats().isEmpty()); // not drawn yet

    // Scrolling to the end and repainting draws the last blocks, which forces their highlighting.
    txtCode()->verticalScrollBar()->setValue(txtCode()->verticalScrollBar()->maximum());
    txtCode()->viewport()->repaint();
    const QList<QTextLayout::FormatRange> formats = last.layout()->formats();
    // The block starts inside the comment carried over from the line above, so the first range
    // begins at 0 and covers the 8 characters of "last -->" in italics.
    ASSERT_EQ(formats.size(), 2);
    EXPECT_EQ(formats[0].start, 0);
    EXPECT_EQ(formats[0].length, 8); // "last -->"
    EXPECT_TRUE(formats[0].format.fontItalic());
}

// Opening from the main window: View > XML Code and the toolbar button, one view only.
TEST(CodeViewFromMainWindow, OneViewOnTheActiveDesignWindowBroughtToTheFront)
{
    test::TestContext context{1.5f};
    test::ScriptedPrompter prompter;
    frmGUI gui(context.context(), prompter);
    gui.show();
    QApplication::processEvents();
    QMdiArea *area = test::namedChild<QMdiArea>(gui, "mdiArea");
    // The area also holds design windows, so code views are picked out by type.
    const auto codeViews = [area] {
        QList<frmCode *> views;
        for (QMdiSubWindow *sub : area->subWindowList()) {
            if (auto *view = qobject_cast<frmCode *>(sub))
                views << view;
        }
        return views;
    };

    // No design window: the view says so.
    gui.menuAction(QStringLiteral("mnuviewxml"))->trigger();
    ASSERT_EQ(codeViews().size(), 1);
    EXPECT_EQ(
        codeViews().front()->findChild<QPlainTextEdit *>(QStringLiteral("txtCode"))->toPlainText(),
        u"No design window is active.");
    codeViews().front()->close();
    // Closing takes effect once events are processed, and only then does the view leave the area's
    // list.
    QApplication::processEvents();
    EXPECT_TRUE(codeViews().isEmpty());

    frmChild *design = gui.documents().doNew(false, QStringLiteral("new"), {}, {});
    ASSERT_NE(design, nullptr);
    area->setActiveSubWindow(design);
    // The view shows the writer's output for the new design window, with CR LF turned into line
    // ends.
    const QString expected =
        buildWindowXml(context->state, design->model()).replace(u"\r\n"_qs, u"\n"_qs);
    // The toolbar button opens the same view as the menu item.
    QTest::mouseClick(test::namedChild<QToolButton>(gui, "codeview"), Qt::LeftButton);
    ASSERT_EQ(codeViews().size(), 1);
    frmCode *view = codeViews().front();
    EXPECT_EQ(view->findChild<QPlainTextEdit *>(QStringLiteral("txtCode"))->toPlainText(),
              expected);
    EXPECT_EQ(area->currentSubWindow(), view);
    // With the code view in front, Save has no design window to act on.
    EXPECT_EQ(gui.documents().activeDesignWindow(), nullptr);

    area->setActiveSubWindow(design);
    // Triggering again while a code view exists reuses it and brings it to the front instead of
    // opening a second.
    gui.menuAction(QStringLiteral("mnuviewxml"))->trigger();
    EXPECT_EQ(codeViews(), QList<frmCode *>{view});
    EXPECT_EQ(area->currentSubWindow(), view);
    EXPECT_TRUE(prompter.messages().empty());
}

} // namespace
