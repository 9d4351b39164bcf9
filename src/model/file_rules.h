// The rules of an interface file as data: the names the writer writes and the reader and
// --check match, which values are numbers and what they may hold, which types a file may name.
// The Id rule (checkControlId), the number rule (readFileNumber) and the character rule
// (isXmlChar) each live in one place of their own; this table names them for the file.
#pragma once

#include "model/catalogue.h"
#include "model/control_ids.h"
#include "model/file_numbers.h"
#include "model/records.h"
#include "model/xml_text.h"

#include <QString>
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

// What Save keeps of the rows the grid shows, by kind and row. Most rows (colours, fonts,
// alignment, flags) live in the designer only; a few are written for every control; a few are
// written only when the control's own element had them when it was read (a file, a template,
// the clipboard), since the writer gives that content back whatever the kind.

// Content of a control's own element that the writer gives back once it was read.
enum class ReadPart : std::uint8_t { Caption, Font };

// The parts a control's element had when it was read.
struct ReadParts
{
    std::uint32_t bits = 0;

    constexpr ReadParts with(ReadPart part) const
    {
        return {bits | (1u << static_cast<unsigned>(part))};
    }
    constexpr bool has(ReadPart part) const
    {
        return (bits & (1u << static_cast<unsigned>(part))) != 0;
    }
};

// The parts of `record`'s element that its file gave it and the writer keeps.
ReadParts readPartsOf(const ControlRecord &record);

enum class KeptWhen {
    Always,  // written for every object of the kind
    WhenRead // written when the object's element had `part` when it was read
};

struct KeptRow
{
    const char *typeName; // "ButtonControl", kWindowTypeName; nullptr: every control kind
    const char *row;      // the grid's row name
    KeptWhen when = KeptWhen::Always;
    ReadPart part = ReadPart::Caption; // for KeptWhen::WhenRead
};

// Every row the file keeps; a row not listed for a kind is not written for it. The writer's
// Caption rule (a Caption for buttons and check boxes, and for whatever read one) is the
// "Caption" rows here.
inline constexpr std::array<KeptRow, 12> kKeptRows{{
    {nullptr, "ID"},
    {nullptr, "Left"},
    {nullptr, "Top"},
    {nullptr, "Width"},
    {nullptr, "Height"},
    {"ButtonControl", "Caption"},
    {"CheckBoxControl", "Caption"},
    {nullptr, "Caption", KeptWhen::WhenRead, ReadPart::Caption},
    // Its size and weight: the face the row shows is the designer's own.
    {nullptr, "Font", KeptWhen::WhenRead, ReadPart::Font},
    {kWindowTypeName, "ID"},
    {kWindowTypeName, "Width"},
    {kWindowTypeName, "Height"},
}};

// Whether Save writes the row `row` of an object of type `typeName` (a control's type name or
// kWindowTypeName) whose element had `read` when it was read.
bool fileKeepsRow(std::string_view typeName, std::string_view row, ReadParts read = {});

// What Save does with a row of the grid for an object as it stands: the grid marks the row by
// it, and the writer does what it says.
enum class RowInFile : std::uint8_t {
    Written,       // the row's value is written
    NotSaved,      // the row lives in the designer only
    KeptAsWritten, // the row is not written, but the file's own element or attribute of that
                   // name is given back as it was read
};

struct RowFileMark
{
    RowInFile how = RowInFile::NotSaved;
    // KeptAsWritten: what is given back, as written (one line, shortened when long). Written:
    // what is written where it is more than the value the row shows (a read Font); else empty.
    QString xml;
};

// The mark of the row `row` of a control of `type`, or of a window, with the record as it
// stands. A row the writer writes is Written whatever the file kept; any other row is
// KeptAsWritten when the element kept an attribute or child element named as the row (its
// spaces left out, letter case and a namespace prefix aside: "Default Text" is
// <DefaultText>), and NotSaved otherwise.
RowFileMark controlRowInFile(const ControlRecord &record, ControlType type, std::string_view row);
RowFileMark windowRowInFile(const WindowRecord &record, std::string_view row);

// A Font element as the writer writes it, on one line: "<Font><Size>8</Size><Bold>true</Bold>
// </Font>" with the attributes and children its file gave it besides.
QString fontElementLine(const FontElement &font, const KeptContent &kept);

// Whether Save writes a control's Caption: always for the kinds the format gives one (buttons
// and check boxes), and for any other kind when its own element had one as it was read
// (ControlRecord::bKeepsCaption): the table's Caption rows. The writer and the design surface's
// caption editor ask here.
bool fileKeepsCaption(ControlType type, bool captionWasRead);

} // namespace panecraft
