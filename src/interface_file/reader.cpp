// Reading one window of an interface file into plain values.
#include "interface_file/reader.h"

#include "interface_file/file_text.h"
#include "interface_file/file_walk.h"
#include "interface_file/format.h"
#include "model/dialog_units.h"
#include "model/file_rules.h"

#include <algorithm>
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
                  std::array<std::int16_t *, kPositionNumberCount> targets,
                  std::vector<KeptAttribute> *others = nullptr)
{
    const PositionAttributes attributes = positionAttributes(position, others);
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

bool isBlankText(pugi::xml_node node)
{
    if (node.type() != pugi::node_pcdata)
        return false;
    for (const char *c = node.value(); *c; ++c) {
        if (*c != ' ' && *c != '\t' && *c != '\r' && *c != '\n')
            return false;
    }
    return true;
}

// The attributes of `element` whose names are not among `known`, as read.
template <std::size_t N>
void keepAttributes(pugi::xml_node element, const std::array<const char *, N> &known,
                    std::vector<KeptAttribute> &kept)
{
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        bool isKnown = false;
        for (const char *name : known)
            isKnown = isKnown || nameIs(a.name(), name);
        if (!isKnown)
            kept.push_back({fromPugi(a.name()), fromPugi(a.value())});
    }
}

// Every attribute of `element`, as read.
void keepAllAttributes(pugi::xml_node element, std::vector<KeptAttribute> &kept)
{
    keepAttributes(element, std::array<const char *, 0>{}, kept);
}

// The children of a Position (which holds none the reader reads), or of a Caption (whose text
// is the caption: only its comments and processing instructions), as read.
void keepInnerNodes(pugi::xml_node element, bool textIsValue, std::vector<KeptNode> &kept)
{
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        const pugi::xml_node_type type = child.type();
        const bool keeps =
            textIsValue ? type == pugi::node_comment || type == pugi::node_pi : !isBlankText(child);
        if (keeps)
            kept.push_back({nodeXmlText(child), 0});
    }
}

bool isPlaceableControl(pugi::xml_node element)
{
    return placeableFileType(attributeValue(element, kTypeAttribute)) != nullptr;
}

// Whether `element`, a Control below `top`, stands inside another Control below it.
bool isInsideControl(pugi::xml_node element, pugi::xml_node top)
{
    for (pugi::xml_node up = element.parent(); up && up != top; up = up.parent()) {
        if (isElementNamed(up, kControlTag))
            return true;
    }
    return false;
}

// Whether a control the reader reads stands below `node`: any Control, or inside a control's
// element only one of a kind it places (one it cannot place stays in that element as written).
bool holdsReadControl(pugi::xml_node node, bool insideControl)
{
    // Nothing inside a control of a kind it cannot place is read apart from it.
    if (isElementNamed(node, kControlTag) && !isPlaceableControl(node))
        return false;
    bool holds = false;
    forEachControlBelow(node, [&holds, insideControl](pugi::xml_node element) {
        if (!insideControl || isPlaceableControl(element)) {
            holds = true;
            return ControlWalk::Stop;
        }
        return ControlWalk::PassInside;
    });
    return holds;
}

// Whether a child is kept as read: anything but blank text, a control the reader reads and
// what holds such controls, which are read as the window's controls wherever they stand (and
// written in its Controls).
bool keepsChild(pugi::xml_node child, bool isReadControl, bool insideControl = false)
{
    return !isReadControl && !isBlankText(child) && !holdsReadControl(child, insideControl);
}

// The controls the reader read, in document order, passed over child by child: how many of
// them come before a node, found without walking the file's subtrees again.
class ReadControlsCursor
{
public:
    explicit ReadControlsCursor(const std::vector<pugi::xml_node> &read)
        : m_read(read)
    {}

    // Passes over `child` of `container` and the controls read inside it; true when `child`
    // itself is one.
    bool passOver(pugi::xml_node child, pugi::xml_node container)
    {
        const bool isRead = m_next < m_read.size() && m_read[m_next] == child;
        if (isRead)
            ++m_next;
        while (m_next < m_read.size() && isInside(m_read[m_next], child, container))
            ++m_next;
        return isRead;
    }

