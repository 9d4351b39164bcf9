// Which Ids a control may carry: the one rule the grid's "ID" rows, paste, the reader and
// --check apply, free of widgets.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace panecraft {

enum class IdProblem { Empty, NotXml, TabOrBreak, Taken };

// Why `id` cannot be a control's Id in a window whose other controls carry `usedByOthers`, or
// nothing when it can. Refused, in this order: empty text or only white space; a character
// XML 1.0 cannot hold (control characters, unpaired surrogates, U+FFFE, U+FFFF); a tab, CR or
// LF, which a reader's attribute normalisation turns into spaces; an Id already in the window.
// Everything else is allowed, "& < > \" '" among it: the writer escapes what XML reserves.
std::optional<IdProblem> checkControlId(QStringView id, const QSet<QString> &usedByOthers);

// The message the user sees for a refused Id.
QString idProblemMessage(IdProblem problem, QStringView id);

// How a command names the controls it changes: the Id of one, "3 Controls" for several.
QString describeControls(const QStringList &ids);

} // namespace panecraft
