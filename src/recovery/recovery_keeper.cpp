/*
 * Watches the undo stacks of design documents and keeps a recovery copy of each window that has
 * unsaved changes. A change marks the window pending and feeds WriteSchedule, whose due time
 * drives a single-shot timer. When the timer fires, each pending window's Snapshotter runs on the
 * interface thread, and the resulting snapshot is handed to a worker thread that serialises it and
 * writes it through the store. The worker reports back through queued signals. When a stack turns
 * clean, keeping is switched off, or a document is destroyed, a removal job is posted for any
 * window whose data was stored.
 */
#include "recovery/recovery_keeper.h"

#include "document/window_document.h"
#include "recovery/recovery_store.h"

#include <QUndoStack>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace panecraft {

using std::chrono::milliseconds;

// The first pending time is kept until written() resets it. This stops a stream of edits from
// postponing the write past the interval.
void WriteSchedule::edited(Ms now)
{
    m_lastEdit = now;
    if (!m_firstPending)
        m_firstPending = now;
}

// This is the earlier of "quiet time after the last edit" and "interval after the first". For
// example, with a quiet time of 2000 ms and an interval of 60 s, a first edit at 0 and a last edit
// at 59000 give min(61000, 60000) = 60000.
std::optional<WriteSchedule::Ms> WriteSchedule::due(Ms quiet, Ms interval) const
{
    if (!m_firstPending)
        return std::nullopt;
    return std::min(m_lastEdit + quiet, *m_firstPending + interval);
}

// Out-of-range settings are clamped to the bounds, never rejected.
std::chrono::seconds recoveryInterval(const Settings &settings)
{
    return std::chrono::seconds(
        std::clamp<int>(settings.RecoveryInterval, kMinRecoveryInterval, kMaxRecoveryInterval));
}

// ---- the worker -----------------------------------------------------------------------------

// One thread that builds the JSON and writes it, in the order asked. A newer request for a
// window replaces one of its requests still waiting: only its latest state matters.
class RecoveryKeeper::Worker
{
public:
    struct Job
    {
        QString key;
        std::shared_ptr<const RecoverySnapshot> snapshot; // none: remove the window's data
    };

    Worker(RecoveryKeeper &keeper, RecoveryStore &store)
        : m_keeper(keeper)
        , m_store(store)
        , m_thread([this] { run(); })
    {}
    // run returns only once the queue is empty, so every job already posted is performed before
    // the join.
    ~Worker()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    // Only a waiting job with the same key is replaced; one already being performed still
    // finishes. A removal can replace a waiting write, and a write can replace a waiting removal.
    void post(Job job)
    {
        {
            const std::lock_guard lock(m_mutex);
            std::erase_if(m_jobs, [&](const Job &waiting) { return waiting.key == job.key; });
            m_jobs.push_back(std::move(job));
        }
        m_wake.notify_all();
    }
    // A job already being performed is not stopped.
    void drop()
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.clear();
    }
    // If nothing is queued or running, this returns at once. Otherwise it waits for run's
    // notification after the last job.
    void waitIdle()
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
    }

private:
    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_jobs.empty())
                return; // stopping, with everything asked for done
            Job job = std::move(m_jobs.front());
            m_jobs.pop_front();
            m_busy = true;
            // The lock is released during the write, so post and drop do not block on file work.
            lock.unlock();
            perform(job);
            lock.lock();
            m_busy = false;
            if (m_jobs.empty())
                m_idle.notify_all();
        }
    }

    void perform(const Job &job)
    {
        if (!job.snapshot) {
            m_store.remove(job.key);
            return;
        }
        const std::optional<QString> failure =
            m_store.write(job.key, serialiseSnapshot(*job.snapshot));
        // The keeper's signals belong to the interface thread.
        QMetaObject::invokeMethod(
            &m_keeper,
            [keeper = &m_keeper, key = job.key, failure] {
                if (failure)
                    emit keeper->writeFailed(key, *failure);
                else
                    emit keeper->written(key);
            },
            Qt::QueuedConnection);
    }

    RecoveryKeeper &m_keeper;
    RecoveryStore &m_store;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_jobs;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread; // last: it starts once the rest is ready
};

// ---- the keeper -----------------------------------------------------------------------------

struct RecoveryKeeper::Watched
{
    QPointer<WindowDocument> document;
    QString key;
    Snapshotter snapshot;
    bool pending = false; // changes not yet handed to the worker
    bool stored = false;  // data written or on its way
};

RecoveryKeeper::RecoveryKeeper(RecoveryStore &store, const Settings &settings, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_settings(settings)
    , m_worker(std::make_unique<Worker>(*this, store))
{
    m_clock.start();
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &RecoveryKeeper::writePending);
}