    int passed() const { return int(m_next); }

private:
    static bool isInside(pugi::xml_node node, pugi::xml_node ancestor, pugi::xml_node container)
    {
        for (pugi::xml_node up = node.parent(); up && up != container; up = up.parent()) {
            if (up == ancestor)
                return true;
        }
        return false;
    }

    const std::vector<pugi::xml_node> &m_read;
    std::size_t m_next = 0;
};

// What a control's element holds beyond its type, Id, Position, Caption and Font: its
// attributes and its Position's are kept as they are read.
void keepControlChildren(pugi::xml_node element, const ControlParts &parts, KeptContent &kept)
{
    if (!parts.others)
        return;
    int place = kBeforeControlPosition;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child == parts.position)
            place = std::max<int>(place, kAfterControlPosition);
        else if (child == parts.caption)
            place = std::max<int>(place, kAfterControlCaption);
        else if (child == parts.font)
            place = kAfterControlFont;
        else if (keepsChild(child, isElementNamed(child, kControlTag) && isPlaceableControl(child),
                            true))
            kept.nodes.push_back({nodeXmlText(child), place});
    }
}

// What a window's element holds beyond its Id, Version, size and controls. `read` are the
// controls read from it, in document order.
void keepWindowContent(pugi::xml_node window, const std::vector<pugi::xml_node> &read,
                       KeptContent &kept)
{
    static constexpr std::array kWindowAttributes{kIdAttribute, "Version"};
    keepAttributes(window, kWindowAttributes, kept.attributes);
    const pugi::xml_node position = firstChildNamed(window, kPositionTag);
    const pugi::xml_node controls = firstChildNamed(window, kControlsTag);
    if (position) {
        keepAttributes(position,
                       std::array{positionNumberName(PositionNumber::Width),
                                  positionNumberName(PositionNumber::Height)},
                       kept.positionAttributes);
        keepInnerNodes(position, false, kept.positionNodes);
    }
    if (controls)
        keepAllAttributes(controls, kept.controlsAttributes);
    int place = kBeforeWindowPosition;
    ReadControlsCursor cursor(read);
    for (pugi::xml_node child = window.first_child(); child; child = child.next_sibling()) {
        if (child == controls) {
            place = kAfterWindowControls;
            for (pugi::xml_node inner = controls.first_child(); inner;
                 inner = inner.next_sibling()) {
                if (keepsChild(inner, cursor.passOver(inner, controls)))
                    kept.controlsNodes.push_back({nodeXmlText(inner), cursor.passed()});
            }
            continue;
        }
        const bool isRead = cursor.passOver(child, window);
        if (child == position)
            place = std::max<int>(place, kAfterWindowPosition);
        else if (keepsChild(child, isRead))
            kept.nodes.push_back({nodeXmlText(child), place});
    }
}

// The namespace declarations in scope round `window`, nearest first wins, but for the default
// namespace and xsi, which the writer declares on Interfaces itself.
void keepOuterNamespaces(pugi::xml_node window, std::vector<KeptAttribute> &kept)
{
    for (pugi::xml_node up = window.parent(); up && up.type() == pugi::node_element;
         up = up.parent()) {
        for (pugi::xml_attribute a = up.first_attribute(); a; a = a.next_attribute()) {
            const std::string_view name = a.name();
            if (!name.starts_with("xmlns:") || name == "xmlns:xsi")
                continue;
            const QString declared = fromPugi(a.name());
            const bool shadowed = std::any_of(kept.begin(), kept.end(),
                                              [&](const auto &k) { return k.name == declared; });
            if (!shadowed)
                kept.push_back({declared, fromPugi(a.value())});
        }
    }
}

