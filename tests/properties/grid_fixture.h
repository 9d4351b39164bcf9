// The right pane as the main window builds it, with a property grid on it.
#pragma once

#include "base/dialog_font.h"
#include "place_control.h"
#include "properties/custom_combo.h"
#include "properties/picture_button.h"
#include "properties/property_grid.h"
#include "properties/property_pane.h"
#include "scripted_prompter.h"
#include "tag_refs.h"
#include "test_context.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace panecraft::test {

// Answers the grid's host calls from plain fields: tests set fields to steer the answers and read
// them to see what the grid asked for.
class GridHost : public PropertyGridHost
{
public:
    QSize windowOuterSize(const ObjectRef &window) const override
    {
        // Only the window whose Tag is in sizedWindow has an outer size; every other window gets
        // an empty QSize.
        return window == refOf(sizedWindow) ? outerSize : QSize();
    }
    // The Tag of the object on show ends up in txtLog, which the deferred-load test checks.
    void showCurrentTag(const ObjectRef &object) override { txtLog = tagText(object); }
    // Without design windows an edit goes straight to the record of a control.
    std::optional<QString> editProperty(const PropertyEdit &edit) override
    {
        // Every edit is logged first, including those that are refused or that name no record.
        edits.push_back(edit);
        const ControlSchema *schema = controlSchemaOf(edit.object.type);
        ControlRecord *record = state ? state->controlRecord(edit.object) : nullptr;
        // The row is checked against the schema before indexing; for an unknown type, a missing
        // record or a row out of range the call returns refusal, which is nullopt unless a test
        // set one, so such edits count as accepted without changing anything.
        if (!schema || !record || edit.row < 0 || std::size_t(edit.row) >= schema->rows.size())
            return refusal;
        if (refusal)
            return refusal;
        // recordWithRowText gives nullopt for text the row cannot take (for example an emptied
        // Left), so the record stays as it was while the edit is still reported as done.
        if (auto after = recordWithRowText(*record, schema->rows[std::size_t(edit.row)], edit.text))
            *record = *after;
        return std::nullopt;
    }
    // As the document's command would: the record takes the new values.
    void storeControlRecord(const ObjectRef &, const ObjectRef &object, const ControlRecord &after,
                            const QString &) override
    {
        // The window argument is ignored; only the control's record is replaced.
        if (ControlRecord *record = state ? state->controlRecord(object) : nullptr)
            *record = after;
    }
    std::optional<QFont> drawnFont(const ObjectRef &, const ObjectRef &object) const override
    {
        // Only the control named in drawnControl has a drawn font.
        return object == refOf(drawnControl) ? drawn : std::nullopt;
    }
    void updateSizeLabels(int x1, int y1, int x2, int y2) override
    {
        // The labels are normalised whichever corner comes first: (30, 40) to (10, 15) gives "10 ,
        // 15" and a size of "20 , 25".
        lblTopPos = QStringLiteral("%1 , %2").arg(std::min(x1, x2)).arg(std::min(y1, y2));
        lblTopSize = QStringLiteral("%1 , %2").arg(std::abs(x2 - x1)).arg(std::abs(y2 - y1));
    }

    AppState *state = nullptr;
    std::vector<PropertyEdit> edits;
    std::optional<QString> refusal; // what the next edits are refused with, if anything
    QString sizedWindow;
    QSize outerSize;
    QString drawnControl; // the control drawn in `drawn`
    std::optional<QFont> drawn;
    QString txtLog;
    QString lblTopPos = QStringLiteral("0 , 0");
    QString lblTopSize = QStringLiteral("0 , 0");
};

class GridFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Logging is turned on before the grid exists, so the log line from loadPropertyControls
        // is kept (the deferred-load test expects it first).
        context.enableLog();
        picRight = std::make_unique<QWidget>();
        picRight->setFont(tahoma());
        // The pane gets a fixed 179 x 630 size and the Tahoma font before the property pane is
        // built inside it.
        picRight->setFixedSize(179, 630);
        const PropertyPane pane = buildPropertyPane(picRight.get());
        lvProperties = pane.lvProperties;
        lblDescName = pane.lblDescName;
        lblDesc = pane.lblDesc;
        // The host gets the state before the grid is built, so its edits can find control records.
        host.state = &context->state;
        grid = std::make_unique<PropertyGrid>(*context, prompter, picRight.get(), pane, host);
        grid->loadPropertyControls();
        picRight->show();
        QApplication::setActiveWindow(picRight.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(picRight.get()));
    }

    void TearDown() override
    {
        // The grid is destroyed first, while the pane widgets it was given still exist.
        grid.reset();
        picRight.reset();
    }

    AppState &state() { return context->state; }

    // A control of `type` with its record, as addControl leaves it.
    QString addControl(ControlType type, int left = 10, int top = 20, int width = 75,
                       int height = 23)
    {
        // Places a control with a record; the default bounds are 75 x 23 at 10, 20.
        return placeControlRecord(state(), type, QRect(left, top, width, height));
    }

    QString addWindow()
    {
        // The counter goes up first, so the first window is "Window1" with caption "Window 1"; its
        // Tag uses nextWindowIndex, read before the record is pushed.
        const int number = ++state().counters.iWindowCount;
        const QString tag = makeTag(u"Window", state().nextWindowIndex());
        WindowRecord record;
        record.sId = QStringLiteral("Window%1").arg(number);
        record.sCaption = QStringLiteral("Window %1").arg(number);
        state().WindowProperties.push_back(record);
        return tag;
    }

    // The Tag must name a control record; the result is dereferenced without a check.
    ControlRecord &record(const QString &tag) { return *state().controlRecord(tag); }

    // Shows the object a Tag names, as the design window `window` asks for it.
    void load(const QString &tag, const QString &caller = QString(), const ObjectRef &window = {})
    {
        grid->loadProperties(window, refOf(tag), caller);
    }

    int rowNamed(const QString &name) const
    {
        // Searches only the rows in use; -1 when no row has that name.
        for (int row = 0; row < grid->rowCount(); ++row) {
            if (grid->rowName(row) == name)
                return row;
        }
        return -1;
    }

    QLineEdit *text(const QString &name) const { return grid->txtData(rowNamed(name)); }

    int visibleTextBoxes() const
    {
        int count = 0;
        // Counts over all kPropertyEditorCount editors, not only over rowCount, so hidden spare
        // editors are counted as well.
        for (int row = 0; row < kPropertyEditorCount; ++row)
            count += grid->txtData(row)->isVisible() ? 1 : 0;
        return count;
    }

    TestContext context;
    ScriptedPrompter prompter;
    GridHost host;
    std::unique_ptr<QWidget> picRight;
    QTreeWidget *lvProperties = nullptr;
    QLabel *lblDescName = nullptr;
    QLabel *lblDesc = nullptr;
    std::unique_ptr<PropertyGrid> grid;
};

} // namespace panecraft::test
