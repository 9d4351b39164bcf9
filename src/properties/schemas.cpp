// The schemas as tables, in row order: row 0 is "ID", the rest follow alphabetically.
#include "properties/schemas.h"

#include <array>

namespace panecraft {

namespace {

using R = ControlRecord;
using K = PropertyKind;

// Choice lists shared by several rows.
constexpr const char *kTrueFalse = "True|False";
// Each list is '|'-separated. Combo rows pair a list with a preselected index, so Align with 1
// names its second entry, Center.
constexpr const char *kAlignments = "Left|Center|Right";
// MoveWhenPushed offers these four and stores the choice through a decimal field.
constexpr const char *kPushOffsets = "0|1|2|3";
constexpr const char *kSortOrders = "NoAutoSort|Ascending|Descending";
constexpr const char *kTrimmings = "Character|Word|EllipsisChar|EllipsisWord|EllipsisPath";
constexpr const char *kVAlignments = "Top|Center|Bottom";

// Descriptions several schemas share, spelled as the product has always shown them.
constexpr const char *kIdDesc = "ID of control.";
// The descriptions are shared, so one text change reaches every schema that uses the row. They are
// shown as spelled, so tests comparing row descriptions depend on the exact text.
constexpr const char *kCaptionDesc = "Button Caption.";
constexpr const char *kEnabledDesc = "Enables or disables the control.";
constexpr const char *kFontDesc = "Changes various settings of the default font.";
constexpr const char *kHeightDesc = "Height of control.";
constexpr const char *kLeftDesc = "Left of control.";
constexpr const char *kTopDesc = "Top of control.";
constexpr const char *kWidthDesc = "Width of control.";
constexpr const char *kVisibleDesc = "Sets button visability.";
constexpr const char *kTextColorDesc = "Color of button text.";
constexpr const char *kAlignDesc = "Text alignment.";
constexpr const char *kAcceptFilesDesc = "Accept dragged files.";
constexpr const char *kBorderColorDesc = "Border colour.";
constexpr const char *kWrapTextDesc = "Wraps text.";

// The builders fill a PropertyRow in its member order: name, description, kind, choices,
// preselected, number1, number2, field. Rows that are not combos get no choices and 0. Rows that
// are not numbers get -1 for both numbers.
constexpr PropertyRow text(const char *name, const char *desc, FieldRef field)
{
    return {name, desc, K::Text, nullptr, 0, -1, -1, field};
}
// The two numbers only reach the row kind tag. Transparency's 255 and -1 give "Number|255|-1", and
// a plain number row gives "Number|-1|-1".
constexpr PropertyRow number(const char *name, const char *desc, FieldRef field,
                             std::int16_t n1 = -1, std::int16_t n2 = -1)
{
    return {name, desc, K::Number, nullptr, 0, n1, n2, field};
}
constexpr PropertyRow combo(const char *name, const char *desc, const char *choices,
                            std::int16_t preselected, FieldRef field)
{
    return {name, desc, K::Combo, choices, preselected, -1, -1, field};
}
// A colour is stored as text, so the row's field is a text field like any text row.
constexpr PropertyRow colour(const char *name, const char *desc, FieldRef field)
{
    return {name, desc, K::Colour, nullptr, 0, -1, -1, field};
}
// The name and description are fixed, so every schema's Font row reads the same. The field holds
// only the face; shownFieldText appends the file font's size and weight.
constexpr PropertyRow font(FieldRef field)
{
    return {"Font", kFontDesc, K::Font, nullptr, 0, -1, -1, field};
}

// These rows are built once and copied into every schema list that names them, so changing one
// here changes that row in all of them.
const PropertyRow kId = text("ID", kIdDesc, textField(&R::sId));
// Enabled and Visible preselect index 0, True.
const PropertyRow kEnabled = combo("Enabled", kEnabledDesc, kTrueFalse, 0, flagField(&R::bEnabled));
const PropertyRow kFont = font(textField(&R::sFont));
const PropertyRow kHeight = number("Height", kHeightDesc, decimalField(&R::iPosHeight));
const PropertyRow kLeft = number("Left", kLeftDesc, decimalField(&R::iPosLeft));
const PropertyRow kTop = number("Top", kTopDesc, decimalField(&R::iPosTop));
const PropertyRow kWidth = number("Width", kWidthDesc, decimalField(&R::iPosWidth));
const PropertyRow kVisible = combo("Visible", kVisibleDesc, kTrueFalse, 0, flagField(&R::bVisible));
const PropertyRow kCaption = text("Caption", kCaptionDesc, textField(&R::sCaption));
const PropertyRow kTextColor = colour("TextColor", kTextColorDesc, textField(&R::sTextColor));
// Accept Files preselects index 1, False.
const PropertyRow kAcceptFiles =
    combo("Accept Files", kAcceptFilesDesc, kTrueFalse, 1, flagField(&R::bAcceptFiles));
const PropertyRow kBorderColor =
    colour("Border Color", kBorderColorDesc, textField(&R::sBorderColor));
const PropertyRow kWrapText =
    combo("WrapText", kWrapTextDesc, kTrueFalse, 0, flagField(&R::bWrapText));

// The array's size comes from its initializer, and the order here is the display order. The Button
// schema has 13 rows.
const std::array kButtonRows{
    kId,
    combo("Align", kAlignDesc, kAlignments, 1, alignField(&R::iAlign)),
    kCaption,
    kEnabled,
    kFont,
    kHeight,
    combo("IsDefault", "Clicked when Enter is pressed.", kTrueFalse, 1, flagField(&R::bIsDefault)),
    kLeft,
    combo("MoveWhenPushed", "Num of pixels to move when pushed.", kPushOffsets, 0,
          decimalField(&R::iMoveWhenPushed)),
    kTextColor,
    kTop,
    kVisible,
    kWidth,
};

// 11 rows. Unlike Button, this schema has no Align.
const std::array kCheckBoxRows{
    kId,
    kCaption,
    kEnabled,
    kFont,
    combo("Has3States", kEnabledDesc, kTrueFalse, 0, flagField(&R::bHas3States)),
    kHeight,
    kLeft,
    kTextColor,
    kTop,
    kVisible,
    kWidth,
};

// At 21 rows, this is the longest list; the static_assert below ties it to the editor count, so
// each row of an Edit control has an editor.
const std::array kEditRows{
    kId,
    kAcceptFiles,
    combo("Align", kAlignDesc, kAlignments, 1, alignField(&R::iAlign)),
    kBorderColor,
    text("Default Text", "Default text in Edit Control.", textField(&R::sDefaultText)),
    kEnabled,
    kFont,
    combo("Has Border", "Wether control has a border.", kTrueFalse, 0, flagField(&R::bHasBorder)),
    kHeight,
    combo("Hide Select", "Hide selection.", kTrueFalse, 0, flagField(&R::bHideSelect)),
    combo("Is Password", "Is this a password field?.", kTrueFalse, 0, flagField(&R::bIsPassword)),
    kLeft,
    combo("Multi Line", "Can text go over multiple lines.", kTrueFalse, 0,
          flagField(&R::bMultiLine)),
    combo("Numbers Only", "Only numeric characters can be entered.", kTrueFalse, 0,
          flagField(&R::bNumbersOnly)),
    combo("Read Only", "Is it editable.", kTrueFalse, 0, flagField(&R::bReadOnly)),
    kTop,
    combo("Vert Scroll", "Vertical scrolling.", kTrueFalse, 0, flagField(&R::bVertScroll)),
    kVisible,
    combo("Want Return", "If true, the edit box will process the Enter Key.", kTrueFalse, 0,
          flagField(&R::bWantReturn)),
    kWidth,
    kWrapText,
};

// 19 rows.
const std::array kListViewRows{
    kId,
    kAcceptFiles,
    combo("AllowEditText", "Allow editing of text.", kTrueFalse, 1, flagField(&R::bAllowEditText)),
    combo("AutoSort", "Automatically sort the list.", kSortOrders, 0, flagField(&R::bAutoSort)),
    combo("AutoTip", "Automatically display a tooltip for labels that are too large.", kTrueFalse,
          0, flagField(&R::bAutoTip)),
    kBorderColor,
    kCaption,
    kEnabled,
    kFont,
    combo("HasBorder", "Does the control have a border.", kTrueFalse, 0, flagField(&R::bHasBorder)),
    combo("HasCheckboxes", "Sets visibility of checkboxes.", kTrueFalse, 1,
          flagField(&R::bHasCheckboxes)),
    kHeight,
    kLeft,
    combo("MultipleSel", "Allow multiple selections.", kTrueFalse, 1, flagField(&R::bMultipleSel)),
    combo("Show Selection", "Always show the selection.", kTrueFalse, 0,
          flagField(&R::bShowSelection)),
    kTextColor,
    kTop,
    kVisible,
    kWidth,
};

// 17 rows. Align preselects index 0, Left, where Button and Edit preselect Center; Trimming
// preselects index 2, EllipsisChar.
const std::array kStaticRows{
    kId,
    combo("Align", kAlignDesc, kAlignments, 0, alignField(&R::iAlign)),
    combo("AutoWidth",
          "The width of the control will be reduced if necessary so that the caption fits "
          "exactly.",
          kTrueFalse, 1, flagField(&R::bAutoWidth)),
    colour("BackColor", kTextColorDesc, textField(&R::sBackColor)),
    kCaption,
    colour("Color", "If this element is not present, the default color will be used.",
           textField(&R::sTextColor)),
    kEnabled,
    kFont,
    kHeight,
    kLeft,
    kTop,
    // The alpha value tops out at 255; the two numbers travel in the row's kind text.
    number("Transparency", "Changes the Alpha value of the default color.",
           decimalField(&R::iTransparency), 255, -1),
    combo("Trimming",
          "Controls how to display the end of a string that does not fit in the given "
          "coordinates.",
          kTrimmings, 2, decimalField(&R::iTrimming)),
    combo("VAlign", "Vertical alignment.", kVAlignments, 0, decimalField(&R::iVAlign)),
    kVisible,
    kWidth,
    kWrapText,
};

// The kinds whose file keeps little more than an Id and a place: the rows every control has.
const std::array kPlainRows{
    kId, kEnabled, kHeight, kLeft, kTop, kVisible, kWidth,
};

// The same with the caption the control is drawn with.
const std::array kCaptionedRows{
    kId, kCaption, kEnabled, kHeight, kLeft, kTop, kVisible, kWidth,
};

// A control of a kind the designer cannot edit: its Id and its place, which the file keeps.
const std::array kPlaceholderRows{
    kId, kHeight, kLeft, kTop, kWidth,
};

// controlSchema scans this table in order and returns the first entry of a kind. Edit carries
// nullptr as its log line. ListBox, DateTime, Progress and Image share kPlainRows; Radio and Link
// share kCaptionedRows.
const std::array kControlSchemas{
    ControlSchema{SchemaKind::Button, "setPropertiesButtonControl",
                  "Function Called:  setPropertiesButtonControl", kButtonRows},
    ControlSchema{SchemaKind::CheckBox, "setPropertiesCheckBoxControl",
                  "Function Called:  setPropertiesCheckBoxControl", kCheckBoxRows},
    ControlSchema{SchemaKind::Edit, "setPropertiesEditControl", nullptr, kEditRows},
    ControlSchema{SchemaKind::ListView, "setPropertiesListViewControl",
                  "Function Called:  setPropertiesListViewControl", kListViewRows},
    ControlSchema{SchemaKind::Static, "setPropertiesStaticControl",
                  "Function Called:  setPropertiesStaticControl", kStaticRows},
    ControlSchema{SchemaKind::ListBox, "setPropertiesListBoxControl",
                  "Function Called:  setPropertiesListBoxControl", kPlainRows},
    ControlSchema{SchemaKind::Radio, "setPropertiesRadioControl",
                  "Function Called:  setPropertiesRadioControl", kCaptionedRows},
    ControlSchema{SchemaKind::DateTime, "setPropertiesDateTimeControl",
                  "Function Called:  setPropertiesDateTimeControl", kPlainRows},
    ControlSchema{SchemaKind::Link, "setPropertiesLinkControl",
                  "Function Called:  setPropertiesLinkControl", kCaptionedRows},
    ControlSchema{SchemaKind::Progress, "setPropertiesProgressControl",
                  "Function Called:  setPropertiesProgressControl", kPlainRows},
    ControlSchema{SchemaKind::Image, "setPropertiesImageControl",
                  "Function Called:  setPropertiesImageControl", kPlainRows},
    ControlSchema{SchemaKind::Placeholder, "setPropertiesPlaceholderControl",
                  "Function Called:  setPropertiesPlaceholderControl", kPlaceholderRows},
};

// Seven rows mapped to what the window record holds. Left, Top and Visible map to Empty, so they
// show no text, do not commit when left, and take any typing.
constexpr std::array<WindowRow, 7> kWindowRows{{
    {"ID", kIdDesc, WindowValue::Id},
    {"Caption", "Window Caption.", WindowValue::Caption},
    {"Height", kHeightDesc, WindowValue::Height},
    {"Left", kLeftDesc, WindowValue::Empty},
    {"Top", kTopDesc, WindowValue::Empty},
    {"Visible", "Sets text element visability.", WindowValue::Empty},
    {"Width", kWidthDesc, WindowValue::Width},
}};

// The build stops if the Edit list's length ever differs from kPropertyEditorCount. The other
// lists are not checked here.
static_assert(kEditRows.size() == kPropertyEditorCount, "the Edit schema fills every editor");

} // namespace

// A value outside the five kinds falls out of the switch and gets an empty name.
QString propertyKindName(PropertyKind kind)
{
    switch (kind) {
    case PropertyKind::Text:
        return QStringLiteral("Text");
    case PropertyKind::Number:
        return QStringLiteral("Number");
    case PropertyKind::Combo:
        return QStringLiteral("Combo");
    case PropertyKind::Colour:
        return QStringLiteral("Colour");
    case PropertyKind::Font:
        return QStringLiteral("Font");
    }
    return {};
}

// The display picks which member pointer is read. Text reads the string member, while Flag, Align
// and Decimal read the number member through their converters. A null pointer, or a display
// outside the four, gives empty text instead of a read.
QString fieldText(const ControlRecord &record, const FieldRef &field)
{
    switch (field.display) {
    case FieldDisplay::Text:
        return field.text ? record.*field.text : QString();
    case FieldDisplay::Flag:
        return field.number ? boolFlagToText(record.*field.number) : QString();
    case FieldDisplay::Align:
        return field.number ? alignToText(record.*field.number) : QString();
    case FieldDisplay::Decimal:
        return field.number ? QString::number(record.*field.number) : QString();
    }
    return {};
}

// For example, the face "Tahoma" with a file font of size 8 and bold set shows "Tahoma, 9 pt,
// Bold". With no size and no bold it shows just "Tahoma", and rows other than Font are never
// changed.
QString shownFieldText(const ControlRecord &record, const PropertyRow &row)
{
    QString text = fieldText(record, row.field);
    if (row.kind != PropertyKind::Font || !record.fileFont)
        return text;
    // A Size of n is drawn at n + 1 points; none, or 0, leaves the size as it is.
    if (const std::optional<std::int16_t> size = record.fileFont->size; size && *size > 0)
        text += QStringLiteral(", %1 pt").arg(*size + 1);
    if (const std::optional<bool> bold = record.fileFont->bold)
        text += *bold ? QStringLiteral(", Bold") : QStringLiteral(", Regular");
    return text;
}

// A linear search over the table; a kind without an entry gives nullptr.
const ControlSchema *controlSchema(SchemaKind kind)
{
    for (const ControlSchema &schema : kControlSchemas) {
        if (schema.kind == kind)
            return &schema;
    }
    return nullptr;
}

// The control type's info names its schema kind, which is then looked up as above.
const ControlSchema *controlSchemaOf(ControlType type)
{
    return controlSchema(controlInfo(type).schema);
}

// An unknown type name gives nullptr, as does a known one whose kind has no schema.
const ControlSchema *controlSchemaForType(QStringView typeName)
{
    const ControlTypeInfo *info = findByTypeName(typeName);
    return info ? controlSchema(info->schema) : nullptr;
}

// A span over the namespace-scope array, so it stays valid for the whole run.
std::span<const WindowRow> windowSchema()
{
    return kWindowRows;
}

// Only Number rows pack their two numbers into the tag, as in "Number|255|-1". Every other kind's
// tag is just its name, so a combo row gives "Combo" whatever its choices.
QString rowKindTag(PropertyKind kind, std::int16_t number1, std::int16_t number2)
{
    if (kind != PropertyKind::Number)
        return propertyKindName(kind);
    return QStringLiteral("Number|%1|%2").arg(number1).arg(number2);
}

QString rowKindTag(const PropertyRow &row)
{
    return rowKindTag(row.kind, row.number1, row.number2);
}

} // namespace panecraft
