// Which characters an interface file can hold: XML 1.0's Char production, the one rule the
// reader's well-formedness check, --check, the grid, paste and Save all follow.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace panecraft {

// Tab, line feed, carriage return and everything above U+001F, less the surrogate block and
// the two non-characters U+FFFE and U+FFFF, up to U+10FFFF.
constexpr bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Where `text` first holds what XML cannot: a UTF-16 unit outside the rule, or a surrogate
// that is not half of a pair. Nothing when the whole text can be stored.
std::optional<qsizetype> firstNonXmlChar(QStringView text);

inline bool holdsOnlyXmlChars(QStringView text)
{
    return !firstNonXmlChar(text).has_value();
}

// How a message names the unit at `at`: "U+000B", and "a lone surrogate (U+D800)" for half of
// a pair.
QString nameNonXmlChar(QStringView text, qsizetype at);

// The sentence a refused text gets: "Caption holds U+000B, a character an interface file
// cannot store." `what` names the text ("Caption", "The Id", "Button1's Caption").
QString nonXmlCharMessage(QStringView what, QStringView text, qsizetype at);

} // namespace panecraft
