// The code view following design windows: the text after every kind of command, the caret and
// the designer's selection both ways, the tree keeping its opened nodes, switching windows.
#include "code_view/code_tree_model.h"
#include "code_view/code_window.h"
#include "code_view/live_text.h"
#include "code_view/text_lines.h"
#include "document/document_commands.h"
#include "interface_file/writer.h"
#include "main_window_fixture.h"
#include "screenshot.h"

#include <QMdiArea>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTreeView>
#include <QUndoStack>

#include <functional>

using namespace panecraft;

namespace {

// Thirty controls make the text far taller than the 600 x 400 view; with four lines per control
// element (start tag, Position, Caption, end tag), b3 and b28 lie 25 elements, that is 100 lines,
// apart, and the selection test asserts more than 40.
constexpr int kControls = 30;

// Each test calls openWindow and then showView; showView is what fills view, text and tree, so
// placeCaret and any other helper reading them may only run after it.
class LiveCodeTest : public test::MainWindowFixture
{
protected:
    // A design window with kControls buttons "b0".. and the code view open beside it.
    frmChild *openWindow(int controls = kControls)
    {
        // The window comes from the document manager and then gets `controls` buttons named b0,
        // b1, ... whose positions step 3 across and 2 down, so no two coincide.
        frmChild *window = documents().doNew(false, QStringLiteral("new"), {}, {});
        for (int i = 0; i < controls; ++i) {
            window->addControl(QStringLiteral("ButtonControl"), QStringLiteral("b%1").arg(i),
                               std::int16_t(10 + 3 * i), std::int16_t(10 + 2 * i), 75, 23,
                               QStringLiteral("Button %1").arg(i));
        }
        // Lets the updates queued by the adds run before the caller reads or shows the window.
        QApplication::processEvents();
        return window;
    }
    frmCode *showView(frmChild *window)
    {
        // The code view menu command works from the active subwindow, so the design window is made
        // active first, and the new view is then whichever subwindow is current.
        child<QMdiArea>("mdiArea")->setActiveSubWindow(window);
        trigger("mnuviewxml");
        view = qobject_cast<frmCode *>(child<QMdiArea>("mdiArea")->currentSubWindow());
        // A fixed size keeps the number of visible lines, and with it the scroll values the tests
        // compare, the same on every run.
        view->resize(600, 400);
        text = view->findChild<QPlainTextEdit *>(QStringLiteral("txtCode"));
        tree = view->findChild<QTreeView *>(QStringLiteral("tvCode"));
        QApplication::processEvents();
        return view;
    }
    QString writerText(const frmChild &window) const
    {
        // The reference text: the writer's XML for the window's current state and model, with line
        // ends made single LFs by viewLineEnds; the view's plain text is compared against it.
        return viewLineEnds(buildWindowXml(window.document().state(), window.model()));
    }
    // The line (from 0) of `id`'s start tag in the writer's text.
    int idLine(const frmChild &window, const QString &id) const
    {
        // Splitting on LF alone is enough because viewLineEnds left no other line end; the closing
        // quote in the search keeps "b1" from matching "b10", and -1 means no line has that Id.
        const QStringList lines = writerText(window).split(u'\n');
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].contains(QStringLiteral("Id=\"%1\"").arg(id)))
                return i;
        }
        return -1;
    }
    // Control n of the window, in creation order, and its Id.
    static ObjectRef nth(const frmChild &window, int n)
    {
        // Index n follows controlRefs order, so after a delete the same n names a different
        // control.
        return window.document().controlRefs()[std::size_t(n)];
    }
    static QString idOf(const frmChild &window, int n)
    {
        return window.document().controlRecord(nth(window, n))->sId;
    }
    void placeCaret(int line, int column = 2)
    {
        // The block number is the line; moving `column` characters in puts the caret inside that
        // line, and setting the cursor is the caret move the tests then check the selection
        // against.
        QTextCursor cursor(text->document()->findBlockByNumber(line));
        cursor.setPosition(cursor.position() + column);
        text->setTextCursor(cursor);
    }
    std::vector<QString> selectedIds(const frmChild &window) const
    {
        std::vector<QString> ids;
        // Ids rather than refs, so results compare directly with idOf.
        for (const ObjectRef &ref : window.selectedRefs())
            ids.push_back(window.document().controlRecord(ref)->sId);
        return ids;
    }

    // Set by showView and null before it.
    frmCode *view = nullptr;
    QPlainTextEdit *text = nullptr;
    QTreeView *tree = nullptr;
};

