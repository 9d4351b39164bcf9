// RecoveryKeeper: while a design window has unsaved changes, its recovery data is written 2 s
// after the last edit, at most every N s while editing goes on, and at once when the program
// loses the focus; a save, closing the window and turning the option off remove it. The
// interface thread only copies the records; the JSON is built and written on a worker thread.
#pragma once

#include "model/app_state.h"
#include "recovery/recovery_format.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace panecraft {

class RecoveryStore;
class WindowDocument;

// When the next write is due, as times in milliseconds on one clock: `quiet` after the last
// edit, but no later than `interval` after the first edit not yet written.
class WriteSchedule
{
public:
    using Ms = std::chrono::milliseconds;

    void edited(Ms now);
    void written() { m_firstPending.reset(); }
    std::optional<Ms> due(Ms quiet, Ms interval) const;

private:
    std::optional<Ms> m_firstPending;
    Ms m_lastEdit{0};
};

// The settings' interval, held to the range the options allow.
std::chrono::seconds recoveryInterval(const Settings &settings);

class RecoveryKeeper : public QObject
{
    Q_OBJECT
public:
    // The window's state now; nothing when there is no window to keep (its record is gone).
    using Snapshotter = std::function<std::optional<RecoverySnapshot>()>;

    // `settings` says whether to keep recovery data and how often; it is read at every edit.
    RecoveryKeeper(RecoveryStore &store, const Settings &settings, QObject *parent = nullptr);
    // Waits for the writes under way.
    ~RecoveryKeeper() override;

    // The wait after the last edit (2 s); the kill gate's helper shortens it.
    void setQuietDelay(std::chrono::milliseconds quiet) { m_quiet = quiet; }

    // Follows a window: every edit, undo and redo schedules a write while it differs from its
    // file; back at its saved state, saved or closed, its data goes.
    void watch(WindowDocument &document, Snapshotter snapshot);
    // Writes every window whose changes are not written yet (the program lost the focus).
    void writeNow();
    // The options changed: with recovery off every window's data goes; back on, the windows
    // with unsaved changes are written as after an edit.
    void settingsChanged();
    // Waits until every write and removal asked for has been done.
    void flush();
    // A clean exit: nothing more is written (what was asked for is dropped).
    void stop();

    // The file key of a window's data.
    static QString keyOf(const WindowDocument &document);

signals:
    // A snapshot of a window was taken and goes to the worker now (the interface thread,
    // before any of it is written).
    void snapshotTaken(const QString &key, const QDateTime &written);
    // A window's data reached its file, or could not be written (the reason).
    void written(const QString &key);
    void writeFailed(const QString &key, const QString &reason);

private:
    struct Watched;
    class Worker;

    Watched *find(const WindowDocument *document);
    void changed(Watched &watched);
    void schedule();
    void writePending();
    void write(Watched &watched);
    void removeData(Watched &watched);
    bool keeping() const;

    RecoveryStore &m_store;
    const Settings &m_settings;
    std::chrono::milliseconds m_quiet{2000};
    WriteSchedule m_schedule;
    QElapsedTimer m_clock;
    QTimer m_timer;
    std::vector<std::unique_ptr<Watched>> m_watched;
    std::unique_ptr<Worker> m_worker;
};

} // namespace panecraft
