// Recovery JSON: every record field goes through one table per record type, so a new field is
// one line here.
#include "recovery/recovery_format.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <cstdint>
#include <limits>
#include <variant>

namespace panecraft {

namespace {

// Written as the root's "format" value. Reading rejects any document whose "format" differs before
// it looks at the version, so a JSON file from elsewhere is reported as not recovery data rather
// than as a damaged window.
constexpr const char *kFormatName = "panecraft-recovery";

// Each alternative is a field type that records hold. The generic lambdas in recordJson and
// readRecord are instantiated for every alternative, so a new alternative needs both a toJson
// overload and a Reader::read overload before this compiles.
template <typename Record>
using FieldMember =
    std::variant<QString Record::*, std::int16_t Record::*, bool Record::*, int Record::*,
                 std::optional<FontElement> Record::*, KeptContent Record::*>;

// The name is both the key written and the key readRecord looks up. Renaming one makes older files
// skip that field, which then keeps its default.
template <typename Record> struct Field
{
    const char *name;
    FieldMember<Record> member;
};

// Every field of a control's record, in its declared order.
const Field<ControlRecord> kControlFields[] = {
    {"sId", &ControlRecord::sId},
    {"bAcceptFiles", &ControlRecord::bAcceptFiles},
    {"bAutoWidth", &ControlRecord::bAutoWidth},
    {"bEnabled", &ControlRecord::bEnabled},
    {"bHas3States", &ControlRecord::bHas3States},
    {"bHasBorder", &ControlRecord::bHasBorder},
    {"bHideSelect", &ControlRecord::bHideSelect},
    {"bIsDefault", &ControlRecord::bIsDefault},
    {"bMultipleSel", &ControlRecord::bMultipleSel},
    {"bAllowEditText", &ControlRecord::bAllowEditText},
    {"bAutoSort", &ControlRecord::bAutoSort},
    {"bAutoTip", &ControlRecord::bAutoTip},
    {"bHasCheckboxes", &ControlRecord::bHasCheckboxes},
    {"bShowSelection", &ControlRecord::bShowSelection},
    {"bIsPassword", &ControlRecord::bIsPassword},
    {"bMultiLine", &ControlRecord::bMultiLine},
    {"bNumbersOnly", &ControlRecord::bNumbersOnly},
    {"bReadOnly", &ControlRecord::bReadOnly},
    {"bVisible", &ControlRecord::bVisible},
    {"bVertScroll", &ControlRecord::bVertScroll},
    {"bWantReturn", &ControlRecord::bWantReturn},
    {"bWrapText", &ControlRecord::bWrapText},
    {"iAlign", &ControlRecord::iAlign},
    {"iPosHeight", &ControlRecord::iPosHeight},
    {"iPosLeft", &ControlRecord::iPosLeft},
    {"iMoveWhenPushed", &ControlRecord::iMoveWhenPushed},
    {"iPosTop", &ControlRecord::iPosTop},
    {"iTransparency", &ControlRecord::iTransparency},
    {"iTrimming", &ControlRecord::iTrimming},
    {"iVAlign", &ControlRecord::iVAlign},
    {"iPosWidth", &ControlRecord::iPosWidth},
    {"sBorderColor", &ControlRecord::sBorderColor},
    {"sCaption", &ControlRecord::sCaption},
    {"sDefaultText", &ControlRecord::sDefaultText},
    {"sFont", &ControlRecord::sFont},
    {"sTextColor", &ControlRecord::sTextColor},
    {"sBackColor", &ControlRecord::sBackColor},
    {"bKeepsCaption", &ControlRecord::bKeepsCaption},
    {"fileFont", &ControlRecord::fileFont},
    {"kept", &ControlRecord::kept},
    {"iReadPlace", &ControlRecord::iReadPlace},
    {"sTypeName", &ControlRecord::sTypeName},
};

// Every list of kept content, by its name in the file.
template <typename Item> struct KeptList
{
    const char *name;
    std::vector<Item> KeptContent::*member;
};
// Each list is written as an array of [name, value] pairs under its key. It is left out when
// empty.
const KeptList<KeptAttribute> kKeptAttributeLists[] = {
    {"attributes", &KeptContent::attributes},
    {"positionAttributes", &KeptContent::positionAttributes},
    {"captionAttributes", &KeptContent::captionAttributes},
    {"fontAttributes", &KeptContent::fontAttributes},
    {"controlsAttributes", &KeptContent::controlsAttributes},
    {"namespaces", &KeptContent::namespaces},
};
// Each list is written as an array of [xml, after] pairs. A missing key reads back as an empty
// list.
const KeptList<KeptNode> kKeptNodeLists[] = {
    {"positionNodes", &KeptContent::positionNodes}, {"nodes", &KeptContent::nodes},
    {"captionNodes", &KeptContent::captionNodes},   {"fontNodes", &KeptContent::fontNodes},
    {"controlsNodes", &KeptContent::controlsNodes},
};

// The outer size is not part of these fields. serialiseSnapshot writes it at the root as
// outerWidth and outerHeight.
const Field<WindowRecord> kWindowFields[] = {
    {"sId", &WindowRecord::sId},
    {"sCaption", &WindowRecord::sCaption},
    {"iPosWidth", &WindowRecord::iPosWidth},
    {"iPosHeight", &WindowRecord::iPosHeight},
    {"iNodeIndex", &WindowRecord::iNodeIndex},
    {"kept", &WindowRecord::kept},
};

// ---- writing ----------------------------------------------------------------------------------

QJsonArray attributesJson(const std::vector<KeptAttribute> &attributes)
{
    // Each attribute becomes a two-element array. readAttributes reads index 0 as the name and
    // index 1 as the value, so the order here must match.
    QJsonArray out;
    for (const KeptAttribute &attribute : attributes)
        out.append(QJsonArray{attribute.name, attribute.value});
    return out;
}

// Each node becomes [xml, after], in the order readNodes reads them back.
QJsonArray nodesJson(const std::vector<KeptNode> &nodes)
{
    QJsonArray out;
    for (const KeptNode &node : nodes)
        out.append(QJsonArray{node.xml, node.after});
    return out;
}

QJsonValue toJson(const QString &value)
{
    return value;
}
// Widened to int for JSON. On reading, Reader checks that the number fits back into the 16-bit
// range.
QJsonValue toJson(std::int16_t value)
{
    return int(value);
}
QJsonValue toJson(bool value)
{
    return value;
}
QJsonValue toJson(int value)
{
    return value;
}
// A font has three levels of absence: no font at all is null, and inside a font a size or bold
// that was not set is null. Reading treats null and a missing key alike as not set.
QJsonValue toJson(const std::optional<FontElement> &font)
{
    if (!font)
        return QJsonValue::Null;
    QJsonObject out;
    out.insert(u"size", font->size ? QJsonValue(int(*font->size)) : QJsonValue(QJsonValue::Null));
    out.insert(u"bold", font->bold ? QJsonValue(*font->bold) : QJsonValue(QJsonValue::Null));
    return out;
}
QJsonValue toJson(const KeptContent &kept)
{
    // Most controls keep nothing: an empty object says so in two bytes.
    QJsonObject out;
    // Attribute lists are written first, then node lists. Reading looks each list up by key, so
    // the order does not matter there.
    for (const auto &[name, member] : kKeptAttributeLists) {
        if (const auto &list = kept.*member; !list.empty())
            out.insert(QLatin1StringView(name), attributesJson(list));
    }
    for (const auto &[name, member] : kKeptNodeLists) {
        if (const auto &list = kept.*member; !list.empty())
            out.insert(QLatin1StringView(name), nodesJson(list));
    }
    return out;
}

// N is deduced from the table, so the same template serves control and window records. Every field
// in the table is written, including ones still at their default.
template <typename Record, std::size_t N>
QJsonObject recordJson(const Record &record, const Field<Record> (&fields)[N])
{
    QJsonObject out;
    for (const Field<Record> &field : fields) {
        std::visit(
            [&](auto member) { out.insert(QLatin1StringView(field.name), toJson(record.*member)); },
            field.member);
    }
    return out;
}

// No origin is written as null. bytesHash is stored as hex text, which readOrigin turns back into
// bytes with fromHex.
QJsonValue originJson(const std::optional<FileOrigin> &origin)
{
    if (!origin)
        return QJsonValue::Null;
    return QJsonObject{
        {QStringLiteral("path"), origin->path},
        {QStringLiteral("place"), origin->place},
        {QStringLiteral("id"), origin->id},
        {QStringLiteral("bytesHash"), QString::fromLatin1(origin->bytesHash.toHex())}};
}

// ---- reading ----------------------------------------------------------------------------------

// Reading stops at the first value of the wrong kind: the file is then damaged, not a window.
class Reader
{
public:
    // True until the first failure. Reads keep running after it, but they cannot change the
    // reported error.
    bool ok() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    // Only the first failure is kept, so the message names the earliest bad value in reading
    // order, for example "window.sCaption is not a text".
    void fail(const QString &what)
    {
        if (m_error.isEmpty())
            m_error = what;
    }