// One command of each kind on b27 (late in the order, so a reorder touches few lines).
struct CommandRow
{
    // Passed to SCOPED_TRACE, so a failure names its command.
    const char *name;
    // Gets the window, its document and b27's ref; the rows acting through the window ignore the
    // ref and use the current selection, which the test sets to b27 beforehand.
    std::function<void(frmChild &window, WindowDocument &document, const ObjectRef &ref)> run;
};

// Returns ref, record before and record after; the after record is a copy whose caption holds &, <
// and >, characters XML must escape, so the writer's Caption line for that control changes.
ControlChange captionChange(WindowDocument &document, const ObjectRef &ref)
{
    // A copy, so the before record read again on the return line is still unchanged.
    ControlRecord after = *document.controlRecord(ref);
    after.sCaption = QStringLiteral("Save & <close>");
    return {ref, *document.controlRecord(ref), after};
}

// Rows using window methods act on the selection; the others push a command straight onto the
// document's undo stack, so every row leaves steps the test can undo and redo.
const CommandRow kCommands[] = {
    {"move", [](frmChild &w, WindowDocument &,
                const ObjectRef &) { w.nudgeSelection(NudgeKey::Right, 12, false); }},
    {"resize", [](frmChild &w, WindowDocument &,
                  const ObjectRef &) { w.nudgeSelection(NudgeKey::Down, 6, true); }},
    {"caption",
     [](frmChild &, WindowDocument &d, const ObjectRef &ref) {
         d.undoStack()->push(
             new ControlEditCommand(d, QStringLiteral("Caption"), {captionChange(d, ref)}));
     }},
    {"add",
     [](frmChild &w, WindowDocument &, const ObjectRef &) {
         // Adds a new Edit control instead of touching b27, so this row grows the text by one
         // element.
         w.placeNewControl(ControlType::Edit, QRect(40, 200, 90, 20));
     }},
    {"delete", [](frmChild &w, WindowDocument &,
                  const ObjectRef &) { w.removeSelectedControls(QStringLiteral("Delete")); }},
    {"reorder",
     [](frmChild &w, WindowDocument &, const ObjectRef &) { w.bringSelectionToFront(true); }},
    {"window size",
     [](frmChild &, WindowDocument &d, const ObjectRef &) {
         // The window record and the outer size are widened together, by 45 each, so the two agree
         // in both states.
         WindowState before{*d.windowRecord(), d.outerSize()};
         WindowState after = before;
         // The sum is an int, so it is cast back to the record's 16-bit field.
         after.record.iPosWidth = std::int16_t(after.record.iPosWidth + 45);
         after.outer.rwidth() += 45;
         d.undoStack()->push(new WindowEditCommand(d, QStringLiteral("Size"), before, after));
     }},
};

