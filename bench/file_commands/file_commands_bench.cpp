// Reading a file with many controls into the designer: the whole path a user's Open takes
// after the dialog (read, doNew, addControl for each control, object list, tree and grid).
#include "base/app_context.h"
#include "base/dialog_font.h"
#include "base/prompter.h"
#include "designer/design_window.h"
#include "file_commands/file_commands.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace panecraft;

namespace {

QString bigWindowFile(const QString &folder, int controls)
{
    static const char *const types[] = {"ButtonControl", "EditControl", "StaticControl",
                                        "CheckBoxControl", "ListViewControl"};
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<Interfaces>"
                                  "<Window Id=\"Big\" Version=\"1\"><Position Width=\"400\" "
                                  "Height=\"300\" /><Controls>\r\n");
    for (int i = 0; i < controls; ++i) {
        text += QStringLiteral("<Control xsi:type=\"%1\" Id=\"C%2\"><Position Top=\"%3\" "
                               "Width=\"40\" Left=\"%4\" Height=\"10\" /><Caption>c</Caption>"
                               "</Control>\r\n")
                    .arg(QLatin1StringView(types[i % 5]))
                    .arg(i)
                    .arg((i * 7) % 250)
                    .arg((i * 13) % 350);
    }
    text += QStringLiteral("</Controls></Window></Interfaces>\r\n");
    const QString path = folder + QStringLiteral("/big.xml");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toUtf8());
    return path;
}

void BM_LoadWindowIntoDesigner(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString path = bigWindowFile(folder.path(), int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        AppContext context(folder.path(), folder.path());
        context.state.pixelsPerDlgUnit = 1.5f;
        QtPrompter prompter;
        frmGUI gui(context, prompter);
        gui.loadPropertyControls();
        gui.show();
        state.ResumeTiming();
        frmChild *window = gui.fileCommands().loadWindow(path, QString());
        benchmark::DoNotOptimize(window);
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadWindowIntoDesigner)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ensureDialogFont();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
