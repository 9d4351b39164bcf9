// Reading one window of an interface file into plain values.
#include "interface_file/reader.h"

#include "interface_file/file_text.h"
#include "interface_file/format.h"
#include "model/dialog_units.h"
#include "model/file_numbers.h"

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

// Name comparison for the hot walk. The names compared are a few bytes long: an inline loop
// settles them sooner than a call to strcmp, whose set-up suits long strings.
bool nameIs(const char *name, const char *wanted)
{
    while (*name && *name == *wanted) {
        ++name;
        ++wanted;
    }
    return *name == *wanted;
}

// The four numbers of a Position, each only when present, in whatever order they stand. The
// first attribute of a name counts, as a lookup by name would find it.
void readPosition(pugi::xml_node position, std::int16_t *left, std::int16_t *top,
                  std::int16_t *width, std::int16_t *height)
{
    // Each target is cleared once its first attribute has been read.
    for (pugi::xml_attribute a = position.first_attribute(); a; a = a.next_attribute()) {
        const char *name = a.name();
        std::int16_t **target = nullptr;
        switch (name[0]) {
        case 'L':
            target = nameIs(name, "Left") ? &left : nullptr;
            break;
        case 'T':
            target = nameIs(name, "Top") ? &top : nullptr;
            break;
        case 'W':
            target = nameIs(name, "Width") ? &width : nullptr;
            break;
        case 'H':
            target = nameIs(name, "Height") ? &height : nullptr;
            break;
        default:
            break;
        }
        if (!target || !*target)
            continue;
        readNumber(a.value(), **target);
        *target = nullptr;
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

// All descendant text of an element, joined; iterative so deep content cannot exhaust the stack.
QString elementText(pugi::xml_node element)
{
    // The common case, a single text child, needs no joining.
    const pugi::xml_node first = element.first_child();
    if (first && !first.next_sibling() &&
        (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata))
        return fromPugi(first.value());
    return XmlNode(element).text();
}

pugi::xml_node firstChildElement(pugi::xml_node parent, const char *name)
{
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && nameIs(child.name(), name))
            return child;
    }
    return {};
}

const char *attributeValue(pugi::xml_node element, const char *name, bool *present = nullptr)
{
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        if (nameIs(a.name(), name)) {
            if (present)
                *present = true;
            return a.value();
        }
    }
    if (present)
        *present = false;
    return "";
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

// A type addControl can place: a catalogue row with a tool name ("ComboControl" has none).
const ControlTypeInfo *placeableType(const char *typeName)
{
    // Compared as bytes against the catalogue: type names are ASCII, and this runs per control.
    for (const ControlTypeInfo &info : controlCatalogue()) {
        if (nameIs(typeName, info.typeName))
            return info.toolName ? &info : nullptr;
    }
    return nullptr;
}

ReadControl readControl(pugi::xml_node element, const ControlTypeInfo &info,
                        PixelConverter &toPixels)
{
    ReadControl control;
    control.type = info.type;
    control.typeName = typeNameText(info.type);
    bool hasId = false;
    const char *id = attributeValue(element, kIdAttribute, &hasId);
    if (hasId && *id)
        control.id = fromPugi(id);

    // One pass over the children finds the first Position, Caption and Font.
    pugi::xml_node position, caption, font;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        const char *name = child.name();
        if (!position && nameIs(name, kPositionTag))
            position = child;
        else if (!caption && nameIs(name, kCaptionTag))
            caption = child;
        else if (!font && nameIs(name, kFontTag))
            font = child;
    }

    if (position)
        readPosition(position, &control.leftUnits, &control.topUnits, &control.widthUnits,
                     &control.heightUnits);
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
        if (const pugi::xml_node size = firstChildElement(font, kSizeTag)) {
            if (const FileNumber number = readFileNumber(elementText(size)); !number.fault) {
                read.size = number.value;
                read.hasSize = true;
            }
        }
        if (const pugi::xml_node bold = firstChildElement(font, kBoldTag)) {
            read.bold = elementText(bold).trimmed().toLower() == QLatin1StringView("true");
            read.hasBold = true;
        }
        control.font = read;
    }
    return control;
}

pugi::xml_node chooseWindow(pugi::xml_node root, QStringView windowId)
{
    const QByteArray wanted = windowId.toUtf8();
    pugi::xml_node last;
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element || std::strcmp(child.name(), kWindowTag) != 0)
            continue;
        if (windowId.isEmpty())
            return child;
        const pugi::xml_attribute id = child.attribute(kIdAttribute);
        if (id && std::strcmp(id.value(), wanted.constData()) == 0)
            return child;
        last = child;
    }
    return last;
}

// Every Control below `top`, in document order, walked without recursion. The nodes are
// gathered first so the list of controls is allocated once: large windows otherwise pay for
// every regrowth in fresh memory.
void readControlsBelow(pugi::xml_node top, float pixelsPerDlgUnit, ReadWindow &window)
{
    std::vector<pugi::xml_node> elements;
    pugi::xml_node node = top.first_child();
    while (node) {
        if (node.type() == pugi::node_element && nameIs(node.name(), kControlTag))
            elements.push_back(node);
        if (pugi::xml_node child = node.first_child()) {
            node = child;
            continue;
        }
        while (node != top && !node.next_sibling())
            node = node.parent();
        if (node == top)
            break;
        node = node.next_sibling();
    }

    window.controls.reserve(elements.size());
    PixelConverter toPixels(pixelsPerDlgUnit);
    for (const pugi::xml_node element : elements) {
        if (const ControlTypeInfo *info = placeableType(attributeValue(element, kTypeAttribute)))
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
    ReadWindow window;
    XmlDocument document;
    // Text as written, so that an Id or caption with line breaks, tabs or only spaces reads
    // back exactly as the writer wrote it.
    if (!document.loadXML(text, XmlDocument::TextMode::AsWritten)) {
        window.parseFailure = document.parseFailure();
        return window;
    }
    const pugi::xml_node root = firstChildElement(document.pugiDocument(), kInterfacesTag);
    const pugi::xml_node chosen = chooseWindow(root, windowId);
    if (!chosen)
        return window;

    window.found = true;
    window.id = fromPugi(attributeValue(chosen, kIdAttribute));
    if (const pugi::xml_node position = firstChildElement(chosen, kPositionTag))
        readPosition(position, nullptr, nullptr, &window.widthUnits, &window.heightUnits);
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
