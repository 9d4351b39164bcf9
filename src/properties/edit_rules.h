// What the grid's text boxes accept, decided from the row's kind text alone.
#pragma once

#include <QString>

#include <cstdint>

namespace panecraft {

// The broad kind behind a row's kind text: "Number|255|-1" is a number row, "" a window row.
enum class RowKindClass { Free, Number, Locked };

// "Text" and the empty kind (window rows) are free, any "Number..." text is a number row,
// "Combo", "Colour" and "Font" take no typing. Unknown kinds are free, as a plain text row.
RowKindClass classifyRowKind(QStringView kindTag);

// Keys that only move the caret or the focus: every row lets them through.
bool isNavigationKey(int key);

// Whether a key typed into a row of `kindTag` may reach the text box. `text` is what the key
// would insert. Number rows take the digits, Backspace and Delete; locked rows take nothing
// that edits; free rows take everything.
bool acceptsKey(QStringView kindTag, int key, QStringView text);

struct NumberBounds
{
    int minimum = 0;
    int maximum = 32767;
};

// A number row's bounds: its first number is the upper bound, its second the lower one, -1
// meaning "none". Without bounds a row keeps within the signed 16-bit range; digits alone
// never give a negative value, so the least is 0.
NumberBounds numberBounds(QStringView kindTag);

// The text a number row keeps after an edit: only the digits of `text`, and a value over the
// row's upper bound replaced by that bound. An empty text stays empty.
QString clampNumberText(QStringView kindTag, QStringView text);

} // namespace panecraft
