// The window preview of a 10,000-control window, as View > Window Preview opens it: built from
// the active design window and shown to its first paint; and closed, its controls gone.
#include "../large_design.h"
#include "../paired_steps.h"

#include "preview/preview_window.h"

#include <QScreen>

#include <benchmark/benchmark.h>

#include <memory>

namespace panecraft {
namespace {

using bench::TimedStep;

// showPreview's steps without its modal loop, which would wait for a user: the preview of the
// active design window, centred over the main window's screen and shown; the closing ends the
// loop and the dialog with it.
void openThenClose(benchmark::State &state, TimedStep timed)
{
    bench::LargeDesign &d = bench::largeDesign();
    d.gui().documents().activate(d.large);
    QApplication::processEvents();
    std::unique_ptr<frmPreview> preview;
    int shown = 0;
    const auto open = [&] {
        frmChild *window = d.gui().documents().activeDesignWindow();
        preview = std::make_unique<frmPreview>(d.session.context.log, &d.gui());
        preview->loadFrom(*window);
        preview->move(d.gui().screen()->geometry().center() - preview->rect().center());
        preview->show();
    };
    const auto close = [&] {
        shown = int(preview->children().size());
        preview->close();
        preview.reset();
    };
    bench::timeOneOfPair(state, timed, open, close);
    // The frame's ten pictures and caption, and a widget per previewed control.
    state.counters["children"] = shown;
}

void BM_OpenPreview10k(benchmark::State &state)
{
    openThenClose(state, TimedStep::First);
}

void BM_ClosePreview10k(benchmark::State &state)
{
    openThenClose(state, TimedStep::Second);
}

BENCHMARK(BM_OpenPreview10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClosePreview10k)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace panecraft
