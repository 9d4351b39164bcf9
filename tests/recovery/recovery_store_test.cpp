// The recovery folder: a program's own files, the folders of programs that ended without
// cleaning up (offered, and taken over so no other program offers them too), a running
// program's folder never touched, and a damaged file skipped with a line in the log.
#include "recovery/recovery_store.h"

#include "test_context.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace panecraft {
namespace {

// Each snapshot has a given window id, one Edit control and a write time that differs only by
// minute. Left-over windows are ordered by that time.
RecoverySnapshot windowNamed(const QString &id, int minute)
{
    RecoverySnapshot snapshot;
    snapshot.window.sId = id;
    snapshot.controls = {{ControlType::Edit, ControlRecord{}}};
    snapshot.controls[0].record.sId = QStringLiteral("Edit1");
    snapshot.written = QDateTime(QDate(2026, 12, 1), QTime(10, minute), Qt::UTC);
    return snapshot;
}

QStringList entries(const QString &folder)
{
    // Hidden entries are included and "." and ".." are excluded. Sorting by name makes list
    // comparisons stable.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

class RecoveryStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString root() const { return folder.path(); }

    test::TestContext context;
    QTemporaryDir folder;
};

TEST_F(RecoveryStoreTest, WritesAndRemovesItsOwnWindowsAndCleanExitLeavesNothing)
{
    RecoveryStore store(root(), context->log);
    // Writing before open() returns an error, so has_value() is true.
    EXPECT_TRUE(store.write(QStringLiteral("window-1"), "x").has_value())
        << "nothing is written before the store is open";
    ASSERT_EQ(store.open(), std::nullopt);
    const QByteArray bytes = serialiseSnapshot(windowNamed(QStringLiteral("Options"), 1));
    ASSERT_EQ(store.write(QStringLiteral("window-1"), bytes), std::nullopt);
    ASSERT_EQ(store.write(QStringLiteral("window-2"), "{}"), std::nullopt);
    QFile file(store.pathOf(QStringLiteral("window-1")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    // The root holds only this store's folder and its lock, not the window files themselves.
    EXPECT_EQ(entries(root()).size(), 2) << "the program's folder and its lock";

    store.remove(QStringLiteral("window-2"));
    // A key is stored as "<key>.json" inside the store's session folder.
    EXPECT_EQ(entries(store.sessionFolder()), QStringList{QStringLiteral("window-1.json")});

    store.close(RecoveryStore::Ending::Clean);
    EXPECT_EQ(entries(root()), QStringList()) << "a clean exit takes every window's data";
}

TEST_F(RecoveryStoreTest, AnEndThatIsNotCleanKeepsTheWindowsForTheNextStart)
{
    {
        RecoveryStore store(root(), context->log);
        ASSERT_EQ(store.open(), std::nullopt);
        store.write(QStringLiteral("window-3"),
                    serialiseSnapshot(windowNamed(QStringLiteral("Kept"), 5)));
        // Keeping leaves the written window on disk for a later store to find.
        store.close(RecoveryStore::Ending::Keeping);
    }
    {
        // Nothing left to keep: nothing stays.
        RecoveryStore empty(root(), context->log);
        ASSERT_EQ(empty.open(), std::nullopt);
        const QString own = empty.sessionFolder();
        // Closing with Keeping when no window was written removes the store's own folder anyway.
        empty.close(RecoveryStore::Ending::Keeping);
        EXPECT_FALSE(QFileInfo::exists(own));
    }
    RecoveryStore next(root(), context->log);
    ASSERT_EQ(next.open(), std::nullopt);
    const std::vector<LeftOverWindow> left = next.adoptLeftOvers();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].snapshot.window.sId, u"Kept");
}

// A second program, really a process of its own: it writes two windows and waits; it is either
// running or killed.
class OtherProgram
{
public:
    OtherProgram(const QString &root, const Log &log)
    {
        // The ready pipe carries the child's answer to the parent. The hold pipe keeps the child
        // blocked. If either pipe fails, m_pid stays -1 and ready() is false.
        int ready[2];
        int hold[2];
        if (pipe(ready) != 0 || pipe(hold) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            RecoveryStore store(root, log);
            // open() and write() return an optional error, so ! means success. 'y' is sent only if
            // all three succeed.
            const bool ok =
                !store.open() &&
                !store.write(QStringLiteral("window-1"),
                             serialiseSnapshot(windowNamed(QStringLiteral("Older"), 1))) &&
                !store.write(QStringLiteral("window-2"),
                             serialiseSnapshot(windowNamed(QStringLiteral("Newer"), 2)));
            const char answer = ok ? 'y' : 'n';
            (void)!write(ready[1], &answer, 1);
            char wait = 0;
            (void)!read(hold[0], &wait, 1); // until killed
            // _exit skips destructors and exit handlers, so the child's store is never closed and
            // its lock stays behind.
            _exit(0);
        }
        close(ready[1]);
        close(hold[0]);
        m_hold = hold[1];
        char answer = 0;
        // The parent blocks until the child has written both windows, so the test starts only
        // after they exist.
        m_ready = read(ready[0], &answer, 1) == 1 && answer == 'y';
        close(ready[0]);
    }
    ~OtherProgram() { kill(); }

