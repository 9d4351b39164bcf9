// Object references and their Tag text.
#include "model/object_ref.h"

#include "model/records.h"

namespace panecraft {

// A reference with record 0 or below names nothing and gives an empty Tag, never a Tag ending in
// "{|}0".
QString tagText(const ObjectRef &ref)
{
    if (!ref.isValid())
        return {};
    // A window's Tag always uses the window type name, so the Button that a window ref carries in
    // type never reaches its Tag.
    const char *typeName = ref.isWindow() ? kWindowTypeName : controlInfo(ref.type).typeName;
    return makeTag(QString::fromLatin1(typeName), ref.record);
}

std::optional<ObjectRef> objectRefFromTag(QStringView tag)
{
    const qsizetype at = tag.indexOf(QLatin1StringView(kTagSeparator));
    if (at < 0)
        return std::nullopt;
    bool ok = false;
    // Skips the three characters of "{|}". The rest must convert whole to a positive int, so
    // "...{|}0" and "...{|}3x" both give nullopt.
    const int record = tag.mid(at + 3).toInt(&ok);
    if (!ok || record <= 0)
        return std::nullopt;
    const QStringView typeName = tag.left(at);
    // The window name is tried before the catalogue lookup.
    if (typeName == QLatin1StringView(kWindowTypeName))
        return ObjectRef::window(record);
    if (const ControlTypeInfo *info = findByTypeName(typeName))
        return ObjectRef::control(info->type, record);
    return std::nullopt;
}

} // namespace panecraft
