// Id rules of controls.
#include "model/control_ids.h"

namespace panecraft {

namespace {

// XML 1.0's Char production: tab, line feed, carriage return and the rest above U+001F, less
// the surrogate block and U+FFFE, U+FFFF.
bool isXmlChar(char32_t c)
{
    if (c == 0x9 || c == 0xA || c == 0xD)
        return true;
    if (c < 0x20)
        return false;
    if (c >= 0xD800 && c <= 0xDFFF)
        return false;
    return c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

bool holdsOnlyXmlChars(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i; // a pair stands for one character above the basic plane, always allowed
            continue;
        }
        if (!isXmlChar(c.unicode()))
            return false;
    }
    return true;
}

} // namespace

std::optional<IdProblem> checkControlId(QStringView id, const QSet<QString> &usedByOthers)
{
    if (id.trimmed().isEmpty())
        return IdProblem::Empty;
    if (!holdsOnlyXmlChars(id))
        return IdProblem::NotXml;
    if (usedByOthers.contains(id.toString()))
        return IdProblem::Taken;
    return std::nullopt;
}

QString describeControls(const QStringList &ids)
{
    return ids.size() == 1 ? ids.front() : QStringLiteral("%1 Controls").arg(ids.size());
}

QString idProblemMessage(IdProblem problem, QStringView id)
{
    switch (problem) {
    case IdProblem::Empty:
        return QStringLiteral("The Id cannot be empty.");
    case IdProblem::Taken:
        return QStringLiteral("The Id \"%1\" is already used in this window.").arg(id);
    case IdProblem::NotXml:
        return QStringLiteral("The Id holds characters an interface file cannot store.");
    }
    return {};
}

} // namespace panecraft
