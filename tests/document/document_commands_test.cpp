// The window document's commands without widgets: each kind undone and redone restores the
// records and the written file, merging joins only what belongs together, and placing has one
// path whose undo and redo bring back the same control.
#include "document/document_commands.h"
#include "document/window_document.h"
#include "interface_file/writer.h"
#include "model/app_state.h"
#include "model/object_ref.h"

#include <QSignalSpy>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace panecraft {
namespace {

// A 60 x 20 button at the given place. Several commands and documents are built from these so that
// their records and files can be compared.
NewControl button(int left, int top, const QString &caption = QStringLiteral("Button"))
{
    NewControl control;
    control.type = ControlType::Button;
    control.left = std::int16_t(left);
    control.top = std::int16_t(top);
    control.width = 60;
    control.height = 20;
    control.caption = caption;
    return control;
}

// Everything a command may change, and the file the window would be saved as.
struct Snapshot
{
    // Control refs in the document's order, which the order and delete commands change.
    std::vector<ObjectRef> order;
    std::vector<ControlRecord> records;
    WindowRecord window;
    QSize outer;
    QString written;
    // Per-type counters read from the shared state, so a command that leaves a counter changed
    // fails the comparison.
    std::array<int, kControlTypeCount> counters{};

    // The defaulted comparison checks every field, the written file included.
    friend bool operator==(const Snapshot &, const Snapshot &) = default;
};

class DocumentTest : public ::testing::Test
{
protected:
    // Set before any document is made. The placing test gives its second state the same value, so
    // both produce equal records.
    DocumentTest() { state.pixelsPerDlgUnit = 1.5f; }

    // Each window record is 200 x 120 with its id as caption. The index is taken before the record
    // is pushed and is then handed to setWindowRecord. The outer size of 300 x 180 is noted
    // separately and is part of every snapshot.
    std::unique_ptr<WindowDocument> newDocument(const QString &id)
    {
        WindowRecord record;
        record.sId = id;
        record.sCaption = id;
        record.iPosWidth = 200;
        record.iPosHeight = 120;
        const int index = state.nextWindowIndex();
        state.WindowProperties.push_back(record);
        auto document = std::make_unique<WindowDocument>(state);
        document->setWindowRecord(index);
        document->noteOuterSize(QSize(300, 180));
        return document;
    }

    Snapshot snapshot(const WindowDocument &document) const
    {
        Snapshot shot;
        shot.order = document.controlRefs();
        for (const ObjectRef &ref : shot.order)
            shot.records.push_back(*document.controlRecord(ref));
        shot.window = *document.windowRecord();
        shot.outer = document.outerSize();
        // The window's file as buildWindowXml writes it from the document's model, so snapshots
        // compare the saved form too.
        shot.written = buildWindowXml(state, document.model());
        for (std::size_t i = 0; i < kControlTypeCount; ++i)
            shot.counters[i] = state.counters.of(ControlType(i));
        return shot;
    }

