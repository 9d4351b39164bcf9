// Edits of the grid that reach the records. Each one names the record it writes by its object and
// touches nothing else, so that the grid, the sizer and later undo commands can call it alike.
// A window's rows store nothing (their text stays on screen only), so there is no window edit.
#pragma once

#include "model/object_ref.h"
#include "properties/schemas.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace panecraft {

class AppState;

// Which field of a control record updateControlProperty stores.
enum class PropertyCode { Width = 0, Height = 1, Top = 2, Left = 3, Caption = 4 };

// The record once `value` went into the field `code` names: the position and size as 16-bit
// numbers (held at the ends of that range), the caption as text. Nothing for an unknown code.
std::optional<ControlRecord> recordWithEdit(const ControlRecord &record, PropertyCode code,
                                            const QVariant &value);
// The name of the row the field `code` names ("Left"); empty for an unknown code.
QString propertyCodeName(PropertyCode code);

// Stores `value` into the field `code` names in the record of `control`, as recordWithEdit
// gives it. False, with nothing stored, for a window, an object without a record or an unknown
// code.
bool applyControlEdit(AppState &state, const ObjectRef &control, PropertyCode code,
                      const QVariant &value);

// The bounds a move or resize gave `control`, in design pixels. False, with nothing stored,
// when it names no control record.
bool applyControlBounds(AppState &state, const ObjectRef &control, int left, int top, int width,
                        int height);

// A choice made in the "Enabled" row: exactly "True" enables the control, any other text
// disables it.
ControlRecord recordWithEnabledText(const ControlRecord &record, const QString &text);
// The same choice stored in the record of `control`. False, with nothing stored, when it names
// no control record.
bool applyEnabledEdit(AppState &state, const ObjectRef &control, const QString &text);

// The record as it is once `text` was entered in `row`: flags from "True" (anything else is
// False), alignment from "Left", "Center" or "Right", numbers from decimal text held in 16 bits,
// texts as they are. Nothing when the text gives no value (an empty number, an unknown
// alignment).
std::optional<ControlRecord> recordWithRowText(const ControlRecord &record, const PropertyRow &row,
                                               const QString &text);

// A font chosen in the Font row's dialog: the face the row shows, and the size in points and
// the weight, which only a control whose file gave it a Font element keeps.
struct ChosenFont
{
    QString face;
    double points = 0;
    bool bold = false;
};

// The record once `font` was chosen in its Font row (whose text is already the face): a record
// that keeps its file's Font element takes the size and weight into it, the Size written being
// the points shown less one (as reading adds one). Others take the face only.
ControlRecord recordWithChosenFont(const ControlRecord &record, const ChosenFont &font);

// The Id row, committed when the row is left rather than at every key.
bool isIdRow(const PropertyRow &row);

// The text a row shows for a new control of `type`, or nothing for the rows that have no fixed
// default (ID, Caption, the position and size).
std::optional<QString> defaultRowText(ControlType type, const PropertyRow &row);
// Whether a row shows something other than what a new control of `type` shows (drawn in bold).
bool rowDiffersFromDefault(ControlType type, const ControlRecord &record, const PropertyRow &row);

} // namespace panecraft
