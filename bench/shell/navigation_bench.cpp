// Finding things in a large window: choosing an object-list entry (the window comes forward,
// the control is selected with its handles and shown in the grid) and the list following the
// object the grid shows, on a main window whose design window holds 10,000 controls.
// Goal: under 5 ms each.
#include "../click.h"
#include "../large_design.h"

#include <QApplication>
#include <QComboBox>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace panecraft {
namespace {

using bench::LargeDesign;
using bench::largeDesign;

// Controls of the large window: an Edit in the middle and a Static near the end.
const ObjectRef objects[] = {ObjectRef::control(ControlType::Edit, 5003),
                             ObjectRef::control(ControlType::Static, 10000)};

// Choosing entries in turn. Arg otherWindow 0: the two controls of the large window only (an
// Edit in the middle, a Static near the end); 1: those and the small window's control, so that
// two choices in three also bring another window forward. Arg repaint 1: with the repaint the
// user waits for; 0: the choice alone.
void BM_ChooseEntry10k(benchmark::State &state)
{
    LargeDesign &d = largeDesign();
    const QString texts[] = {QStringLiteral("ctl5001    (EditControl)"),
                             QStringLiteral("ctl9998    (StaticControl)"),
                             QStringLiteral("cmdSmall    (ButtonControl)")};
    std::vector<int> rows;
    for (const QString &text : texts)
        rows.push_back(d.list->findText(text));
    if (std::find(rows.begin(), rows.end(), -1) != rows.end()) {
        state.SkipWithError("an entry is missing");
        return;
    }
    const std::size_t count = state.range(0) != 0 ? 3 : 2;
    const bool repaint = state.range(1) != 0;
    std::size_t next = 0;
    for (auto _ : state) {
        emit d.list->activated(rows[next++ % count]);
        if (repaint)
            QApplication::processEvents();
    }
    state.counters["entries"] = double(d.list->count());
}

// The reference: the same controls selected by a left press on them, as the user clicks.
void BM_ClickControl10k(benchmark::State &state)
{
    LargeDesign &d = largeDesign();
    d.gui().documents().activate(d.large);
    QWidget *controls[] = {d.large->controlOf(objects[0]), d.large->controlOf(objects[1])};
    std::size_t next = 0;
    for (auto _ : state) {
        QWidget *control = controls[next++ % 2];
        bench::leftClick(control);
        QApplication::processEvents();
    }
}

// The grid is told to show another control (as a click does) and the list follows.
void BM_FollowSelection10k(benchmark::State &state)
{
    LargeDesign &d = largeDesign();
    d.gui().documents().activate(d.large);
    std::size_t next = 0;
    for (auto _ : state) {
        d.gui().loadProperties({}, objects[next++ % 2], QStringLiteral("MouseDown"));
        QApplication::processEvents();
    }
}

// The list's own part of following: finding the entry and making it current.
void BM_FollowOnly10k(benchmark::State &state)
{
    LargeDesign &d = largeDesign();
    if (d.list->findText(QStringLiteral("ctl9998    (StaticControl)")) !=
        d.gui().documents().objectList().rowOf(objects[1])) {
        state.SkipWithError("the Tags do not name the controls");
        return;
    }
    std::size_t next = 0;
    for (auto _ : state)
        d.gui().showCurrentTag(objects[next++ % 2]);
}

BENCHMARK(BM_ChooseEntry10k)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"otherWindow", "repaint"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClickControl10k)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FollowSelection10k)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FollowOnly10k)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace panecraft
