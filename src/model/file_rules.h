// The rules of an interface file as data: the names the writer writes and the reader and
// --check match, which values are numbers and what they may hold, which types a file may name.
// The Id rule (checkControlId), the number rule (readFileNumber) and the character rule
// (isXmlChar) each live in one place of their own; this table names them for the file.
#pragma once

#include "model/catalogue.h"
#include "model/control_ids.h"
#include "model/file_numbers.h"
#include "model/xml_text.h"

#include <QStringView>

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

namespace panecraft {

// Element and attribute names, as written and as matched when reading.
inline constexpr const char *kInterfacesTag = "Interfaces";
inline constexpr const char *kWindowTag = "Window";
inline constexpr const char *kPositionTag = "Position";
inline constexpr const char *kControlsTag = "Controls";
inline constexpr const char *kControlTag = "Control";
inline constexpr const char *kCaptionTag = "Caption";
inline constexpr const char *kFontTag = "Font";
inline constexpr const char *kSizeTag = "Size";
inline constexpr const char *kBoldTag = "Bold";
inline constexpr const char *kIdAttribute = "Id";
inline constexpr const char *kTypeAttribute = "xsi:type";

// The numbers of a Position: attributes, each read with readFileNumber into 16 bits. A window's
// Position holds its outer size; a control's its rectangle. Absent, a number reads as 0.
enum class PositionNumber { Left, Top, Width, Height };
inline constexpr std::size_t kPositionNumberCount = 4;
inline constexpr std::array<const char *, kPositionNumberCount> kPositionNumberNames = {
    "Left", "Top", "Width", "Height"};
inline constexpr std::array<PositionNumber, 2> kWindowPositionNumbers = {PositionNumber::Width,
                                                                         PositionNumber::Height};
inline constexpr std::array<PositionNumber, 4> kControlPositionNumbers = {
    PositionNumber::Left, PositionNumber::Top, PositionNumber::Width, PositionNumber::Height};

constexpr const char *positionNumberName(PositionNumber number)
{
    return kPositionNumberNames[static_cast<std::size_t>(number)];
}

// What every number of a file may hold once rounded (readFileNumber's range).
inline constexpr int kFileNumberMin = std::numeric_limits<std::int16_t>::min();
inline constexpr int kFileNumberMax = std::numeric_limits<std::int16_t>::max();

// A Font's Size is the text of its element, a number as above; its Bold is true when its text,
// trimmed and in any case, is "true".
bool readFileBold(QStringView text);

// The catalogue row of a control's xsi:type when a window can hold it: a type the catalogue
// knows and the toolbox places ("ComboControl" has no tool). Nothing otherwise; the reader
// passes over such a control and --check reports it.
const ControlTypeInfo *placeableFileType(std::string_view typeName);

// Whether Save writes a control's Caption: always for the kinds the format gives one (buttons
// and check boxes), and for any other kind when its own element had one as it was read
// (ControlRecord::bKeepsCaption). The writer and the design surface's caption editor ask here.
bool fileKeepsCaption(ControlType type, bool captionWasRead);

} // namespace panecraft