    // On failure, out is left as it was, so the field keeps its previous value.
    void read(const QJsonValue &value, const QString &name, QString &out)
    {
        if (!value.isString())
            return fail(name + QStringLiteral(" is not a text"));
        out = value.toString();
    }
    void read(const QJsonValue &value, const QString &name, int &out)
    {
        readInteger(value, name, out, std::numeric_limits<int>::min(),
                    std::numeric_limits<int>::max());
    }
    // Goes through the int check with 16-bit limits. For example, 32767 is stored, while 32768 or
    // 1.5 fails and leaves out unchanged.
    void read(const QJsonValue &value, const QString &name, std::int16_t &out)
    {
        int wide = 0;
        if (readInteger(value, name, wide, std::numeric_limits<std::int16_t>::min(),
                        std::numeric_limits<std::int16_t>::max()))
            out = std::int16_t(wide);
    }
    void read(const QJsonValue &value, const QString &name, bool &out)
    {
        if (!value.isBool())
            return fail(name + QStringLiteral(" is not true or false"));
        out = value.toBool();
    }
    // Null clears the font. Inside an object, a size or bold that is null or missing stays unset,
    // and any other value must be a number or a boolean.
    void read(const QJsonValue &value, const QString &name, std::optional<FontElement> &out)
    {
        if (value.isNull()) {
            out.reset();
            return;
        }
        if (!value.isObject())
            return fail(name + QStringLiteral(" is not a font"));
        const QJsonObject font = value.toObject();
        FontElement element;
        if (const QJsonValue size = font.value(u"size"); !size.isNull() && !size.isUndefined()) {
            std::int16_t points = 0;
            read(size, name + QStringLiteral(".size"), points);
            element.size = points;
        }
        if (const QJsonValue bold = font.value(u"bold"); !bold.isNull() && !bold.isUndefined()) {
            bool flag = false;
            read(bold, name + QStringLiteral(".bold"), flag);
            element.bold = flag;
        }
        out = element;
    }
    // out is cleared first, so lists absent from the object end empty. toArray on a missing key
    // gives an empty array, so no items are read for it.
    void read(const QJsonValue &value, const QString &name, KeptContent &out)
    {
        if (!value.isObject())
            return fail(name + QStringLiteral(" is not kept content"));
        const QJsonObject kept = value.toObject();
        out = {};
        for (const auto &[list, member] : kKeptAttributeLists)
            readAttributes(kept.value(QLatin1StringView(list)), name, out.*member);
        for (const auto &[list, member] : kKeptNodeLists)
            readNodes(kept.value(QLatin1StringView(list)), name, out.*member);
    }

