// What the grid's text boxes accept, decided from the kind of row they serve.
#pragma once

#include "properties/schemas.h"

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
    int maximum = 32767;
};

// A number row's bounds: its first number is the upper bound, its second the lower one, -1
// meaning "none". Without bounds a row keeps within the signed 16-bit range; digits alone
// never give a negative value, so the least is 0.
NumberBounds numberBounds(const RowKind &row);

// The text a number row keeps after an edit: only the digits of `text`, and a value over the
// upper bound replaced by that bound. An empty text stays empty.
QString clampNumberText(const NumberBounds &bounds, QStringView text);

} // namespace panecraft