TEST_F(LiveCodeTest, EveryCommandItsUndoAndRedoReplaceOnlyTheirLinesKeepingScrollAndCaret)
{
    frmChild *window = openWindow();
    showView(window);
    // Asserted first, since the later checks only mean something if the starting text is right.
    ASSERT_EQ(text->toPlainText(), writerText(*window));
    int changedLines = 0;
    // For each change, counts the lines written: the newlines in the inserted text plus one for
    // the line it starts on, so replacing one whole line with its line end counts 2, while a
    // rewrite of all thirty controls would pass the limit of 16.
    QObject::connect(text->document(), &QTextDocument::contentsChange,
                     [&](int position, int removed, int added) {
                         const QString now = text->toPlainText();
                         changedLines += int(now.mid(position, added).count(u'\n')) + 1;
                         Q_UNUSED(removed);
                     });

    for (const CommandRow &row : kCommands) {
        SCOPED_TRACE(row.name);
        // Reselected for each row, since move, resize, delete and reorder act on the selection.
        window->selectControl(window->controlOf(nth(*window, 27)));
        placeCaret(1, 3); // in the Interfaces line, which no command touches
        QApplication::processEvents();
        // Scrolled after processEvents, so any scrolling the selection queued has already run
        // before the value the checks expect is set.
        text->verticalScrollBar()->setValue(4);
        const int caret = text->textCursor().position();
        QUndoStack *undo = window->undoStack();
        // The stack index before the row; do, undo, redo, undo must bring the stack back to it.
        const int steps = undo->index();
        for (const char *step : {"do", "undo", "redo", "undo"}) {
            SCOPED_TRACE(step);
            changedLines = 0;
            // step is a plain pointer, so it goes through string_view to compare characters rather
            // than addresses.
            if (step == std::string_view("do"))
                row.run(*window, window->document(), nth(*window, 27));
            else if (step == std::string_view("undo"))
                undo->undo();
            else
                undo->redo();
            // Brings the view up to date now rather than on a queued update, so the checks below
            // see the result of this step.
            view->liveText().refresh();
            EXPECT_EQ(text->toPlainText(), writerText(*window));
            EXPECT_GT(changedLines, 0);
            EXPECT_LT(changedLines, 16) << "the whole text was rewritten";
            EXPECT_EQ(text->verticalScrollBar()->value(), 4);
            EXPECT_EQ(text->textCursor().position(), caret);
        }
        EXPECT_EQ(undo->index(), steps);
    }
}

TEST_F(LiveCodeTest, CaretInsideAControlElementSelectsItAndOutsideKeepsTheSelection)
{
    frmChild *window = openWindow();
    showView(window);
    // Lines of the writer's text, which are the view's lines since the view shows that text.
    const int b5 = idLine(*window, idOf(*window, 5));
    const int b6 = idLine(*window, idOf(*window, 6));
    struct Row
    {
        const char *where;
        int line;
        QString selected;
    };
    // Order matters: the rows outside any control element expect b6 only because the row before
    // them left b6 selected; b5 + 2 and b6 + 3 are the Caption and end tag lines of the four-line
    // elements.
    const Row rows[] = {
        {"start tag of b5", b5, idOf(*window, 5)},
        {"Position of b6", b6 + 1, idOf(*window, 6)},
        {"Caption of b5", b5 + 2, idOf(*window, 5)},
        {"end tag of b6", b6 + 3, idOf(*window, 6)},
        {"the Interfaces line keeps b6", 1, idOf(*window, 6)},
        {"the window's Position keeps b6", 3, idOf(*window, 6)},
        {"the last control", idLine(*window, idOf(*window, 29)), idOf(*window, 29)},
    };
    text->setFocus();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.where);
        placeCaret(row.line);
        EXPECT_EQ(selectedIds(*window), std::vector<QString>{row.selected});
        // The grid shows it, and the caret stayed where it was put.
        EXPECT_EQ(text->textCursor().blockNumber(), row.line);
    }
    // A click puts the caret there as well.
    const QTextBlock b2 =
        text->document()->findBlockByNumber(idLine(*window, idOf(*window, 2)) + 1);
    // b2 lies near the top, so scrolling to 0 puts its Position line in view before its rectangle
    // is measured.
    text->verticalScrollBar()->setValue(0);
    const QRect where = text->cursorRect(QTextCursor(b2));
    // Clicked 20 pixels right of the cursor rectangle's centre, so the click lands within the
    // line, past its start.
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, where.center() + QPoint(20, 0));
    EXPECT_EQ(selectedIds(*window), std::vector<QString>{idOf(*window, 2)});
}

