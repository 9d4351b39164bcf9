#include "file_commands/reload_rules.h"

namespace panecraft {

QByteArray noticedState(const DiskFile &file)
{
    // A hash is never empty, so the empty state stands for a file that is not there.
    return file.exists ? file.bytesHash : QByteArray();
}

DiskAction decideDiskChange(const DiskFile &file, const DiskWindow &window)
{
    // A new time stamp, our own save, or the old bytes back: the file is what the window knows.
    if (file.exists && file.bytesHash == window.originHash)
        return window.noticed ? DiskAction::Settled : DiskAction::None;
    if (window.noticed == noticedState(file))
        return DiskAction::None;
    if (!file.exists)
        return DiskAction::KeepMissing;
    if (!file.parses)
        return DiskAction::KeepUnreadable;
    if (!file.holdsWindow)
        return DiskAction::KeepWindowGone;
    return window.unsaved ? DiskAction::OfferReload : DiskAction::Reload;
}

QString diskNotice(DiskAction action, const QString &fileName, const QString &windowId)
{
    switch (action) {
    case DiskAction::OfferReload:
        return QStringLiteral("%1 changed on disk.").arg(fileName);
    case DiskAction::KeepWindowGone:
        return QStringLiteral("%1 changed on disk and no longer holds %2; your window is kept")
            .arg(fileName, windowId);
    case DiskAction::KeepUnreadable:
        return QStringLiteral("%1 changed on disk and no longer reads; your window is kept")
            .arg(fileName);
    case DiskAction::KeepMissing:
        return QStringLiteral("%1 was deleted or moved; Save writes it again").arg(fileName);
    case DiskAction::None:
    case DiskAction::Settled:
    case DiskAction::Reload:
        break;
    }
    return {};
}

} // namespace panecraft
