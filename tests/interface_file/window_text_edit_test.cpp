// Editing a window's text: each kind of change lands as one undo step that gives back the
// window as it was, a text with a fault changes nothing, a control renamed in the text stays
// the same control, and values the text does not carry survive an editing run.
#include "interface_file/window_text_edit.h"

#include "document/window_document.h"
#include "interface_file/writer.h"
#include "model/app_state.h"
#include "window_document_fixture.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace panecraft {
namespace {

// Everything an edit of the text may change, and the text the window is written as.
struct Shot
{
    std::vector<ObjectRef> order;
    std::vector<ControlRecord> records;
    WindowRecord window;
    QSize outer;
    QString written;

    // The defaulted equality compares every member, so an undo that restores the records but not
    // the order, the window record, the outer size or the written text still makes a shot differ
    // from the one taken before.
    friend bool operator==(const Shot &, const Shot &) = default;
};

class WindowTextTest : public ::testing::Test
{
public:
    WindowTextTest()
    {
        // At 1.5 pixels per dialog unit the controls' pixel values below become the written units:
        // OkButton at 15,15 with width 90 and height 30 is written as Left 10, Top 10, Width 60,
        // Height 20.
        state.pixelsPerDlgUnit = 1.5f;
        // The window is 200 by 120 in the text and has an outer size of 300 by 180 pixels. The
        // window size case widens it to 240 units, so the outer size becomes 360 by 180.
        document = test::makeWindowDocument(state, QStringLiteral("Main"), 200, 120, {300, 180});
        add(ControlType::Button, QStringLiteral("OkButton"), 15, 15, QStringLiteral("OK"));
        add(ControlType::Static, QStringLiteral("NameLabel"), 15, 45, QStringLiteral("Name:"));
        // NameEdit sits at 90 pixels, so it is written as Left 60. That is the only Left="60" in
        // the text, which the edits below rely on to find it.
        add(ControlType::Edit, QStringLiteral("NameEdit"), 90, 45, QString());
        // Values the text never carries.
        for (const ObjectRef &ref : document->controlRefs()) {
            ControlRecord record = *document->controlRecord(ref);
            // A colour with leading spaces matches no default. A record rebuilt from defaults
            // instead of kept would therefore show up in every check of it.
            record.sTextColor = QStringLiteral("   255,0,0");
            record.iAlign = 2;
            record.bReadOnly = kTrue;
            // Each control's record is set by its own call with a one-entry map, after the copy
            // above is changed.
            document->setControlRecords({{ref, record}});
        }
    }

    // Positions and sizes are in design pixels and every control is 90 by 30. The chooseId
    // callback hands back the fixed id together with whatever number it is given, and the ref of
    // the one created control is returned.
    ObjectRef add(ControlType type, const QString &id, int left, int top, const QString &caption)
    {
        NewControl control;
        control.type = type;
        control.left = std::int16_t(left);
        control.top = std::int16_t(top);
        control.width = 90;
        control.height = 30;
        control.caption = caption;
        control.chooseId = [id](int raised) { return ChosenId{id, raised}; };
        return document->createControls({control}).front();
    }

    // The window as the writer would write it from the document's current model, so it changes as
    // soon as an edit lands.
    QString text() const { return buildWindowXml(state, document->model()); }

    std::optional<ObjectRef> find(const QString &id) const
    {
        // This is a linear search in document order. The first control whose sId matches wins, and
        // nullopt means no control carries that id.
        for (const ObjectRef &ref : document->controlRefs()) {
            if (document->controlRecord(ref)->sId == id)
                return ref;
        }
        return std::nullopt;
    }
    const ControlRecord &record(const QString &id) const
    {
        const std::optional<ObjectRef> ref = find(id);
        // A missing id is reported as a test failure that names it, but the test goes on.
        EXPECT_TRUE(ref) << id.toStdString();
        return *document->controlRecord(*ref);
    }

    Shot shot() const
    {
        Shot s;
        // Refs come in document order, so a reorder changes the shot even when every record is the
        // same.
        s.order = document->controlRefs();
        for (const ObjectRef &ref : s.order)
            s.records.push_back(*document->controlRecord(ref));
        s.window = *document->windowRecord();
        s.outer = document->outerSize();
        s.written = text();
        return s;
    }

