// The code view following a design window: the text after a command on one control at 1,000
// and 10,000 controls, a caret placed in the text selecting its control at 10,000, and a
// 1,000-control move's undo with the view open beside the designer and without it.
// Goals: 16 ms, 50 ms, 16 ms, and the view adding at most 10 % to the undo.
#include "../large_design.h"
#include "../paired_steps.h"

#include "code_view/code_window.h"
#include "code_view/live_text.h"
#include "designer/arrange.h"

#include <QAction>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <map>

namespace panecraft {
namespace {

using bench::TimedStep;

QMdiArea &areaOf(bench::LargeDesign &d)
{
    return *d.gui().findChild<QMdiArea *>(QStringLiteral("mdiArea"));
}

// The large window of 10,000 controls, or one of 1,000 made like it, opened once.
frmChild *windowOf(int controls)
{
    bench::LargeDesign &d = bench::largeDesign();
    if (controls >= bench::kLargeControls)
        return d.large;
    static std::map<int, frmChild *> opened;
    frmChild *&window = opened[controls];
    if (!window) {
        QString body;
        for (int i = 0; i < controls; ++i) {
            body += bench::controlElement("ButtonControl", QStringLiteral("k%1").arg(i),
                                          6 + (i % 40) * 8, 6 + (i / 40 % 25) * 8, 7, 7,
                                          QStringLiteral("k%1").arg(i));
        }
        d.gui().fileCommands().openPath(
            bench::writeWindowFile(d.dir.path(), QStringLiteral("Thousand"), body));
        window = d.gui().documents().activeDesignWindow();
    }
    return window;
}

// The code view open beside `window`, following it, in text mode.
frmCode *viewOn(frmChild *window)
{
    bench::LargeDesign &d = bench::largeDesign();
    frmCode *view = showCodeView(areaOf(d), d.session.context, d.prompter, window);
    view->followWindow(window);
    QApplication::processEvents();
    return view;
}

void closeViews()
{
    bench::LargeDesign &d = bench::largeDesign();
    for (QMdiSubWindow *sub : areaOf(d).subWindowList()) {
        if (auto *view = qobject_cast<frmCode *>(sub))
            delete view;
    }
    QApplication::processEvents();
}

// One control nudged right, then back left: each a command whose text reaches the view.
void BM_LiveTextAfterMove(benchmark::State &state)
{
    frmChild *window = windowOf(int(state.range(0)));
    frmCode *view = viewOn(window);
    const std::vector<ObjectRef> refs = window->document().controlRefs();
    window->selectControl(window->controlOf(refs[refs.size() / 2]));
    const auto step = [&](NudgeKey key) {
        return [&, key] {
            window->nudgeSelection(key, 10, false);
            view->liveText().refresh();
        };
    };
    bench::timeOneOfPair(state, TimedStep::First, step(NudgeKey::Right), step(NudgeKey::Left));
    if (view->liveText().text().size() < state.range(0) * 100)
        state.SkipWithError("the view does not show the window's text");
    closeViews();
}
BENCHMARK(BM_LiveTextAfterMove)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The caret put into the element of a control far down, then of another: each selects its
// control in the designer (and the grid shows it).
void BM_CaretSelectsControl(benchmark::State &state)
{
    frmChild *window = windowOf(int(state.range(0)));
    frmCode *view = viewOn(window);
    auto *text = view->findChild<QPlainTextEdit *>(QStringLiteral("txtCode"));
    const std::vector<ElementLines> &elements = view->liveText().elements();
    const auto caretAt = [&](std::size_t element) {
        return [&, element] {
            const int line = elements[element].first + 1;
            text->setTextCursor(QTextCursor(text->document()->findBlockByNumber(line)));
        };
    };
    bench::timeOneOfPair(state, TimedStep::First, caretAt(elements.size() - 7),
                         caretAt(elements.size() / 3));
    if (window->selectedRefs().size() != 1 ||
        *view->liveText().controlAtLine(elements[elements.size() / 3].first) !=
            window->selectedRefs().front())
        state.SkipWithError("the caret selected nothing");
    closeViews();
}
BENCHMARK(BM_CaretSelectsControl)->Arg(10000)->Unit(benchmark::kMillisecond);

// Undo of a move of the 1,000 controls made halfway through the large window, as Edit > Undo
// runs it, with the repaint and (Arg view 1) the code view's text following.
void BM_UndoMove1000WithView(benchmark::State &state)
{
    bench::LargeDesign &d = bench::largeDesign();
    frmChild *window = d.large;
    if (state.range(0))
        viewOn(window);
    d.gui().documents().activate(window);
    window->clearSelection();
    const std::vector<ObjectRef> refs = window->document().controlRefs();
    QList<DrawnControl *> controls;
    for (std::size_t i = (refs.size() - 1000) / 2, end = i + 1000; i < end; ++i)
        controls.append(window->controlOf(refs[i]));
    window->setSelection(controls, controls.front());
    const int before = window->undoStack()->index();
    window->nudgeSelection(NudgeKey::Right, 10, false);
    QApplication::processEvents();
    if (window->undoStack()->index() != before + 1) {
        state.SkipWithError("the move pushed no command");
        return;
    }
    QAction *undo = d.gui().menuAction(QStringLiteral("mnueditundo"));
    QAction *redo = d.gui().menuAction(QStringLiteral("nueditredo"));
    bench::timeOneOfPair(
        state, TimedStep::First, [undo] { undo->trigger(); }, [redo] { redo->trigger(); });
    undo->trigger();
    QApplication::processEvents();
    closeViews();
}
BENCHMARK(BM_UndoMove1000WithView)->ArgName("view")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace panecraft
