// The window preview of a 10,000-control window, as View > Window Preview opens it: built from
// the active design window and shown to its first paint; and closed, its controls gone. And the
// preview of windows of 10,000 and 100,000 controls of every kind mixed, from its loading to its
// first complete picture, as --render makes it.
#include "../large_design.h"
#include "../paired_steps.h"

#include "base/log.h"
#include "preview/preview_window.h"

#include <QDir>
#include <QScreen>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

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

// A window of `count` controls of the eleven kinds the preview shows in turn, 10 x 10 pixels
// each (a static and a link fit their caption) on a 40 x 25 lattice of 12-pixel steps, count /
// 1,000 deep at every place, with the text each kind's design control gives it.
std::vector<PreviewItem> mixedItems(int count)
{
    using enum ControlType;
    static constexpr ControlType kKinds[] = {Button,   Edit, ListBox,  CheckBox, Static, Radio,
                                             DateTime, Link, ListView, Progress, Image};
    constexpr int kKindCount = int(std::size(kKinds));
    const QString date = QStringLiteral("13/12/2026");
    std::vector<PreviewItem> items;
    items.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const ControlType type = kKinds[i % kKindCount];
        QString text;
        switch (type) {
        case Edit:
            text = QStringLiteral("EditControl");
            break;
        case DateTime:
            text = date;
            break;
        case ListBox:
        case ListView:
        case Progress:
        case Image:
            break;
        default:
            text = QStringLiteral("c%1").arg(i);
            break;
        }
        items.push_back({type,
                         i / kKindCount + 1,
                         {10 + (i % 40) * 12, 10 + (i / 40 % 25) * 12, 10, 10},
                         text});
    }
    return items;
}

void BM_PreviewFirstGrab(benchmark::State &state)
{
    const std::vector<PreviewItem> items = mixedItems(int(state.range(0)));
    const Log log(QDir::tempPath());
    const QSize outerSize(520, 380);
    // One untimed round first: glyphs and style pictures are made once and kept.
    std::unique_ptr<frmPreview> preview = std::make_unique<frmPreview>(log);
    preview->load(outerSize, QStringLiteral("Mixed"), items);
    preview->grab();
    QApplication::processEvents();
    preview.reset();
    QApplication::processEvents();
    for (auto _ : state) {
        preview = std::make_unique<frmPreview>(log);
        preview->load(outerSize, QStringLiteral("Mixed"), items);
        const QPixmap picture = preview->grab();
        benchmark::DoNotOptimize(picture.cacheKey());
        // What the event loop would do next, and the closing, are not timed. The events the
        // preview posted go first: a widget destroyed with events still queued for it looks
        // through the whole queue.
        state.PauseTiming();
        QApplication::processEvents();
        preview.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["controls"] = double(items.size());
}

BENCHMARK(BM_OpenPreview10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClosePreview10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewFirstGrab)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace panecraft
