// Recovery data of a 10,000-control window: what the interface thread spends (the copy of the
// records handed to the worker), and what the worker spends building the JSON and writing it.
#include "document/window_document.h"
#include "recovery/recovery_keeper.h"
#include "recovery/recovery_store.h"

#include "base/log.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace panecraft {
namespace {

constexpr int kControls = 10000;

// A window of `count` controls of five kinds on a lattice, captions and Ids as a file gives
// them, and one edit on its undo stack so it has unsaved changes.
struct LargeWindow
{
    explicit LargeWindow(int count)
    {
        state.ControlProperties.assign(1, ControlRecord{});
        state.WindowProperties.assign(2, WindowRecord{});
        state.WindowProperties[1].sId = QStringLiteral("Large");
        document.setWindowRecord(1);
        document.noteOuterSize(QSize(533, 333));
        const ControlType kinds[] = {ControlType::Button, ControlType::Edit, ControlType::CheckBox,
                                     ControlType::Static, ControlType::Radio};
        std::vector<NewControl> controls;
        controls.reserve(std::size_t(count));
        for (int i = 0; i < count; ++i) {
            NewControl control;
            control.type = kinds[i % 5];
            control.left = std::int16_t(9 + 12 * (i % 40));
            control.top = std::int16_t(9 + 12 * ((i / 40) % 25));
            control.width = 11;
            control.height = 11;
            control.caption = QStringLiteral("c%1").arg(i);
            control.chooseId = [i](int index) {
                return ChosenId{QStringLiteral("ctl%1").arg(i), index};
            };
            control.keepsCaption = true;
            controls.push_back(std::move(control));
        }
        const WindowDocument::PlacingMany placing(document);
        document.createControls(controls);
    }

    AppState state;
    WindowDocument document{state};
};

// A recovery folder of this program's own in a temporary folder.
struct OpenStore
{
    OpenStore() { store.open(); }

    QTemporaryDir folder;
    const Log log{folder.path()};
    RecoveryStore store{folder.path() + QStringLiteral("/recovery"), log};
};

// The interface thread's share of a write: the snapshot handed to the worker.
void BM_RecoverySnapshot10k(benchmark::State &state)
{
    const LargeWindow window(kControls);
    for (auto _ : state)
        benchmark::DoNotOptimize(takeSnapshot(window.document));
}
BENCHMARK(BM_RecoverySnapshot10k)->Unit(benchmark::kMillisecond);

// The same through the keeper as the focus loss runs it: the snapshot, and the job posted.
void BM_RecoveryKeeperWriteNow10k(benchmark::State &state)
{
    LargeWindow window(kControls);
    OpenStore open;
    if (!open.store.isOpen()) {
        state.SkipWithError("the recovery folder cannot be opened");
        return;
    }
    RecoveryStore &store = open.store;
    RecoveryKeeper keeper(store, window.state.AppSettings);
    keeper.watch(window.document,
                 [&window] { return std::optional(takeSnapshot(window.document)); });
    QUndoStack *stack = window.document.undoStack();
    for (auto _ : state) {
        // Changes not written yet: saved, then changed again (the keeper removes the data and
        // schedules a write; neither is timed).
        state.PauseTiming();
        stack->setClean();
        stack->resetClean();
        keeper.flush();
        state.ResumeTiming();
        keeper.writeNow();
        state.PauseTiming();
        keeper.flush();
        state.ResumeTiming();
    }
}
// Each round waits for the worker untimed (some 200 ms): a fixed count keeps the run short.
BENCHMARK(BM_RecoveryKeeperWriteNow10k)->Unit(benchmark::kMillisecond)->Iterations(20);

// The worker's share: the JSON built from the snapshot, and written through saveFileBytes.
void BM_RecoverySerialise10k(benchmark::State &state)
{
    const LargeWindow window(kControls);
    const RecoverySnapshot snapshot = takeSnapshot(window.document);
    for (auto _ : state)
        benchmark::DoNotOptimize(serialiseSnapshot(snapshot));
    state.counters["bytes"] = double(serialiseSnapshot(snapshot).size());
}
BENCHMARK(BM_RecoverySerialise10k)->Unit(benchmark::kMillisecond);

void BM_RecoverySerialiseAndWrite10k(benchmark::State &state)
{
    const LargeWindow window(kControls);
    const RecoverySnapshot snapshot = takeSnapshot(window.document);
    OpenStore open;
    if (!open.store.isOpen()) {
        state.SkipWithError("the recovery folder cannot be opened");
        return;
    }
    for (auto _ : state) {
        if (open.store.write(QStringLiteral("window-1"), serialiseSnapshot(snapshot)))
            state.SkipWithError("the recovery file cannot be written");
    }
}
BENCHMARK(BM_RecoverySerialiseAndWrite10k)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace panecraft

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
