// Reading one window of an interface file into plain values.
#include "interface_file/reader.h"

#include "interface_file/file_text.h"
#include "interface_file/file_walk.h"
#include "interface_file/format.h"
#include "model/dialog_units.h"
#include "model/file_rules.h"

#include <array>
#include <cstring>
#include <limits>
#include <string_view>

namespace panecraft {

namespace {

void readNumber(const char *value, std::int16_t &target)
{
    if (const FileNumber number = readFileNumber(std::string_view(value)); !number.fault)
        target = number.value;
}

// The numbers of `position` in `numbers`, each into its target only when present. The
// targets stand in PositionNumber's order; those a window has no use for are left alone.
template <std::size_t N>
void readPosition(pugi::xml_node position, const std::array<PositionNumber, N> &numbers,
                  std::array<std::int16_t *, kPositionNumberCount> targets)
{
    const PositionAttributes attributes = positionAttributes(position);
    for (const PositionNumber number : numbers) {
        if (const pugi::xml_attribute a = positionAttribute(attributes, number))
            readNumber(a.value(), *targets[std::size_t(number)]);
    }
}

// dlgUnitsToPixelsExact with a small memo: a file repeats the same few numbers many times.
class PixelConverter
{
public:
    explicit PixelConverter(float factor)
        : m_factor(factor)
    {}