    AppState state;
};

// Each kind of command, made on a window holding three buttons.
struct CommandCase
{
    const char *name;
    std::function<QUndoCommand *(WindowDocument &)> make;
};

// A copy of the record with Left moved by dx, for use as a command's after state.
ControlRecord movedBy(const WindowDocument &document, const ObjectRef &ref, int dx)
{
    ControlRecord record = *document.controlRecord(ref);
    record.iPosLeft = std::int16_t(record.iPosLeft + dx);
    return record;
}

// Each factory builds its command from the document's current records, so the before states match
// what is there when it is pushed.
const CommandCase kCommands[] = {
    {"move",
     [](WindowDocument &d) {
         const std::vector<ObjectRef> refs = d.controlRefs();
         // Moves the first and last controls by 7 and leaves the middle one as it is.
         return new ControlEditCommand(
             d, QStringLiteral("Move"),
             {{refs[0], *d.controlRecord(refs[0]), movedBy(d, refs[0], 7)},
              {refs[2], *d.controlRecord(refs[2]), movedBy(d, refs[2], 7)}});
     }},
    {"rename",
     [](WindowDocument &d) {
         const ObjectRef ref = d.controlRefs()[1];
         ControlRecord after = *d.controlRecord(ref);
         after.sId = QStringLiteral("cmdOk");
         return new ControlEditCommand(d, QStringLiteral("Change Id"),
                                       {{ref, *d.controlRecord(ref), after}});
     }},
    {"window caption and size",
     [](WindowDocument &d) {
         // One window edit changes the caption, the record width and the outer size together.
         WindowState after{*d.windowRecord(), QSize(320, 200)};
         after.record.sCaption = QStringLiteral("Settings");
         after.record.iPosWidth = 213;
         return new WindowEditCommand(d, QStringLiteral("Change Caption"),
                                      {*d.windowRecord(), QSize(300, 180)}, after);
     }},
    {"place",
     [](WindowDocument &d) {
         return new PresenceCommand(d, QStringLiteral("Place"), std::vector{button(5, 90)});
     }},
    {"paste of two",
     [](WindowDocument &d) {
         return new PresenceCommand(d, QStringLiteral("Paste"),
                                    std::vector{button(5, 90), button(80, 90)});
     }},
    {"delete first and last",
     [](WindowDocument &d) {
         const std::vector<ObjectRef> refs = d.controlRefs();
         // The refs are given last first, so undo must restore the places whatever order the list
         // has.
         return new PresenceCommand(d, QStringLiteral("Delete"), std::vector{refs[2], refs[0]});
     }},
    {"send to back",
     [](WindowDocument &d) {
         std::vector<ObjectRef> before = d.controlRefs();
         // Send to back moves the last control to the front of the order.
         std::vector<ObjectRef> after{before[2], before[0], before[1]};
         return new OrderCommand(d, QStringLiteral("Send to Back"), before, after);
     }},
};

// Every command runs on a fresh three-button document, and pushing it applies it. Each undo and
// redo must reproduce the full snapshot, counters and written file included.
TEST_F(DocumentTest, EveryCommandUndoesAndRedoesToTheSameRecordsAndFile)
{
    for (const CommandCase &c : kCommands) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<WindowDocument> document = newDocument(QStringLiteral("Window1"));
        document->createControls({button(10, 10), button(10, 40), button(10, 70)});
        const Snapshot before = snapshot(*document);

        document->undoStack()->push(c.make(*document));
        ASSERT_EQ(document->undoStack()->count(), 1);
        const Snapshot after = snapshot(*document);
        // Without this, a command that wrote nothing different would pass the equality checks
        // trivially.
        EXPECT_NE(after.written, before.written) << "the command changed the file";

        document->undoStack()->undo();
        EXPECT_EQ(snapshot(*document), before);
        document->undoStack()->redo();
        EXPECT_EQ(snapshot(*document), after);
        document->undoStack()->undo();
        EXPECT_EQ(snapshot(*document), before);
    }
}

