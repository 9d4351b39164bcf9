// Key rules of the property grid.
#include "properties/edit_rules.h"

#include "model/xml_text.h"

#include <Qt>

#include <algorithm>

namespace panecraft {

QString rowKindTag(const RowKind &row)
{
    // The empty text for a row without a kind comes from here; rows with a kind pass both numbers
    // on.
    return row.kind ? rowKindTag(*row.kind, row.number1, row.number2) : QString();
}

RowKindClass classifyRowKind(const RowKind &row)
{
    if (!row.kind)
        return RowKindClass::Free;
    switch (*row.kind) {
    case PropertyKind::Text:
        return RowKindClass::Free;
    case PropertyKind::Number:
        return RowKindClass::Number;
    case PropertyKind::Combo:
    case PropertyKind::Colour:
    case PropertyKind::Font:
        return RowKindClass::Locked;
    }
    // Reached only for a value outside the listed kinds, which is then treated as free.
    return RowKindClass::Free;
}

bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

bool acceptsKey(RowKindClass kind, int key, QStringView text)
{
    // Navigation is tested before the lock, so arrows, Tab and Escape still pass in locked rows.
    if (kind == RowKindClass::Free || isNavigationKey(key))
        return true;
    if (kind == RowKindClass::Locked)
        return false;
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete)
        return true;
    // Only one inserted character between '0' and '9' passes: "5" is taken, while "-" and a
    // two-character "12" are refused.
    return text.size() == 1 && text.front() >= u'0' && text.front() <= u'9';
}

std::optional<QString> rowTextRefusal(QStringView rowName, QStringView text)
{
    if (const std::optional<qsizetype> at = firstNonXmlChar(text))
        return nonXmlCharMessage(rowName, text, *at);
    return std::nullopt;
}

NumberBounds numberBounds(const RowKind &row)
{
    NumberBounds bounds;
    if (row.number1 >= 0)
        bounds.maximum = row.number1;
    // The lower bound never exceeds the upper one: numbers 100 and 200 give 100 to 100, and 100
    // and 10 give 10 to 100.
    if (row.number2 >= 0)
        bounds.minimum = std::min<int>(row.number2, bounds.maximum);
    return bounds;
}

QString numberDigits(QStringView text)
{
    QString digits;
    digits.reserve(text.size());
    // Only the ASCII digits are kept, so "1a2" becomes "12" and digits of other scripts are
    // dropped.
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    return digits;
}

std::optional<BoundsSide> boundsSideOf(const PropertyRow &row)
{
    // The row's target field is identified by comparing member pointers.
    const std::int16_t ControlRecord::*number = row.field.number;
    if (row.kind != PropertyKind::Number || !number)
        return std::nullopt;
    if (number == &ControlRecord::iPosLeft)
        return BoundsSide::Left;
    if (number == &ControlRecord::iPosTop)
        return BoundsSide::Top;
    if (number == &ControlRecord::iPosWidth)
        return BoundsSide::Width;
    if (number == &ControlRecord::iPosHeight)
        return BoundsSide::Height;
    return std::nullopt;
}

NumberBounds numberRowRange(const RowKind &row, std::optional<BoundsSide> side,
                            const QRect &control, const QSize &surface)
{
    NumberBounds range = numberBounds(row);
    if (!side)
        return range;
    int room = range.maximum;
    switch (*side) {
    case BoundsSide::Left:
        room = surface.width() - control.width();
        break;
    case BoundsSide::Top:
        room = surface.height() - control.height();
        break;
    case BoundsSide::Width:
        room = surface.width() - control.x();
        break;
    case BoundsSide::Height:
        room = surface.height() - control.y();
        break;
    }
    // numberBounds keeps minimum at most maximum, as std::clamp needs. A surface 320 wide with a
    // control 15 wide gives Left up to 305; when room falls below the minimum, the maximum becomes
    // the minimum.
    range.maximum = std::clamp(room, range.minimum, range.maximum);
    return range;
}

std::optional<QString> numberRangeProblem(const QString &rowName, const NumberBounds &range,
                                          QStringView text, QStringView owner)
{
    bool whole = !text.isEmpty() && numberDigits(text).size() == text.size();
    // Compare without converting a long run of digits: past five significant digits a value is
    // beyond every range.
    qsizetype first = 0;
    // Leading zeros are skipped, but the last character stays: "000123" leaves "123" and "0000"
    // leaves "0".
    while (whole && first < text.size() - 1 && text.at(first) == u'0')
        ++first;
    const QStringView significant = text.mid(first);
    // Six or more significant digits give -1, which lies below every minimum, so such a text is
    // refused, as is any text with a non-digit.
    const int value = whole && significant.size() <= 5 ? significant.toInt() : -1;
    if (whole && value >= range.minimum && value <= range.maximum)
        return std::nullopt;
    return QStringLiteral("%1 must be between %2 and %3 for this %4.")
        .arg(rowName)
        .arg(range.minimum)
        .arg(range.maximum)
        .arg(owner);
}

} // namespace panecraft
