// Applying an edited text to a window of 1,000 controls: the strict check, the read, the match
// by Id and the one undo step, as a pause in typing in the code view runs them.
#include "document/window_document.h"
#include "interface_file/window_text_edit.h"
#include "interface_file/writer.h"
#include "model/app_state.h"
#include "window_document_fixture.h"

#include <QUndoStack>

#include <benchmark/benchmark.h>

using namespace panecraft;

namespace {

void BM_ApplyEditedText(benchmark::State &run)
{
    const int controls = int(run.range(0));
    AppState state;
    state.pixelsPerDlgUnit = 1.5f;
    const std::unique_ptr<WindowDocument> owned =
        test::makeWindowDocument(state, QStringLiteral("Window1"), 600, 400, {900, 600});
    WindowDocument &document = *owned;
    constexpr ControlType kTypes[] = {ControlType::Button, ControlType::Edit, ControlType::CheckBox,
                                      ControlType::Static, ControlType::Radio};
    std::vector<NewControl> made;
    for (int i = 0; i < controls; ++i) {
        NewControl control;
        control.type = kTypes[i % 5];
        control.left = std::int16_t(9 + 12 * (i % 40));
        control.top = std::int16_t(9 + 12 * (i / 40 % 40));
        control.width = 11;
        control.height = 11;
        control.caption = QStringLiteral("c%1").arg(i);
        control.chooseId = [i](int raised) {
            return ChosenId{QStringLiteral("ctl%1").arg(i), raised};
        };
        made.push_back(std::move(control));
    }
    document.createControls(made);
    const QString original = buildWindowXml(state, document.model());
    // The control in the middle moved by the text: each apply moves it there or back.
    QString moved = original;
    const qsizetype at = moved.indexOf(QStringLiteral("Id=\"ctl%1\"").arg(controls / 2));
    const qsizetype left = moved.indexOf(QStringLiteral("Left=\""), at) + 6;
    moved.insert(left, u'1');
    bool there = false;
    for (auto _ : run) {
        there = !there;
        const TextApplyOutcome outcome = applyWindowText(document, there ? moved : original);
        if (outcome.fault || !outcome.changed) {
            run.SkipWithError("the text was not applied");
            break;
        }
    }
    document.undoStack()->clear();
}
BENCHMARK(BM_ApplyEditedText)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