// Two pushes merge into one command only when both keys are equal and set, and both touch the same
// controls; default keys never merge. setIndex(0) undoes everything, and the control must be back
// at its original record, so a merged command keeps the first before-state.
TEST_F(DocumentTest, EditsMergeOnlyWithTheSameKeyAndTheSameControls)
{
    struct MergeCase
    {
        const char *name;
        MergeKey firstKey;
        MergeKey secondKey;
        bool sameControls;
        int commands;
    };
    const MergeCase cases[] = {
        {"same key, same controls", MergeKey::rowTyping(1, 1), MergeKey::rowTyping(1, 1), true, 1},
        {"another row", MergeKey::rowTyping(1, 1), MergeKey::rowTyping(2, 1), true, 2},
        {"another typing session", MergeKey::rowTyping(1, 1), MergeKey::rowTyping(1, 2), true, 2},
        {"another kind", MergeKey::nudge(false), MergeKey::nudge(true), true, 2},
        {"other controls", MergeKey::rowTyping(1, 1), MergeKey::rowTyping(1, 1), false, 2},
        {"no key", MergeKey(), MergeKey(), true, 2},
    };
    for (const MergeCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<WindowDocument> document = newDocument(QStringLiteral("Window1"));
        const std::vector<ObjectRef> refs =
            document->createControls({button(10, 10), button(10, 40)});
        const ControlRecord original = *document->controlRecord(refs[0]);
        document->undoStack()->push(new ControlEditCommand(
            *document, QStringLiteral("Move"),
            {{refs[0], original, movedBy(*document, refs[0], 1)}}, c.firstKey));
        // The "other controls" case moves refs[1] second, even though its key matches.
        const ObjectRef second = c.sameControls ? refs[0] : refs[1];
        document->undoStack()->push(new ControlEditCommand(
            *document, QStringLiteral("Move"),
            {{second, *document->controlRecord(second), movedBy(*document, second, 1)}},
            c.secondKey));
        EXPECT_EQ(document->undoStack()->count(), c.commands);
        document->undoStack()->setIndex(0);
        EXPECT_EQ(*document->controlRecord(refs[0]), original) << "undone to the start";
    }
    // Window edits follow the same rule.
    const std::unique_ptr<WindowDocument> document = newDocument(QStringLiteral("Window1"));
    const WindowRecord original = *document->windowRecord();
    // Two typing steps on the caption under one captionTyping key merge, and a single undo goes
    // back past both.
    for (const QString &caption : {QStringLiteral("S"), QStringLiteral("Se")}) {
        WindowState after{*document->windowRecord(), QSize()};
        after.record.sCaption = caption;
        document->undoStack()->push(new WindowEditCommand(
            *document, QStringLiteral("Change Caption"), {*document->windowRecord(), QSize()},
            after, MergeKey::captionTyping(1)));
    }
    EXPECT_EQ(document->undoStack()->count(), 1);
    EXPECT_EQ(document->windowRecord()->sCaption, QStringLiteral("Se"));
    document->undoStack()->undo();
    EXPECT_EQ(*document->windowRecord(), original);
}