    std::int16_t operator()(std::int16_t units)
    {
        Entry &entry = m_entries[std::uint16_t(units) % m_entries.size()];
        if (!entry.valid || entry.units != units)
            entry = {true, units, dlgUnitsToPixelsExact(units, m_factor)};
        return entry.pixels;
    }

private:
    struct Entry
    {
        bool valid = false;
        std::int16_t units = 0;
        std::int16_t pixels = 0;
    };
    float m_factor;
    std::array<Entry, 256> m_entries{};
};

// The value of the first attribute of that name; "" when there is none.
const char *attributeValue(pugi::xml_node element, const char *name)
{
    return firstAttributeNamed(element, name).value();
}

// The catalogue's type names as text, made once.
const QString &typeNameText(ControlType type)
{
    static const std::array<QString, kControlTypeCount> names = [] {
        std::array<QString, kControlTypeCount> made;
        for (const ControlTypeInfo &info : controlCatalogue())
            made[static_cast<std::size_t>(info.type)] = QString::fromLatin1(info.typeName);
        return made;
    }();
    return names[static_cast<std::size_t>(type)];
}

ReadControl readControl(pugi::xml_node element, const ControlTypeInfo &info,
                        PixelConverter &toPixels)
{
    ReadControl control;
    control.type = info.type;
    control.typeName = typeNameText(info.type);
    if (const char *id = attributeValue(element, kIdAttribute); *id)
        control.id = fromPugi(id);

    const auto [position, caption, font] = controlParts(element);
    if (position)
        readPosition(
            position, kControlPositionNumbers,
            {&control.leftUnits, &control.topUnits, &control.widthUnits, &control.heightUnits});
    control.left = toPixels(control.leftUnits);
    control.top = toPixels(control.topUnits);
    control.width = toPixels(control.widthUnits);
    control.height = toPixels(control.heightUnits);

    if (caption) {
        control.caption = elementText(caption);
        control.hasCaption = true;
    }

    if (font) {
        ReadFont read;
        if (const pugi::xml_node size = firstChildNamed(font, kSizeTag)) {
            if (const FileNumber number = readFileNumber(elementText(size)); !number.fault) {
                read.size = number.value;
                read.hasSize = true;
            }
        }
        if (const pugi::xml_node bold = firstChildNamed(font, kBoldTag)) {
            read.bold = readFileBold(elementText(bold));
            read.hasBold = true;
        }
        control.font = read;
    }
    return control;
}

// The chosen Window and its place among the Window children (-1 when there is none).
pugi::xml_node chooseWindow(pugi::xml_node interfaces, QStringView windowId, int &place)
{
    const QByteArray wanted = windowId.toUtf8();
    pugi::xml_node chosen;
    place = -1;
    forEachWindow(interfaces, [&](pugi::xml_node window) {
        chosen = window;
        ++place;
        if (windowId.isEmpty())
            return false;
        const pugi::xml_attribute id = window.attribute(kIdAttribute);
        return !(id && std::strcmp(id.value(), wanted.constData()) == 0);
    });
    return chosen;
}

// Every Control below `top`, in document order. The nodes are
// gathered first so the list of controls is allocated once: large windows otherwise pay for
// every regrowth in fresh memory.
void readControlsBelow(pugi::xml_node top, float pixelsPerDlgUnit, ReadWindow &window)
{
    std::vector<pugi::xml_node> elements;
    forEachControlBelow(top, [&elements](pugi::xml_node element) { elements.push_back(element); });

    window.controls.reserve(elements.size());
    PixelConverter toPixels(pixelsPerDlgUnit);
    for (const pugi::xml_node element : elements) {
        if (const ControlTypeInfo *info =
                placeableFileType(attributeValue(element, kTypeAttribute)))
            window.controls.push_back(readControl(element, *info, toPixels));
        else
            ++window.skippedControls;
    }
}

} // namespace

FontElement ReadFont::element() const
{
    FontElement element;
    if (hasSize)
        element.size = size;
    if (hasBold)
        element.bold = bold;
    return element;
}

ReadWindow readWindowText(QStringView text, QStringView windowId, float pixelsPerDlgUnit)
{
    XmlDocument document;
    // Text as written, so that an Id or caption with line breaks, tabs or only spaces reads
    // back exactly as the writer wrote it.
    if (!document.loadXML(text, XmlDocument::TextMode::AsWritten)) {
        ReadWindow window;
        window.parseFailure = document.parseFailure();
        return window;
    }
    return readWindowDocument(document, windowId, pixelsPerDlgUnit);
}

ReadWindow readWindowDocument(const XmlDocument &document, QStringView windowId,
                              float pixelsPerDlgUnit)
{
    ReadWindow window;
    const pugi::xml_node chosen =
        chooseWindow(interfacesElement(document.pugiDocument()), windowId, window.place);
    if (!chosen)
        return window;

    window.found = true;
    window.id = fromPugi(attributeValue(chosen, kIdAttribute));
    if (const pugi::xml_node position = firstChildNamed(chosen, kPositionTag))
        readPosition(position, kWindowPositionNumbers,
                     {nullptr, nullptr, &window.widthUnits, &window.heightUnits});
    window.widthPixels = dlgUnitsToPixelsExact(window.widthUnits, pixelsPerDlgUnit);
    window.heightPixels = dlgUnitsToPixelsExact(window.heightUnits, pixelsPerDlgUnit);

    readControlsBelow(chosen, pixelsPerDlgUnit, window);
    return window;
}

std::optional<ReadWindow> readControlsText(QStringView text, float pixelsPerDlgUnit)
{
    XmlDocument document;
    if (!document.loadXML(text, XmlDocument::TextMode::AsWritten)) {
        // Control elements side by side, as another program may put them on the clipboard,
        // have no one element round them; the namespace of their types is bound here.
        const QString wrapped =
            QStringLiteral("<Controls xmlns:xsi=\"") + QLatin1StringView(kSchemaInstanceNamespace) +
            QStringLiteral("\">") + text.toString() + QStringLiteral("</Controls>");
        if (!document.loadXML(wrapped, XmlDocument::TextMode::AsWritten))
            return std::nullopt;
    }
    ReadWindow controls;
    controls.found = true;
    readControlsBelow(document.pugiDocument(), pixelsPerDlgUnit, controls);
    return controls;
}

ReadWindowFile readWindowFile(const QString &path, QStringView windowId, float pixelsPerDlgUnit)
{
    ReadWindowFile result;
    if (path.isEmpty()) {
        result.fileError = QStringLiteral("No file name was given.");
        return result;
    }
    InterfaceFileText file = readInterfaceFileText(path);
    if (file.error) {
        result.fileError = file.error;
        return result;
    }
    result.window = readWindowText(file.text, windowId, pixelsPerDlgUnit);
    result.bytesHash = std::move(file.bytesHash);
    return result;
}

ControlIdChoice chooseReadControlId(QStringView fileId, ControlType type, int raisedCounter,
                                    const QSet<QString> &usedIds)
{
    ControlIdChoice choice;
    choice.counter = raisedCounter;
    if (!fileId.isEmpty() && !usedIds.contains(fileId.toString())) {
        choice.id = fileId.toString();
        choice.keptFileId = true;
        return choice;
    }
    const char *word = controlInfo(type).word;
    if (!word)
        return choice;
    int number = raisedCounter;
    QString id = QLatin1StringView(word) + QString::number(number);
    while (usedIds.contains(id) && number < std::numeric_limits<int>::max()) {
        ++number;
        id = QLatin1StringView(word) + QString::number(number);
    }
    choice.id = id;
    choice.counter = number;
    return choice;
}

} // namespace panecraft
