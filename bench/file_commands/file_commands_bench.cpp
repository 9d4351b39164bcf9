// Reading a file with many controls into the designer: the whole path a user's Open takes
// after the dialog (read, doNew, addControl for each control, object list, tree and grid).
#include "../fixed_answer_prompter.h"
#include "../main_window_session.h"
#include "base/app_context.h"
#include "base/prompter.h"
#include "designer/design_window.h"
#include "file_commands/file_commands.h"
#include "shell/main_window.h"
#include "shell/window_documents.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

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

// Resident memory of this process in MiB, from /proc/self/status.
double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    }
    return 0;
}

// Reads the file into the session's main window and lets it paint.
[[gnu::noinline]] frmChild *readAndPaint(bench::MainWindowSession &session, const QString &path)
{
    frmChild *window = session.gui.fileCommands().loadWindow(path, QString());
    QApplication::processEvents();
    return window;
}

// Opens the file as File > Open does once its dialog has given the path (the text test, the
// count of windows, then the window read) and lets it paint.
[[gnu::noinline]] frmChild *openAndPaint(bench::MainWindowSession &session, const QString &path)
{
    session.gui.fileCommands().openPath(path);
    QApplication::processEvents();
    return session.gui.documents().activeDesignWindow();
}

void endSession(std::unique_ptr<bench::MainWindowSession> &session)
{
    session.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A file of that many controls, and what a session on it needs.
struct BigWindowCase
{
    explicit BigWindowCase(int controls)
        : path(bigWindowFile(folder.path(), controls))
    {}
    std::unique_ptr<bench::MainWindowSession> newSession()
    {
        return std::make_unique<bench::MainWindowSession>(folder.path(), prompter);
    }
    QTemporaryDir folder;
    QString path;
    bench::FixedAnswerPrompter prompter{QMessageBox::No}; // closing without saving
};

// Times `read` (a file into a fresh session's main window, to its first paint) once per
// iteration; making and ending the sessions is not timed.
template <typename Read> void timeReads(benchmark::State &state, Read read)
{
    BigWindowCase big(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto session = big.newSession();
        state.ResumeTiming();
        const bool made = read(*session, big.path) != nullptr;
        state.PauseTiming();
        endSession(session);
        state.ResumeTiming();
        if (!made) {
            state.SkipWithError("the file gave no window");
            break;
        }
    }
}

// Read, place, list and paint: the measured time ends when the window is on the screen.
void BM_LoadWindowIntoDesigner(benchmark::State &state)
{
    timeReads(state, readAndPaint);
    state.counters["us_per_control"] =
        benchmark::Counter(double(state.range(0)) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::OneK::kIs1000);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadWindowIntoDesigner)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(10000)
    // Qt paints siblings by recursing once per sibling: 30,000 controls as siblings ran out of
    // stack on their first paint, which the surface's layers prevent.
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity();

// The same through the whole of Open's path after its dialog, where the file is looked at before
// the window is read.
void BM_OpenFileIntoDesigner(benchmark::State &state)
{
    timeReads(state, openAndPaint);
}
BENCHMARK(BM_OpenFileIntoDesigner)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Closing a large window by its close box, answering No to saving: the window, its controls,
// its tree node and object-list entries go, and the main window repaints.
void BM_CloseLargeWindow(benchmark::State &state)
{
    BigWindowCase big(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto session = big.newSession();
        frmChild *window = readAndPaint(*session, big.path);
        state.ResumeTiming();
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        state.PauseTiming();
        endSession(session);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CloseLargeWindow)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Saving a large window as Save does once the file is known: the records written as UTF-16
// bytes to a file in a temporary folder, the tree node and the recent lists, and the repaint
// that follows. The same file is written again each time, as a second Save writes it.
void BM_SaveWindow(benchmark::State &state)
{
    BigWindowCase big(int(state.range(0)));
    auto session = big.newSession();
    frmChild *window = readAndPaint(*session, big.path);
    QTemporaryDir target;
    const QString path = target.filePath(QStringLiteral("saved.xml"));
    for (auto _ : state) {
        if (!session->gui.fileCommands().saveWindowTo(*window, path)) {
            state.SkipWithError("the save failed");
            break;
        }
        QApplication::processEvents();
    }
    QFile saved(path);
    if (!saved.open(QIODevice::ReadOnly) || !saved.read(2).startsWith("\xff\xfe"))
        state.SkipWithError("the file is not UTF-16LE");
    state.counters["file_mib"] = double(saved.size()) / (1024.0 * 1024.0);
    endSession(session);
}
BENCHMARK(BM_SaveWindow)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Resident memory with an empty design window, then with the large one read as well. Run it
// alone (--benchmark_filter) so that nothing before it has grown the heap.
void BM_ResidentMemory(benchmark::State &state)
{
    BigWindowCase big(int(state.range(0)));
    for (auto _ : state) {
        bench::MainWindowSession session(big.folder.path(), big.prompter);
        session.gui.documents().doNew(false, QString(), QString(), QString());
        QApplication::processEvents();
        state.counters["empty_mib"] = residentMiB();
        readAndPaint(session, big.path);
        state.counters["loaded_mib"] = residentMiB();
    }
}
BENCHMARK(BM_ResidentMemory)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