TEST_F(LiveCodeTest, DesignerSelectionMarksEveryElementAndScrollsToThePrimary)
{
    frmChild *window = openWindow();
    showView(window);
    const ObjectRef b3 = nth(*window, 3);
    const ObjectRef b28 = nth(*window, 28);
    // Each extra selection becomes the pair of the first and last line it covers, so a marked
    // element reads as its start tag line and end tag line.
    const auto markedLines = [this] {
        std::vector<std::pair<int, int>> marked;
        for (const QTextEdit::ExtraSelection &mark : text->extraSelections()) {
            QTextCursor start = mark.cursor;
            start.setPosition(mark.cursor.selectionStart());
            QTextCursor end = mark.cursor;
            end.setPosition(mark.cursor.selectionEnd());
            marked.emplace_back(start.blockNumber(), end.blockNumber());
        }
        return marked;
    };
    using Marks = std::vector<std::pair<int, int>>;
    const int line28 = idLine(*window, idOf(*window, 28));
    const int line3 = idLine(*window, idOf(*window, 3));
    // The rest depends on this: b28 in view must leave b3 out of view, so only one mark shows at a
    // time.
    ASSERT_GT(line28 - line3, 40) << "the two must not be in view together";
    // b28 is both listed first and passed as the primary.
    window->setSelection({window->controlOf(b28), window->controlOf(b3)}, window->controlOf(b28));
    // The primary came into view, marked; the caret did not move, so the selection stays two.
    EXPECT_LE(text->verticalScrollBar()->value(), line28);
    EXPECT_GT(text->verticalScrollBar()->value(), 0);
    EXPECT_EQ(window->selectedRefs().size(), 2u);
    // Only b28's lines are marked, although two controls are selected: marks appear only for
    // elements in view.
    EXPECT_EQ(markedLines(), (Marks{{line28, line28 + 3}}));
    // The other selected element is marked when it is scrolled into view.
    text->verticalScrollBar()->setValue(line3);
    // Now b3 is marked and b28, scrolled out of view, is not.
    EXPECT_EQ(markedLines(), (Marks{{line3, line3 + 3}}));
    // Back near b28 so the screenshot shows a marked element.
    text->verticalScrollBar()->setValue(line28 - 2);

    // Tiling puts the code view beside the design window for the picture.
    child<QMdiArea>("mdiArea")->tileSubWindows();
    gui->resize(1200, 800);
    QApplication::processEvents();
    test::screenshot(gui.get(), QStringLiteral("code_view_beside_design"));

    window->clearSelection();
    EXPECT_TRUE(text->extraSelections().isEmpty());
    // The fault line mark follows the same rule and appears only while its line is in view.
    view->markFaultLine(2);
    EXPECT_TRUE(text->extraSelections().isEmpty()) << "line 2 is out of view";
    text->verticalScrollBar()->setValue(0);
    ASSERT_EQ(text->extraSelections().size(), 1);
    // Block 2 is the third line, the one passed to markFaultLine.
    EXPECT_EQ(text->extraSelections().front().cursor.blockNumber(), 2);
    view->clearFaultLine();
    EXPECT_TRUE(text->extraSelections().isEmpty());
}

