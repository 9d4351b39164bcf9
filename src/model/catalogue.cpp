// Control catalogue: adding a control type means adding a row here.
#include "model/catalogue.h"

namespace panecraft {

namespace {

using enum ControlType;

constexpr std::array<ControlTypeInfo, kControlTypeCount> kCatalogue{{
    // type      typeName            key         tool        caption      tooltip         word array
    // prefix spaced counter schema
    {Button, "ButtonControl", "button", "Button", "Button", "Button", "Button", "cmdBtn", "cmd",
     false, true, SchemaKind::Button},
    {Edit, "EditControl", "edit", "Edit", "Edit", "Edit", "Edit", "txtTBox", "txt", false, true,
     SchemaKind::Edit},
    {ListBox, "ListBoxControl", "listbox", "ListBox", "ListBox", "ListBox", "ListBox", "lsbListBox",
     "lsb", false, true, SchemaKind::ListBox},
    {CheckBox, "CheckBoxControl", "check", "CheckBox", "CheckBox", "CheckBox", "CheckBox",
     "chkChkBox", "chk", false, true, SchemaKind::CheckBox},
    {Static, "StaticControl", "static", "Static", "Static", "Static", "Static", "staStatic", "sta",
     false, true, SchemaKind::Static},
    {Radio, "RadioControl", "radio", "Radio", "Radio", "Radio", "Radio", "radRadio", "rad", false,
     true, SchemaKind::Radio},
    {DateTime, "DateTimeControl", "datetime", "DateTime", "Date/Time", "Date/Time", "DateTime",
     "dtpDateTime", "dtp", true, true, SchemaKind::DateTime},
    {Link, "LinkControl", "link", "Link", "Link", "Link", "Link", "lnkLink", "lnk", true, true,
     SchemaKind::Link},
    {ListView, "ListViewControl", "listview", "ListView", "ListView", "ListView", "ListView",
     "lvListView", "lvl", true, true, SchemaKind::ListView},
    {Progress, "ProgressControl", "progress", "Progress", "Progress", "Progress Bar", "Progress",
     "prgProgress", "prg", true, true, SchemaKind::Progress},
    // Only a file or the clipboard brings an image; it is written back, so that a save keeps it.
    {Image, "ImageControl", nullptr, "Image", nullptr, nullptr, "Image", "imgImage", "img", true,
     true, SchemaKind::Image},
    {Combo, "ComboControl", nullptr, nullptr, nullptr, nullptr, nullptr, "cmbCombo", "cmb", false,
     false, SchemaKind::None},
    // A control the file names a kind the designer cannot edit; its record keeps the type name
    // as read, which is what the file, the surface and the lists show.
    {Placeholder, "PlaceholderControl", nullptr, nullptr, nullptr, nullptr, "Control", "kptKept",
     nullptr, false, true, SchemaKind::Placeholder},
}};

template <typename Field> const ControlTypeInfo *findBy(Field field, QStringView value)
{
    for (const ControlTypeInfo &info : kCatalogue) {
        const char *name = info.*field;
        if (name && value.compare(QLatin1StringView(name)) == 0)
            return &info;
    }
    return nullptr;
}

} // namespace

const std::array<ControlTypeInfo, kControlTypeCount> &controlCatalogue()
{
    return kCatalogue;
}

const ControlTypeInfo &controlInfo(ControlType type)
{
    return kCatalogue[static_cast<std::size_t>(type)];
}

const ControlTypeInfo *findByTypeName(QStringView typeName)
{
    return findBy(&ControlTypeInfo::typeName, typeName);
}

const ControlTypeInfo *findByToolName(QStringView toolName)
{
    return findBy(&ControlTypeInfo::toolName, toolName);
}

const ControlTypeInfo *findByToolboxKey(QStringView key)
{
    return findBy(&ControlTypeInfo::toolboxKey, key);
}

const ControlTypeInfo *findByWriterPrefix(QStringView prefix)
{
    return findBy(&ControlTypeInfo::writerPrefix, prefix);
}

} // namespace panecraft
