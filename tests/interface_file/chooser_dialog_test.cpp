// The window chooser as the user meets it: its layout, the select labels, Open and Cancel, and
// dragging it about.
#include "interface_file/window_chooser.h"
#include "test_context.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace panecraft;

namespace {

// Stored in sFile and compared against what the loader receives; the recording loader never reads
// it.
constexpr const char *kPath = "/data/windows.xml";

// Polls `done`, handling events for up to 20 ms between checks, until it returns true or the
// deadline passes; the default is two seconds.
template <typename Predicate> bool waitFor(Predicate done, int milliseconds = 2000)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

class ChooserTest : public ::testing::Test
{
protected:
    // Each test gets a chooser with logging switched on and a loader that records (path, id) pairs
    // in call order and notes whether the chooser was visible during any call; the loader's int
    // argument is ignored.
    ChooserTest()
    {
        // The log has to be on before the chooser is built, since construction writes the
        // drawThemedForm line that LooksAsDrawn checks.
        context.enableLog();
        chooser = std::make_unique<frmOpen>(
            context->log, [this](const QString &path, const QString &id, int) {
                loads.emplace_back(path, id);
                visibleWhileLoading = visibleWhileLoading || chooser->isVisible();
            });
        chooser->sFile = QString::fromLatin1(kPath);
    }

    void fill(const QStringList &ids) { chooser->addWindowEntries(ids); }
    QListWidgetItem *entry(int row) const { return chooser->lstWindows()->item(row); }
    QStringList ticked() const { return chooser->checkedWindows(); }

    // A pointer move with no button held, as mouse tracking delivers it.
    static void hover(QWidget *widget, QPoint pos)
    {
        // Sent straight to `widget` with sendEvent, so there is no hit-testing: `pos` is in that
        // widget's own pixels, and the global position is derived from it.
        QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }

    test::TestContext context;
    std::unique_ptr<frmOpen> chooser;
    std::vector<std::pair<QString, QString>> loads;
    bool visibleWhileLoading = false;
};

} // namespace

