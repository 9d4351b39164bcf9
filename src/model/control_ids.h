// Which Ids a control may carry: the rules the grid's "ID" row and paste apply, free of widgets.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace panecraft {

enum class IdProblem { Empty, Taken, NotXml };

// Why `id` cannot be a control's Id in a window whose other controls carry `usedByOthers`, or
// nothing when it can. Empty or blank text, an Id already in the window, and text an XML
// attribute cannot hold (control characters, unpaired surrogates, non-characters) are refused.
std::optional<IdProblem> checkControlId(QStringView id, const QSet<QString> &usedByOthers);

// The message the user sees for a refused Id.
QString idProblemMessage(IdProblem problem, QStringView id);

// How a command names the controls it changes: the Id of one, "3 Controls" for several.
QString describeControls(const QStringList &ids);

} // namespace panecraft
