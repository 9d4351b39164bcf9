// Id rules of controls.
#include "model/control_ids.h"

#include "model/xml_text.h"

#include <algorithm>

namespace panecraft {

// The checks run in a fixed order and the first failure is the one reported, so an Id that is
// blank and also taken reports Empty, never Taken.
std::optional<IdProblem> checkControlId(QStringView id, const QSet<QString> &usedByOthers)
{
    if (id.trimmed().isEmpty())
        return IdProblem::Empty;
    if (!holdsOnlyXmlChars(id))
        return IdProblem::NotXml;
    if (std::any_of(id.begin(), id.end(),
                    [](QChar c) { return c == u'\t' || c == u'\r' || c == u'\n'; }))
        return IdProblem::TabOrBreak;
    // The lookup copies the whole Id into a QString and compares it exactly, with case and spaces
    // included; with no other Ids in the window, that copy is skipped.
    if (!usedByOthers.isEmpty() && usedByOthers.contains(id.toString()))
        return IdProblem::Taken;
    return std::nullopt;
}

QString describeControls(const QStringList &ids)
{
    // A single Id is shown as it is; an empty list or several Ids give a count, so an empty list
    // reads "0 Controls".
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
        // When the offending character can be located, the message points at it; otherwise a
        // general message is given.
        if (const std::optional<qsizetype> at = firstNonXmlChar(id))
            return nonXmlCharMessage(u"The Id", id, *at);
        return QStringLiteral("The Id holds characters an interface file cannot store.");
    case IdProblem::TabOrBreak:
        return QStringLiteral("An Id cannot hold a tab or a line break.");
    }
    // Reached only for a value outside the enumerators, and gives empty text.
    return {};
}

} // namespace panecraft
