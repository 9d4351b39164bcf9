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

ReadParts readPartsOf(const ControlRecord &record)
{
    ReadParts parts;
    if (record.bKeepsCaption)
        parts = parts.with(ReadPart::Caption);
    if (record.fileFont)
        parts = parts.with(ReadPart::Font);
    return parts;
}

bool fileKeepsRow(std::string_view typeName, std::string_view row, ReadParts read)
{
    const bool window = typeName == kWindowTypeName;
    for (const KeptRow &kept : kKeptRows) {
        const bool kind = kept.typeName ? typeName == kept.typeName : !window;
        if (kind && row == kept.row && (kept.when == KeptWhen::Always || read.has(kept.part)))
            return true;
    }
    return false;
}

bool fileKeepsCaption(ControlType type, bool captionWasRead)
{
    const ReadParts read = captionWasRead ? ReadParts{}.with(ReadPart::Caption) : ReadParts{};
    return fileKeepsRow(controlInfo(type).typeName, "Caption", read);
}

} // namespace panecraft
