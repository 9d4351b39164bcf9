// Saving a whole file without leaving it half written where that can be helped, and without
// cutting its other names, its owner or its mode.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace panecraft {

// What decides how an existing file is saved, as found on disk just before saving. A path that
// is a symbolic link is described by the file it leads to.
struct SaveTarget
{
    bool exists = false;
    bool fileWritable = false;   // its mode lets its owner write it, and we may write it
    bool folderWritable = false; // we may create files in its folder and rename them there
    int linkCount = 1;           // names the file has in the file system (hard links)
    bool ownerKept = true;       // a new file in its folder would get the same owner and group
};

enum class SaveStrategy {
    Replace,        // write a temporary file beside it and rename it over the old one
    RewriteInPlace, // empty the existing file and write it again: same inode, same names
    Refuse,         // the file is read-only, or we may not write it
};

// Replacing is the safe way and is taken wherever the result is the same file to the user: the
// folder lets us rename, and the file has one name and would keep its owner and group.
// Otherwise a writable file is rewritten in place, which keeps its other names, its owner and
// its group, but can leave it incomplete when a write fails midway.
SaveStrategy chooseSaveStrategy(const SaveTarget &target);

// Stores `bytes` at `path`, through a symbolic link to the file it leads to. Where
// chooseSaveStrategy allows, the bytes go to a temporary file that is moved into place only when
// everything was written, so a failure leaves the old bytes. Otherwise the existing file is
// emptied and written again, flushed to disk and checked at every step; a failure after it was
// emptied says that the file may be incomplete. The file's mode is kept either way; a read-only
// file, a folder, a pipe or a device is refused. Returns the reason of a failure as a sentence
// without the path.
std::optional<QString> saveFileBytes(const QString &path, const QByteArray &bytes);

} // namespace panecraft
