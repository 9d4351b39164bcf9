// What the grid's text boxes accept, decided from the kind of row they serve.
#pragma once

#include "model/file_rules.h"
#include "properties/schemas.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace panecraft {

// The kind of row a text box serves, as the grid holds it: the schema row's editor kind and,
// for number rows, its two numbers. Window rows, and text boxes no schema has claimed, have no
// kind.
struct RowKind
{
    std::optional<PropertyKind> kind;
    std::int16_t number1 = -1;
    std::int16_t number2 = -1;
};

// The text a row's kind is known by in the log and to tests: the kind's name, "Number|n1|n2"
// for number rows, empty for a row without a kind.
QString rowKindTag(const RowKind &row);

// The broad kind behind a row: typing is free in text rows and rows without a kind (window
// rows), limited to digits in number rows, and locked in choice, colour and font rows.
enum class RowKindClass { Free, Number, Locked };

RowKindClass classifyRowKind(const RowKind &row);

// Keys that only move the caret or the focus: every row lets them through.
bool isNavigationKey(int key);

// Whether a key typed into a row of that class may reach the text box. `text` is what the key
// would insert. Number rows take the digits, Backspace and Delete; locked rows take nothing
// that edits; free rows take everything.
bool acceptsKey(RowKindClass kind, int key, QStringView text);

// Why the row `rowName` cannot take `text`, or nothing when it can. Every row refuses a text
// an interface file cannot store (a character XML 1.0 cannot hold, such as U+000B or a lone
// surrogate), whether it types, pastes or is set by a dialog; the message names the row and
// the character.
std::optional<QString> rowTextRefusal(QStringView rowName, QStringView text);

struct NumberBounds
{
    int minimum = 0;
    int maximum = kFileNumberMax; // what a file can store
};

// A number row's bounds: its first number is the upper bound, its second the lower one, -1
// meaning "none". Without bounds a row keeps within the signed 16-bit range; digits alone
// never give a negative value, so the least is 0.
NumberBounds numberBounds(const RowKind &row);

// The text a number row keeps while it is typed: only the digits of `text` (a paste or a drop
// may bring others), as typed; its range is judged when the row is applied.
QString numberDigits(QStringView text);

// The side of a control's bounds a number row sets; nothing for other rows.
enum class BoundsSide { Left, Top, Width, Height };
std::optional<BoundsSide> boundsSideOf(const PropertyRow &row);

// The values a number row may take: the row's own bounds and, for a row of the bounds, those
// that keep `control` (design pixels) wholly on a surface of `surface` pixels. A control that
// does not fit there already keeps at least the row's least value open.
NumberBounds numberRowRange(const RowKind &row, std::optional<BoundsSide> side,
                            const QRect &control, const QSize &surface);

// Nothing when `text` is a whole number within `range`; otherwise the one message that refuses
// it, naming the row and the range: "Left must be between 0 and 305 for this control."
// `owner` is what the row belongs to ("control", "window").
std::optional<QString> numberRangeProblem(const QString &rowName, const NumberBounds &range,
                                          QStringView text, QStringView owner);

} // namespace panecraft
