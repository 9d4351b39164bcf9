// The main of the benchmark programs that need widgets: the offscreen platform unless another
// is asked for, and the event loop and dialog font the program itself uses, so that events and
// text go as they do there.
#include "base/dialog_font.h"
#include "base/process_setup.h"

#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    panecraft::prepareProcess();
    QApplication app(argc, argv);
    panecraft::ensureDialogFont();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