    // Fields the object lacks are skipped and keep out's current value, which lets files written
    // before a field existed still load. Error names are prefixed with the record's name, for
    // example "control 3.iPosLeft".
    template <typename Record, std::size_t N>
    void readRecord(const QJsonValue &value, const QString &name, Record &out,
                    const Field<Record> (&fields)[N])
    {
        if (!value.isObject())
            return fail(name + QStringLiteral(" is not a record"));
        const QJsonObject object = value.toObject();
        for (const Field<Record> &field : fields) {
            const QJsonValue fieldValue = object.value(QLatin1StringView(field.name));
            if (fieldValue.isUndefined())
                continue;
            const QString fieldName = name + u'.' + QLatin1StringView(field.name);
            std::visit([&](auto member) { read(fieldValue, fieldName, out.*member); },
                       field.member);
        }
    }

    // Null or missing means no origin. Once an object is present, all four keys are required,
    // because a missing key is neither a string nor a number and its read fails.
    void readOrigin(const QJsonValue &value, std::optional<FileOrigin> &out)
    {
        out.reset();
        if (value.isNull() || value.isUndefined())
            return;
        if (!value.isObject())
            return fail(QStringLiteral("origin is not a file"));
        const QJsonObject object = value.toObject();
        FileOrigin origin;
        read(object.value(u"path"), QStringLiteral("origin.path"), origin.path);
        read(object.value(u"place"), QStringLiteral("origin.place"), origin.place);
        read(object.value(u"id"), QStringLiteral("origin.id"), origin.id);
        QString hash;
        read(object.value(u"bytesHash"), QStringLiteral("origin.bytesHash"), hash);
        origin.bytesHash = QByteArray::fromHex(hash.toLatin1());
        out = std::move(origin);
    }

private:
    bool readInteger(const QJsonValue &value, const QString &name, int &out, int lowest,
                     int highest)
    {
        const double number = value.toDouble();
        if (!value.isDouble() || !(number >= lowest && number <= highest) ||
            number != std::trunc(number)) {
            fail(name + QStringLiteral(" is not a whole number in range"));
            return false;
        }
        out = int(number);
        return true;
    }
    // A value that is not an array gives no items. A pair shorter than two entries yields an
    // undefined part, which fails the string read.
    void readAttributes(const QJsonValue &value, const QString &name,
                        std::vector<KeptAttribute> &out)
    {
        for (const QJsonValue &pair : value.toArray()) {
            const QJsonArray parts = pair.toArray();
            KeptAttribute attribute;
            read(parts.at(0), name + QStringLiteral(" attribute name"), attribute.name);
            read(parts.at(1), name + QStringLiteral(" attribute value"), attribute.value);
            out.push_back(std::move(attribute));
        }
    }
    void readNodes(const QJsonValue &value, const QString &name, std::vector<KeptNode> &out)
    {
        for (const QJsonValue &pair : value.toArray()) {
            const QJsonArray parts = pair.toArray();
            KeptNode node;
            read(parts.at(0), name + QStringLiteral(" node"), node.xml);
            read(parts.at(1), name + QStringLiteral(" node place"), node.after);
            out.push_back(std::move(node));
        }
    }

