// The recovery folder: each running program keeps its windows' recovery files in a folder of
// its own, beside a lock file (QLockFile) that says it is alive. At start a program takes over
// the folders whose owner no longer runs, and offers what they hold; it never reads or removes
// the folder of a program that still runs.
//
//   recovery/
//     <session>.lock        the owner's lock (its process id)
//     <session>/<key>.json  one window each (recovery_format.h)
#pragma once

#include "recovery/recovery_format.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QLockFile;

namespace panecraft {

class Log;

// A window a program that did not end cleanly left behind.
struct LeftOverWindow
{
    QString path; // its recovery file
    RecoverySnapshot snapshot;
};

class RecoveryStore
{
public:
    // `folder` is the recovery folder (defaultFolder() for the program; tests give their own);
    // `log` takes a line for every recovery file that cannot be read.
    RecoveryStore(QString folder, const Log &log);
    // Releases the locks without removing anything: what is left is offered at the next start.
    // The program calls close() first.
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore &) = delete;
    RecoveryStore &operator=(const RecoveryStore &) = delete;

    // "recovery" under the user's data location of the application.
    static QString defaultFolder();
    QString folder() const { return m_folder; }

    // Takes this program's lock and makes its folder; the reason when either fails (nothing is
    // kept then, and writes fail).
    std::optional<QString> open();
    bool isOpen() const;
    // This program's folder; empty until open().
    QString sessionFolder() const { return m_sessionFolder; }
    QString pathOf(const QString &key) const;

    // Stores a window's recovery bytes under `key` through saveFileBytes, so a file is always
    // whole: the old bytes or the new. Safe to call from a worker thread while the interface
    // thread lists left-overs.
    std::optional<QString> write(const QString &key, const QByteArray &bytes) const;
    void remove(const QString &key) const;
    // The program ends, and its lock goes. After a clean exit (every window saved or closed)
    // its folder goes with everything in it; otherwise the folder stays while a window's data
    // is in it, for the next start to offer.
    enum class Ending { Clean, Keeping };
    void close(Ending ending);

    // The windows left by programs that no longer run, newest first. Their folders are this
    // store's from now on (their locks are held until the store goes), so a program started
    // meanwhile does not offer them too. A file that cannot be read is left where it is and
    // logged.
    std::vector<LeftOverWindow> adoptLeftOvers();
    // Removes a left-over window's file (recovered, or discarded); the folder of its program
    // goes with its lock once it holds no window.
    void discard(const LeftOverWindow &window);

private:
    struct Adopted;
    void removeIfEmpty(Adopted &adopted);

    QString m_folder;
    const Log &m_log;
    std::unique_ptr<QLockFile> m_lock;
    QString m_sessionFolder;
    std::vector<std::unique_ptr<Adopted>> m_adopted;
};

} // namespace panecraft