TEST_F(ChooserTest, LooksAsDrawn)
{
    EXPECT_TRUE(context.logTexts().contains(
        QStringLiteral("Function Called:  drawThemedForm:  Form= frmOpen")));
    // A frameless 239×326 dialog with a near-white background and Tahoma 8.25 pt.
    EXPECT_EQ(chooser->size(), QSize(239, 326));
    EXPECT_TRUE(chooser->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(chooser->windowType(), Qt::Dialog);
    EXPECT_EQ(chooser->palette().color(QPalette::Window), QColor(253, 253, 253));
    EXPECT_EQ(QFontInfo(chooser->font()).family(), QStringLiteral("Tahoma"));
    EXPECT_DOUBLE_EQ(chooser->font().pointSizeF(), 8.25);

    struct Placed
    {
        const char *name;
        QWidget *widget;
        QString text;
        QRect rect; // an empty size: fitted to the text
    };
    // The imgWin pieces run round the dialog's edge: three along the top, one down each side and
    // three along the bottom.
    const Placed placed[] = {
        {"lblTop", chooser->lblTop(), "Select which windows you want to load.", {20, 23, 0, 0}},
        {"lstWindows", chooser->lstWindows(), {}, {24, 45, 183, 199}},
        {"lblSelectTitle", chooser->lblSelectTitle(), "Select:", {26, 246, 0, 0}},
        {"All", chooser->lblSelect(1), "All", {68, 246, 0, 0}},
        {"None", chooser->lblSelect(2), "None", {87, 246, 0, 0}},
        {"Invert", chooser->lblSelect(3), "Invert", {121, 246, 0, 0}},
        {"cmdCancel", chooser->cmdCancel(), "&Cancel", {25, 283, 71, 24}},
        {"cmdOpen", chooser->cmdOpen(), "&Open", {134, 283, 71, 24}},
        {"imgWin0", chooser->imgWin(0), {}, {0, 0, 20, 20}},
        {"imgWin1", chooser->imgWin(1), {}, {20, 0, 199, 20}},
        {"imgWin2", chooser->imgWin(2), {}, {218, 0, 20, 20}},
        {"imgWin3", chooser->imgWin(3), {}, {0, 20, 18, 286}},
        {"imgWin4", chooser->imgWin(4), {}, {220, 20, 18, 286}},
        {"imgWin5", chooser->imgWin(5), {}, {0, 305, 20, 20}},
        {"imgWin6", chooser->imgWin(6), {}, {20, 305, 199, 20}},
        {"imgWin7", chooser->imgWin(7), {}, {218, 305, 20, 20}},
    };
    for (const Placed &row : placed) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.widget, nullptr);
        EXPECT_EQ(row.widget->pos(), row.rect.topLeft());
        // An empty size in the table means the widget must sit at its size hint rather than at a
        // fixed size.
        if (row.rect.size().isEmpty()) {
            EXPECT_EQ(row.widget->size(), row.widget->sizeHint());
        } else {
            EXPECT_EQ(row.widget->size(), row.rect.size());
        }
        // qobject_cast gives null for any other type, so only labels and push buttons have their
        // text checked.
        if (const auto *label = qobject_cast<const QLabel *>(row.widget)) {
            EXPECT_EQ(label->text(), row.text);
        }
        if (const auto *button = qobject_cast<const QPushButton *>(row.widget)) {
            EXPECT_EQ(button->text(), row.text);
        }
    }
    // Fitted labels stay inside the dialog and clear of each other.
    EXPECT_LE(chooser->lblTop()->geometry().right(), 218);
    EXPECT_LT(chooser->lblSelectTitle()->geometry().right(), 68);
    EXPECT_LT(chooser->lblSelect(1)->geometry().right(), 87);
    EXPECT_LT(chooser->lblSelect(2)->geometry().right(), 121);

    // Open is the default button, yet it stays disabled until an entry is ticked.
    EXPECT_TRUE(chooser->cmdOpen()->isDefault());
    EXPECT_FALSE(chooser->cmdOpen()->isEnabled());
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(chooser->lblSelect(i)->palette().color(QPalette::WindowText), QColor(0, 0, 192));
}