// What every control element gives: its first Id, its Position's numbers (in dialog units and
// in pixels), and its attributes but the type and the Ids, kept as read with its Position's.
void readPlacedElement(pugi::xml_node element, pugi::xml_node position, PixelConverter &toPixels,
                       ReadControl &control)
{
    bool hasId = false;
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        if (!hasId && nameIs(a.name(), kIdAttribute)) {
            hasId = true;
            if (*a.value())
                control.id = fromPugi(a.value());
        } else if (!nameIs(a.name(), kTypeAttribute) && !nameIs(a.name(), kIdAttribute)) {
            control.kept.attributes.push_back({fromPugi(a.name()), fromPugi(a.value())});
        }
    }
    if (position) {
        readPosition(
            position, kControlPositionNumbers,
            {&control.leftUnits, &control.topUnits, &control.widthUnits, &control.heightUnits},
            &control.kept.positionAttributes);
        keepInnerNodes(position, false, control.kept.positionNodes);
    }
    control.left = toPixels(control.leftUnits);
    control.top = toPixels(control.topUnits);
    control.width = toPixels(control.widthUnits);
    control.height = toPixels(control.heightUnits);
}

// A control of a kind the designer cannot edit: its type as written, its Id and Position, and
// every other child as read on its side of the Position, so that only the Position changes.
ReadControl readPlaceholder(pugi::xml_node element, PixelConverter &toPixels)
{
    ReadControl control;
    control.type = ControlType::Placeholder;
    control.typeName = fromPugi(attributeValue(element, kTypeAttribute));
    const pugi::xml_node position = firstChildNamed(element, kPositionTag);
    readPlacedElement(element, position, toPixels, control);
    // Without a Position of its own, the one it is given comes first, as the writer lays out.
    int place = position ? kBeforeControlPosition : kAfterControlPosition;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child == position)
            place = kAfterControlPosition;
        else if (!isBlankText(child))
            control.kept.nodes.push_back({nodeXmlText(child), place});
    }
    return control;
}

ReadControl readControl(pugi::xml_node element, const ControlTypeInfo &info,
                        PixelConverter &toPixels)
{
    ReadControl control;
    control.type = info.type;
    control.typeName = typeNameText(info.type);
    const ControlParts parts = controlParts(element);
    const pugi::xml_node caption = parts.caption;
    const pugi::xml_node font = parts.font;
    readPlacedElement(element, parts.position, toPixels, control);

    if (caption) {
        control.caption = elementText(caption);
        control.hasCaption = true;
        keepAllAttributes(caption, control.kept.captionAttributes);
        keepInnerNodes(caption, true, control.kept.captionNodes);
    }

    if (font) {
        ReadFont read;
        const pugi::xml_node size = firstChildNamed(font, kSizeTag);
        const pugi::xml_node bold = firstChildNamed(font, kBoldTag);
        if (size) {
            if (const FileNumber number = readFileNumber(elementText(size)); !number.fault) {
                read.size = number.value;
                read.hasSize = true;
            }
        }
        if (bold) {
            read.bold = readFileBold(elementText(bold));
            read.hasBold = true;
        }
        control.font = read;
        keepAllAttributes(font, control.kept.fontAttributes);
        // The rest of the Font, and a Size that is no number, stay as they were written.
        int place = kBeforeFontSize;
        for (pugi::xml_node child = font.first_child(); child; child = child.next_sibling()) {
            if (child == size && read.hasSize)
                place = std::max<int>(place, kAfterFontSize);
            else if (child == bold)
                place = kAfterFontBold;
            else if (!isBlankText(child))
                control.kept.fontNodes.push_back({nodeXmlText(child), place});
        }
    }
    keepControlChildren(element, parts, control.kept);
    return control;
}

