/*
 * Gives each running program a lock and a session folder for its recovery files, and takes over
 * folders whose owner no longer holds its lock. open() takes the lock first and then makes the
 * folder; write() and remove() work only once open() has set the session folder. adoptLeftOvers()
 * locks foreign folders, reads their files and keeps the locks in m_adopted until discard()
 * empties a folder or the store is destroyed. close() decides whether this program's own folder
 * survives for the next start.
 */
#include "recovery/recovery_store.h"

#include "base/file_save.h"
#include "base/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>

namespace panecraft {

namespace {

// The lock sits beside its session folder as "<session>.lock", so listing the root's folders never
// lists locks.
constexpr const char *kLockSuffix = ".lock";
constexpr const char *kWindowSuffix = ".json";

// A lock is stale only when its owner no longer runs: a program may run for days, so its
// lock never grows old.
std::unique_ptr<QLockFile> makeLock(const QString &sessionFolder)
{
    auto lock = std::make_unique<QLockFile>(sessionFolder + QLatin1StringView(kLockSuffix));
    lock->setStaleLockTime(0);
    return lock;
}

// Only the window files count: a folder holding nothing else is treated as empty and may be
// removed.
QStringList windowFiles(const QDir &folder)
{
    return folder.entryList({QStringLiteral("*") + QLatin1StringView(kWindowSuffix)}, QDir::Files,
                            QDir::Name);
}

} // namespace

// A taken-over session folder and the lock that keeps other programs out of it while this store
// holds it.
struct RecoveryStore::Adopted
{
    QString folder;
    std::unique_ptr<QLockFile> lock;
};

RecoveryStore::RecoveryStore(QString folder, const Log &log)
    : m_folder(std::move(folder))
    , m_log(log)
{}

RecoveryStore::~RecoveryStore()
{
    // Adopted folders keep their files; unlocking only lets the next start take them over again.
    for (const std::unique_ptr<Adopted> &adopted : m_adopted)
        adopted->lock->unlock();
    if (m_lock)
        m_lock->unlock();
}

QString RecoveryStore::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/recovery");
}

std::optional<QString> RecoveryStore::open()
{
    // A second call while open is not an error: it keeps the session it has and reports no reason.
    if (isOpen())
        return std::nullopt;
    if (!QDir().mkpath(m_folder))
        return QStringLiteral("the folder \"%1\" cannot be made").arg(m_folder);
    // A fresh UUID each run gives every program its own folder, so two running programs never
    // share files.
    const QString session = m_folder + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto lock = makeLock(session);
    // The lock comes before the folder: a program starting meanwhile never finds the folder
    // without its owner's lock.
    if (!lock->tryLock(0))
        return QStringLiteral("the lock \"%1%2\" cannot be taken").arg(session, kLockSuffix);
    // The lock is given back when the folder cannot be made, so no lock is left standing without a
    // folder.
    if (!QDir().mkpath(session)) {
        lock->unlock();
        return QStringLiteral("the folder \"%1\" cannot be made").arg(session);
    }
    m_lock = std::move(lock);
    m_sessionFolder = session;
    return std::nullopt;
}

bool RecoveryStore::isOpen() const
{
    return m_lock && m_lock->isLocked();
}

QString RecoveryStore::pathOf(const QString &key) const
{
    return m_sessionFolder + u'/' + key + QLatin1StringView(kWindowSuffix);
}

std::optional<QString> RecoveryStore::write(const QString &key, const QByteArray &bytes) const
{
    // Without open() the session folder is empty, and pathOf() would point at the filesystem root.
    if (m_sessionFolder.isEmpty())
        return QStringLiteral("the recovery folder is not open");
    return saveFileBytes(pathOf(key), bytes);
}

void RecoveryStore::remove(const QString &key) const
{
    if (!m_sessionFolder.isEmpty())
        QFile::remove(pathOf(key));
}

void RecoveryStore::close(Ending ending)
{
    if (!m_lock)
        return;
    // A Keeping ending with no window file left still removes the folder, since the next start
    // would have nothing to offer from it.
    if (ending == Ending::Clean || windowFiles(QDir(m_sessionFolder)).isEmpty())
        QDir(m_sessionFolder).removeRecursively();
    m_lock->unlock();
    m_lock.reset();
    m_sessionFolder.clear();
}

std::vector<LeftOverWindow> RecoveryStore::adoptLeftOvers()
{
    std::vector<LeftOverWindow> found;
    const QDir root(m_folder);
    // Only folders are listed, so the lock files beside them are passed over here.
    for (const QString &name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString folder = root.filePath(name);
        // This program's own folder and folders already adopted are skipped, so calling this again
        // never locks or offers a folder twice.
        if (folder == m_sessionFolder ||
            std::any_of(m_adopted.begin(), m_adopted.end(),
                        [&](const std::unique_ptr<Adopted> &a) { return a->folder == folder; }))
            continue;
        auto lock = makeLock(folder);
        // Its owner still runs (or another program took it over a moment ago): not ours.
        if (!lock->tryLock(0))
            continue;
        auto adopted = std::make_unique<Adopted>(Adopted{folder, std::move(lock)});
        for (const QString &file : windowFiles(QDir(folder))) {
            const QString path = QDir(folder).filePath(file);
            QFile in(path);
            if (!in.open(QIODevice::ReadOnly)) {
                m_log.writeLog(QStringLiteral("Recovery: skipped ") + path + QStringLiteral(": ") +
                               in.errorString());
                continue;
            }
            ReadSnapshot read = deserialiseSnapshot(in.readAll());
            if (!read.snapshot) {
                m_log.writeLog(QStringLiteral("Recovery: skipped ") + path + QStringLiteral(": ") +
                               read.error);
                continue;
            }
            found.push_back({path, std::move(*read.snapshot)});
        }
        // An adopted folder that held no readable window may be removed here; its lock is then
        // released and it is not kept.
        removeIfEmpty(*adopted);
        if (adopted->lock->isLocked())
            m_adopted.push_back(std::move(adopted));
    }
    // Stable sort: windows with the same write time keep the order of folder name and then file
    // name.
    std::stable_sort(found.begin(), found.end(),
                     [](const LeftOverWindow &a, const LeftOverWindow &b) {
                         return a.snapshot.written > b.snapshot.written;
                     });
    return found;
}

void RecoveryStore::discard(const LeftOverWindow &window)
{
    QFile::remove(window.path);
    const QString folder = QFileInfo(window.path).absolutePath();
    // Erasing and then returning at once means the invalidated iterator is never used again.
    for (auto it = m_adopted.begin(); it != m_adopted.end(); ++it) {
        if ((*it)->folder != folder)
            continue;
        removeIfEmpty(**it);
        if (!(*it)->lock->isLocked())
            m_adopted.erase(it);
        return;
    }
}

void RecoveryStore::removeIfEmpty(Adopted &adopted)
{
    // A damaged file keeps its folder: it is never removed without the user.
    if (!windowFiles(QDir(adopted.folder)).isEmpty())
        return;
    QDir(adopted.folder).removeRecursively();
    adopted.lock->unlock();
}

} // namespace panecraft
