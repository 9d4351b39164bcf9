// The schema tables: rows, kinds, choices and the fields they show.
#include "properties/schemas.h"

#include "model/app_state.h"
#include "place_control.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace panecraft {
namespace {

// Each case is the expected shape of one control kind's schema: its row count and the name of its
// last row. The first row is checked separately and must always be "ID".
struct SchemaCase
{
    SchemaKind kind;
    std::size_t rows;
    const char *last;
};

TEST(Schemas, RowCountsAndOrder)
{
    const SchemaCase cases[] = {
        {SchemaKind::Button, 13, "Width"},   {SchemaKind::CheckBox, 11, "Width"},
        {SchemaKind::ListView, 19, "Width"}, {SchemaKind::Static, 17, "WrapText"},
        {SchemaKind::Edit, 21, "WrapText"},  {SchemaKind::ListBox, 7, "Width"},
        {SchemaKind::Radio, 8, "Width"},     {SchemaKind::DateTime, 7, "Width"},
        {SchemaKind::Link, 8, "Width"},      {SchemaKind::Progress, 7, "Width"},
        {SchemaKind::Image, 7, "Width"},
    };
    // The row count is asserted before front() and back() are read, so a schema with too few rows
    // stops the loop instead of reading past its rows.
    for (const SchemaCase &c : cases) {
        const ControlSchema *schema = controlSchema(c.kind);
        ASSERT_NE(schema, nullptr);
        SCOPED_TRACE(schema->routine);
        ASSERT_EQ(schema->rows.size(), c.rows);
        EXPECT_STREQ(schema->rows.front().name, "ID");
        EXPECT_STREQ(schema->rows.back().name, c.last);
        // After "ID" the rows are alphabetical, letter case ignored.
        for (std::size_t i = 2; i < schema->rows.size(); ++i) {
            // Starting at i = 2 first compares rows 1 and 2, so row 0 ("ID") is left out of the
            // order. The strict less-than also rejects two names that are equal when case is
            // ignored.
            EXPECT_LT(QString::fromLatin1(schema->rows[i - 1].name)
                          .compare(QString::fromLatin1(schema->rows[i].name), Qt::CaseInsensitive),
                      0)
                << schema->rows[i - 1].name << " before " << schema->rows[i].name;
        }
    }
    // windowSchema() must have seven rows. The named constants kWindowHeightRow and
    // kWindowWidthRow must index the rows called "Height" and "Width". Row 5's description is
    // compared character for character.
    ASSERT_EQ(windowSchema().size(), 7u);
    EXPECT_STREQ(windowSchema().front().name, "ID");
    EXPECT_STREQ(windowSchema().back().name, "Width");
    EXPECT_STREQ(windowSchema()[kWindowHeightRow].name, "Height");
    EXPECT_STREQ(windowSchema()[kWindowWidthRow].name, "Width");
    EXPECT_STREQ(windowSchema()[5].description, "Sets text element visability.");
}

TEST(Schemas, TypesWithoutSchemaAndLogLines)
{
    // A combo, a window and an unknown type name each give a null schema, not an empty one.
    for (const char *type : {"ComboControl", "Window", "Nonsense"})
        EXPECT_EQ(controlSchemaForType(QString::fromLatin1(type)), nullptr) << type;
    // Every kind a user can place or read has rows of its own.
    for (const ControlTypeInfo &info : controlCatalogue()) {
        // Combo is the only catalogue entry excused, which matches the null returned for
        // "ComboControl" above.
        if (info.type != ControlType::Combo) {
            EXPECT_NE(controlSchemaOf(info.type), nullptr) << info.typeName;
        }
    }
    // The edit schema has no log line (null), while the static schema's log line must match
    // exactly, including its double space.
    EXPECT_EQ(controlSchemaForType(u"EditControl")->logLine, nullptr);
    EXPECT_STREQ(controlSchemaForType(u"StaticControl")->logLine,
                 "Function Called:  setPropertiesStaticControl");
}

TEST(Schemas, NumberRowTagsAndChoices)
{
    // These are the same eleven kinds whose row counts are checked in RowCountsAndOrder.
    for (SchemaKind kind :
         {SchemaKind::Button, SchemaKind::CheckBox, SchemaKind::Edit, SchemaKind::ListView,
          SchemaKind::Static, SchemaKind::ListBox, SchemaKind::Radio, SchemaKind::DateTime,
          SchemaKind::Link, SchemaKind::Progress, SchemaKind::Image}) {
        for (const PropertyRow &row : controlSchema(kind)->rows) {
            SCOPED_TRACE(row.name);
            if (row.kind == PropertyKind::Number) {
                // A number row's tag has two numeric fields after "Number". Transparency must
                // carry 255 in the first field, and every other number row must carry -1 in both.
                const QString expected = QLatin1StringView(row.name) == u"Transparency"
                                             ? QStringLiteral("Number|255|-1")
                                             : QStringLiteral("Number|-1|-1");
                EXPECT_EQ(rowKindTag(row), expected);
            }
            if (row.kind == PropertyKind::Combo) {
                // Choices are split on '|', so "A|B|C" gives a count of 3, and preselected must
                // then be 0, 1 or 2.
                ASSERT_NE(row.choices, nullptr);
                const qsizetype count = QString::fromLatin1(row.choices).split(u'|').size();
                EXPECT_GE(row.preselected, 0);
                EXPECT_LT(row.preselected, count);
            }
        }
    }
    // The overload that takes a kind and two numbers leaves the numbers out for Colour, giving
    // just "Colour".
    EXPECT_EQ(rowKindTag(PropertyKind::Colour, -1, -1), QStringLiteral("Colour"));
}

TEST(Schemas, SpellingKeptAsShown)
{
    // The lambda returns an empty QString when no row has that exact name, so a renamed row makes
    // the comparison fail rather than crash.
    const auto description = [](SchemaKind kind, const char *name) -> QString {
        for (const PropertyRow &row : controlSchema(kind)->rows) {
            if (QLatin1StringView(row.name) == QLatin1StringView(name))
                return QLatin1StringView(row.description);
        }
        return {};
    };
    // Each description is compared exactly as the schema stores it, spelling and punctuation
    // included.
    EXPECT_EQ(description(SchemaKind::Edit, "Has Border"), "Wether control has a border.");
    EXPECT_EQ(description(SchemaKind::Button, "Visible"), "Sets button visability.");
    EXPECT_EQ(description(SchemaKind::Edit, "Is Password"), "Is this a password field?.");
    EXPECT_EQ(description(SchemaKind::CheckBox, "Has3States"), "Enables or disables the control.");
}

TEST(Schemas, FieldTextsOfANewRecord)
{
    AppState state;
    const QString tag =
        test::placeControlRecord(state, ControlType::ListView, QRect(10, 20, 100, 50));
    // The tag returned by placeControlRecord is the lookup key. The record pointer is dereferenced
    // unchecked, so the placement must have succeeded.
    const ControlRecord &record = *state.controlRecord(tag);
    QStringList texts;
    for (const PropertyRow &row : controlSchema(SchemaKind::ListView)->rows)
        texts << fieldText(record, row.field);
    // The texts follow the ListView schema's row order. The rect (10, 20, 100, 50) shows up as
    // "50" (Height), "10" (Left), "20" (Top) and "100" (Width), at positions 11, 12, 16 and 18.
    EXPECT_EQ(texts, QStringList({"ListView1", "False", "False", "False", "False", "", "ListView 1",
                                  "True", "(Default)", "False", "False", "50", "10", "False",
                                  "False", "     0,0,0", "20", "True", "100"}));
    // Align goes through its names.
    const PropertyRow &align = controlSchema(SchemaKind::Button)->rows[1];
    // The field of a Button schema row is read from a ListView record, and the stored alignment
    // comes back as its name "Center" rather than a number.
    EXPECT_EQ(fieldText(record, align.field), QStringLiteral("Center"));
}

} // namespace
} // namespace panecraft
