// Saving a whole file: atomically where that keeps the file what it is to the user, in place
// where a rename would cut its other names, change its owner or is not allowed by its folder.
#include "base/file_save.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace panecraft {

namespace {

QString systemReason()
{
    return qt_error_string(errno);
}

// The group a new file in a folder gets: the folder's own where the folder passes it on
// (set-group-ID), the group we run as otherwise.
gid_t newFileGroup(const struct stat &folder)
{
    return (folder.st_mode & S_ISGID) ? folder.st_gid : getegid();
}

bool mayWrite(const QByteArray &path, int mode)
{
    return faccessat(AT_FDCWD, path.constData(), mode, AT_EACCESS) == 0;
}

struct InspectedTarget
{
    SaveTarget target;
    QString refusal; // why the file may not be written, when it may not
};

// The facts chooseSaveStrategy needs, for the file the path leads to (through symbolic links,
// as the temporary file goes beside that file).
InspectedTarget inspectSaveTarget(const QFileInfo &info)
{
    InspectedTarget inspected;
    SaveTarget &target = inspected.target;
    target.exists = info.exists();
    if (!target.exists)
        return inspected;

    const QString filePath = info.canonicalFilePath();
    const QByteArray file = QFile::encodeName(filePath);
    const QByteArray folder = QFile::encodeName(QFileInfo(filePath).absolutePath());
    struct stat fileStat = {};
    struct stat folderStat = {};
    if (filePath.isEmpty() || ::stat(file.constData(), &fileStat) != 0 ||
        ::stat(folder.constData(), &folderStat) != 0) {
        inspected.refusal = systemReason();
        return inspected;
    }
    // A file marked read-only is refused even where the folder would let a rename replace it,
    // and even for a user whom its mode does not stop: it was marked so to protect it.
    if (!(fileStat.st_mode & S_IWUSR)) {
        inspected.refusal = QStringLiteral("the file is read-only.");
    } else if (!mayWrite(file, W_OK)) {
        inspected.refusal = systemReason();
    } else {
        target.fileWritable = true;
    }
    target.folderWritable = mayWrite(folder, W_OK | X_OK);
    target.linkCount = int(fileStat.st_nlink);
    target.ownerKept = fileStat.st_uid == geteuid() && fileStat.st_gid == newFileGroup(folderStat);
    return inspected;
}

// A temporary file beside the target, renamed over it once complete.
std::optional<QString> replaceFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // Never fall back to writing the target in place: that is decided before, knowing why.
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

// The existing file emptied and written again, every step checked: with the bytes ready, only
// the file system (a full disk, a size limit) can stop it midway.
std::optional<QString> rewriteInPlace(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::ExistingOnly |
                   QIODevice::Unbuffered))
        return file.errorString(); // not opened, so not emptied: the old bytes are still there

    const auto incomplete = [](const QString &reason) {
        return reason + QStringLiteral("; the file was emptied to be written again and may now be "
                                       "incomplete.");
    };
    // A short write (a disk filling up) says nothing; the next one reports the reason.
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return incomplete(file.errorString());
        done += qsizetype(written);
    }
    if (!file.flush())
        return incomplete(file.errorString());
    if (::fsync(file.handle()) != 0)
        return incomplete(systemReason());
    file.close();
    if (file.error() != QFileDevice::NoError)
        return incomplete(file.errorString());
    return std::nullopt;
}

} // namespace

SaveStrategy chooseSaveStrategy(const SaveTarget &target)
{
    if (!target.exists)
        return SaveStrategy::Replace; // a new file: nothing to keep, a failure leaves nothing
    if (!target.fileWritable)
        return SaveStrategy::Refuse;
    // A rename would need the folder, would give the new file to this path only (the other
    // names keep the old inode), and would make the file ours.
    if (target.folderWritable && target.linkCount == 1 && target.ownerKept)
        return SaveStrategy::Replace;
    return SaveStrategy::RewriteInPlace;
}

std::optional<QString> saveFileBytes(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        return QStringLiteral("no file name was given.");
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("it is a folder.");
    // Devices and pipes are not files to rewrite: opening a pipe for writing would wait for a
    // reader.
    if (info.exists() && !info.isFile())
        return QStringLiteral("it is not a regular file.");

    const InspectedTarget inspected = inspectSaveTarget(info);
    switch (chooseSaveStrategy(inspected.target)) {
    case SaveStrategy::Refuse:
        return inspected.refusal;
    case SaveStrategy::Replace:
        return replaceFile(path, bytes);
    case SaveStrategy::RewriteInPlace:
        return rewriteInPlace(path, bytes);
    }
    return QStringLiteral("the way to save it is unknown.");
}

} // namespace panecraft