// The chosen Window and its place among the Window children (-1 when there is none): the one
// at `wantedPlace` when it carries `windowId`, else the first that does.
pugi::xml_node chooseWindow(pugi::xml_node interfaces, QStringView windowId, int wantedPlace,
                            int &place)
{
    const QByteArray wanted = windowId.toUtf8();
    const auto carries = [&wanted](pugi::xml_node window) {
        const pugi::xml_attribute id = window.attribute(kIdAttribute);
        return id && std::strcmp(id.value(), wanted.constData()) == 0;
    };
    if (wantedPlace >= 0) {
        pugi::xml_node atPlace;
        int at = -1;
        forEachWindow(interfaces, [&](pugi::xml_node window) {
            atPlace = window;
            return ++at < wantedPlace;
        });
        if (at == wantedPlace && carries(atPlace)) {
            place = at;
            return atPlace;
        }
    }
    pugi::xml_node chosen;
    place = -1;
    forEachWindow(interfaces, [&](pugi::xml_node window) {
        chosen = window;
        ++place;
        return !windowId.isEmpty() && !carries(window);
    });
    return chosen;
}

// The controls below `top`, in document order; their elements are returned. The nodes
// are gathered first so the list of controls is allocated once: large windows otherwise pay for
// every regrowth in fresh memory.
std::vector<pugi::xml_node> readControlsBelow(pugi::xml_node top, float pixelsPerDlgUnit,
                                              ReadWindow &window)
{
    std::vector<pugi::xml_node> elements;
    // A control of a kind the designer cannot edit is read where no other control holds it; what
    // it holds stays in it as written, and one inside a control's element stays there.
    forEachControlBelow(top, [&elements, top](pugi::xml_node element) {
        if (isPlaceableControl(element)) {
            elements.push_back(element);
            return ControlWalk::Continue;
        }
        if (!isInsideControl(element, top))
            elements.push_back(element);
        return ControlWalk::PassInside;
    });

    window.controls.reserve(elements.size());
    PixelConverter toPixels(pixelsPerDlgUnit);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const pugi::xml_node element = elements[i];
        if (const ControlTypeInfo *info =
                placeableFileType(attributeValue(element, kTypeAttribute))) {
            window.controls.push_back(readControl(element, *info, toPixels));
        } else {
            window.controls.push_back(readPlaceholder(element, toPixels));
            ++window.skippedControls;
            window.skipped.push_back({window.controls.back().typeName, window.controls.back().id});
        }
        window.controls.back().readPlace = int(i);
    }
    return elements;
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

namespace {

// The Window element `chosen` (at `place` among the windows) as the reader gives it; the empty
// window when there is none.
ReadWindow readChosenWindow(pugi::xml_node chosen, int place, float pixelsPerDlgUnit)
{
    ReadWindow window;
    window.place = place;
    if (!chosen)
        return window;

    window.found = true;
    window.id = fromPugi(attributeValue(chosen, kIdAttribute));
    if (const pugi::xml_node position = firstChildNamed(chosen, kPositionTag))
        readPosition(position, kWindowPositionNumbers,
                     {nullptr, nullptr, &window.widthUnits, &window.heightUnits});
    window.widthPixels = dlgUnitsToPixelsExact(window.widthUnits, pixelsPerDlgUnit);
    window.heightPixels = dlgUnitsToPixelsExact(window.heightUnits, pixelsPerDlgUnit);

    keepWindowContent(chosen, readControlsBelow(chosen, pixelsPerDlgUnit, window), window.kept);
    keepOuterNamespaces(chosen, window.kept.namespaces);
    return window;
}

} // namespace

ReadWindow readWindowDocument(const XmlDocument &document, QStringView windowId,
                              float pixelsPerDlgUnit, int wantedPlace)
{
    int place = -1;
    const pugi::xml_node chosen =
        chooseWindow(interfacesElement(document.pugiDocument()), windowId, wantedPlace, place);
    return readChosenWindow(chosen, place, pixelsPerDlgUnit);
}

ReadWindow readWindowDocumentAt(const XmlDocument &document, int place, float pixelsPerDlgUnit)
{
    pugi::xml_node chosen;
    int at = 0;
    forEachWindow(interfacesElement(document.pugiDocument()), [&](pugi::xml_node window) {
        if (at++ != place)
            return true;
        chosen = window;
        return false;
    });
    return readChosenWindow(chosen, chosen ? place : -1, pixelsPerDlgUnit);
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
    // Their places belong to the window they were copied from.
    for (ReadControl &control : controls.controls)
        control.readPlace = -1;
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