    bool ready() const { return m_pid > 0 && m_ready; }
    // Killed as a crash or a power cut ends it: its lock stays behind.
    void kill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        // Reaping the child makes sure it has truly ended before any store checks whether its lock
        // is stale.
        waitpid(m_pid, nullptr, 0);
        close(m_hold);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_hold = -1;
    bool m_ready = false;
};

TEST_F(RecoveryStoreTest, ARunningProgramsWindowsAreNeverTakenADeadOnesAreOfferedOnce)
{
    OtherProgram other(root(), context->log);
    ASSERT_TRUE(other.ready());

    RecoveryStore store(root(), context->log);
    ASSERT_EQ(store.open(), std::nullopt);
    // Both windows belong to a process that is still alive, so nothing is adopted.
    EXPECT_TRUE(store.adoptLeftOvers().empty()) << "its owner still runs";

    other.kill();
    const std::vector<LeftOverWindow> left = store.adoptLeftOvers();
    ASSERT_EQ(left.size(), 2u) << "the lock of a program that no longer runs is stale";
    // Minute 2 is newer than minute 1, so "Newer" comes first.
    EXPECT_EQ(left[0].snapshot.window.sId, u"Newer") << "newest first";
    EXPECT_EQ(left[1].snapshot.window.sId, u"Older");

    // Taken over: a program started meanwhile does not offer them a second time.
    RecoveryStore third(root(), context->log);
    ASSERT_EQ(third.open(), std::nullopt);
    // The first store adopted the folder, so a third store opened afterwards finds nothing to
    // offer.
    EXPECT_TRUE(third.adoptLeftOvers().empty());

    // The dead program's folder is the directory of an adopted file's path, and its lock is that
    // path plus ".lock".
    const QString deadFolder = QFileInfo(left[0].path).absolutePath();
    store.discard(left[0]);
    EXPECT_TRUE(QFileInfo::exists(deadFolder)) << "it still holds a window";
    store.discard(left[1]);
    EXPECT_FALSE(QFileInfo::exists(deadFolder));
    EXPECT_FALSE(QFileInfo::exists(deadFolder + QStringLiteral(".lock")));
}

TEST_F(RecoveryStoreTest, ADamagedFileIsSkippedWithALogLineAndLeftWhereItIs)
{
    // Log lines are collected only after enableLog(), so it must come before the store reads
    // anything.
    context.enableLog();
    // A folder whose program put off deciding: no lock any more.
    const QString left = root() + QStringLiteral("/earlier");
    ASSERT_TRUE(QDir().mkpath(left));
    const QByteArray good = serialiseSnapshot(windowNamed(QStringLiteral("Good"), 3));
    // The 40-byte file is cut-off JSON. The third name does not end in ".json", so it is never
    // read or logged.
    const std::pair<const char *, QByteArray> files[] = {
        {"window-1.json", good},
        {"window-2.json", good.left(40)},
        {"window-3.json.Xa81Qz", good.left(10)}, // a write cut short: not a window file
    };
    for (const auto &[name, bytes] : files) {
        QFile file(left + u'/' + QLatin1StringView(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    RecoveryStore store(root(), context->log);
    ASSERT_EQ(store.open(), std::nullopt);
    const std::vector<LeftOverWindow> found = store.adoptLeftOvers();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].snapshot.window.sId, u"Good");
    const QString log = context.logTexts().join(u'\n');
    // The log line names the full path of the damaged file and the reason, "not JSON".
    EXPECT_TRUE(log.contains(QStringLiteral("Recovery: skipped ") + left +
                             QStringLiteral("/window-2.json: not JSON")))
        << log.toStdString();
    EXPECT_FALSE(log.contains(u"window-3")) << "only window files are read";

    // Discarding the good window leaves the damaged file and so the folder too.
    store.discard(found[0]);
    EXPECT_TRUE(QFileInfo::exists(left + QStringLiteral("/window-2.json")))
        << "a damaged file is never removed without the user";
}

} // namespace
} // namespace panecraft