    AppState state;
    std::unique_ptr<WindowDocument> document;
};

// `text` with `from` replaced by `to`; `from` must stand in it once.
QString edited(const QString &text, const QString &from, const QString &to)
{
    // QString::replace changes every match. Requiring exactly one match keeps an edit from landing
    // in a second, unintended place.
    EXPECT_EQ(text.count(from), 1) << from.toStdString();
    QString out = text;
    return out.replace(from, to);
}

// The element of the control `id`, from its line's start to the line end after its end tag.
QString elementOf(const QString &text, const QString &id)
{
    // The search starts from the Id attribute. It goes back to the three-tab line that opens the
    // element and forward past the first end tag after the Id, so the slice covers the Position
    // and Caption lines too.
    const qsizetype idAt = text.indexOf(QStringLiteral("Id=\"%1\"").arg(id));
    const qsizetype start = text.lastIndexOf(QStringLiteral("\t\t\t<Control"), idAt);
    const QString end = QStringLiteral("</Control>\r\n");
    const qsizetype stop = text.indexOf(end, idAt) + end.size();
    return text.mid(start, stop - start);
}

// One kind of change: a name for the trace, a function that turns the written text into the edited
// text, and a check of the fixture after the text is applied.
struct ValidEdit
{
    const char *name;
    std::function<QString(const QString &)> edit;
    std::function<void(const WindowTextTest &)> check;
};

TEST_F(WindowTextTest, EachKindOfChangeIsOneStepThatUndoGivesBack)
{
    // These are the three values the constructor set and the text never carries. They must still
    // be there after an edit that touches their control.
    const auto grid = [](const ControlRecord &record) {
        EXPECT_EQ(record.sTextColor, QStringLiteral("   255,0,0"));
        EXPECT_EQ(record.iAlign, 2);
        EXPECT_EQ(record.bReadOnly, kTrue);
    };
    const ValidEdit edits[] = {
        {"move",
         [](const QString &t) {
             // OkButton's Position line. Moving Left from 10 to 40 units gives 40 × 1.5 = 60
             // pixels.
             return edited(t, QStringLiteral("Top=\"10\" Width=\"60\" Left=\"10\""),
                           QStringLiteral("Top=\"10\" Width=\"60\" Left=\"40\""));
         },
         [&](const WindowTextTest &f) {
             EXPECT_EQ(f.record(QStringLiteral("OkButton")).iPosLeft, 60);
             grid(f.record(QStringLiteral("OkButton")));
         }},
        {"resize",
         [](const QString &t) {
             // Height 50 units gives 75 pixels, and the width stays at 60 units, which is 90
             // pixels.
             return edited(t, QStringLiteral("Left=\"60\" Height=\"20\""),
                           QStringLiteral("Left=\"60\" Height=\"50\""));
         },
         [&](const WindowTextTest &f) {
             EXPECT_EQ(f.record(QStringLiteral("NameEdit")).iPosHeight, 75);
             EXPECT_EQ(f.record(QStringLiteral("NameEdit")).iPosWidth, 90);
         }},
        {"recaption",
         [](const QString &t) {
             // The escaped ampersand in the text must be read as a plain '&' in the caption.
             return edited(t, QStringLiteral("<Caption>OK</Caption>"),
                           QStringLiteral("<Caption>Go &amp; see</Caption>"));
         },
         [&](const WindowTextTest &f) {
             EXPECT_EQ(f.record(QStringLiteral("OkButton")).sCaption, QStringLiteral("Go & see"));
             grid(f.record(QStringLiteral("OkButton")));
         }},
        {"add",
         [](const QString &t) {
             // The copy is OkButton's element, renamed Help and moved to Top 70. It goes just
             // before the closing Controls tag, so it becomes the fourth and last control, with 70
             // × 1.5 = 105 pixels and OkButton's caption.
             const QString copy =
                 edited(edited(elementOf(t, QStringLiteral("OkButton")),
                               QStringLiteral("Id=\"OkButton\""), QStringLiteral("Id=\"Help\"")),
                        QStringLiteral("Top=\"10\""), QStringLiteral("Top=\"70\""));
             return t.left(t.indexOf(QStringLiteral("\t\t</Controls>"))) + copy +
                    t.mid(t.indexOf(QStringLiteral("\t\t</Controls>")));
         },
         [](const WindowTextTest &f) {
             EXPECT_EQ(f.document->controlRefs().size(), 4u);
             EXPECT_EQ(f.record(QStringLiteral("Help")).iPosTop, 105);
             EXPECT_EQ(f.record(QStringLiteral("Help")).sCaption, QStringLiteral("OK"));
         }},
        {"remove",
         [](const QString &t) {
             // Cutting NameLabel's whole element removes that control and leaves two.
             return edited(t, elementOf(t, QStringLiteral("NameLabel")), QString());
         },
         [](const WindowTextTest &f) {
             EXPECT_EQ(f.document->controlRefs().size(), 2u);
             EXPECT_FALSE(f.find(QStringLiteral("NameLabel")));
         }},
        {"reorder",
         [](const QString &t) {
             // OkButton is cut out and put back right after NameEdit, which is last once OkButton
             // is gone. That makes OkButton the last ref.
             const QString ok = elementOf(t, QStringLiteral("OkButton"));
             QString out = edited(t, ok, QString());
             const QString edit = elementOf(out, QStringLiteral("NameEdit"));
             return edited(out, edit, edit + ok);
         },
         [&](const WindowTextTest &f) {
             EXPECT_EQ(f.document->controlRefs().back(), *f.find(QStringLiteral("OkButton")));
             grid(f.record(QStringLiteral("OkButton")));
         }},
        {"window Id",
         [](const QString &t) {
             return edited(t, QStringLiteral("<Window Id=\"Main\""),
                           QStringLiteral("<Window Id=\"Options\""));
         },
         [](const WindowTextTest &f) {
             EXPECT_EQ(f.document->windowRecord()->sId, QStringLiteral("Options"));
         }},
        {"window size",
         [](const QString &t) {
             return edited(t, QStringLiteral("<Position Width=\"200\" Height=\"120\""),
                           QStringLiteral("<Position Width=\"240\" Height=\"120\""));
         },
         [](const WindowTextTest &f) {
             EXPECT_EQ(f.document->windowRecord()->iPosWidth, 240);
             EXPECT_EQ(f.document->outerSize(), QSize(360, 180));
         }},
    };
    // For each case: apply the edited text, check it, check that it writes back to the same text
    // as one undo step, then undo and redo that step.
    for (const ValidEdit &edit : edits) {
        SCOPED_TRACE(edit.name);
        const Shot before = shot();
        const QString text = edit.edit(before.written);
        const TextApplyOutcome outcome = applyWindowText(*document, text);
        // The streamed reason is evaluated only when the assertion fails, which is exactly when
        // fault holds a value.
        ASSERT_FALSE(outcome.fault) << outcome.fault->reason.toStdString();
        EXPECT_TRUE(outcome.changed);
        edit.check(*this);
        // A successful apply must write back exactly the text it was given.
        EXPECT_EQ(this->text(), text);
        ASSERT_EQ(document->undoStack()->count(), 1);
        document->undoStack()->undo();
        // Undo must restore everything a shot holds, including control order and outer size.
        EXPECT_EQ(shot(), before);
        document->undoStack()->redo();
        EXPECT_EQ(this->text(), text);
        document->undoStack()->undo();
        // Clearing the stack lets the next case start from the fixture's state with its own count
        // of one step.
        document->undoStack()->clear();
    }
}

TEST_F(WindowTextTest, TheSameTextChangesNothing)
{
    const Shot before = shot();
    // Applying the text the document already writes finds nothing to change, reports no change and
    // pushes no step.
    const TextApplyOutcome outcome = applyWindowText(*document, before.written);
    EXPECT_FALSE(outcome.fault);
    EXPECT_FALSE(outcome.changed);
    EXPECT_EQ(document->undoStack()->count(), 0);
    EXPECT_EQ(shot(), before);
}

TEST_F(WindowTextTest, AFaultShowsWhereAndLeavesTheDesign)
{
    struct Fault
    {
        const char *name;
        const char *from;
        const char *to;
        bool atEdit; // the fault stands on the edited line
    };
    const Fault faults[] = {
        {"unclosed element", "<Caption>OK</Caption>", "<Caption>OK", false},
        {"bare ampersand", "<Caption>OK</Caption>", "<Caption>A & B</Caption>", true},
        {"duplicate Id", "Id=\"NameEdit\"", "Id=\"OkButton\"", true},
        {"window without an Id", "<Window Id=\"Main\"", "<Window", true},
        {"number beyond 16 bits", "Left=\"60\"", "Left=\"99999\"", true},
        {"no Interfaces", "<Interfaces", "<Faces", false},
    };
    for (const Fault &fault : faults) {
        SCOPED_TRACE(fault.name);
        const Shot before = shot();
        const QString text =
            edited(before.written, QString::fromUtf8(fault.from), QString::fromUtf8(fault.to));
        const TextApplyOutcome outcome = applyWindowText(*document, text);
        ASSERT_TRUE(outcome.fault);
        EXPECT_FALSE(outcome.fault->reason.isEmpty());
        // The line number is 1-based. It is found by counting line ends before the last match of
        // the replacement. For the duplicate Id that is the renamed NameEdit, which comes after
        // the real OkButton.
        const int editLine =
            int(text.left(text.lastIndexOf(QString::fromUtf8(fault.to))).count(u'\n')) + 1;
        // Faults whose table entry is not marked as on the edited line may be reported elsewhere,
        // so only their presence is checked.
        if (fault.atEdit) {
            EXPECT_EQ(outcome.fault->line, editLine) << outcome.fault->reason.toStdString();
        }
        EXPECT_FALSE(outcome.changed);
        // A fault leaves the whole design as it was and pushes no step.
        EXPECT_EQ(shot(), before);
        EXPECT_EQ(document->undoStack()->count(), 0);
    }
}

TEST_F(WindowTextTest, ANewIdAtTheVanishedIdsPlaceAndTypeIsARename)
{
    // Refs are taken before the rename, so identity can be compared afterwards.
    const ObjectRef edit = *find(QStringLiteral("NameEdit"));
    const ObjectRef label = *find(QStringLiteral("NameLabel"));
    // Both renamed at once, and one element of another type given a vanished Id's place.
    QString text =
        edited(this->text(), QStringLiteral("Id=\"NameEdit\""), QStringLiteral("Id=\"User\""));
    text = edited(text, QStringLiteral("Id=\"NameLabel\""), QStringLiteral("Id=\"UserLabel\""));
    // Both Ids vanish and two new ones take their places with the same control types. Each is read
    // as the same control, so the refs stay and the colour that is not in the text survives.
    ASSERT_FALSE(applyWindowText(*document, text).fault);
    EXPECT_EQ(find(QStringLiteral("User")), edit);
    EXPECT_EQ(find(QStringLiteral("UserLabel")), label);
    EXPECT_EQ(record(QStringLiteral("User")).sTextColor, QStringLiteral("   255,0,0"));

    // A new Id at the place of a control of another type is a new control, and the old goes.
    const Shot before = shot();
    // The type changes from edit to list box together with the Id, so the renamed control is
    // dropped and a new one is made.
    text = edited(text, QStringLiteral("xsi:type=\"EditControl\" Id=\"User\""),
                  QStringLiteral("xsi:type=\"ListBoxControl\" Id=\"Names\""));
    ASSERT_FALSE(applyWindowText(*document, text).fault);
    EXPECT_FALSE(find(QStringLiteral("User")));
    EXPECT_NE(find(QStringLiteral("Names")), edit);
    // The new control gets the list box default, not the colour of the control it replaced.
    EXPECT_EQ(record(QStringLiteral("Names")).sTextColor,
              defaultControlRecord(ControlType::ListBox).sTextColor);
    // Dropping one control and making another is a single step, and undoing it returns to the
    // state after the rename.
    document->undoStack()->undo();
    EXPECT_EQ(shot(), before);
}

TEST_F(WindowTextTest, ARunIsOneStepAndAControlThatComesBackKeepsWhatTheTextDoesNotCarry)
{
    const Shot before = shot();
    const QString full = before.written;
    const QString edit = elementOf(full, QStringLiteral("NameEdit"));
    const ObjectRef ref = *find(QStringLiteral("NameEdit"));
    // A run gathers every apply into one undo step until end() is called.
    WindowTextRun run(*document);
    // Half-typed: the element is cut away, then comes back moved.
    ASSERT_FALSE(run.apply(edited(full, edit, QString())).fault);
    EXPECT_FALSE(find(QStringLiteral("NameEdit")));
    const QString moved =
        edited(full, QStringLiteral("Left=\"60\""), QStringLiteral("Left=\"70\""));
    // The element comes back under the same Id at a new Left. The run gives back the same ref with
    // the values the text never carried, not a fresh record.
    ASSERT_FALSE(run.apply(moved).fault);
    EXPECT_EQ(find(QStringLiteral("NameEdit")), ref);
    EXPECT_EQ(record(QStringLiteral("NameEdit")).sTextColor, QStringLiteral("   255,0,0"));
    EXPECT_EQ(record(QStringLiteral("NameEdit")).bReadOnly, kTrue);
    EXPECT_EQ(text(), moved);
    // Two applies inside one run make a single step.
    EXPECT_EQ(document->undoStack()->count(), 1);
    // Undoing that step goes back past both applies to the fixture's start, and redo gives the
    // moved text again.
    document->undoStack()->undo();
    EXPECT_EQ(shot(), before);
    document->undoStack()->redo();

    // A run that goes back to where it began leaves no step; a new run is a new step.
    run.end();
    // This removes NameLabel and then restores the text the run began with, so the run ends where
    // it started.
    ASSERT_FALSE(
        run.apply(edited(moved, elementOf(moved, QStringLiteral("NameLabel")), QString())).fault);
    ASSERT_FALSE(run.apply(moved).fault);
    // A run that ends where it started adds nothing to the stack, so the count is still the one
    // step from the earlier run.
    EXPECT_EQ(document->undoStack()->count(), 1);
    EXPECT_EQ(text(), moved);
    run.end();
    // After end(), the next apply opens a new run and so a second step.
    ASSERT_FALSE(run.apply(full).fault);
    EXPECT_EQ(document->undoStack()->count(), 2);
    EXPECT_EQ(text(), full);
}

TEST_F(WindowTextTest, ContentTheWriterDoesNotWriteSurvivesEdits)
{
    // Added in the text: an attribute and an element the designer does not know, a control of
    // a type it does not place, and a Caption on a static.
    QString text =
        edited(this->text(), QStringLiteral("Id=\"OkButton\">"),
               QStringLiteral("Id=\"OkButton\" Tip=\"Go\">\r\n\t\t\t\t<Sound>click</Sound>"));
    // This adds a control of a type the designer does not place, just before the Controls end tag.
    text = edited(text, QStringLiteral("\t\t</Controls>"),
                  QStringLiteral("\t\t\t<Control xsi:type=\"DialControl\" "
                                 "Id=\"Dial1\"><Knob/></Control>\r\n\t\t</Controls>"));
    const QString label = elementOf(text, QStringLiteral("NameLabel"));
    // A static's element has a single line ending in "/>" followed by a line end: its Position
    // line. The Caption is placed right after it, and a new static writes none of its own.
    text = edited(text, label,
                  edited(label, QStringLiteral("/>\r\n"),
                         QStringLiteral("/>\r\n\t\t\t\t<Caption>Name:</Caption>\r\n")));
    ASSERT_FALSE(applyWindowText(*document, text).fault);
    // Reading a Caption makes the static keep one, so the writer writes it back.
    EXPECT_TRUE(record(QStringLiteral("NameLabel")).bKeepsCaption);

    // An edit elsewhere keeps all of it.
    text = edited(text, QStringLiteral("Left=\"60\""), QStringLiteral("Left=\"70\""));
    ASSERT_FALSE(applyWindowText(*document, text).fault);
    const QString written = this->text();
    EXPECT_TRUE(written.contains(QStringLiteral("Tip=\"Go\"")));
    EXPECT_TRUE(written.contains(QStringLiteral("<Sound>click</Sound>")));
    EXPECT_TRUE(written.contains(QStringLiteral("DialControl")));
    EXPECT_TRUE(written.contains(QStringLiteral("<Knob")));
    EXPECT_TRUE(written.contains(QStringLiteral("<Caption>Name:</Caption>")));
    // The static's caption was the grid's; without the element it is kept, unwritten.
    text = edited(text, QStringLiteral("\t\t\t\t<Caption>Name:</Caption>\r\n"), QString());
    ASSERT_FALSE(applyWindowText(*document, text).fault);
    EXPECT_EQ(record(QStringLiteral("NameLabel")).sCaption, QStringLiteral("Name:"));
    EXPECT_FALSE(record(QStringLiteral("NameLabel")).bKeepsCaption);
}

} // namespace
} // namespace panecraft
