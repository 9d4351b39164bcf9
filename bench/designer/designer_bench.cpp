// The design surface under load: placing many controls into one window, and selecting each of
// them by a press (selection, handles, grid call and the repaint that follows).
#include "../click.h"
#include "base/app_context.h"
#include "base/prompter.h"
#include "designer/design_host.h"
#include "designer/design_window.h"

#include <QApplication>
#include <QMdiArea>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QUndoStack>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include <benchmark/benchmark.h>

using namespace panecraft;

namespace {

// A main window that answers nothing and records nothing.
class QuietHost final : public DesignToolbox,
                        public DesignPropertyView,
                        public DesignDocuments,
                        public DesignControlMenu,
                        public DesignSaver
{
public:
    QuietHost()
        : m_context(m_dir.path(), m_dir.path())
    {
        m_context.state.pixelsPerDlgUnit = 1.5f;
    }
    operator const DesignHost &() const { return m_host; }
    AppContext &context() { return m_context; }
    std::optional<ControlType> currentTool() const override { return ControlType::Button; }
    void resetToolboxToSelect() override {}
    void loadProperties(const ObjectRef &, const ObjectRef &, const QString &) override {}
    void updateSizeLabels(int, int, int, int) override {}
    void updateControlBounds(const ObjectRef &, QWidget *, int, int, int, int) override {}
    void focusPropertyRow(const QString &) override {}
    void showStatusMessage(const QString &) override {}
    void popupControlMenu(const QPoint &) override {}
    void removeTreeNode(const ObjectRef &) override {}
    bool saveWindow(frmChild &) override { return true; }

private:
    QTemporaryDir m_dir;
    AppContext m_context;
    QtPrompter m_prompter;
    DesignHost m_host{m_context, m_prompter, *this, *this, *this, *this, *this};
};

const char *const kTypes[] = {"ButtonControl", "EditControl", "CheckBoxControl", "StaticControl",
                              "RadioControl"};

// Fills a window with `count` controls of mixed types on a 40 x 25 lattice.
void fill(frmChild &window, int count)
{
    for (int i = 0; i < count; ++i) {
        const QString type = QLatin1StringView(kTypes[i % 5]);
        window.addControl(type, type, std::int16_t(4 + (i % 12) * 42),
                          std::int16_t(4 + (i / 12 % 12) * 24), 40, 20, type);
    }
}

// A shown window area with one window record, where the benchmarks open their design windows.
struct DesignArea
{
    DesignArea()
    {
        host.context().state.WindowProperties.push_back({});
        area.resize(800, 600);
        area.show();
    }
    frmChild *newWindow()
    {
        auto *window = new frmChild(host);
        area.addSubWindow(window);
        window->setWindowRef(ObjectRef::window(1));
        window->show();
        return window;
    }

    QuietHost host;
    QMdiArea area;
};

void BM_PlaceControls(benchmark::State &state)
{
    DesignArea design;
    for (auto _ : state) {
        state.PauseTiming();
        frmChild *window = design.newWindow();
        state.ResumeTiming();
        fill(*window, int(state.range(0)));
        QApplication::processEvents();
        state.PauseTiming();
        window->closeWithoutAsking();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlaceControls)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_SelectEachControl(benchmark::State &state)
{
    DesignArea design;
    frmChild *window = design.newWindow();
    fill(*window, int(state.range(0)));
    QApplication::processEvents();
    const auto &controls = window->controls();
    std::size_t next = 0;
    std::vector<double> took;
    took.reserve(controls.size());
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        QWidget *control = controls[next++ % controls.size()];
        bench::leftClick(control);
        // The repaint the user waits for.
        QApplication::processEvents();
        took.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count());
    }
    state.counters["controls"] = double(controls.size());
    // Wall time per selection: the first (which pays for the first paint of the handles), the
    // 99th percentile and the slowest.
    state.counters["first_ms"] = took.front();
    std::sort(took.begin(), took.end());
    state.counters["p99_ms"] = took[took.size() * 99 / 100];
    state.counters["slowest_ms"] = took.back();
}
// Each control of the window selected exactly once.
BENCHMARK(BM_SelectEachControl)->Arg(100)->Iterations(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectEachControl)->Arg(1000)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// Undo and redo of one move of every control of a window, all selected: each with the repaint
// the user waits for. The goal is under 50 ms each for 1,000 controls.
void BM_UndoRedoMoveOfSelection(benchmark::State &state)
{
    DesignArea design;
    frmChild *window = design.newWindow();
    fill(*window, int(state.range(0)));
    window->selectAll();
    window->nudgeSelection(NudgeKey::Down, 10, false);
    QApplication::processEvents();
    double undoMs = 0;
    double redoMs = 0;
    const auto timed = [](const std::function<void()> &step) {
        const auto started = std::chrono::steady_clock::now();
        step();
        QApplication::processEvents();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    };
    for (auto _ : state) {
        undoMs += timed([window] { window->undoStack()->undo(); });
        redoMs += timed([window] { window->undoStack()->redo(); });
    }
    state.counters["controls"] = double(window->controls().size());
    state.counters["undo_ms"] = undoMs / double(state.iterations());
    state.counters["redo_ms"] = redoMs / double(state.iterations());
}
BENCHMARK(BM_UndoRedoMoveOfSelection)->Arg(1000)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
