// Following the files open windows belong to: a change on disk, once its events have been quiet
// for a moment, reloads a window that has no changes of its own, offers to reload one that has,
// and keeps a window its file no longer holds, saying why in a strip on the window.
#pragma once

#include "file_commands/reload_rules.h"

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QString>

class QTimer;

namespace panecraft {

struct AppContext;
class FileDocuments;
class frmChild;
struct ReadWindow;

class DiskWatch : public QObject
{
    Q_OBJECT
public:
    // How long a file's change events must be quiet before the file is read: editors and
    // version control write a file in several steps.
    static constexpr int kQuietMs = 300;

    DiskWatch(AppContext &context, FileDocuments &documents, QObject *parent = nullptr);
    ~DiskWatch() override;

    // Watches `path` (again, after a save of ours or an editor that replaced the file) and
    // checks it once its events are quiet.
    void follow(const QString &path);
    // True while a check of `path` waits for its events to be quiet.
    bool isPending(const QString &path) const;
    // Runs every waiting check now, as if the quiet time had passed.
    void flush();
    // Compares `path` with every open window that belongs to it and acts for each.
    void check(const QString &path);
    // The paths watched now.
    QStringList watchedFiles() const { return m_watcher.files(); }

private:
    struct FileNow; // the file as read for one check
    void changed(const QString &path);
    void directoryChanged(const QString &folder);
    void unfollow(const QString &key);
    void act(frmChild &window, DiskAction action, const DiskFile &file, const ReadWindow &read);
    // "Reload (lose your changes)": the file as it is when the user answers.
    void reloadAnswered(frmChild &window, const QString &key);
    // Replaces the window's content with `read` as one undoable step; the window then holds
    // what the file holds.
    void reload(frmChild &window, const ReadWindow &read, const QByteArray &bytesHash);
    // Remembers what `window` was told about its file, until it closes.
    void notice(frmChild &window, const QByteArray &state);
    // Marks the window changed and says `action`'s notice; `state` is what was said.
    void keep(frmChild &window, DiskAction action, const QByteArray &state);
    QList<frmChild *> windowsOf(const QString &key) const;

    AppContext &m_context;
    FileDocuments &m_documents;
    QFileSystemWatcher m_watcher;
    QHash<QString, QTimer *> m_timers;             // per watched file, by its absolute path
    QHash<const frmChild *, QByteArray> m_noticed; // what each window was last told
};

} // namespace panecraft
