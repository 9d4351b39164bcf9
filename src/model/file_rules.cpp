// The rules of an interface file that are code rather than data.
#include "model/file_rules.h"

namespace panecraft {

bool readFileBold(QStringView text)
{
    return text.trimmed().toString().toLower() == QLatin1StringView("true");
}

const ControlTypeInfo *placeableFileType(std::string_view typeName)
{
    // Compared as bytes against the catalogue: type names are ASCII, and this runs per control.
    for (const ControlTypeInfo &info : controlCatalogue()) {
        if (typeName == info.typeName)
            return info.toolName ? &info : nullptr;
    }
    return nullptr;
}

bool fileKeepsCaption(ControlType type, bool captionWasRead)
{
    return captionWasRead || type == ControlType::Button || type == ControlType::CheckBox;
}

} // namespace panecraft
