// Editing in a window of 10,000 controls as the user does it, each step with the repaint that
// follows: every mouse move of a drag of the sizer's move handle, with one and with 100 selected
// controls (goal: at most 8 ms CPU a move), and every key typed into the Caption row of the
// property grid with a control of that window shown (goal: at most 4 ms).
#include "../click.h"
#include "../large_design.h"

#include "designer/control_sizer.h"
#include "properties/property_grid.h"
#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <benchmark/benchmark.h>

namespace panecraft {
namespace {

// Clicks go to the widget itself: the platform would take a second click within the double-click
// time for a double click, however far from the first.
void clickAt(QWidget *widget, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(widget, Qt::LeftButton, modifiers, widget->rect().center());
    QApplication::processEvents();
}

// The first control of the large window's top layer: the last 1,000 made lie on top, one at each
// place of the lattice from its top left, all in sight.
constexpr int kTopLayer = bench::kLargeControls - 1000;

// Selects `count` controls from kTopLayer on by clicking them, the first alone and the others
// with Ctrl. False when that did not select them.
bool selectTopLayer(bench::LargeDesign &d, int count)
{
    d.gui().documents().activate(d.large);
    // A click on a control already among many selected would keep them all selected.
    d.large->clearSelection();
    const std::vector<ObjectRef> refs = d.large->document().controlRefs();
    for (int i = 0; i < count; ++i) {
        QWidget *control = d.large->controlOf(refs.at(std::size_t(kTopLayer + i)));
        if (!control)
            return false;
        clickAt(control, i == 0 ? Qt::NoModifier : Qt::ControlModifier);
    }
    return d.large->selection().size() == count;
}

// Arg selected: how many controls move. The handle is pressed, then each iteration moves the
// mouse one grid step and a half to the right, or three, in turn, so that every move changes where
// the selection would land (the grid snaps it) and the outline and read-outs follow. The drag's
// one command is undone afterwards, untimed.
void BM_DragMove10k(benchmark::State &state)
{
    bench::LargeDesign &d = bench::largeDesign();
    const int selected = int(state.range(0));
    if (!selectTopLayer(d, selected)) {
        state.SkipWithError("the controls were not selected");
        return;
    }
    QWidget *handle = d.large->clsMover->handle(HandleKind::Move);
    if (!handle || !handle->isVisible()) {
        state.SkipWithError("no move handle");
        return;
    }
    const int undoIndex = d.large->undoStack()->index();
    const bench::PlatformPoint pressed = bench::platformPoint(handle, handle->rect().center());
    QWindow *window = pressed.window;
    const QPoint start = pressed.pos;
    const int step = d.session.context.state.AppSettings.GridSize * 3 / 2;
    // The position read-out, which follows the outline.
    const QLabel *readOut = d.gui().findChild<QLabel *>(QStringLiteral("lblTopPos"));
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    QApplication::processEvents();
    const QString pressedAt = readOut ? readOut->text() : QString();
    QTest::mouseMove(window, start + QPoint(step, 0));
    QApplication::processEvents();
    if (!readOut || readOut->text() == pressedAt) {
        QTest::mouseRelease(window, Qt::LeftButton, {}, start);
        state.SkipWithError("the read-out did not follow the mouse");
        return;
    }
    int moves = 1; // the first timed move goes on from where the check left the mouse
    for (auto _ : state) {
        QTest::mouseMove(window, start + QPoint(step * (1 + moves++ % 2), 0));
        QApplication::processEvents();
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(step, 0));
    QApplication::processEvents();
    if (d.large->undoStack()->index() != undoIndex + 1) {
        state.SkipWithError("the drag pushed no command");
        return;
    }
    d.gui().menuAction(QStringLiteral("mnueditundo"))->trigger();
    QApplication::processEvents();
    state.counters["selected"] = double(d.large->selection().size());
}
BENCHMARK(BM_DragMove10k)->ArgName("selected")->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

// The row of the grid called `name`, or -1.
int rowOf(const PropertyGrid &grid, const QString &name)
{
    for (int row = 0; row < grid.rowCount(); ++row) {
        if (grid.rowName(row) == name)
            return row;
    }
    return -1;
}

// A button of the large window (control kTopLayer) is clicked, so the grid shows it, and its
// Caption row is clicked. Each iteration is one key: a letter added at the end, then Backspace, in
// turn; each applies the caption to the control as it is typed.
void BM_TypeCaption10k(benchmark::State &state)
{
    bench::LargeDesign &d = bench::largeDesign();
    if (!selectTopLayer(d, 1)) {
        state.SkipWithError("the button was not selected");
        return;
    }
    PropertyGrid &grid = d.gui().propertyGrid();
    const int row = rowOf(grid, QStringLiteral("Caption"));
    QLineEdit *caption = row < 0 ? nullptr : grid.txtData(row);
    if (!caption || !caption->isVisible()) {
        state.SkipWithError("no Caption row");
        return;
    }
    clickAt(caption, Qt::NoModifier);
    caption->end(false);
    const QString before = caption->text();
    QTest::keyClick(caption, Qt::Key_X);
    const bool typed = caption->text() == before + u'x';
    QTest::keyClick(caption, Qt::Key_Backspace);
    QApplication::processEvents();
    if (!typed) {
        state.SkipWithError("the Caption row took no key");
        return;
    }
    int keys = 0;
    for (auto _ : state) {
        if (keys++ % 2 == 0)
            QTest::keyClick(caption, Qt::Key_X);
        else
            QTest::keyClick(caption, Qt::Key_Backspace);
        QApplication::processEvents();
    }
    if (keys % 2 != 0)
        QTest::keyClick(caption, Qt::Key_Backspace);
    QApplication::processEvents();
    if (caption->text() != before)
        state.SkipWithError("the caption did not come back");
}
BENCHMARK(BM_TypeCaption10k)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace panecraft