TEST_F(ChooserTest, SelectCommandsTickEntriesAndGateOpen)
{
    struct Step
    {
        const char *name;
        QStringList entries;
        QList<int> tickedFirst; // rows the user ticked before
        QList<int> commands;    // selectWindows arguments, in order
        QStringList expected;
    };
    const QStringList three{"Main", "Options", "About"};
    // The commands are All (1), None (2) and Invert (3); 0 and 4 are not commands and must change
    // nothing.
    const Step steps[] = {
        {"All", three, {}, {1}, three},
        {"All then Invert", three, {}, {1, 3}, {}},
        {"Invert a partial choice", three, {1}, {3}, {"Main", "About"}},
        {"None clears a choice", three, {0, 2}, {2}, {}},
        {"None on an empty choice", three, {}, {2}, {}},
        {"Commands on an empty list", {}, {}, {1, 3, 2, 3}, {}},
        {"Unknown command changes nothing", three, {2}, {0, 4}, {"About"}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // A fresh chooser for every step, with an empty loader, so earlier steps leave no ticks
        // behind.
        frmOpen fresh(context->log, {});
        fresh.addWindowEntries(step.entries);
        for (int row : step.tickedFirst)
            fresh.lstWindows()->item(row)->setCheckState(Qt::Checked);
        for (int command : step.commands)
            fresh.selectWindows(command);
        EXPECT_EQ(fresh.checkedWindows(), step.expected);
        EXPECT_EQ(fresh.anyWindowChecked(), !step.expected.isEmpty());
        EXPECT_EQ(fresh.cmdOpen()->isEnabled(), !step.expected.isEmpty());
        // After a real command on a non-empty list, the first entry becomes the current one.
        if (!step.entries.isEmpty() && step.commands.front() >= 1 && step.commands.front() <= 3) {
            EXPECT_EQ(fresh.lstWindows()->currentRow(), 0);
        }
    }
}

TEST_F(ChooserTest, TickingByHandGatesOpen)
{
    fill({"Main", "Options"});
    entry(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(chooser->cmdOpen()->isEnabled());
    entry(1)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(chooser->cmdOpen()->isEnabled());

    // Space ticks the current entry, as a user would from the keyboard.
    chooser->show();
    chooser->lstWindows()->setFocus();
    chooser->lstWindows()->setCurrentRow(0);
    QTest::keyClick(chooser->lstWindows(), Qt::Key_Space);
    EXPECT_EQ(ticked(), QStringList{"Main"});
    EXPECT_TRUE(chooser->cmdOpen()->isEnabled());
}

TEST_F(ChooserTest, ClickingTheSelectLabels)
{
    fill({"Main", "Options", "About"});
    QTest::mouseClick(chooser->lblSelect(1), Qt::LeftButton);
    EXPECT_EQ(ticked(), QStringList({"Main", "Options", "About"}));
    QTest::mouseClick(chooser->lblSelect(3), Qt::LeftButton);
    EXPECT_TRUE(ticked().isEmpty());
    entry(1)->setCheckState(Qt::Checked);
    QTest::mouseClick(chooser->lblSelect(2), Qt::LeftButton);
    EXPECT_TRUE(ticked().isEmpty());
    EXPECT_FALSE(chooser->cmdOpen()->isEnabled());
    // A release away from the label is no click.
    QTest::mousePress(chooser->lblSelect(1), Qt::LeftButton);
    // The press is on the label, but the release lands outside it, at (-5,-5).
    QTest::mouseRelease(chooser->lblSelect(1), Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_TRUE(ticked().isEmpty());
}

TEST_F(ChooserTest, OpenReadsTickedWindowsInListOrder)
{
    fill({"Main", "Options", "About"});
    chooser->show();
    // Ticked in reverse order, yet the loads must follow list order: Options, then About.
    entry(2)->setCheckState(Qt::Checked); // ticked in the other order on purpose
    entry(1)->setCheckState(Qt::Checked);
    QTest::mouseClick(chooser->cmdOpen(), Qt::LeftButton);

    const std::vector<std::pair<QString, QString>> expected{{kPath, "Options"}, {kPath, "About"}};
    EXPECT_EQ(loads, expected);
    // Whether the chooser was visible at any loader call, so a chooser still on screen during any
    // read fails here.
    EXPECT_FALSE(visibleWhileLoading) << "the chooser hides before reading";
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(chooser->result(), QDialog::Accepted);
}

TEST_F(ChooserTest, ModalRunEndsWithOpenOrCancel)
{
    fill({"Main", "Options"});
    // A zero-delay single shot runs only once exec() has started its own event loop, so the
    // ticking and the click happen inside the modal run.
    QTimer::singleShot(0, chooser.get(), [this] {
        entry(1)->setCheckState(Qt::Checked);
        QTest::mouseClick(chooser->cmdOpen(), Qt::LeftButton);
    });
    EXPECT_EQ(chooser->exec(), QDialog::Accepted);
    const std::vector<std::pair<QString, QString>> expected{{kPath, "Options"}};
    EXPECT_EQ(loads, expected);

    frmOpen second(context->log, [this](const QString &path, const QString &id, int) {
        loads.emplace_back(path, id);
    });
    second.addWindowEntries({"Main", "Options"});
    second.selectWindows(1);
    QTimer::singleShot(0, &second,
                       [&second] { QTest::mouseClick(second.cmdCancel(), Qt::LeftButton); });
    EXPECT_EQ(second.exec(), QDialog::Rejected);
    // Cancel adds nothing to what the first run loaded.
    EXPECT_EQ(loads, expected);
}

// From the keyboard alone: Alt and the first letter of a select label, Space on an entry, Enter
// to open.
TEST_F(ChooserTest, KeysReachEverySelectCommand)
{
    fill({"Main", "Options", "About"});
    chooser->show();
    // Alt shortcuts are dispatched only within the active window, hence setActiveWindow.
    QApplication::setActiveWindow(chooser.get());
    chooser->lstWindows()->setFocus();
    QTest::keyClick(chooser->lstWindows(), Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(ticked(), QStringList({"Main", "Options", "About"}));
    QTest::keyClick(chooser->lstWindows(), Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(ticked().isEmpty());
    // Invert after None ticks all three entries.
    QTest::keyClick(chooser->lstWindows(), Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(ticked(), QStringList({"Main", "Options", "About"}));
    // Space toggles the current entry, Main, off again, leaving Options and About.
    QTest::keyClick(chooser->lstWindows(), Qt::Key_Space); // the current entry, Main
    EXPECT_EQ(ticked(), QStringList({"Options", "About"}));
    EXPECT_EQ(chooser->lblSelect(3)->toolTip(), u"Alt+I");
    // Return fires the default button, Open, which reads the ticked windows in list order.
    QTest::keyClick(chooser->lstWindows(), Qt::Key_Return);
    const std::vector<std::pair<QString, QString>> expected{{kPath, "Options"}, {kPath, "About"}};
    EXPECT_EQ(loads, expected);
}

TEST_F(ChooserTest, EnterOpensOnlyOnceSomethingIsTicked)
{
    fill({"Main", "Options"});
    chooser->show();
    chooser->lstWindows()->setFocus();
    // With nothing ticked, Open is disabled, so Return neither loads anything nor closes the
    // dialog.
    QTest::keyClick(chooser->lstWindows(), Qt::Key_Return);
    EXPECT_TRUE(loads.empty());
    EXPECT_TRUE(chooser->isVisible());

    entry(0)->setCheckState(Qt::Checked);
    QTest::keyClick(chooser->lstWindows(), Qt::Key_Return);
    const std::vector<std::pair<QString, QString>> expected{{kPath, "Main"}};
    EXPECT_EQ(loads, expected);
}

TEST_F(ChooserTest, CancelAndEscapeReadNothing)
{
    // Both ways must reject the dialog and read nothing, even with every entry ticked.
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Escape" : "Cancel");
        frmOpen fresh(context->log, [this](const QString &path, const QString &id, int) {
            loads.emplace_back(path, id);
        });
        fresh.addWindowEntries({"Main", "Options"});
        fresh.selectWindows(1);
        fresh.show();
        if (byKey)
            QTest::keyClick(&fresh, Qt::Key_Escape);
        else
            QTest::mouseClick(fresh.cmdCancel(), Qt::LeftButton);
        EXPECT_TRUE(loads.empty());
        EXPECT_FALSE(fresh.isVisible());
        EXPECT_EQ(fresh.result(), QDialog::Rejected);
    }
}

// At most one select label is lit at a time: red and underlined while the pointer is over it, blue
// without underline otherwise. Moving onto the background or the heading puts every label out.
TEST_F(ChooserTest, HoverLightsOneSelectLabel)
{
    const QColor rest(0, 0, 192);
    const QColor lit(255, 0, 0);
    struct Hover
    {
        const char *name;
        QWidget *target;
        QPoint pos;
        int lit; // 0: none
    };
    const Hover moves[] = {
        {"over All", chooser->lblSelect(1), {3, 3}, 1},
        {"on to None", chooser->lblSelect(2), {3, 3}, 2},
        {"over the background", chooser.get(), {120, 265}, 0},
        {"over Invert", chooser->lblSelect(3), {3, 3}, 3},
        {"over the heading", chooser->lblTop(), {10, 5}, 0},
        {"over All again", chooser->lblSelect(1), {3, 3}, 1},
    };
    chooser->show();
    for (const Hover &move : moves) {
        SCOPED_TRACE(move.name);
        hover(move.target, move.pos);
        for (int i = 1; i <= 3; ++i) {
            SCOPED_TRACE(i);
            const QLabel *label = chooser->lblSelect(i);
            EXPECT_EQ(label->palette().color(QPalette::WindowText), i == move.lit ? lit : rest);
            EXPECT_EQ(label->font().underline(), i == move.lit);
        }
    }

    // Leaving a lit label towards the list puts it out as well.
    QEvent leave(QEvent::Leave);
    // A Leave event sent straight to the lit label has to restore its resting colour and font as
    // well.
    QApplication::sendEvent(chooser->lblSelect(1), &leave);
    EXPECT_EQ(chooser->lblSelect(1)->palette().color(QPalette::WindowText), rest);
    EXPECT_FALSE(chooser->lblSelect(1)->font().underline());
}

TEST_F(ChooserTest, DragsByBackgroundHeadingAndFrameOnly)
{
    fill({"Main", "Options"});
    chooser->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chooser.get()));

    struct Grip
    {
        const char *name;
        QWidget *widget;
        QPoint at;
        bool drags;
    };
    // The heading, the background and the frame pieces move the dialog; the list, the buttons and
    // the select labels never do.
    const Grip grips[] = {
        {"heading", chooser->lblTop(), {5, 5}, true},
        {"background", chooser.get(), {120, 265}, true},
        {"top edge of the frame", chooser->imgWin(1), {50, 10}, true},
        {"bottom-right corner", chooser->imgWin(7), {10, 10}, true},
        {"list", chooser->lstWindows()->viewport(), {20, 100}, false},
        {"Cancel", chooser->cmdCancel(), {10, 10}, false},
        {"Open while disabled", chooser->cmdOpen(), {10, 10}, false},
        {"All", chooser->lblSelect(1), {2, 2}, false},
    };
    for (const Grip &grip : grips) {
        SCOPED_TRACE(grip.name);
        const QPoint start(100, 100);
        // Every grip starts from (100,100); waitFor is used because the new position may not show
        // in pos() at once.
        chooser->move(start);
        ASSERT_TRUE(waitFor([&] { return chooser->pos() == start; }));

        // Far enough that a release on a button or label is no click on it.
        const QPoint shift(60, 30);
        // Press, one move by (60,30), release: a dragging grip leaves the dialog at (160,130).
        QTest::mousePress(grip.widget, Qt::LeftButton, {}, grip.at);
        QTest::mouseMove(grip.widget, grip.at + shift);
        QTest::mouseRelease(grip.widget, Qt::LeftButton, {}, grip.at + shift);

        const QPoint expected = grip.drags ? start + shift : start;
        EXPECT_TRUE(waitFor([&] { return chooser->pos() == expected; }))
            << "at " << chooser->pos().x() << "," << chooser->pos().y();
        EXPECT_TRUE(chooser->isVisible());
    }
    // None of these presses may load, tick or close anything.
    EXPECT_TRUE(loads.empty());
    EXPECT_TRUE(ticked().isEmpty());

    // A move after the release no longer drags.
    const QPoint rest = chooser->pos();
    // A press and release with no move between them ends the drag, so the stray move that follows
    // must leave the dialog where it is.
    QTest::mousePress(chooser->lblTop(), Qt::LeftButton, {}, {5, 5});
    QTest::mouseRelease(chooser->lblTop(), Qt::LeftButton, {}, {5, 5});
    QMouseEvent stray(QEvent::MouseMove, QPointF(40, 40), chooser->mapToGlobal(QPointF(40, 40)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(chooser.get(), &stray);
    EXPECT_EQ(chooser->pos(), rest);
}
