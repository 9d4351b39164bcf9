// What a window does when its file changed on disk, decided from hashes and what the reader
// made of the file: nothing, reload at once, offer to reload, or keep the window and say why.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace panecraft {

// The file as it is on disk now.
struct DiskFile
{
    bool exists = false;
    QByteArray bytesHash; // of its bytes, when it exists
    // It reads (the reader's strict check passes) and still holds the window at its place with
    // its Id. Only asked for when the bytes changed.
    bool holdsWindow = false;
    bool parses = false; // it reads as XML at all (for the reason given)
};

// One window of that file.
struct DiskWindow
{
    QByteArray originHash; // the bytes it was read from or last saved as
    // The state of the file it was last told about (a hash, or empty for a file that was gone),
    // so one change is said once; nullopt when nothing was said.
    std::optional<QByteArray> noticed;
    bool unsaved = false; // it has changes the file does not hold
};

enum class DiskAction {
    None,           // nothing new for this window
    Settled,        // the file holds what the window was read from again: any notice goes
    Reload,         // reload at once
    OfferReload,    // "changed on disk": Reload (lose your changes) / Keep mine
    KeepWindowGone, // the file no longer holds the window: kept, marked changed
    KeepUnreadable, // the file does not read: kept, marked changed
    KeepMissing,    // the file was deleted or moved away: kept, marked changed
};

DiskAction decideDiskChange(const DiskFile &file, const DiskWindow &window);

// The state of `file` as DiskWindow::noticed remembers it.
QByteArray noticedState(const DiskFile &file);

// The strip's lines: "main.xml changed on disk.", "main.xml changed on disk and no longer
// holds Options; your window is kept", "main.xml was deleted or moved; Save writes it again".
// Empty for the actions that say nothing.
QString diskNotice(DiskAction action, const QString &fileName, const QString &windowId);

} // namespace panecraft
