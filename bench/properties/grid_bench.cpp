// Switching the property grid between two controls of different schemas, offscreen.
// Goal: under 2 ms a switch.
#include "base/app_context.h"
#include "base/dialog_font.h"
#include "base/prompter.h"
#include "properties/property_grid.h"
#include "properties/property_pane.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace panecraft {
namespace {

// Answers every host call with a fixed 300 x 200 outer size or with nothing, and stores nothing,
// so the switches time the grid alone.
class BenchHost : public PropertyGridHost
{
public:
    QSize windowOuterSize(const ObjectRef &) const override { return {300, 200}; }
    void showCurrentTag(const ObjectRef &) override {}
    void updateSizeLabels(int, int, int, int) override {}
    std::optional<QString> editProperty(const PropertyEdit &) override { return std::nullopt; }
    void storeControlRecord(const ObjectRef &, const ObjectRef &, const ControlRecord &,
                            const QString &) override
    {}
    std::optional<QFont> drawnFont(const ObjectRef &, const ObjectRef &) const override
    {
        return std::nullopt;
    }
};

struct Pane
{
    // The context can take the folder's path only because dir is declared before it and so built
    // first; the grid is built on the pane's widgets and loads its controls before the pane is
    // shown.
    Pane()
        : context(dir.path(), dir.path())
    {
        picRight.setFont(tahoma());
        // The pane gets a fixed font and a fixed size of 179 x 630, so the layout timed is the
        // same on every machine.
        picRight.resize(179, 630);
        const PropertyPane pane = buildPropertyPane(&picRight);
        grid = std::make_unique<PropertyGrid>(context, prompter, &picRight, pane, host);
        grid->loadPropertyControls();
        picRight.show();
    }

    // Adds a record of `type` at (10, 20), 75 x 23, after raising that type's counter, and returns
    // its Tag.
    QString add(ControlType type)
    {
        const ControlTypeInfo &info = controlInfo(type);
        ++context.state.counters.of(type);
        const QString tag =
            makeTag(QString::fromLatin1(info.typeName), context.state.nextControlIndex());
        addControlRecord(context.state, 10, 20, 75, 23, tag, QStringLiteral("Caption"));
        return tag;
    }

    QTemporaryDir dir;
    AppContext context;
    QtPrompter prompter;
    BenchHost host;
    QWidget picRight;
    std::unique_ptr<PropertyGrid> grid;
};

// Both controls are added once; the loop then loads them alternately, with next flipping 0, 1, 0
// at each switch.
void switchBetween(benchmark::State &state, ControlType first, ControlType second,
                   bool repaint = true)
{
    Pane pane;
    const ObjectRef objects[2] = {*objectRefFromTag(pane.add(first)),
                                  *objectRefFromTag(pane.add(second))};
    int next = 0;
    for (auto _ : state) {
        pane.grid->loadProperties({}, objects[next], QStringLiteral("MouseDown"));
        next ^= 1;
        // What the user sees: the pane repaints after every switch.
        if (repaint)
            QApplication::processEvents();
    }
}

void BM_SwitchButtonEdit(benchmark::State &state)
{
    switchBetween(state, ControlType::Button, ControlType::Edit);
}
// The grid's own work alone, without the repaint that follows.
void BM_SwitchButtonEditNoPaint(benchmark::State &state)
{
    switchBetween(state, ControlType::Button, ControlType::Edit, false);
}
void BM_SwitchStaticListView(benchmark::State &state)
{
    switchBetween(state, ControlType::Static, ControlType::ListView);
}

// A window record goes beside the Edit, so each switch crosses from a window's properties to a
// control's.
void BM_SwitchWindowEdit(benchmark::State &state)
{
    Pane pane;
    const QString edit = pane.add(ControlType::Edit);
    WindowRecord window;
    window.sId = QStringLiteral("Window1");
    pane.context.state.WindowProperties.push_back(window);
    const ObjectRef objects[2] = {ObjectRef::window(1), *objectRefFromTag(edit)};
    int next = 0;
    for (auto _ : state) {
        pane.grid->loadProperties({}, objects[next], QStringLiteral("GotFocus"));
        next ^= 1;
        // Unlike switchBetween, the repaint is always inside the timed switch.
        QApplication::processEvents();
    }
}

// Reported in microseconds, the scale of the 2 ms goal.
BENCHMARK(BM_SwitchButtonEdit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SwitchButtonEditNoPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SwitchStaticListView)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SwitchWindowEdit)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace panecraft
