// The one table of control types and every name each type is known by.
#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>

namespace panecraft {

// Toolbox order first; Image and Combo have no toolbox button. A Placeholder stands for a
// control of a kind the designer cannot edit (a ComboControl, a type it does not know): it is
// moved and sized like any other, and its element is written back as read.
enum class ControlType {
    Button,
    Edit,
    ListBox,
    CheckBox,
    Static,
    Radio,
    DateTime,
    Link,
    ListView,
    Progress,
    Image,
    Combo,
    Placeholder,
};

inline constexpr std::size_t kControlTypeCount = 13;

// Which property schema the grid shows for a type (None: the type has no list of its own).
enum class SchemaKind {
    None,
    Button,
    CheckBox,
    Edit,
    ListView,
    Static,
    ListBox,
    Radio,
    DateTime,
    Link,
    Progress,
    Image,
    Placeholder,
    Window
};

struct ControlTypeInfo
{
    ControlType type;
    const char *typeName;       // interface file and Tag, "ButtonControl"
    const char *toolboxKey;     // "button"; nullptr without a toolbox button
    const char *toolName;       // value of currentTool, "Button"; nullptr when no tool places it
    const char *toolboxCaption; // "Date/Time" for DateTime
    const char *toolboxTooltip; // "Progress Bar" for Progress
    const char *word;           // Ids and captions, "Button"; nullptr for Combo
    const char *arrayName;      // the design window's control array, "cmdBtn"
    const char *writerPrefix;   // "cmd"; nullptr when the writer skips the type
    bool spacedListName;        // the object-list name has a blank before the number ("Link 3")
    bool hasCounter;            // Combo has none
    SchemaKind schema;
};

const std::array<ControlTypeInfo, kControlTypeCount> &controlCatalogue();
const ControlTypeInfo &controlInfo(ControlType type);

// Exact, case-sensitive lookups; nullptr when nothing matches.
const ControlTypeInfo *findByTypeName(QStringView typeName);
const ControlTypeInfo *findByToolName(QStringView toolName);
const ControlTypeInfo *findByToolboxKey(QStringView key);
const ControlTypeInfo *findByWriterPrefix(QStringView prefix);

// The window is the thirteenth object with a Tag.
inline constexpr const char *kWindowTypeName = "Window";
inline constexpr const char *kTagSeparator = "{|}";

} // namespace panecraft
