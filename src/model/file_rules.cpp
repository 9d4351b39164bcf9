// The rules of an interface file that are code rather than data.
#include "model/file_rules.h"

#include <QStringList>

namespace panecraft {

bool readFileBold(QStringView text)
{
    // " TRUE " reads as true; "1" and "yes" read as false.
    return text.trimmed().toString().toLower() == QLatin1StringView("true");
}

const ControlTypeInfo *placeableFileType(std::string_view typeName)
{
    // Compared as bytes against the catalogue: type names are ASCII, and this runs per control.
    for (const ControlTypeInfo &info : controlCatalogue()) {
        // The first entry with a matching name decides; a known type without a tool gives nullptr
        // without looking further.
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
        // Rows with no type name apply to every control kind but not to the window; the window
        // matches only the rows named for it.
        const bool kind = kept.typeName ? typeName == kept.typeName : !window;
        // For example, "Caption" is written for a ButtonControl always, but for another kind only
        // when read holds Caption.
        if (kind && row == kept.row && (kept.when == KeptWhen::Always || read.has(kept.part)))
            return true;
    }
    return false;
}

namespace {

// A name as a row would be called: without its prefix, in lower case.
QString rowLikeName(QStringView name)
{
    // For example, "ns:DefaultText" becomes "defaulttext".
    const qsizetype colon = name.indexOf(u':');
    return (colon >= 0 ? name.mid(colon + 1) : name).toString().toLower();
}

QString shownAttribute(const KeptAttribute &attribute)
{
    QString value = attribute.value;
    // '&' is replaced first, so the ampersands of the entities added afterwards are not escaped
    // twice.
    value.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'"', QStringLiteral("&quot;"));
    return attribute.name + QStringLiteral("=\"") + value + u'"';
}

// What `kept` holds for a row named `row`, as written: its own attributes, its children and
// its Position's attributes (a window's Left and Top live there).
QString keptForRow(const KeptContent &kept, std::string_view row)
{
    // Lowered and with spaces removed, "Default Text" becomes "defaulttext" and matches
    // <DefaultText>.
    QString wanted = QString::fromLatin1(row.data(), qsizetype(row.size())).toLower();
    wanted.remove(u' ');
    QStringList found;
    for (const std::vector<KeptAttribute> *attributes :
         {&kept.attributes, &kept.positionAttributes})
        for (const KeptAttribute &attribute : *attributes)
            if (rowLikeName(attribute.name) == wanted)
                found << shownAttribute(attribute);
    for (const KeptNode &node : kept.nodes) {
        const QString name = keptElementName(node.xml);
        // Comments, processing instructions and text give an empty name and never match.
        if (!name.isEmpty() && rowLikeName(name) == wanted)
            found << node.xml;
    }
    // A tooltip has room for a line, not for whatever a file may hold.
    constexpr qsizetype kLongest = 200;
    QString xml = found.join(u' ');
    if (xml.size() > kLongest)
        xml = xml.left(kLongest - 1) + QChar(0x2026);
    return xml;
}

RowFileMark rowInFile(std::string_view typeName, std::string_view row, ReadParts read,
                      const KeptContent &kept)
{
    // When the writer writes the row, kept content of the same name is not looked at.
    if (fileKeepsRow(typeName, row, read))
        return {RowInFile::Written, {}};
    QString xml = keptForRow(kept, row);
    if (xml.isEmpty())
        return {RowInFile::NotSaved, {}};
    return {RowInFile::KeptAsWritten, std::move(xml)};
}

} // namespace

RowFileMark controlRowInFile(const ControlRecord &record, ControlType type, std::string_view row)
{
    RowFileMark mark = rowInFile(controlInfo(type).typeName, row, readPartsOf(record), record.kept);
    // Only a Written Font of a record that read one shows the whole element, with its kept
    // attributes and children.
    if (mark.how == RowInFile::Written && row == "Font" && record.fileFont)
        mark.xml = fontElementLine(*record.fileFont, record.kept);
    return mark;
}

RowFileMark windowRowInFile(const WindowRecord &record, std::string_view row)
{
    // A window passes no read parts, so only its Always rows count.
    return rowInFile(kWindowTypeName, row, {}, record.kept);
}

QString fontElementLine(const FontElement &font, const KeptContent &kept)
{
    const auto nodesAt = [&kept](int place) {
        QString out;
        for (const KeptNode &node : kept.fontNodes)
            if (node.after == place)
                out += node.xml;
        return out;
    };
    QString out = QStringLiteral("<Font");
    for (const KeptAttribute &attribute : kept.fontAttributes)
        out += u' ' + shownAttribute(attribute);
    // With no size, no bold and no kept children, the element is self-closing; kept attributes are
    // still included.
    if (!font.size && !font.bold && kept.fontNodes.empty())
        return out + QStringLiteral(" />");
    out += u'>' + nodesAt(kBeforeFontSize);
    // An absent size or bold is left out entirely, while a bold that is present but false is
    // written as <Bold>false</Bold>.
    if (font.size)
        out += QStringLiteral("<Size>%1</Size>").arg(*font.size);
    out += nodesAt(kAfterFontSize);
    if (font.bold)
        out +=
            *font.bold ? QStringLiteral("<Bold>true</Bold>") : QStringLiteral("<Bold>false</Bold>");
    return out + nodesAt(kAfterFontBold) + QStringLiteral("</Font>");
}

bool fileKeepsCaption(ControlType type, bool captionWasRead)
{
    // This asks the same table the grid's marks use, so the writer and the caption editor agree
    // with the grid.
    const ReadParts read = captionWasRead ? ReadParts{}.with(ReadPart::Caption) : ReadParts{};
    return fileKeepsRow(controlInfo(type).typeName, "Caption", read);
}

} // namespace panecraft
