// Records, Tags and Ids.
#include "model/records.h"

#include "model/app_state.h"

#include <charconv>

namespace panecraft {

QString makeTag(QStringView typeName, int recordIndex)
{
    // Made for every control read: one allocation, not one for each part.
    char digits[12];
    // Twelve chars hold any int's text, the longest being "-2147483648" (11). to_chars writes no
    // terminator, so the index view runs from digits to number.ptr.
    const std::to_chars_result number =
        std::to_chars(std::begin(digits), std::end(digits), recordIndex);
    const QLatin1StringView separator(kTagSeparator);
    const QLatin1StringView index(digits, number.ptr);
    QString tag;
    tag.reserve(typeName.size() + separator.size() + index.size());
    tag.append(typeName).append(separator).append(index);
    return tag;
}

QString getTagType(QStringView tag)
{
    const qsizetype at = tag.indexOf(QLatin1StringView(kTagSeparator));
    // A Tag without a separator is taken as all type, e.g. "Window" gives "Window".
    return (at < 0 ? tag : tag.left(at)).toString();
}

int getTagIndex(QStringView tag)
{
    // -1 is only for an empty Tag; every other failure gives 0, which ObjectRef treats as naming
    // nothing.
    if (tag.isEmpty())
        return -1;
    const qsizetype at = tag.indexOf(QLatin1StringView(kTagSeparator));
    if (at < 0)
        return 0;
    bool ok = false;
    // For example, "EditControl{|}7" gives 7, while "EditControl{|}x" and
    // "EditControl{|}99999999999" both give 0.
    const int value = tag.mid(at + 3).toInt(&ok);
    return ok ? value : 0;
}

QString alignToText(std::int16_t align)
{
    switch (align) {
    case 0:
        return QStringLiteral("Left");
    case 1:
        return QStringLiteral("Center");
    case 2:
        return QStringLiteral("Right");
    default:
        return {};
    }
}

QString boolFlagToText(std::int16_t flag)
{
    return flag != 0 ? QStringLiteral("True") : QStringLiteral("False");
}

QString shownTypeName(ControlType type, const ControlRecord *record)
{
    // A placeholder shows the name its file wrote, which is empty when the element had no
    // xsi:type. A placeholder passed with a null record falls back to the catalogue name.
    if (type == ControlType::Placeholder && record)
        return record->sTypeName;
    return QString::fromLatin1(controlInfo(type).typeName);
}

QString makeControlId(const AppState &state, QStringView tag)
{
    const QString type = getTagType(tag);
    const ControlTypeInfo *info = findByTypeName(type);
    // An unknown type name, or a kind without a counter, gets an empty Id.
    if (!info || !info->hasCounter)
        return {};
    // Reads the counter without raising it. With a Button counter of 3 and the word "Button", this
    // gives "Button3".
    return QLatin1StringView(info->word) + QString::number(state.counters.of(info->type));
}

ControlRecord defaultControlRecord(ControlType type)
{
    ControlRecord record;
    record.sTextColor = QLatin1StringView(kBlackColourText);
    record.sFont = QLatin1StringView(kDefaultFont);
    record.bVisible = kTrue;
    // A static's text starts at its left, as its Align row first offers and as a label is drawn
    // in the preview; buttons and edit boxes centre theirs.
    record.iAlign = type == ControlType::Static ? 0 : 1;
    record.bEnabled = kTrue;
    return record;
}

int addControlRecord(AppState &state, std::int16_t left, std::int16_t top, std::int16_t width,
                     std::int16_t height, QStringView tag, const QString &caption)
{
    const ControlTypeInfo *info = findByTypeName(getTagType(tag));
    // An unrecognised Tag type starts from Button's defaults, so its iAlign is 1 and its Id is
    // empty.
    ControlRecord record = defaultControlRecord(info ? info->type : ControlType::Button);
    record.iPosLeft = left;
    record.iPosTop = top;
    record.iPosWidth = width;
    record.iPosHeight = height;
    record.sCaption = caption;
    // The Id depends on the counter, so the caller has to raise the counter before this call.
    record.sId = makeControlId(state, tag);
    state.ControlProperties.push_back(std::move(record));
    // The index of the record just appended; this is the number the control's Tag carries.
    return int(state.ControlProperties.size()) - 1;
}

} // namespace panecraft
