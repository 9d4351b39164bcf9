// Record edits of the property grid, free of widgets.
#include "properties/property_edits.h"

#include "base/text_helpers.h"
#include "model/app_state.h"
#include "model/dialog_units.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace panecraft {

namespace {

// The fields the codes name, by code: a number field, or the caption.
struct CodeField
{
    const char *name;
    std::int16_t ControlRecord::*number;
};
// The table is indexed by the code's integer value, so each entry's position must match its code.
constexpr CodeField kCodeFields[] = {
    {"Width", &ControlRecord::iPosWidth},
    {"Height", &ControlRecord::iPosHeight},
    {"Top", &ControlRecord::iPosTop},
    {"Left", &ControlRecord::iPosLeft},
    {"Caption", nullptr},
};

const CodeField *codeField(PropertyCode code)
{
    const auto at = std::size_t(code);
    // Codes past the end of the table give null, so `recordWithEdit` returns nothing and
    // `propertyCodeName` returns an empty string.
    return at < std::size(kCodeFields) ? &kCodeFields[at] : nullptr;
}

} // namespace

std::optional<ControlRecord> recordWithEdit(const ControlRecord &record, PropertyCode code,
                                            const QVariant &value)
{
    const CodeField *field = codeField(code);
    if (!field)
        return std::nullopt;
    // The edit is made on a copy; the caller's record is not touched here.
    ControlRecord after = record;
    // A number field takes the value as an integer clamped to int16, and a QVariant that is not a
    // number converts to 0. The caption takes the value's text.
    if (field->number)
        after.*field->number = clampToInt16(value.toLongLong());
    else
        after.sCaption = value.toString();
    return after;
}

QString propertyCodeName(PropertyCode code)
{
    const CodeField *field = codeField(code);
    return field ? QString::fromLatin1(field->name) : QString();
}

bool applyControlEdit(AppState &state, const ObjectRef &control, PropertyCode code,
                      const QVariant &value)
{
    // A window's record is never a control's, whatever its number.
    ControlRecord *record = state.controlRecord(control);
    if (!record)
        return false;
    // The stored record is overwritten only when the code names a known field.
    const std::optional<ControlRecord> after = recordWithEdit(*record, code, value);
    if (!after)
        return false;
    *record = *after;
    return true;
}

bool applyControlBounds(AppState &state, const ObjectRef &control, int left, int top, int width,
                        int height)
{
    // The check comes first so that a reference to a non-control returns false before any of the
    // four edits runs.
    if (!state.controlRecord(control))
        return false;
    // The order a move reports them in: left, top, width, height.
    applyControlEdit(state, control, PropertyCode::Left, left);
    applyControlEdit(state, control, PropertyCode::Top, top);
    applyControlEdit(state, control, PropertyCode::Width, width);
    applyControlEdit(state, control, PropertyCode::Height, height);
    return true;
}

bool applyEnabledEdit(AppState &state, const ObjectRef &control, const QString &text)
{
    ControlRecord *record = state.controlRecord(control);
    if (!record)
        return false;
    *record = recordWithEnabledText(*record, text);
    return true;
}

ControlRecord recordWithEnabledText(const ControlRecord &record, const QString &text)
{
    ControlRecord after = record;
    // Only `textToBool` decides, and the field always receives `kTrue` or `kFalse`.
    after.bEnabled = textToBool(text) ? kTrue : kFalse;
    return after;
}

std::optional<ControlRecord> recordWithRowText(const ControlRecord &record, const PropertyRow &row,
                                               const QString &text)
{
    ControlRecord after = record;
    const FieldRef &field = row.field;
    // Each display kind needs its own member pointer; a row that lacks it yields nothing and the
    // record stays unchanged.
    switch (field.display) {
    case FieldDisplay::Text:
        if (!field.text)
            return std::nullopt;
        after.*field.text = text;
        return after;
    case FieldDisplay::Flag:
        if (!field.number)
            return std::nullopt;
        after.*field.number = textToBool(text) ? kTrue : kFalse;
        return after;
    case FieldDisplay::Align:
        // The text must equal the text of alignment 0, 1 or 2, and the first match is stored. Any
        // other text, or a row with no number field, yields nothing.
        for (std::int16_t align = 0; align <= 2; ++align) {
            if (field.number && text == alignToText(align)) {
                after.*field.number = align;
                return after;
            }
        }
        return std::nullopt;
    case FieldDisplay::Decimal: {
        bool ok = false;
        // "12" stores 12, while "12px" or empty text fails to parse and yields nothing.
        const long long value = text.toLongLong(&ok);
        if (!ok || !field.number)
            return std::nullopt;
        after.*field.number = clampToInt16(value);
        return after;
    }
    }
    return std::nullopt;
}

ControlRecord recordWithChosenFont(const ControlRecord &record, const ChosenFont &font)
{
    ControlRecord after = record;
    // The record is returned unchanged when it has no font or the chosen size is zero or negative.
    if (!after.fileFont || font.points <= 0)
        return after;
    // The stored size is the rounded point size minus one, never below 0. For example, 10.6 rounds
    // to 11 and stores 10, and 0.4 rounds to 0 and stores 0.
    after.fileFont->size = clampToInt16(std::max<long long>(std::llround(font.points) - 1, 0));
    after.fileFont->bold = font.bold;
    return after;
}

bool isIdRow(const PropertyRow &row)
{
    // The id row is recognised by its member pointer, not by its name.
    return row.field.text == &ControlRecord::sId;
}

std::optional<QString> defaultRowText(ControlType type, const PropertyRow &row)
{
    const FieldRef &field = row.field;
    // The id, caption and four position rows have no default, so they never count as changed from
    // it.
    if (isIdRow(row) || field.text == &ControlRecord::sCaption ||
        field.number == &ControlRecord::iPosLeft || field.number == &ControlRecord::iPosTop ||
        field.number == &ControlRecord::iPosWidth || field.number == &ControlRecord::iPosHeight)
        return std::nullopt;
    return fieldText(defaultControlRecord(type), field);
}

bool rowDiffersFromDefault(ControlType type, const ControlRecord &record, const PropertyRow &row)
{
    const std::optional<QString> byDefault = defaultRowText(type, row);
    // A row without a default never differs; any other row differs when its displayed text differs
    // from that of a fresh record of the same type.
    return byDefault && *byDefault != fieldText(record, row.field);
}

} // namespace panecraft