TEST_F(LiveCodeTest, TreeKeepsOpenedNodesAcrossChangesAndSelectsBothWays)
{
    frmChild *window = openWindow();
    showView(window);
    // Clicking optView1 switches the view to its tree, which the rest of the test reads.
    view->findChild<QRadioButton *>(QStringLiteral("optView1"))->click();
    // The designer's selection opens the path to its node lazily and makes it current.
    const ObjectRef b4 = nth(*window, 4);
    window->selectControl(window->controlOf(b4));
    QModelIndex current = tree->currentIndex();
    ASSERT_TRUE(current.isValid());
    EXPECT_EQ(current.data().toString(), u"Control");
    // From a tree index to the node's Id: the KeyRole key finds the XML node, and a node without
    // an Id gives an empty string.
    const auto nodeId = [&](const QModelIndex &control) {
        return view->tree()
            .nodeOf(control.data(CodeTreeModel::KeyRole).toString())
            .getAttribute(u"Id")
            .value_or(QString());
    };
    EXPECT_EQ(nodeId(current), idOf(*window, 4));
    // Opened here so the check after the move can see that the rebuild kept it open.
    tree->expand(current);

    // A move of b4 rebuilds the tree: Controls and b4 stay open, b4's node is fresh.
    window->nudgeSelection(NudgeKey::Right, 12, false);
    view->liveText().refresh();
    current = tree->currentIndex();
    ASSERT_TRUE(current.isValid());
    EXPECT_EQ(nodeId(current), idOf(*window, 4));
    EXPECT_TRUE(tree->isExpanded(current));
    EXPECT_TRUE(tree->isExpanded(current.parent()));
    const XmlNode position = view->tree()
                                 .nodeOf(current.data(CodeTreeModel::KeyRole).toString())
                                 .selectSingleNode(u"Position");
    // The tree shows the record's left divided by 1.5 and truncated by the int cast: a record Left
    // of 34 shows as 22.
    EXPECT_EQ(position.getAttribute(u"Left"),
              QString::number(int(window->document().controlRecord(b4)->iPosLeft / 1.5f)));

    // Choosing another control's node selects it in the designer.
    const QModelIndex b9 = current.siblingAtRow(current.row() + 5);
    ASSERT_EQ(nodeId(b9), idOf(*window, 9));
    // Scrolled into view first, so the rectangle clicked is on screen.
    tree->scrollTo(b9);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(b9).center());
    EXPECT_EQ(selectedIds(*window), std::vector<QString>{idOf(*window, 9)});
    EXPECT_EQ(tree->currentIndex(), b9);
}

TEST_F(LiveCodeTest, FollowsTheActiveWindowAndSaysSoWhenNoneIsLeft)
{
    frmChild *first = openWindow(2);
    frmChild *second = openWindow(5);
    showView(second);
    EXPECT_EQ(text->toPlainText(), writerText(*second));
    QMdiArea *area = child<QMdiArea>("mdiArea");
    // The tree shows the window followed too.
    view->findChild<QRadioButton *>(QStringLiteral("optView1"))->click();
    // Nodes are filled in lazily, so every node is expanded before the Control entries are
    // counted.
    const auto controlEntries = [this] {
        view->expandAllNodes();
        int count = 0;
        for (int i = 0; i < view->tree().size(); ++i)
            count += view->tree().entry(i).text == u"Control" ? 1 : 0;
        return count;
    };
    EXPECT_EQ(controlEntries(), 5);
    area->setActiveSubWindow(first);
    EXPECT_EQ(view->followedWindow(), first);
    // The tree switched with the text: two controls, as openWindow(2) made.
    EXPECT_EQ(controlEntries(), 2);
    EXPECT_EQ(text->toPlainText(), writerText(*first));
    // The view in front keeps showing the window it followed.
    area->setActiveSubWindow(view);
    EXPECT_EQ(view->followedWindow(), first);

    first->closeWithoutAsking();
    QApplication::processEvents();
    // sendPostedEvents with DeferredDelete runs pending deleteLater deletions that processEvents
    // alone may leave queued, so the closed window is really gone.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // With first gone the view follows the remaining window.
    EXPECT_EQ(text->toPlainText(), writerText(*second));
    second->closeWithoutAsking();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // With no design window left the view shows the fixed placeholder text.
    EXPECT_EQ(text->toPlainText(), QString::fromLatin1(kNoDesignWindowText));
}

TEST_F(LiveCodeTest, NotFollowingHoldsTheTextUntilFollowingAgain)
{
    frmChild *window = openWindow(3);
    showView(window);
    const QString before = text->toPlainText();
    view->setFollowing(false);
    window->selectControl(window->controlOf(nth(*window, 1)));
    window->nudgeSelection(NudgeKey::Right, 12, false);
    QApplication::processEvents();
    // Not following, the view ignored the move.
    EXPECT_EQ(text->toPlainText(), before);
    // Text typed meanwhile (by an editing layer) gives way to the window's whole text.
    QTextCursor typed(text->document());
    // Inserted straight into the view's document, so the text matches neither the old text nor the
    // writer's.
    typed.insertText(QStringLiteral("<!-- typed -->\n"));
    view->setFollowing(true);
    // Following again replaces the whole text, typed line included, with the writer's current
    // text.
    EXPECT_EQ(text->toPlainText(), writerText(*window));
}

} // namespace
