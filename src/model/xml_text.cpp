// The characters an interface file can hold.
#include "model/xml_text.h"

namespace panecraft {

std::optional<qsizetype> firstNonXmlChar(QStringView text)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        // Most text is plain: one comparison settles it.
        if (c >= 0x20 && c < 0xD800)
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            ++i; // a pair stands for one character above the basic plane, always allowed
            continue;
        }
        if (!isXmlChar(c) || QChar::isSurrogate(c))
            return i;
    }
    return std::nullopt;
}

QString nameNonXmlChar(QStringView text, qsizetype at)
{
    if (at < 0 || at >= text.size())
        return {};
    const char16_t c = text[at].unicode();
    const QString code = QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    return QChar::isSurrogate(c) ? QStringLiteral("a lone surrogate (%1)").arg(code) : code;
}

QString nonXmlCharMessage(QStringView what, QStringView text, qsizetype at)
{
    return QStringLiteral("%1 holds %2, a character an interface file cannot store.")
        .arg(what, nameNonXmlChar(text, at));
}

} // namespace panecraft
