// Saving a whole file so that a failure never leaves it half written.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace panecraft {

// Writes `bytes` to a new file that then replaces the one at `path`. A folder or a read-only file
// at `path` is refused. Gives the reason of a failure (without the path); the old file is then
// as it was.
std::optional<QString> saveAtomically(const QString &path, const QByteArray &bytes);

} // namespace panecraft
