// The code view on large windows: opening it with the text shown, the first switch to tree
// mode, opening "Controls" (every control filled one level ahead) and Expand All.
#include "../fixed_answer_prompter.h"
#include "base/app_context.h"
#include "base/dialog_font.h"
#include "base/process_setup.h"
#include "base/prompter.h"
#include "code_view/code_tree_model.h"
#include "code_view/code_window.h"
#include "interface_file/writer.h"
#include "model/records.h"

#include <QApplication>
#include <QMdiArea>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace panecraft;

namespace {

// A window of `count` controls of the written types in turn, each with a caption that needs
// escaping, as the writer sees it.
struct LargeWindow
{
    explicit LargeWindow(int count)
    {
        context->state.pixelsPerDlgUnit = 1.5f;
        WindowRecord record;
        record.sId = QStringLiteral("Window1");
        record.iPosWidth = 640;
        record.iPosHeight = 480;
        model.recordIndex = context->state.nextWindowIndex();
        context->state.WindowProperties.push_back(record);
        const ControlType cycle[] = {ControlType::CheckBox, ControlType::Static,
                                     ControlType::Button,   ControlType::Edit,
                                     ControlType::Radio,    ControlType::ListBox};
        for (int n = 0; n < count; ++n) {
            const ControlType type = cycle[n % std::size(cycle)];
            const int element = ++context->state.counters.of(type);
            const QString tag = makeTag(QString::fromLatin1(controlInfo(type).typeName),
                                        context->state.nextControlIndex());
            const int index = addControlRecord(context->state, std::int16_t(6 * (n % 100)),
                                               std::int16_t(4 * (n / 100 % 100)), 80, 20, tag,
                                               QStringLiteral("Item <%1> & more").arg(n));
            model.controls.push_back({type, element, index, true});
        }
    }

    QTemporaryDir folder;
    std::unique_ptr<AppContext> context =
        std::make_unique<AppContext>(folder.path(), folder.path());
    WindowModel model;
};

// The application the views need, made on first use so that the benchmark library keeps its
// own main. Offscreen unless the caller chose a platform.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "bench_code_view";
    static char *argv[] = {name, nullptr};
    static const QApplication *application = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        prepareProcess();
        auto *made = new QApplication(argc, argv);
        ensureDialogFont();
        return made;
    }();
    Q_UNUSED(application);
}

const LargeWindow &largeWindow(int count)
{
    ensureApplication();
    static std::map<int, std::unique_ptr<LargeWindow>> windows;
    std::unique_ptr<LargeWindow> &window = windows[count];
    if (!window)
        window = std::make_unique<LargeWindow>(count);
    return *window;
}

// The MDI area the views open in, shown as the main window would show it.
QMdiArea &mdiArea()
{
    static QMdiArea *area = [] {
        auto *made = new QMdiArea;
        made->resize(1200, 900);
        made->show();
        QApplication::processEvents();
        return made;
    }();
    return *area;
}

// Answers every question with Yes: a view that asked anything while being measured would
// otherwise wait for a user.
bench::FixedAnswerPrompter &prompter()
{
    static bench::FixedAnswerPrompter yes(QMessageBox::Yes);
    return yes;
}

// Opens the view as View > XML Code does, and paints it.
frmCode *openView(const LargeWindow &window)
{
    const QString text = buildWindowXml(window.context->state, window.model);
    auto *view = new frmCode(*window.context, prompter(), text);
    mdiArea().addSubWindow(view);
    view->show();
    QApplication::processEvents();
    return view;
}

void closeView(frmCode *view)
{
    delete view;
    QApplication::processEvents();
}

void switchToTree(frmCode *view)
{
    view->findChild<QRadioButton *>(QStringLiteral("optView1"))->setChecked(true);
    QApplication::processEvents();
}

QTreeView *treeOf(frmCode *view)
{
    return view->findChild<QTreeView *>(QStringLiteral("tvCode"));
}

void expandKey(frmCode *view, const char16_t *key)
{
    treeOf(view)->expand(view->treeModel().indexOf(view->tree().find(key)));
    QApplication::processEvents();
}

void BM_OpenCodeView(benchmark::State &state)
{
    const LargeWindow &window = largeWindow(int(state.range(0)));
    qsizetype characters = 0;
    for (auto _ : state) {
        frmCode *view = openView(window);
        state.PauseTiming();
        characters = buildWindowXml(window.context->state, window.model).size();
        closeView(view);
        state.ResumeTiming();
    }
    state.counters["MB"] = double(characters * 2) / 1e6;
}
BENCHMARK(BM_OpenCodeView)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Times `measured` on a freshly opened view after `prepare` (untimed), for each iteration, and
// returns the number of tree entries the last one ended with.
template <typename Prepare, typename Measured>
int timeOnOpenView(benchmark::State &state, Prepare prepare, Measured measured)
{
    const LargeWindow &window = largeWindow(int(state.range(0)));
    int entries = 0;
    for (auto _ : state) {
        state.PauseTiming();
        frmCode *view = openView(window);
        prepare(view);
        state.ResumeTiming();
        measured(view);
        QApplication::processEvents();
        state.PauseTiming();
        entries = view->tree().size();
        closeView(view);
        state.ResumeTiming();
    }
    if (entries == 0)
        state.SkipWithError("the tree was not built");
    state.counters["entries"] = entries;
    return entries;
}

void BM_FirstTreeMode(benchmark::State &state)
{
    timeOnOpenView(
        state, [](frmCode *) {}, switchToTree);
}
BENCHMARK(BM_FirstTreeMode)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExpandControls(benchmark::State &state)
{
    timeOnOpenView(
        state,
        [](frmCode *view) {
            switchToTree(view);
            expandKey(view, u"2n"); // Interfaces: fills Window
            expandKey(view, u"3n"); // Window: fills Position and Controls
        },
        [](frmCode *view) { expandKey(view, u"5n"); }); // Controls: fills every control
}
BENCHMARK(BM_ExpandControls)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExpandAll(benchmark::State &state)
{
    timeOnOpenView(state, switchToTree, [](frmCode *view) { view->expandAllNodes(); });
}
BENCHMARK(BM_ExpandAll)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
