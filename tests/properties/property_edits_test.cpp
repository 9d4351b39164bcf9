// Record edits of the grid without any widget: each edit writes the record its Tag names and
// no other.
#include "properties/property_edits.h"

#include "model/app_state.h"
#include "place_control.h"
#include "tag_refs.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace panecraft {
namespace {

using test::placeControlRecord;
using test::refOf;

// The fields an edit can write.
auto editable(const ControlRecord &r)
{
    // One tuple of the six fields an edit can write, so a stray write to any of them shows as a
    // mismatch.
    return std::tuple(r.iPosLeft, r.iPosTop, r.iPosWidth, r.iPosHeight, r.sCaption, r.bEnabled);
}

// apply reports whether the edit stored anything, and check looks at the target record afterwards.
struct EditCase
{
    const char *name;
    std::function<bool(AppState &, const QString &)> apply;
    std::function<void(const ControlRecord &)> check;
};

// A position or size edit: `code` stores `value` into `field`.
EditCase numberEdit(const char *name, PropertyCode code, std::int16_t ControlRecord::*field,
                    int value)
{
    // The code, value and field are captured by value, so the lambdas stay usable after numberEdit
    // returns.
    return {name,
            [code, value](AppState &s, const QString &t) {
                return applyControlEdit(s, refOf(t), code, value);
            },
            [field, value](const ControlRecord &r) { EXPECT_EQ(r.*field, value); }};
}

// Each case runs twice, once for each of two records (a Button and an Edit), on a new AppState
// each time: the target must change and the other record must keep all six fields.
TEST(PropertyEdits, AnEditWritesOnlyTheRecordOfItsTag)
{
    const EditCase cases[] = {
        numberEdit("width", PropertyCode::Width, &ControlRecord::iPosWidth, 111),
        numberEdit("height", PropertyCode::Height, &ControlRecord::iPosHeight, 112),
        numberEdit("top", PropertyCode::Top, &ControlRecord::iPosTop, 113),
        numberEdit("left", PropertyCode::Left, &ControlRecord::iPosLeft, 114),
        {"caption",
         [](AppState &s, const QString &t) {
             return applyControlEdit(s, refOf(t), PropertyCode::Caption, QStringLiteral("OK"));
         },
         [](const ControlRecord &r) { EXPECT_EQ(r.sCaption, "OK"); }},
        {"bounds",
         [](AppState &s, const QString &t) { return applyControlBounds(s, refOf(t), 1, 2, 3, 4); },
         [](const ControlRecord &r) {
             EXPECT_EQ(std::tuple(r.iPosLeft, r.iPosTop, r.iPosWidth, r.iPosHeight),
                       std::tuple(1, 2, 3, 4));
         }},
        {"enabled off",
         [](AppState &s, const QString &t) {
             return applyEnabledEdit(s, refOf(t), QStringLiteral("False"));
         },
         [](const ControlRecord &r) { EXPECT_EQ(r.bEnabled, kFalse); }},
    };
    for (const EditCase &c : cases) {
        // Each of the two records in turn is the target: the other one must not move.
        for (const int target : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (target == 0 ? ", first" : ", second"));
            // A new state in each round keeps one case's values from leaking into the next.
            AppState state;
            const QString tags[2] = {placeControlRecord(state, ControlType::Button),
                                     placeControlRecord(state, ControlType::Edit)};
            const ControlRecord &edited = *state.controlRecord(tags[target]);
            const ControlRecord &other = *state.controlRecord(tags[1 - target]);
            const auto otherBefore = editable(other);
            ASSERT_TRUE(c.apply(state, tags[target]));
            c.check(edited);
            EXPECT_EQ(editable(other), otherBefore);
        }
    }
}

// A window Tag, a control Tag with no record (index 7) and an empty Tag make every apply function
// return false, and the button's record keeps its fields.
TEST(PropertyEdits, TagsWithoutAControlRecordStoreNothing)
{
    AppState state;
    const QString button = placeControlRecord(state, ControlType::Button); // record 1
    state.WindowProperties.push_back(WindowRecord{});                      // window record 1
    // After the push, nextWindowIndex minus one is the index of the window just added.
    const QString window = makeTag(u"Window", state.nextWindowIndex() - 1);
    const auto before = editable(*state.controlRecord(button));
    for (const QString &tag : {window, makeTag(u"ButtonControl", 7), QString()}) {
        SCOPED_TRACE(tag.toStdString());
        EXPECT_FALSE(
            applyControlEdit(state, refOf(tag), PropertyCode::Caption, QStringLiteral("x")));
        EXPECT_FALSE(applyControlBounds(state, refOf(tag), 1, 2, 3, 4));
        EXPECT_FALSE(applyEnabledEdit(state, refOf(tag), QStringLiteral("False")));
    }
    // PropertyCode(9) is not a known code, so the edit fails even on a real control.
    EXPECT_FALSE(applyControlEdit(state, refOf(button), PropertyCode(9), 5)) << "unknown code";
    EXPECT_EQ(editable(*state.controlRecord(button)), before);
}