    QString m_error;
};

} // namespace

// The window record is copied only if the document has one; otherwise the default record stays. A
// control whose record cannot be found is skipped, so the snapshot may hold fewer controls than
// the model. savePath and treeGroup stay empty here.
RecoverySnapshot takeSnapshot(const WindowDocument &document)
{
    RecoverySnapshot snapshot;
    if (const WindowRecord *record = document.windowRecord())
        snapshot.window = *record;
    snapshot.outerWidth = document.outerSize().width();
    snapshot.outerHeight = document.outerSize().height();
    snapshot.controls.reserve(document.model().controls.size());
    for (const PlacedControl &placed : document.model().controls) {
        if (const ControlRecord *control = document.controlRecord(WindowDocument::refOf(placed)))
            snapshot.controls.push_back({placed.type, *control});
    }
    snapshot.origin = document.fileOrigin();
    snapshot.written = QDateTime::currentDateTimeUtc();
    return snapshot;
}

// Each control entry gets its type name under "type" alongside its record fields. Reading needs
// that key to choose the control type before it reads the record.
QByteArray serialiseSnapshot(const RecoverySnapshot &snapshot)
{
    QJsonArray controls;
    for (const RecoveredControl &control : snapshot.controls) {
        QJsonObject entry = recordJson(control.record, kControlFields);
        entry.insert(u"type", QLatin1StringView(controlInfo(control.type).typeName));
        controls.append(entry);
    }
    QJsonObject root;
    root.insert(u"format", QLatin1StringView(kFormatName));
    root.insert(u"version", kRecoveryFormatVersion);
    root.insert(u"written", snapshot.written.toUTC().toString(Qt::ISODateWithMs));
    root.insert(u"window", recordJson(snapshot.window, kWindowFields));
    root.insert(u"outerWidth", snapshot.outerWidth);
    root.insert(u"outerHeight", snapshot.outerHeight);
    root.insert(u"controls", controls);
    root.insert(u"origin", originJson(snapshot.origin));
    root.insert(u"savePath", snapshot.savePath);
    root.insert(u"treeGroup", snapshot.treeGroup);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// Checks run in order: JSON syntax, format name, version, then the fields. A root that is not an
// object gives an empty object, whose missing "format" reports "not recovery data".
ReadSnapshot deserialiseSnapshot(const QByteArray &bytes)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return {std::nullopt, QStringLiteral("not JSON (%1 at byte %2)")
                                  .arg(parseError.errorString())
                                  .arg(parseError.offset)};
    const QJsonObject root = document.object();
    if (root.value(u"format").toString() != QLatin1StringView(kFormatName))
        return {std::nullopt, QStringLiteral("not recovery data")};
    // A missing or non-integer version reads as -1. That, 0, and anything above
    // kRecoveryFormatVersion are all rejected.
    const int version = root.value(u"version").toInt(-1);
    if (version < 1 || version > kRecoveryFormatVersion)
        return {std::nullopt,
                QStringLiteral("format version %1 is not one this program reads").arg(version)};

    Reader reader;
    RecoverySnapshot snapshot;
    reader.readRecord(root.value(u"window"), QStringLiteral("window"), snapshot.window,
                      kWindowFields);
    reader.read(root.value(u"outerWidth"), QStringLiteral("outerWidth"), snapshot.outerWidth);
    reader.read(root.value(u"outerHeight"), QStringLiteral("outerHeight"), snapshot.outerHeight);
    // A missing controls list is recorded as a failure. The later reads still run, but the whole
    // snapshot is discarded at the end.
    if (!root.value(u"controls").isArray())
        reader.fail(QStringLiteral("controls is not a list"));
    const QJsonArray controls = root.value(u"controls").toArray();
    snapshot.controls.reserve(std::size_t(controls.size()));
    // The loop stops at the first failure. Control numbers in messages are one-based, so the first
    // entry is "control 1".
    for (qsizetype i = 0; i < controls.size() && reader.ok(); ++i) {
        const QString name = QStringLiteral("control %1").arg(i + 1);
        // The type is resolved before the record is read. An unknown or missing type name ends the
        // loop, because no record can be built without it.
        const ControlTypeInfo *info =
            findByTypeName(controls.at(i).toObject().value(u"type").toString());
        if (!info) {
            reader.fail(name + QStringLiteral(" has no type this program knows"));
            break;
        }
        RecoveredControl control{info->type, {}};
        reader.readRecord(controls.at(i), name, control.record, kControlFields);
        snapshot.controls.push_back(std::move(control));
    }
    reader.readOrigin(root.value(u"origin"), snapshot.origin);
    reader.read(root.value(u"savePath"), QStringLiteral("savePath"), snapshot.savePath);
    reader.read(root.value(u"treeGroup"), QStringLiteral("treeGroup"), snapshot.treeGroup);
    QString written;
    reader.read(root.value(u"written"), QStringLiteral("written"), written);
    // written must be a string, or reading fails. A string that is not an ISO date gives an
    // invalid QDateTime rather than an error.
    snapshot.written = QDateTime::fromString(written, Qt::ISODateWithMs);
    if (!reader.ok())
        return {std::nullopt, reader.error()};
    return {std::move(snapshot), QString()};
}

} // namespace panecraft
