// Appending records and resolving Tags: the work every placement and every grid load does.
#include "model/app_state.h"
#include "model/dialog_units.h"

#include <benchmark/benchmark.h>

using namespace panecraft;

// Each iteration starts from an empty AppState, so the time covers filling the table from nothing;
// with Range(1000, 10000) the sizes run are 1,000, 8,000 and 10,000, and SetComplexityN lets the
// library fit a curve to them.
static void BM_AppendRecords(benchmark::State &state)
{
    for (auto _ : state) {
        AppState app;
        for (int i = 0; i < state.range(0); ++i) {
            ++app.counters.of(ControlType::Button);
            addControlRecord(app, 10, 10, 75, 21, makeTag(u"ButtonControl", app.nextControlIndex()),
                             QStringLiteral("Button"));
        }
        // Keeps the filled records in use, so the appends are not optimised away.
        benchmark::DoNotOptimize(app.ControlProperties.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AppendRecords)->Range(1000, 10000)->Complexity();

static void BM_TagLookup(benchmark::State &state)
{
    AppState app;
    for (int i = 0; i < 1000; ++i)
        addControlRecord(app, 0, 0, 1, 1, makeTag(u"EditControl", app.nextControlIndex()), {});
    const QString tag = QStringLiteral("EditControl{|}777");
    for (auto _ : state)
        benchmark::DoNotOptimize(app.controlRecord(tag));
}
BENCHMARK(BM_TagLookup);

BENCHMARK_MAIN();