TEST(PropertyEdits, ValuesAreKeptInTheirFields)
{
    AppState state;
    const QString tag = placeControlRecord(state, ControlType::Button);
    const ControlRecord &record = *state.controlRecord(tag);
    // Values outside the int16 range are clamped rather than wrapped: 70000 is stored as 32767 and
    // not as 70000 - 65536 = 4464.
    applyControlEdit(state, refOf(tag), PropertyCode::Left, 70000);
    EXPECT_EQ(record.iPosLeft, 32767);
    applyControlEdit(state, refOf(tag), PropertyCode::Top, -70000);
    EXPECT_EQ(record.iPosTop, -32768);
    // Only the exact text "True" enables.
    applyEnabledEdit(state, refOf(tag), QStringLiteral("true"));
    EXPECT_EQ(record.bEnabled, kFalse);
    applyEnabledEdit(state, refOf(tag), QStringLiteral("True"));
    EXPECT_EQ(record.bEnabled, kTrue);
}

TEST(PropertyEdits, RowTextBecomesTheFieldsValue)
{
    // The row lookups below all use the Static schema.
    const ControlSchema *schema = controlSchema(SchemaKind::Static);
    ASSERT_NE(schema, nullptr);
    // An unknown name fails the test and returns the first row, so the lambda still has a
    // reference to give back.
    const auto rowNamed = [schema](const char *name) -> const PropertyRow & {
        for (const PropertyRow &row : schema->rows) {
            if (QLatin1StringView(row.name) == QLatin1StringView(name))
                return row;
        }
        ADD_FAILURE() << name;
        return schema->rows.front();
    };
    // The caption is set by hand; a new record's caption is not compared with anything here.
    ControlRecord record = defaultControlRecord(ControlType::Static);
    record.sCaption = QStringLiteral("Static 1");
    struct Case
    {
        const char *row;
        QString text;
        std::function<void(const std::optional<ControlRecord> &)> check;
    };
    // recordWithRowText returns a changed copy, or nullopt when the row cannot take the text.
    const Case cases[] = {
        {"Caption", QStringLiteral("Hi"), [](auto &r) { EXPECT_EQ(r->sCaption, u"Hi"); }},
        {"Visible", QStringLiteral("False"), [](auto &r) { EXPECT_EQ(r->bVisible, kFalse); }},
        {"AutoWidth", QStringLiteral("True"), [](auto &r) { EXPECT_EQ(r->bAutoWidth, kTrue); }},
        {"Align", QStringLiteral("Right"), [](auto &r) { EXPECT_EQ(r->iAlign, 2); }},
        {"Align", QStringLiteral("Sideways"), [](auto &r) { EXPECT_FALSE(r); }},
        {"Left", QStringLiteral("70000"), [](auto &r) { EXPECT_EQ(r->iPosLeft, INT16_MAX); }},
        {"Left", QString(), [](auto &r) { EXPECT_FALSE(r) << "an emptied number waits"; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.row) + " = " + c.text.toStdString());
        c.check(recordWithRowText(record, rowNamed(c.row), c.text));
    }
    // Bold and reset: against a new control's values; the caption and bounds have none.
    constexpr ControlType kStatic = ControlType::Static;
    // The row is compared with a new Static's value: Visible left alone is not different, and
    // Visible set to "False" is.
    EXPECT_FALSE(rowDiffersFromDefault(kStatic, record, rowNamed("Visible")));
    EXPECT_TRUE(rowDiffersFromDefault(kStatic,
                                      *recordWithRowText(record, rowNamed("Visible"), u"False"_qs),
                                      rowNamed("Visible")));
    // A new static's text starts at its left (a button's is centred).
    EXPECT_EQ(defaultRowText(kStatic, rowNamed("Align")), u"Left");
    EXPECT_FALSE(rowDiffersFromDefault(kStatic, record, rowNamed("Align")));
    // Caption and Left have no default text, so they are never counted as different from the
    // default.
    EXPECT_FALSE(defaultRowText(kStatic, rowNamed("Caption")));
    EXPECT_FALSE(defaultRowText(kStatic, rowNamed("Left")));
    EXPECT_FALSE(rowDiffersFromDefault(kStatic, record, rowNamed("Caption")));
}

TEST(PropertyEdits, AChosenFontSetsTheFontElementAFileGaveTheControl)
{
    struct Row
    {
        const char *name;
        std::optional<FontElement> before;
        ChosenFont chosen;
        std::optional<FontElement> after;
    };
    // The new size is the rounded points minus one (12 gives 11, 9 gives 8, 8.25 rounds to 8 and
    // gives 7), and the weight follows bold; points of 0 leave the element as it was, and a record
    // with no Font element keeps none.
    const Row rows[] = {
        {"no Font element: the face only",
         std::nullopt,
         {QStringLiteral("Arial"), 14, true},
         std::nullopt},
        {"size and weight follow",
         FontElement{10, true},
         {QStringLiteral("Arial"), 12, false},
         FontElement{11, false}},
        {"an element without Size gains one",
         FontElement{std::nullopt, std::nullopt},
         {QStringLiteral("Arial"), 9, true},
         FontElement{8, true}},
        {"points are rounded first",
         FontElement{8, false},
         {QStringLiteral("Arial"), 8.25, false},
         FontElement{7, false}},
        {"a dialog that gave no size changes nothing",
         FontElement{10, true},
         {QStringLiteral("Arial"), 0, false},
         FontElement{10, true}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ControlRecord record = defaultControlRecord(ControlType::Static);
        record.fileFont = row.before;
        const ControlRecord after = recordWithChosenFont(record, row.chosen);
        EXPECT_EQ(after.fileFont, row.after);
        // The face name is not taken from the chosen font, so sFont is the same as before.
        EXPECT_EQ(after.sFont, record.sFont) << "the face comes from the row's text";
    }
}

} // namespace
} // namespace panecraft
