// Editing the code view's text on real widgets: typing a change applies it after the pause as
// one undo step, Ctrl+Enter applies at once, a fault is shown with its line and leaves the
// design, a design change under unapplied typing brings up the bar with its two answers, and
// Ctrl+Z undoes typing first and then the window's last step.
#include "code_view/code_editing.h"
#include "code_view/code_window.h"
#include "code_view/live_text.h"
#include "designer/design_window.h"
#include "document/window_document.h"
#include "interface_file/writer.h"
#include "main_window_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace panecraft;

namespace {

class CodeEditingTest : public test::MainWindowFixture
{
protected:
    // A design window with one button, and the code view following it with Edit on.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        window = documents().doNew(false, QStringLiteral("new"), {}, {});
        window->addControl(QStringLiteral("ButtonControl"), QStringLiteral("OkButton"), 15, 15, 90,
                           30, QStringLiteral("OK"));
        document = &window->document();
        ref = document->controlRefs().front();
        document->undoStack()->clear();
        child<QMdiArea>("mdiArea")->setActiveSubWindow(window);
        trigger("mnuviewxml");
        view = qobject_cast<frmCode *>(child<QMdiArea>("mdiArea")->currentSubWindow());
        ASSERT_NE(view, nullptr);
        view->resize(700, 500);
        QApplication::processEvents();
        QTest::mouseClick(view->editing().editToggle(), Qt::LeftButton);
        text()->setFocus();
    }

