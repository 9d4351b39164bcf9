// Key rules of the property grid.
#include "properties/edit_rules.h"

#include "model/xml_text.h"

#include <Qt>

#include <algorithm>

namespace panecraft {

QString rowKindTag(const RowKind &row)
{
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
    if (kind == RowKindClass::Free || isNavigationKey(key))
        return true;
    if (kind == RowKindClass::Locked)
        return false;
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete)
        return true;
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
    if (row.number2 >= 0)
        bounds.minimum = std::min<int>(row.number2, bounds.maximum);
    return bounds;
}

QString clampNumberText(const NumberBounds &bounds, QStringView text)
{
    QString digits;
    digits.reserve(text.size());
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    if (digits.isEmpty())
        return digits;
    // Compare without converting a long run of digits: anything over five significant digits
    // is beyond every bound.
    qsizetype first = 0;
    while (first < digits.size() - 1 && digits.at(first) == u'0')
        ++first;
    const QStringView significant = QStringView(digits).mid(first);
    const int value = significant.size() > 5 ? bounds.maximum + 1 : significant.toInt();
    // Only the upper bound is enforced while typing: a value under the least may be the start
    // of a longer one.
    if (value > bounds.maximum)
        return QString::number(bounds.maximum);
    return digits;
}

} // namespace panecraft