// The worker is destroyed first, so its thread finishes the queued jobs and joins while the
// keeper's other members still exist.
RecoveryKeeper::~RecoveryKeeper()
{
    m_worker.reset();
}

// The key depends only on the window's record reference, so repeated writes for a window overwrite
// the same stored data.
QString RecoveryKeeper::keyOf(const WindowDocument &document)
{
    return QStringLiteral("window-%1").arg(document.windowRef().record);
}

bool RecoveryKeeper::keeping() const
{
    return m_settings.KeepRecovery != 0 && m_store.isOpen();
}

RecoveryKeeper::Watched *RecoveryKeeper::find(const WindowDocument *document)
{
    for (const std::unique_ptr<Watched> &watched : m_watched) {
        if (watched->document == document)
            return watched.get();
    }
    return nullptr;
}

// Watching a document twice is ignored.
void RecoveryKeeper::watch(WindowDocument &document, Snapshotter snapshot)
{
    if (find(&document))
        return;
    m_watched.push_back(
        std::make_unique<Watched>(Watched{&document, keyOf(document), std::move(snapshot)}));
    QUndoStack *stack = document.undoStack();
    const auto changedHere = [this, &document] {
        if (Watched *watched = find(&document))
            changed(*watched);
    };
    connect(stack, &QUndoStack::indexChanged, this, changedHere);
    connect(stack, &QUndoStack::cleanChanged, this, changedHere);
    // Closed (with or without saving): nothing of it is to be recovered. The key is kept here,
    // since the document is half gone by then.
    connect(&document, &QObject::destroyed, this, [this, key = keyOf(document)] {
        const auto gone = std::find_if(m_watched.begin(), m_watched.end(),
                                       [&](const auto &watched) { return watched->key == key; });
        if (gone == m_watched.end())
            return;
        removeData(**gone);
        m_watched.erase(gone);
    });
    // A document that already has unsaved changes is scheduled straight away, rather than waiting
    // for its next edit.
    if (!stack->isClean())
        changed(*m_watched.back());
}

void RecoveryKeeper::changed(Watched &watched)
{
    if (!watched.document)
        return;
    // Saving, or undoing back to the clean state, removes the stored copy, because nothing remains
    // to recover.
    if (watched.document->undoStack()->isClean() || !keeping()) {
        removeData(watched);
        return;
    }
    watched.pending = true;
    m_schedule.edited(milliseconds(m_clock.elapsed()));
    schedule();
}

void RecoveryKeeper::schedule()
{
    const std::optional<milliseconds> due = m_schedule.due(m_quiet, recoveryInterval(m_settings));
    if (!due) {
        m_timer.stop();
        return;
    }
    // This is the time left until the due time, never negative, so an overdue write fires at once.
    m_timer.start(std::max<qint64>(0, due->count() - m_clock.elapsed()));
}

void RecoveryKeeper::writePending()
{
    m_timer.stop();
    // The schedule is reset before writing, so edits made during the snapshots start a new round.
    m_schedule.written();
    for (const std::unique_ptr<Watched> &watched : m_watched) {
        if (watched->pending)
            write(*watched);
    }
}

void RecoveryKeeper::writeNow()
{
    writePending();
}

void RecoveryKeeper::write(Watched &watched)
{
    watched.pending = false;
    if (!watched.document || !keeping())
        return;
    // The Snapshotter may decline to give a snapshot; pending is already cleared, so nothing is
    // written until the next change.
    std::optional<RecoverySnapshot> snapshot = watched.snapshot();
    if (!snapshot)
        return;
    watched.stored = true;
    emit snapshotTaken(watched.key, snapshot->written);
    m_worker->post({watched.key, std::make_shared<const RecoverySnapshot>(std::move(*snapshot))});
}

void RecoveryKeeper::removeData(Watched &watched)
{
    watched.pending = false;
    // Nothing is posted for a window that never stored data.
    if (!watched.stored)
        return;
    watched.stored = false;
    m_worker->post({watched.key, nullptr});
}

void RecoveryKeeper::settingsChanged()
{
    for (const std::unique_ptr<Watched> &watched : m_watched)
        changed(*watched);
}

void RecoveryKeeper::flush()
{
    m_worker->waitIdle();
}

// Watched windows are forgotten without removals, so data already written stays in the store.
// Because the list is cleared, later destroyed signals find nothing to remove.
void RecoveryKeeper::stop()
{
    m_timer.stop();
    for (const std::unique_ptr<Watched> &watched : m_watched)
        watched->pending = false;
    m_watched.clear();
    m_worker->drop();
    m_worker->waitIdle();
}

} // namespace panecraft