    static QString shown(QString text)
    {
        return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
    QString written() { return buildWindowXml(document->state(), document->model()); }
    QPlainTextEdit *text() const
    {
        return view->findChild<QPlainTextEdit *>(QStringLiteral("txtCode"));
    }
    const ControlRecord &button() const { return *document->controlRecord(ref); }

    // Puts the caret just after the first `what` in the text and types `keys`.
    void typeAfter(const QString &what, const QString &keys, int erase = 0)
    {
        QTextCursor cursor = text()->textCursor();
        cursor.setPosition(int(text()->toPlainText().indexOf(what) + what.size()));
        text()->setTextCursor(cursor);
        for (int i = 0; i < erase; ++i)
            QTest::keyClick(text(), Qt::Key_Backspace);
        QTest::keyClicks(text(), keys);
    }
    // Waits out the pause after typing.
    void pause() { QTest::qWait(CodeEditing::kApplyPauseMs + 150); }

    frmChild *window = nullptr;
    WindowDocument *document = nullptr;
    ObjectRef ref;
    frmCode *view = nullptr;
};

TEST_F(CodeEditingTest, TypedChangeIsAppliedAfterThePauseAsOneStep)
{
    const QString before = written();
    // "Left="10"" becomes "Left="40"" by two keys, applied once after the pause.
    typeAfter(QStringLiteral("Left=\"1"), QStringLiteral("4"), 1);
    EXPECT_TRUE(view->editing().hasUnappliedEdits());
    EXPECT_EQ(button().iPosLeft, 15); // nothing yet: the pause has not passed
    pause();
    EXPECT_FALSE(view->editing().hasUnappliedEdits());
    EXPECT_EQ(button().iPosLeft, 60);
    typeAfter(QStringLiteral("<Caption>OK"), QStringLiteral("ay"));
    QTest::keyClick(text(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(button().sCaption, QStringLiteral("OKay"));
    EXPECT_EQ(document->undoStack()->count(), 1);
    document->undoStack()->undo();
    EXPECT_EQ(written(), before);
    // The text follows the undo.
    QApplication::processEvents();
    EXPECT_EQ(text()->toPlainText(), shown(before));
}

TEST_F(CodeEditingTest, AFaultIsShownUnderTheTextAndMarksItsLine)
{
    const QString before = written();
    typeAfter(QStringLiteral("<Caption>OK"), QStringLiteral(" & more"));
    QTest::keyClick(text(), Qt::Key_Return, Qt::ControlModifier);
    QLabel *fault = view->findChild<QLabel *>(QStringLiteral("lblTextFault"));
    ASSERT_TRUE(fault->isVisible());
    const int line =
        int(text()->toPlainText().left(text()->toPlainText().indexOf(u'&')).count(u'\n')) + 1;
    EXPECT_TRUE(fault->text().startsWith(QStringLiteral("Line %1, column").arg(line)))
        << fault->text().toStdString();
    // The fault's line is marked, beside the mark of the selected button.
    EXPECT_EQ(view->liveText().faultLine(), line - 1);
    const QList<QTextEdit::ExtraSelection> marks = text()->extraSelections();
    EXPECT_TRUE(std::any_of(marks.begin(), marks.end(), [line](const auto &mark) {
        return mark.cursor.blockNumber() == line - 1;
    }));
    EXPECT_EQ(written(), before);
    EXPECT_EQ(document->undoStack()->count(), 0);
    EXPECT_TRUE(text()->toPlainText().contains(QStringLiteral("OK & more"))); // the text is kept
    // Mended, the fault goes and the change lands.
    typeAfter(QStringLiteral("OK &"), QStringLiteral("amp;"));
    pause();
    EXPECT_FALSE(fault->isVisible());
    EXPECT_EQ(button().sCaption, QStringLiteral("OK & more"));
}

TEST_F(CodeEditingTest, ADesignChangeUnderUnappliedTypingAsksBeforeTheTextIsLost)
{
    struct Answer
    {
        const char *button;
        const char *caption; // the caption the button ends with
        bool textKept;
    };
    const Answer answers[] = {{"cmdApplyMyText", "Typed", true},
                              {"cmdDiscardMyText", "Grid", false}};
    for (const Answer &answer : answers) {
        SCOPED_TRACE(answer.button);
        ControlRecord ok = button();
        ok.sCaption = QStringLiteral("OK");
        document->setControlRecords({{ref, ok}});
        view->editing().discardEdits();
        document->undoStack()->clear();
        text()->setFocus();
        typeAfter(QStringLiteral("<Caption>OK"), QStringLiteral("Typed"), 2);
        // The caption as the grid sets it, before the pause.
        ControlRecord edited = button();
        edited.sCaption = QStringLiteral("Grid");
        document->setControlRecords({{ref, edited}});
        QApplication::processEvents();
        QWidget *bar = view->findChild<QWidget *>(QStringLiteral("barDesignChanged"));
        ASSERT_TRUE(bar->isVisible());
        EXPECT_TRUE(text()->toPlainText().contains(QStringLiteral("<Caption>Typed</Caption>")));
        QTest::mouseClick(bar->findChild<QPushButton *>(QString::fromLatin1(answer.button)),
                          Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_FALSE(bar->isVisible());
        EXPECT_EQ(button().sCaption, QString::fromLatin1(answer.caption));
        EXPECT_EQ(text()->toPlainText(), shown(written()));
        EXPECT_EQ(text()->toPlainText().contains(QStringLiteral("Typed")), answer.textKept);
        pause(); // no apply is left waiting
        EXPECT_EQ(button().sCaption, QString::fromLatin1(answer.caption));
    }
}

TEST_F(CodeEditingTest, CtrlZUndoesTypingFirstThenTheWindowsStep)
{
    const QString before = written();
    typeAfter(QStringLiteral("<Caption>OK"), QStringLiteral("!"));
    QTest::keyClick(text(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(button().sCaption, QStringLiteral("OK!"));
    const QString applied = text()->toPlainText();
    typeAfter(QStringLiteral("<Caption>OK!"), QStringLiteral("?"));
    QTest::keyClick(text(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text()->toPlainText(), applied); // the typing not applied
    EXPECT_EQ(button().sCaption, QStringLiteral("OK!"));
    QTest::keyClick(text(), Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(button().sCaption, QStringLiteral("OK")); // the window's Undo
    EXPECT_EQ(text()->toPlainText(), shown(before));
}

// Typing not yet applied when another design window is activated lands in the window it was
// typed for; the text then shows the other window.
TEST_F(CodeEditingTest, TypingWaitingForItsPauseLandsBeforeAnotherWindowIsShown)
{
    typeAfter(QStringLiteral("<Caption>OK"), QStringLiteral("ay"));
    ASSERT_TRUE(view->editing().hasUnappliedEdits());
    frmChild *other = documents().doNew(false, QStringLiteral("other"), {}, {});
    child<QMdiArea>("mdiArea")->setActiveSubWindow(other);
    QApplication::processEvents();
    EXPECT_EQ(button().sCaption, QStringLiteral("OKay"));
    EXPECT_EQ(document->undoStack()->count(), 1);
    EXPECT_EQ(view->editing().document(), &other->document());
    EXPECT_FALSE(view->editing().hasUnappliedEdits());
    EXPECT_EQ(text()->toPlainText(),
              shown(buildWindowXml(other->document().state(), other->document().model())));
}

} // namespace
