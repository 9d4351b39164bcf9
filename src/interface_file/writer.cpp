// Building interface XML from the window model and the records, and storing it.
#include "interface_file/writer.h"

#include "base/file_save.h"
#include "interface_file/format.h"
#include "model/dialog_units.h"

#include <QDir>
#include <QtEndian>
#include <algorithm>

namespace panecraft {

namespace {

// Gives the record at the control's recordIndex in ControlProperties, or nullptr when the index is
// negative or past the end. A control without a record is never written: appendControl returns
// early and writtenControls leaves it out.
const ControlRecord *recordOf(const AppState &state, const PlacedControl &control)
{
    if (control.recordIndex < 0 ||
        std::size_t(control.recordIndex) >= state.ControlProperties.size())
        return nullptr;
    return &state.ControlProperties[std::size_t(control.recordIndex)];
}

// Gives the window's record in the same way. buildWindowHeader falls back to a default record when
// this gives nullptr, and buildWindowXml then writes no kept window content.
const WindowRecord *windowRecordOf(const AppState &state, const WindowModel &model)
{
    if (model.recordIndex < 0 || std::size_t(model.recordIndex) >= state.WindowProperties.size())
        return nullptr;
    return &state.WindowProperties[std::size_t(model.recordIndex)];
}

void appendTabs(QString &out, int count)
{
    // Five tabs, so `count` must be 0 to 5. The callers here pass depths 1 to 5.
    static constexpr char16_t kTabs[] = u"\t\t\t\t\t";
    out.append(QStringView(kTabs, count));
}

void appendLineEnd(QString &out)
{
    // Every line written here ends in CR LF, and interfaceFileBytes adds one more CR LF after the
    // whole text.
    out.append(QStringView(u"\r\n"));
}

// Decimal digits straight into the text: this runs four times per control.
void appendNumber(QString &out, int value)
{
    // Twelve units hold the ten digits of a 32-bit int and its sign.
    char16_t digits[12];
    char16_t *end = digits + std::size(digits);
    char16_t *p = end;
    // The magnitude is taken in unsigned arithmetic, so the most negative int negates without
    // overflow. For -45, magnitude is 45. The loop writes '5' and then '4' from the right end, the
    // sign goes in front, and the text becomes "-45".
    unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
    // A do-while, so a value of 0 still writes one digit "0".
    do {
        *--p = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--p = u'-';
    out.append(QStringView(p, end));
}

void appendNumberAttribute(QString &out, QStringView nameAndOpenQuote, int value)
{
    // `nameAndOpenQuote` carries the leading space, the name, '=' and the opening quote. For
    // example, u" Top=\"" followed by 12 gives ` Top="12"`.
    out.append(nameAndOpenQuote);
    appendNumber(out, value);
    out.append(u'"');
}

void appendKeptAttributes(QString &out, const std::vector<KeptAttribute> &attributes)
{
    // Each kept attribute is written as ` name="value"`. Only the value is escaped; the name goes
    // out as it was kept.
    for (const KeptAttribute &a : attributes) {
        out.append(u' ');
        out.append(a.name);
        out.append(QStringView(u"=\""));
        appendEscapedAttribute(out, a.value);
        out.append(u'"');
    }
}

// Kept nodes written one after the other on the line being written.
void appendInlineNodes(QString &out, const std::vector<KeptNode> &nodes)
{
    for (const KeptNode &node : nodes)
        out.append(node.xml);
}

// The rest of a Position start tag after its numbers: empty, or holding what its file put in
// it.
void closePosition(QString &out, const KeptContent &kept)
{
    appendKeptAttributes(out, kept.positionAttributes);
    // With no kept child nodes, the Position tag closes itself. Otherwise those nodes go on the
    // same line, followed by an explicit end tag.
    if (kept.positionNodes.empty()) {
        out.append(QStringView(u" />"));
        return;
    }
    out.append(u'>');
    appendInlineNodes(out, kept.positionNodes);
    out.append(QStringView(u"</Position>"));
}

// The kept nodes at `place`, a line each at `depth` tabs.
void appendKeptNodes(QString &out, const std::vector<KeptNode> &nodes, int place, int depth)
{
    for (const KeptNode &node : nodes) {
        // `after` names the slot a node belongs to. Each call writes only the nodes of its own
        // slot, so every node appears at exactly one of the slot calls its caller makes.
        if (node.after != place)
            continue;
        appendTabs(out, depth);
        out.append(node.xml);
        appendLineEnd(out);
    }
}

// A Font element kept from the control's file, laid out as the shipped files lay it out, with
// what else it held in its place.
void appendFont(QString &out, const FontElement &font, const KeptContent &content)
{
    const std::vector<KeptNode> &kept = content.fontNodes;
    out.append(QStringView(u"\t\t\t\t<Font"));
    appendKeptAttributes(out, content.fontAttributes);
    // Size and Bold are optional. When neither is present and nothing was kept inside, the element
    // closes itself, though its kept attributes are still written.
    if (!font.size && !font.bold && kept.empty()) {
        out.append(QStringView(u" />\r\n"));
        return;
    }
    out.append(QStringView(u">\r\n"));
    // The kept nodes surround Size and Bold in three slots: before Size, after Size and after
    // Bold.
    appendKeptNodes(out, kept, kBeforeFontSize, 5);
    if (font.size) {
        out.append(QStringView(u"\t\t\t\t\t<Size>"));
        appendNumber(out, *font.size);
        out.append(QStringView(u"</Size>\r\n"));
    }
    appendKeptNodes(out, kept, kAfterFontSize, 5);
    if (font.bold) {
        out.append(QStringView(u"\t\t\t\t\t<Bold>"));
        // A Bold that is present writes its value, "true" or "false".
        out.append(*font.bold ? QStringView(u"true") : QStringView(u"false"));
        out.append(QStringView(u"</Bold>\r\n"));
    }
    appendKeptNodes(out, kept, kAfterFontBold, 5);
    out.append(QStringView(u"\t\t\t\t</Font>\r\n"));
}

void appendControl(QString &out, const AppState &state, const PlacedControl &control,
                   QStringView typeName, bool writesCaption)
{
    // A control whose record index is out of range adds nothing to `out`.
    const ControlRecord *record = recordOf(state, control);
    if (!record)
        return;
    // Records hold positions in pixels. They are written as dialog units through pixelsToDlgUnits
    // at the state's scale.
    const float factor = state.pixelsPerDlgUnit;

    if (control.type == ControlType::Placeholder) {
        // Its type as read, which may hold any character; none when its element had none.
        out.append(QStringView(u"\t\t\t<Control"));
        // A placeholder's xsi:type comes from its record, escaped. When the record's type name is
        // empty the attribute is left out.
        if (!record->sTypeName.isEmpty()) {
            out.append(QStringView(u" xsi:type=\""));
            appendEscapedAttribute(out, record->sTypeName);
            out.append(u'"');
        }
        out.append(QStringView(u" Id=\""));
    } else {
        out.append(QStringView(u"\t\t\t<Control xsi:type=\""));
        out.append(typeName); // catalogue names need no escaping
        out.append(QStringView(u"\" Id=\""));
    }
    appendEscapedAttribute(out, record->sId);
    out.append(u'"');
    const KeptContent &kept = record->kept;
    appendKeptAttributes(out, kept.attributes);
    out.append(QStringView(u">\r\n"));
    appendKeptNodes(out, kept.nodes, kBeforeControlPosition, 4);
    out.append(QStringView(u"\t\t\t\t<Position"));
    // The attributes are written in the order Top, Width, Left, Height. The numbers are converted,
    // while the window's Position in buildWindowHeader is written as stored.
    appendNumberAttribute(out, u" Top=\"", pixelsToDlgUnits(record->iPosTop, factor));
    appendNumberAttribute(out, u" Width=\"", pixelsToDlgUnits(record->iPosWidth, factor));
    appendNumberAttribute(out, u" Left=\"", pixelsToDlgUnits(record->iPosLeft, factor));
    appendNumberAttribute(out, u" Height=\"", pixelsToDlgUnits(record->iPosHeight, factor));
    closePosition(out, kept);
    appendLineEnd(out);
    appendKeptNodes(out, kept.nodes, kAfterControlPosition, 4);

    // A kind the format carries no caption for still gets back the one its file gave it.
    if (writesCaption || record->bKeepsCaption) {
        out.append(QStringView(u"\t\t\t\t<Caption"));
        appendKeptAttributes(out, kept.captionAttributes);
        out.append(u'>');
        // The caption is escaped as element text, and the kept caption nodes follow it on the same
        // line.
        appendEscapedText(out, record->sCaption);
        appendInlineNodes(out, kept.captionNodes);
        out.append(QStringView(u"</Caption>\r\n"));
    }
    appendKeptNodes(out, kept.nodes, kAfterControlCaption, 4);
    // The Font element is written only when the record holds one from its file.
    if (record->fileFont)
        appendFont(out, *record->fileFont, kept);
    appendKeptNodes(out, kept.nodes, kAfterControlFont, 4);
    out.append(QStringView(u"\t\t\t</Control>\r\n"));
}

void appendControl(QString &out, const AppState &state, const PlacedControl &control,
                   const char *typeName)
{
    // Converts the name and asks typeWritesCaption on every call. appendControls avoids this by
    // working both out once per catalogue row.
    const QString name = QString::fromLatin1(typeName);
    appendControl(out, state, control, name, typeWritesCaption(name));
}

} // namespace

// Takes the first three characters of the type's array name, lowercased, and looks them up with
// findByWriterPrefix. The result is nullptr when no catalogue entry has that prefix.
const char *writtenTypeName(ControlType type)
{
    // The writer knows a drawn control only by its array's prefix, as the catalogue lists it.
    const QString prefix = QString::fromLatin1(controlInfo(type).arrayName).left(3).toLower();
    const ControlTypeInfo *info = findByWriterPrefix(prefix);
    return info ? info->typeName : nullptr;
}

std::vector<const PlacedControl *> writtenControls(const AppState &state, const WindowModel &model)
{
    // Works out once per catalogue row whether that type is written. Placeholder counts as written
    // even when it has no written type name.
    std::array<bool, kControlTypeCount> writtenType{};
    for (std::size_t i = 0; i < kControlTypeCount; ++i) {
        const auto type = static_cast<ControlType>(i);
        writtenType[i] = writtenTypeName(type) || type == ControlType::Placeholder;
    }
    std::vector<const PlacedControl *> written;
    written.reserve(model.controls.size());
    for (const PlacedControl &control : model.controls) {
        const std::size_t row = static_cast<std::size_t>(control.type);
        // A control is written only when it is shown, its type row is in range and written, and it
        // has a record. Hidden controls never appear in the text.
        if (control.shown && row < kControlTypeCount && writtenType[row] &&
            recordOf(state, control))
            written.push_back(&control);
    }
    return written;
}

QString buildWindowHeader(const AppState &state, const WindowModel &model)
{
    // A default-constructed record stands in when the model's record index is out of range.
    const WindowRecord empty;
    const WindowRecord *found = windowRecordOf(state, model);
    const WindowRecord &record = found ? *found : empty;

    QString out;
    // Writes the declaration, the Interfaces root with its fixed namespaces and any kept namespace
    // attributes, then the Window start tag and its Position. Window, Interfaces and the Controls
    // list are left open for the caller.
    out.append(QLatin1StringView(kXmlDeclaration));
    appendLineEnd(out);
    out.append(QLatin1StringView("<Interfaces xmlns=\""));
    out.append(QLatin1StringView(kInterfaceNamespace));
    out.append(QLatin1StringView("\" xmlns:xsi=\""));
    out.append(QLatin1StringView(kSchemaInstanceNamespace));
    out.append(QLatin1StringView("\" xsi:schemaLocation=\""));
    out.append(QLatin1StringView(kSchemaLocation));
    out.append(QLatin1StringView("\" Name=\""));
    out.append(QLatin1StringView(kInterfacesName));
    out.append(u'"');
    appendKeptAttributes(out, record.kept.namespaces);
    out.append(u'>');
    appendLineEnd(out);
    out.append(QLatin1StringView("<Window Id=\""));
    appendEscapedAttribute(out, record.sId);
    out.append(QLatin1StringView("\" Version=\""));
    out.append(QLatin1StringView(kWindowVersion));
    out.append(u'"');
    appendKeptAttributes(out, record.kept.attributes);
    out.append(u'>');
    appendLineEnd(out);
    // The window's kept nodes for the slot before Position go at two tabs, in the same manner as
    // the control slots.
    appendKeptNodes(out, record.kept.nodes, kBeforeWindowPosition, 2);
    out.append(QLatin1StringView("<Position"));
    // The window's Width and Height are written as stored, without the pixel conversion the
    // controls get.
    appendNumberAttribute(out, u" Width=\"", record.iPosWidth);
    appendNumberAttribute(out, u" Height=\"", record.iPosHeight);
    closePosition(out, record.kept);
    appendLineEnd(out);
    return out;
}

QString buildControlXml(const AppState &state, const WindowModel &model, QStringView typeName,
                        int elementIndex)
{
    QString out;
    // Writes the first control whose written type name equals `typeName` and whose elementIndex
    // matches. The result is empty when no control matches. This path does not check `shown`.
    for (const PlacedControl &control : model.controls) {
        const char *written = writtenTypeName(control.type);
        if (!written || control.elementIndex != elementIndex ||
            typeName != QLatin1StringView(written))
            continue;
        appendControl(out, state, control, written);
        break;
    }
    return out;
}

namespace {

// The Control elements of the model's written controls, in its order, with a window's kept
// Controls content among them.
void appendControls(QString &out, const AppState &state, const WindowModel &model,
                    const std::vector<KeptNode> *keptNodes)
{
    // The type names per catalogue row, looked up once rather than per control.
    std::array<QString, kControlTypeCount> names;
    // Rows with no written type name keep an empty name and false, and writtenControls never
    // passes such a row to appendOne.
    std::array<bool, kControlTypeCount> captions{};
    for (std::size_t i = 0; i < kControlTypeCount; ++i) {
        if (const char *name = writtenTypeName(static_cast<ControlType>(i))) {
            names[i] = QString::fromLatin1(name);
            captions[i] = typeWritesCaption(names[i]);
        }
    }
    // When kept nodes are present, their anchors are indexes into this list.
    const std::vector<const PlacedControl *> written = writtenControls(state, model);
    const auto appendOne = [&](const PlacedControl &control) {
        const std::size_t row = static_cast<std::size_t>(control.type);
        appendControl(out, state, control, names[row], captions[row]);
    };
    // With no kept Controls content, the controls are written in model order and nothing else.
    if (!keptNodes || keptNodes->empty()) {
        for (const PlacedControl *control : written)
            appendOne(*control);
        return;
    }

    // A kept node follows the last control read before it that is still written, wherever
    // that control now stands; with none left, it opens the list.
    std::vector<int> writtenAt; // by read place: the written control nearest at or before it
    // Maps each read place to an index in `written`. Places no written control holds stay -1 until
    // the fill below.
    for (std::size_t i = 0; i < written.size(); ++i) {
        const ControlRecord *record = recordOf(state, *written[i]);
        if (!record || record->iReadPlace < 0)
            continue;
        const std::size_t place = std::size_t(record->iReadPlace);
        if (place >= writtenAt.size())
            writtenAt.resize(place + 1, -1);
        writtenAt[place] = int(i);
    }
    // Fills the gaps forward, so each place points to the nearest written control at or before it.
    // For written places 0 and 2 at indexes 0 and 1, [0,-1,1] becomes [0,0,1].
    for (std::size_t place = 1; place < writtenAt.size(); ++place) {
        if (writtenAt[place] < 0)
            writtenAt[place] = writtenAt[place - 1];
    }
    std::vector<std::vector<const KeptNode *>> following(written.size() + 1);
    for (const KeptNode &node : *keptNodes) {
        int anchor = -1;
        // `after` counts the controls read before the node, so 0 means before all of them. For
        // after 2, place 1 is looked up; in the example above that gives anchor 0, and the node
        // follows written[0]. Places past the end use the last entry.
        if (node.after > 0 && !writtenAt.empty())
            anchor = writtenAt[std::min(std::size_t(node.after - 1), writtenAt.size() - 1)];
        // Bucket 0 holds the nodes that open the list, and bucket i+1 holds those written after
        // written[i].
        following[std::size_t(anchor + 1)].push_back(&node);
    }
    const auto appendFollowing = [&out](const std::vector<const KeptNode *> &nodes) {
        for (const KeptNode *node : nodes) {
            // Kept nodes are written at three tabs, the same depth as the Control elements around
            // them.
            appendTabs(out, 3);
            out.append(node->xml);
            appendLineEnd(out);
        }
    };
    appendFollowing(following[0]);
    for (std::size_t i = 0; i < written.size(); ++i) {
        appendOne(*written[i]);
        appendFollowing(following[i + 1]);
    }
}

} // namespace

QString buildControlsFragment(const AppState &state, const WindowModel &model)
{
    // A standalone Controls element with its own namespaces and no kept content. The closing tag
    // has no indent and no line end after it.
    QString out = QStringLiteral("<Controls xmlns=\"") + QLatin1StringView(kInterfaceNamespace) +
                  QStringLiteral("\" xmlns:xsi=\"") + QLatin1StringView(kSchemaInstanceNamespace) +
                  QStringLiteral("\">");
    appendLineEnd(out);
    appendControls(out, state, model, nullptr);
    out.append(QLatin1StringView("</Controls>"));
    return out;
}

QString buildWindowXml(const AppState &state, const WindowModel &model)
{
    QString controls;
    // The reserve only sizes the buffer, at about 160 UTF-16 units per control.
    controls.reserve(qsizetype(model.controls.size()) * 160 + 32);
    const WindowRecord *record = windowRecordOf(state, model);
    appendTabs(controls, 2);
    controls.append(QLatin1StringView("<Controls"));
    if (record)
        appendKeptAttributes(controls, record->kept.controlsAttributes);
    controls.append(u'>');
    appendLineEnd(controls);
    // `emptySize` marks the size before any control or kept node is added, so the check below can
    // tell whether anything was appended.
    const qsizetype emptySize = controls.size();
    appendControls(controls, state, model, record ? &record->kept.controlsNodes : nullptr);

    // The controls are built before the header so that it can be decided whether to include them
    // at all.
    QString out = buildWindowHeader(state, model);
    if (record)
        appendKeptNodes(out, record->kept.nodes, kAfterWindowPosition, 2);
    // An empty Controls is left out, unless its file gave it attributes to keep.
    if (controls.size() > emptySize || (record && !record->kept.controlsAttributes.empty())) {
        // Appends the Controls element at two tabs, which is skipped when it would be empty and
        // has no kept attributes.
        out.reserve(out.size() + controls.size() + 64);
        out.append(controls);
        appendTabs(out, 2);
        out.append(QLatin1StringView("</Controls>"));
        appendLineEnd(out);
    }
    if (record)
        appendKeptNodes(out, record->kept.nodes, kAfterWindowControls, 2);
    // Closes the Window left open by buildWindowHeader, then the Interfaces root.
    appendTabs(out, 1);
    out.append(QLatin1StringView("</Window>"));
    appendLineEnd(out);
    out.append(QLatin1StringView("</Interfaces>"));
    return out;
}

QByteArray interfaceFileBytes(QStringView text)
{
    // The output is UTF-16 little-endian: a BOM, the text, then CR LF. A text of 10 units gives 13
    // units, or 26 bytes.
    const qsizetype units = text.size() + 3; // BOM + text + CR LF
    QByteArray bytes(units * 2, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(bytes.data());
    // Every unit is written little-endian, whatever the host's byte order.
    qToLittleEndian<char16_t>(0xFEFF, out);
    qToLittleEndian<char16_t>(text.utf16(), text.size(), out + 1);
    qToLittleEndian<char16_t>(u'\r', out + 1 + text.size());
    qToLittleEndian<char16_t>(u'\n', out + 2 + text.size());
    return bytes;
}

std::optional<QString> storeInterfaceFile(const QString &path, QStringView text)
{
    // An empty path returns a message at once, without touching the disk. Otherwise the result is
    // nullopt on success, or the save failure's reason with the path in native separators.
    if (path.isEmpty())
        return QStringLiteral("Could not save: no file name was given.");
    // All the bytes first: nothing about the file changes before they are ready.
    if (const std::optional<QString> reason = saveFileBytes(path, interfaceFileBytes(text)))
        return QStringLiteral("Could not save \"%1\": %2")
            .arg(QDir::toNativeSeparators(path), *reason);
    return std::nullopt;
}

} // namespace panecraft