// A paste made by command in the fixture state and direct creation in a fresh AppState give the
// same refs, records, Button counter and element indexes.
TEST_F(DocumentTest, PlacingByCommandMakesWhatDirectPlacingMakes)
{
    AppState direct;
    direct.pixelsPerDlgUnit = state.pixelsPerDlgUnit;
    // Its only window record, which is bound as window 1 just below.
    direct.WindowProperties.push_back(WindowRecord());
    WindowDocument plain(direct);
    plain.setWindowRecord(1);
    const std::vector<ObjectRef> made = plain.createControls({button(10, 10), button(10, 40)});

    const std::unique_ptr<WindowDocument> document = newDocument(QStringLiteral("Window1"));
    auto *command = new PresenceCommand(*document, QStringLiteral("Paste"),
                                        std::vector{button(10, 10), button(10, 40)});
    document->undoStack()->push(command);
    EXPECT_EQ(command->refs(), made);
    // A paste of more than one control names the count in its text.
    EXPECT_EQ(command->text(), QStringLiteral("Paste 2 Controls"));
    for (const ObjectRef &ref : made)
        EXPECT_EQ(*document->controlRecord(ref), *plain.controlRecord(ref));
    EXPECT_EQ(state.counters.of(ControlType::Button), direct.counters.of(ControlType::Button));
    EXPECT_EQ(document->model().controls.size(), plain.model().controls.size());
    for (std::size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(document->model().controls[i].elementIndex,
                  plain.model().controls[i].elementIndex);
}

// Placing a third button and undoing it removes the control and lowers the Button counter to 2.
// Redo brings back the same ref, record and element index. The inserted signal reports false, and
// no new record is taken, so nextControlIndex stays 4.
TEST_F(DocumentTest, UndoneAndRedonePlacingBringsBackTheSameControl)
{
    const std::unique_ptr<WindowDocument> document = newDocument(QStringLiteral("Window1"));
    document->createControls({button(10, 10), button(10, 40)});
    auto *command =
        new PresenceCommand(*document, QStringLiteral("Place"), std::vector{button(10, 70)});
    document->undoStack()->push(command);
    ASSERT_EQ(command->refs().size(), 1u);
    const ObjectRef placed = command->refs().front();
    // The tag joins the type name with record number 3, the third control record made.
    EXPECT_EQ(tagText(placed), QStringLiteral("ButtonControl{|}3"));
    EXPECT_EQ(command->text(), QStringLiteral("Place Button3"));
    const ControlRecord record = *document->controlRecord(placed);
    // Copied before the undo, so it can be compared with what the redo restores.
    const PlacedControl element = document->model().controls.back();

    // The spies attach after the push, so they count only the undo's removal and the redo's
    // insertion.
    QSignalSpy inserted(document.get(), &WindowDocument::inserted);
    QSignalSpy removed(document.get(), &WindowDocument::removed);
    document->undoStack()->undo();
    EXPECT_FALSE(document->contains(placed));
    EXPECT_EQ(state.counters.of(ControlType::Button), 2);
    document->undoStack()->redo();
    EXPECT_EQ(removed.count(), 1);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_FALSE(inserted.front().at(1).toBool()) << "brought back, not made again";
    EXPECT_EQ(document->positionOf(placed), 2u);
    EXPECT_EQ(*document->controlRecord(placed), record);
    EXPECT_EQ(document->model().controls.back().elementIndex, element.elementIndex);
    EXPECT_EQ(state.nextControlIndex(), 4) << "no second record";
}

// Controls deleted in any listed order come back in their original order, and positionOf agrees
// with that order.
TEST_F(DocumentTest, DeletedControlsComeBackInTheirPlaces)
{
    const std::unique_ptr<WindowDocument> document = newDocument(QStringLiteral("Window1"));
    const std::vector<ObjectRef> refs = document->createControls(
        {button(0, 0), button(0, 30), button(0, 60), button(0, 90), button(0, 120)});
    document->undoStack()->push(new PresenceCommand(*document, QStringLiteral("Delete"),
                                                    std::vector{refs[3], refs[1], refs[0]}));
    EXPECT_EQ(document->controlRefs(), (std::vector{refs[2], refs[4]}));
    document->undoStack()->undo();
    EXPECT_EQ(document->controlRefs(), refs);
    for (std::size_t i = 0; i < refs.size(); ++i)
        EXPECT_EQ(document->positionOf(refs[i]), i) << "the index follows the order";
}

// Counters and record numbers live in the shared AppState. The second window's first button is
// therefore Button4 with record 4, and one document's refs are not found in another.
TEST_F(DocumentTest, CountersAndRecordsAreSharedByEveryWindow)
{
    const std::unique_ptr<WindowDocument> first = newDocument(QStringLiteral("Window1"));
    first->createControls({button(0, 0), button(0, 30), button(0, 60)});
    const std::unique_ptr<WindowDocument> second = newDocument(QStringLiteral("Window2"));
    const std::vector<ObjectRef> made = second->createControls({button(0, 0)});
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(second->controlRecord(made.front())->sId, QStringLiteral("Button4"));
    EXPECT_EQ(made.front().record, 4) << "no two objects of a run share a Tag";
    EXPECT_FALSE(first->contains(made.front()));
}

// After Button1 is deleted the counter reads 2 while Button2 and Button3 still exist, so
// nextElementIndex steps past them to 4. Renaming Button2 to Button4 takes that Id and moves the
// answer to 5. Inside a PlacingMany scope the same 5 comes from the Id table.
TEST_F(DocumentTest, NextElementStepsPastLivingElementsAndTakenIds)
{
    const std::unique_ptr<WindowDocument> document = newDocument(QStringLiteral("Window1"));
    const std::vector<ObjectRef> refs =
        document->createControls({button(0, 0), button(0, 30), button(0, 60)});
    // Deleting the first lowers the counter below the two still alive.
    document->takeControls({refs[0]});
    EXPECT_EQ(state.counters.of(ControlType::Button), 2);
    EXPECT_EQ(document->nextElementIndex(ControlType::Button), 4);
    // An Id given by the grid is stepped past too.
    ControlRecord renamed = *document->controlRecord(refs[1]);
    renamed.sId = QStringLiteral("Button4");
    document->setControlRecords({{refs[1], renamed}});
    EXPECT_EQ(document->nextElementIndex(ControlType::Button), 5);
    {
        const WindowDocument::PlacingMany placing(*document);
        EXPECT_EQ(document->nextElementIndex(ControlType::Button), 5) << "from the Id table";
    }
}

// chooseId is asked with index 1, and the 7 it returns becomes the Button counter. keepsCaption,
// fileFont and the chosen Id reach the record. The listName can already be read when inserted
// fires.
TEST_F(DocumentTest, ChosenIdsAndFileContentGoIntoTheRecord)
{
    const std::unique_ptr<WindowDocument> document = newDocument(QStringLiteral("Window1"));
    NewControl read = button(0, 0);
    read.chooseId = [](int index) {
        EXPECT_EQ(index, 1);
        return ChosenId{QStringLiteral("cmdGo"), 7};
    };
    read.keepsCaption = true;
    read.fileFont = FontElement{std::int16_t(9), true};
    read.listName = QStringLiteral("cmdGo");
    QString listed;
    // Connected before creation, so the slot runs inside createControls.
    QObject::connect(document.get(), &WindowDocument::inserted, document.get(),
                     [&](const std::vector<ObjectRef> &refs, bool) {
                         listed = document->listName(refs.front());
                     });
    const ObjectRef ref = document->createControls({read}).front();
    const ControlRecord *record = document->controlRecord(ref);
    EXPECT_EQ(record->sId, QStringLiteral("cmdGo"));
    EXPECT_TRUE(record->bKeepsCaption);
    EXPECT_EQ(record->fileFont, read.fileFont);
    EXPECT_EQ(state.counters.of(ControlType::Button), 7);
    EXPECT_EQ(listed, QStringLiteral("cmdGo"));
}

// One command editing two controls emits changed once with both refs. renamed fires only for the
// control whose Id changed, with the new Id as its second argument.
TEST_F(DocumentTest, AChangeIsAnnouncedOnceWithEveryControlItTouched)
{
    const std::unique_ptr<WindowDocument> document = newDocument(QStringLiteral("Window1"));
    const std::vector<ObjectRef> refs = document->createControls({button(0, 0), button(0, 30)});
    QSignalSpy changed(document.get(), &WindowDocument::changed);
    QSignalSpy renamed(document.get(), &WindowDocument::renamed);
    ControlRecord second = *document->controlRecord(refs[1]);
    second.sId = QStringLiteral("cmdCancel");
    document->undoStack()->push(new ControlEditCommand(
        *document, QStringLiteral("Move"),
        {{refs[0], *document->controlRecord(refs[0]), movedBy(*document, refs[0], 3)},
         {refs[1], *document->controlRecord(refs[1]), second}}));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.front().at(0).value<std::vector<ObjectRef>>(), refs);
    ASSERT_EQ(renamed.count(), 1) << "only the control whose Id changed";
    EXPECT_EQ(renamed.front().at(1).toString(), QStringLiteral("cmdCancel"));
}

// None of these lists is the document's controls each once: one has a duplicate, one misses a
// control, one holds an unknown ref. Each leaves the order alone and emits no reordered.
TEST_F(DocumentTest, AnOrderOfOtherControlsChangesNothing)
{
    const std::unique_ptr<WindowDocument> document = newDocument(QStringLiteral("Window1"));
    const std::vector<ObjectRef> refs = document->createControls({button(0, 0), button(0, 30)});
    QSignalSpy reordered(document.get(), &WindowDocument::reordered);
    document->setOrder({refs[0], refs[0]});
    document->setOrder({refs[1]});
    document->setOrder({refs[1], ObjectRef::control(ControlType::Button, 99)});
    EXPECT_EQ(document->controlRefs(), refs);
    EXPECT_EQ(reordered.count(), 0);
}

} // namespace
} // namespace panecraft
