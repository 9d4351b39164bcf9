// The strip a design window shows when its file holds what it keeps but cannot edit, or Ids its
// reading changed; a plain file shows none.
#include "designer/design_window.h"
#include "designer/kept_bar.h"
#include "file_commands/file_commands.h"
#include "interface_file/writer.h"
#include "main_window_fixture.h"
#include "model/dialog_units.h"
#include "screenshot.h"

#include <QFile>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

using namespace panecraft;

namespace {

class KeptBarTest : public test::FolderMainWindowFixture
{
protected:
    frmChild *open(const QString &name, const QByteArray &utf8)
    {
        const QString file = path(name);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(utf8);
        out.close();
        frmChild *window = gui->fileCommands().loadWindow(file, QString());
        EXPECT_NE(window, nullptr);
        return window;
    }
};

// The window as its file gave it, whatever room the strip takes: the size Save writes, and
// the first control where its file put it on the surface.
void expectDesignAsRead(frmChild *window)
{
    const QString written = buildWindowXml(window->document().state(), window->model());
    EXPECT_TRUE(written.contains(u"<Position Width=\"200\" Height=\"100\" />"))
        << written.toStdString();
    EXPECT_TRUE(written.contains(u"<Position Top=\"5\" Width=\"50\" Left=\"5\" Height=\"14\" />"))
        << written.toStdString();
    const float factor = window->document().state().pixelsPerDlgUnit;
    EXPECT_EQ(window->controls().front()->geometry().topLeft(),
              QPoint(dlgUnitsToPixelsExact(5, factor), dlgUnitsToPixelsExact(5, factor)));
    EXPECT_TRUE(window->undoStack()->isClean());
}

QByteArray barWindowWith(const char *controls)
{
    return QByteArray("<?xml version=\"1.0\"?><Interfaces "
                      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                      "<Window Id=\"W\"><Position Width=\"200\" Height=\"100\" /><Controls>") +
           controls + "</Controls></Window></Interfaces>";
}

} // namespace

TEST_F(KeptBarTest, SaysWhatIsKeptAndRenamedAndClosesOnItsButton)
{
    frmChild *window = open(QStringLiteral("kept.xml"),
                            barWindowWith("<Control xsi:type=\"ButtonControl\" Id=\"OK\"><Position "
                                          "Left=\"5\" Top=\"5\" Width=\"50\" Height=\"14\" />"
                                          "<Tip>x</Tip></Control>"
                                          "<Control xsi:type=\"ButtonControl\" Id=\"OK\"><Position "
                                          "Left=\"5\" Top=\"25\" Width=\"50\" Height=\"14\" />"
                                          "</Control>"
                                          "<Control xsi:type=\"ComboControl\" Id=\"C\" />"
                                          "<Control xsi:type=\"ComboControl\" Id=\"D\" />"));
    ASSERT_NE(window, nullptr);
    KeptBar *bar = window->keptBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->text(), QStringLiteral("Kept as written, not editable here: ComboControl × 2, "
                                          "Tip\nRenamed on reading: OK → Button2"));
    // Above the surface, in room of its own, and no dialog was asked for.
    EXPECT_EQ(bar->mapTo(window, QPoint(0, bar->height())),
              window->surface()->mapTo(window, QPoint(0, 0)));
    EXPECT_EQ(bar->width(), window->surface()->width());
    EXPECT_GT(bar->height(), 0);
    expectDesignAsRead(window);

    // The link unfolds the full list in the strip itself, and folds it again.
    auto *link = bar->findChild<QLabel *>(QStringLiteral("keptBarDetailsLink"));
    auto *details = bar->findChild<QLabel *>(QStringLiteral("keptBarDetails"));
    ASSERT_NE(link, nullptr);
    ASSERT_NE(details, nullptr);
    const int folded = bar->height();
    emit link->linkActivated(QStringLiteral("details"));
    EXPECT_TRUE(details->isVisible());
    EXPECT_GT(bar->height(), folded);
    EXPECT_EQ(bar->mapTo(window, QPoint(0, bar->height())),
              window->surface()->mapTo(window, QPoint(0, 0)));
    expectDesignAsRead(window);
    test::screenshot(window, QStringLiteral("kept_bar_details"));
    for (const char *line : {"Control C (ComboControl)", "Control D (ComboControl)",
                             "Element Tip in control OK", "Renamed on reading: OK → Button2"})
        EXPECT_TRUE(bar->detailsText().contains(QString::fromUtf8(line))) << line;
    emit link->linkActivated(QStringLiteral("details"));
    EXPECT_FALSE(details->isVisible());

    // The strip follows the window's width.
    window->resize(window->width() + 40, window->height());
    EXPECT_EQ(bar->width(), window->surface()->width());
    window->undoStack()->undo(); // that resize, a command of its own
    expectDesignAsRead(window);

    // The handles of a control at the top are the surface's: they are drawn within it, below
    // the strip, never over it.
    window->selectControl(window->controls().front());
    const QList<QWidget *> handles = window->surface()->findChildren<QWidget *>(
        QStringLiteral("pTL"), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(handles.size(), 1);
    EXPECT_TRUE(handles[0]->isVisible());
    EXPECT_FALSE(bar->isAncestorOf(handles[0]));
    EXPECT_LT(bar->mapTo(window, QPoint(0, bar->height() - 1)).y(),
              window->surface()->mapTo(window, QPoint(0, 0)).y());
    test::screenshot(window, QStringLiteral("kept_bar_selected"));

    QTest::mouseClick(bar->findChild<QToolButton *>(QStringLiteral("keptBarClose")),
                      Qt::LeftButton);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(window->designOuterSize(), window->size()) << "the strip's room goes with it";
    expectDesignAsRead(window);
}

TEST_F(KeptBarTest, PlainFileShowsNoStrip)
{
    frmChild *window = open(QStringLiteral("plain.xml"),
                            barWindowWith("<!-- a note --><Control xsi:type=\"ButtonControl\" "
                                          "Id=\"OK\"><Position Left=\"5\" Top=\"5\" Width=\"50\" "
                                          "Height=\"14\" /><Caption>OK</Caption></Control>"
                                          "<Control xsi:type=\"EditControl\"><Position Left=\"5\" "
                                          "Top=\"25\" Width=\"50\" Height=\"12\" /></Control>"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->keptBar(), nullptr);
}
