// Operations that come in pairs, where one must be taken back before it can be timed again
// (opening and closing a window, undo and redo): both run in every iteration, one is timed.
#pragma once

#include <QApplication>

#include <benchmark/benchmark.h>

namespace panecraft::bench {

enum class TimedStep { First, Second };

// Each step ends with the events it posted processed (the repaint the user waits for), inside
// the measured time when it is the timed one. One untimed round goes first: the first time
// also pays for what Qt makes once and keeps (glyphs, style caches), and with steps of half a
// second a repetition may be a single iteration.
template <typename First, typename Second>
void timeOneOfPair(benchmark::State &state, TimedStep timed, First first, Second second)
{
    const auto run = [&state](auto &step, bool measured) {
        if (!measured)
            state.PauseTiming();
        step();
        QApplication::processEvents();
        if (!measured)
            state.ResumeTiming();
    };
    first();
    QApplication::processEvents();
    second();
    QApplication::processEvents();
    for (auto _ : state) {
        run(first, timed == TimedStep::First);
        run(second, timed == TimedStep::Second);
    }
}

} // namespace panecraft::bench
