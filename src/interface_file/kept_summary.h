// What a window read from a file keeps without letting it be edited, and the Ids the reading
// changed, as the lines the design window shows about it.
#pragma once

#include "interface_file/reader.h"
#include "model/kept_content.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace panecraft {

// A control's Id as the file gave it and as the window carries it: the file repeated it (or
// another control of the window already had it).
struct IdRename
{
    QString from;
    QString to;

    friend bool operator==(const IdRename &, const IdRename &) = default;
};

struct KeptSummary
{
    // At most two short lines: "Kept as written, not editable here: ComboControl × 2,
    // TitleBar" and "Renamed on reading: OK → Button3". Empty when there is nothing to say.
    QStringList lines;
    // Everything, one item a line: each kept control with its Id, each kept element and
    // attribute with the control or window that holds it, each rename.
    QStringList details;

    bool empty() const { return lines.isEmpty(); }
};

KeptSummary summariseKept(const ReadWindow &window, const std::vector<IdRename> &renames);

} // namespace panecraft
