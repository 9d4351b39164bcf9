// The property schemas: one table of rows per kind of object the grid can show, and the record
// field each row displays. Code walks these tables; nothing here knows about widgets.
#pragma once

#include "model/catalogue.h"
#include "model/records.h"

#include <QString>

#include <cstdint>
#include <span>

namespace panecraft {

// The grid owns this many editors of each kind; no schema has more rows.
inline constexpr int kPropertyEditorCount = 21;

enum class PropertyKind { Text, Number, Combo, Colour, Font };

// "Text", "Number", "Combo", "Colour", "Font".
QString propertyKindName(PropertyKind kind);

// How a record field turns into the text of its row.
enum class FieldDisplay {
    Text,    // a string field as stored
    Flag,    // "True" / "False"
    Align,   // alignToText
    Decimal, // a 16-bit field in decimal
};

struct FieldRef
{
    FieldDisplay display = FieldDisplay::Text;
    QString ControlRecord::*text = nullptr;
    std::int16_t ControlRecord::*number = nullptr;
};

constexpr FieldRef textField(QString ControlRecord::*member)
{
    return {FieldDisplay::Text, member, nullptr};
}
constexpr FieldRef flagField(std::int16_t ControlRecord::*member)
{
    return {FieldDisplay::Flag, nullptr, member};
}
constexpr FieldRef alignField(std::int16_t ControlRecord::*member)
{
    return {FieldDisplay::Align, nullptr, member};
}
constexpr FieldRef decimalField(std::int16_t ControlRecord::*member)
{
    return {FieldDisplay::Decimal, nullptr, member};
}

// The text a row shows for `field` of `record`.
QString fieldText(const ControlRecord &record, const FieldRef &field);

struct PropertyRow;
// The text a row shows for `record`: its field's, except that the Font row of a control
// whose file gave it a Font names that font's size (in points, as drawn) and weight too.
QString shownFieldText(const ControlRecord &record, const PropertyRow &row);

struct PropertyRow
{
    const char *name;
    const char *description;
    PropertyKind kind;
    const char *choices = nullptr; // "Combo" rows: the choices joined by "|"
    std::int16_t preselected = 0;  // "Combo" rows: index selected when the combo is filled
    std::int16_t number1 = -1;     // "Number" rows: stored in the row's kind text
    std::int16_t number2 = -1;
    FieldRef field;
};

struct ControlSchema
{
    SchemaKind kind;
    const char *routine; // "setPropertiesButtonControl"
    const char *logLine; // written when the routine runs; nullptr for the Edit schema
    std::span<const PropertyRow> rows;
};

// The schema a control type shows; nullptr for SchemaKind::None and Window.
const ControlSchema *controlSchema(SchemaKind kind);
// The schema of a control type; nullptr for types without one.
const ControlSchema *controlSchemaOf(ControlType type);
// The schema of a type name ("ButtonControl"); nullptr for windows and types without one.
const ControlSchema *controlSchemaForType(QStringView typeName);

// The window's rows have no editor kind: every row is a plain text box with an empty kind.
enum class WindowValue { Id, Caption, Height, Width, Empty };

struct WindowRow
{
    const char *name;
    const char *description;
    WindowValue value;
};

std::span<const WindowRow> windowSchema();
// Rows of the window schema that show the outer size.
inline constexpr int kWindowHeightRow = 2;
inline constexpr int kWindowWidthRow = 6;

// The tag a row's text box carries: the kind's name, or "Number|n1|n2" for number rows.
QString rowKindTag(PropertyKind kind, std::int16_t number1, std::int16_t number2);
QString rowKindTag(const PropertyRow &row);

} // namespace panecraft
