#include "shell/atomic_save.h"

#include <QFileInfo>
#include <QSaveFile>

namespace panecraft {

std::optional<QString> saveAtomically(const QString &path, const QByteArray &bytes)
{
    const QFileInfo target(path);
    if (target.isDir())
        return QStringLiteral("it is a folder.");
    // Saving goes through a new file renamed over the old one, which a read-only file would not
    // stop; the user marked it read-only to protect it, so it is refused here.
    if (target.exists() && !(target.permissions() & QFileDevice::WriteOwner))
        return QStringLiteral("the file is read-only.");

    QSaveFile file(path);
    // Never fall back to writing the target in place: that is what could leave it half written.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace panecraft
