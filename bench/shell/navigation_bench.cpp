// Finding things in a large window: choosing an object-list entry (the window comes forward,
// the control is selected with its handles and shown in the grid) and the list following the
// object the grid shows, on a main window whose design window holds 10,000 controls.
// Goal: under 5 ms each.
#include "base/app_context.h"
#include "base/dialog_font.h"
#include "base/prompter.h"
#include "designer/design_window.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace panecraft {
namespace {

constexpr int kControls = 10000;
const char *const kTypes[] = {"ButtonControl", "EditControl", "CheckBoxControl", "StaticControl",
                              "RadioControl"};

// One main window with two design windows: a small one, and one filled with kControls
// controls as the reader fills a window from a file.
struct Designer
{
    Designer()
        : context(dir.path(), dir.path())
    {
        context.state.pixelsPerDlgUnit = 1.5f;
        gui = std::make_unique<frmGUI>(context, prompter);
        gui->loadPropertyControls();
        gui->show();
        small = gui->documents().doNew(false, QStringLiteral("new"), QString(), QString());
        small->addControl(QStringLiteral("ButtonControl"), QStringLiteral("cmdSmall"), 10, 10, 80,
                          20, QStringLiteral("Small"));
        large = gui->documents().doNew(false, QStringLiteral("new"), QString(), QString());
        gui->deferPropertyLoads(true);
        large->bIsLoading = true;
        for (int i = 0; i < kControls; ++i) {
            const QString type = QLatin1StringView(kTypes[i % 5]);
            large->addControl(
                type, QStringLiteral("ctl%1").arg(i), std::int16_t(10 + (i % 40) * 12),
                std::int16_t(10 + (i / 40 % 25) * 12), 10, 10, QStringLiteral("c%1").arg(i));
        }
        large->bIsLoading = false;
        gui->deferPropertyLoads(false);
        QApplication::processEvents();
        list = gui->findChild<QComboBox *>(QStringLiteral("cmbItem"));
    }

    int rowOf(const QString &text) const { return list->findText(text); }

    QTemporaryDir dir;
    AppContext context;
    QtPrompter prompter;
    std::unique_ptr<frmGUI> gui;
    frmChild *small = nullptr;
    frmChild *large = nullptr;
    QComboBox *list = nullptr;
};

// Built once (filling 10,000 controls takes seconds) and left to the end of the process: its
// widgets must not outlive the application object in a static destructor.
Designer &designer()
{
    static Designer *shared = new Designer;
    return *shared;
}

// Choosing entries in turn: a control in the middle of the large window, one near its end, and
// the small window's control, so that every other choice also brings another window forward.
void BM_ChooseEntry10k(benchmark::State &state)
{
    Designer &d = designer();
    const QString texts[] = {QStringLiteral("ctl5000    (EditControl)"),
                             QStringLiteral("ctl9998    (RadioControl)"),
                             QStringLiteral("cmdSmall    (ButtonControl)")};
    std::size_t next = 0;
    for (auto _ : state) {
        // The row is looked up outside the choice, as the user's eye finds it.
        state.PauseTiming();
        const int row = d.rowOf(texts[next++ % 3]);
        state.ResumeTiming();
        emit d.list->activated(row);
        QApplication::processEvents();
    }
    state.counters["entries"] = double(d.list->count());
}

// The grid is told to show another control (as a click does) and the list follows.
void BM_FollowSelection10k(benchmark::State &state)
{
    Designer &d = designer();
    d.gui->documents().activate(d.large);
    const QString tags[] = {QStringLiteral("EditControl{|}5002"),
                            QStringLiteral("StaticControl{|}9005")};
    std::size_t next = 0;
    for (auto _ : state) {
        d.gui->loadProperties(tags[next++ % 2], QStringLiteral("MouseDown"));
        QApplication::processEvents();
    }
}

// The list's own part of following: finding the entry and making it current.
void BM_FollowOnly10k(benchmark::State &state)
{
    Designer &d = designer();
    const QString tags[] = {QStringLiteral("EditControl{|}5002"),
                            QStringLiteral("StaticControl{|}9005")};
    std::size_t next = 0;
    for (auto _ : state)
        d.gui->showCurrentTag(tags[next++ % 2]);
}

BENCHMARK(BM_ChooseEntry10k)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FollowSelection10k)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FollowOnly10k)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace panecraft

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    panecraft::ensureDialogFont();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
