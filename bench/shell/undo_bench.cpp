// Undo and redo in a window of 10,000 controls, as Edit > Undo and Edit > Redo run them, each
// with the repaint that follows: of a move of one control, of 1,000 selected controls, and of
// all of them. Goal: under 50 ms each for a move of 1,000 selected controls.
#include "../large_design.h"
#include "../paired_steps.h"

#include "designer/arrange.h"

#include <QAction>
#include <QUndoStack>

#include <benchmark/benchmark.h>

namespace panecraft {
namespace {

using bench::TimedStep;

// Arg selected 1: one control (an Edit made halfway through, at the top left) moved 10 pixels
// right, as the Right key moves it on a grid of 10 (the lattice reaches the surface's bottom
// edge, where a move down of many controls stops); 1000: the 1,000 controls made halfway through
// the window, selected together; 10000: every control of the window selected (Ctrl+A). Each
// selection is moved so as one command. False when no command was pushed.
bool moveForUndo(const benchmark::State &state, bench::LargeDesign &d)
{
    d.gui().documents().activate(d.large);
    // A control already among many selected would keep them all selected.
    d.large->clearSelection();
    const qsizetype selected = qsizetype(state.range(0));
    const std::vector<ObjectRef> refs = d.large->document().controlRefs();
    const qsizetype count = qsizetype(refs.size());
    if (selected >= count) {
        d.large->selectAll();
    } else if (selected > 1) {
        QList<DrawnControl *> controls;
        for (qsizetype i = (count - selected) / 2, end = i + selected; i < end; ++i)
            controls.append(d.large->controlOf(refs[std::size_t(i)]));
        d.large->setSelection(controls, controls.front());
    } else {
        d.large->selectControl(d.large->controlOf(ObjectRef::control(ControlType::Edit, 5003)));
    }
    const int before = d.large->undoStack()->index();
    d.large->nudgeSelection(NudgeKey::Right, 10, false);
    QApplication::processEvents();
    return d.large->undoStack()->index() == before + 1;
}

void undoThenRedo(benchmark::State &state, TimedStep timed)
{
    bench::LargeDesign &d = bench::largeDesign();
    if (!moveForUndo(state, d)) {
        state.SkipWithError("the move pushed no command");
        return;
    }
    QAction *undo = d.gui().menuAction(QStringLiteral("mnueditundo"));
    QAction *redo = d.gui().menuAction(QStringLiteral("nueditredo"));
    bench::timeOneOfPair(
        state, timed, [undo] { undo->trigger(); }, [redo] { redo->trigger(); });
    state.counters["selected"] = double(d.large->selection().size());
    // The controls back where they were, so that every run moves them from the same places
    // (and a later move is a new command, not one merged into this one).
    undo->trigger();
    QApplication::processEvents();
}

void BM_UndoMove10k(benchmark::State &state)
{
    undoThenRedo(state, TimedStep::First);
}

void BM_RedoMove10k(benchmark::State &state)
{
    undoThenRedo(state, TimedStep::Second);
}

BENCHMARK(BM_UndoMove10k)
    ->ArgName("selected")
    ->Arg(1)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedoMove10k)
    ->ArgName("selected")
    ->Arg(1)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace panecraft
