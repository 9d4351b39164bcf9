// The records behind every control and window, and the Tags that lead to them.
#pragma once

#include "model/catalogue.h"
#include "model/kept_content.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace panecraft {

class AppState;

// Flags stored in 16-bit fields: -1 true, 0 false.
inline constexpr std::int16_t kTrue = -1;
inline constexpr std::int16_t kFalse = 0;
inline constexpr const char *kBlackColourText = "     0,0,0";
inline constexpr const char *kDefaultFont = "(Default)";

// A control's Font element as its file gave it: the number in Size (the text drawn at that
// many points plus one) and the flag in Bold, each only where the element had it.
struct FontElement
{
    std::optional<std::int16_t> size;
    std::optional<bool> bold;

    friend bool operator==(const FontElement &, const FontElement &) = default;
};

// Field order is the declared order of the record; the grid and the writer read it by name.
struct ControlRecord
{
    QString sId;
    std::int16_t bAcceptFiles = 0;
    std::int16_t bAutoWidth = 0;
    std::int16_t bEnabled = 0;
    std::int16_t bHas3States = 0;
    std::int16_t bHasBorder = 0;
    std::int16_t bHideSelect = 0;
    std::int16_t bIsDefault = 0;
    std::int16_t bMultipleSel = 0;
    std::int16_t bAllowEditText = 0;
    std::int16_t bAutoSort = 0;
    std::int16_t bAutoTip = 0;
    std::int16_t bHasCheckboxes = 0;
    std::int16_t bShowSelection = 0;
    std::int16_t bIsPassword = 0;
    std::int16_t bMultiLine = 0;
    std::int16_t bNumbersOnly = 0;
    std::int16_t bReadOnly = 0;
    std::int16_t bVisible = 0;
    std::int16_t bVertScroll = 0;
    std::int16_t bWantReturn = 0;
    std::int16_t bWrapText = 0;
    std::int16_t iAlign = 0;
    std::int16_t iPosHeight = 0;
    std::int16_t iPosLeft = 0;
    std::int16_t iMoveWhenPushed = 0;
    std::int16_t iPosTop = 0;
    std::int16_t iTransparency = 0;
    std::int16_t iTrimming = 0;
    std::int16_t iVAlign = 0;
    std::int16_t iPosWidth = 0;
    QString sBorderColor;
    QString sCaption;
    QString sDefaultText;
    QString sFont;
    QString sTextColor;
    QString sBackColor;
    // What the control's own element held when it came from a file, a template or the
    // clipboard, so that saving gives it back: a Caption then is written whatever the kind,
    // and the Font element is written as read until the Font row changes its size or weight.
    bool bKeepsCaption = false;
    std::optional<FontElement> fileFont;
    // Everything else its element held, given back as read; and its place among the controls
    // of the window's file (-1 when it came from elsewhere), which places the window's kept
    // Controls content round it.
    KeptContent kept;
    int iReadPlace = -1;
    // A placeholder's type as its file wrote it ("ComboControl"; empty when the element had no
    // xsi:type); empty for every other kind.
    QString sTypeName;

    friend bool operator==(const ControlRecord &, const ControlRecord &) = default;
};

struct WindowRecord
{
    QString sId;
    QString sCaption;
    std::int16_t iPosWidth = 0;  // dialog units
    std::int16_t iPosHeight = 0; // dialog units
    int iNodeIndex = 0;
    // What the window's element held that the writer does not write itself.
    KeptContent kept;

    friend bool operator==(const WindowRecord &, const WindowRecord &) = default;
};

// Tag = type name + "{|}" + record index.
QString makeTag(QStringView typeName, int recordIndex);
// The text before the first "{|}" (the whole Tag when it has none).
QString getTagType(QStringView tag);
// The record index a Tag holds, or -1 for an empty Tag (0 when the number does not convert or
// does not fit an int). A session makes records as long as it runs, so the index is not held
// to 16 bits: Tags past 32,767 lead to their records like any other.
int getTagIndex(QStringView tag);

// "Left", "Center", "Right"; empty for any other value.
QString alignToText(std::int16_t align);
QString boolFlagToText(std::int16_t flag); // "True" for any non-zero value, else "False"

// The type name a control is known by in its file and in the lists: a placeholder's own as
// read, the catalogue's for every other kind.
QString shownTypeName(ControlType type, const ControlRecord *record);

// Id of a new control: the type's word and its (already raised) counter, "Button1".
QString makeControlId(const AppState &state, QStringView tag);

// A record with the creation defaults of a control of `type` and no Id, caption or bounds: what
// a new control starts from, and what the grid compares a row with to show it in bold.
ControlRecord defaultControlRecord(ControlType type);

// The record half of placing a control: appends a record with the creation defaults and
// returns its index. Height 0 is the caller's business (addControl passes 20).
int addControlRecord(AppState &state, std::int16_t left, std::int16_t top, std::int16_t width,
                     std::int16_t height, QStringView tag, const QString &caption);

} // namespace panecraft
