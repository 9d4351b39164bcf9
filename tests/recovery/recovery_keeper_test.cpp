// When recovery data is written and removed: the schedule as a table of edit times, and the
// keeper on a real document and folder (a short quiet time, so no test waits seconds).
#include "recovery/recovery_keeper.h"

#include "document/window_document.h"
#include "recovery/recovery_store.h"
#include "test_context.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace panecraft {
namespace {

using std::chrono::milliseconds;

// Edit times are absolute milliseconds. due() is the earlier of the last edit plus the quiet time
// and the first edit plus the interval.
TEST(WriteSchedule, QuietAfterTheLastEditButNoLaterThanTheIntervalAfterTheFirst)
{
    const milliseconds quiet(2000);
    // With quiet 2000 and interval 30000, the last row's quiet deadline is 29500 + 2000 = 31500.
    // That is later than 0 + 30000, so 30000 is expected.
    const milliseconds interval(30000);
    const struct
    {
        const char *name;
        std::initializer_list<int> edits; // ms
        std::optional<int> due;
    } rows[] = {
        {"nothing edited", {}, std::nullopt},
        {"one edit", {1000}, 3000},
        {"edits close together wait for the last", {0, 1500, 2900}, 4900},
        {"editing that goes on is written at the interval", {0, 1900, 3800, 29000, 29500}, 30000},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        WriteSchedule schedule;
        for (const int at : row.edits)
            schedule.edited(milliseconds(at));
        const std::optional<milliseconds> due = schedule.due(quiet, interval);
        EXPECT_EQ(due.has_value(), row.due.has_value());
        // When both sides are empty, only the has_value check above applies.
        if (due && row.due) {
            EXPECT_EQ(due->count(), *row.due);
        }
    }
    WriteSchedule schedule;
    schedule.edited(milliseconds(100));
    // written() clears the pending edits, so the edit at 40000 becomes a new first edit, due at
    // 40000 + 2000 = 42000.
    schedule.written();
    EXPECT_FALSE(schedule.due(quiet, interval)) << "written: nothing is due";
    schedule.edited(milliseconds(40000));
    EXPECT_EQ(schedule.due(quiet, interval), milliseconds(42000)) << "a new first edit";
}

TEST(RecoveryInterval, HeldToTheRangeTheOptionsOffer)
{
    // The stored value is held to the range 10 to 300: 0 and -5 become 10, 301 becomes 300, and
    // in-range values such as 45 are unchanged.
    for (const auto &[stored, used] :
         {std::pair{30, 30}, {0, 10}, {-5, 10}, {301, 300}, {45, 45}}) {
        Settings settings;
        settings.RecoveryInterval = std::int16_t(stored);
        EXPECT_EQ(recoveryInterval(settings).count(), used) << stored;
    }
}

// An edit as the document's undo stack sees it.
class Edit : public QUndoCommand
{
public:
    Edit(WindowDocument &document, QString id)
        : m_document(document)
        , m_id(std::move(id))
    {}
    void redo() override { swap(); }
    void undo() override { swap(); }

private:
    // swap exchanges the window's sId with the held id, so redo and undo are the same step. The
    // first redo sets "Options" and keeps the old id for undo to put back.
    void swap()
    {
        // The new state copies the current window record, with its second member left empty.
        WindowState state{*m_document.windowRecord(), {}};
        std::swap(state.record.sId, m_id);
        m_document.setWindowState(state);
    }
    WindowDocument &m_document;
    QString m_id;
};

class RecoveryKeeperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The store must be opened before anything is written. An empty optional means no error.
        ASSERT_EQ(store.open(), std::nullopt);
        state.ControlProperties.assign(1, ControlRecord{});
        state.WindowProperties.assign(2, WindowRecord{});
        state.WindowProperties[1].sId = QStringLiteral("Window1");
        document = std::make_unique<WindowDocument>(state);
        // The document edits window record 1, whose id is "Window1".
        document->setWindowRecord(1);
        // A 1 ms quiet time lets the written signal arrive almost as soon as the event loop runs.
        keeper.setQuietDelay(milliseconds(1));
        keeper.watch(*document, [this]() -> std::optional<RecoverySnapshot> {
            return takeSnapshot(*document);
        });
    }
    void edit(const char *id)
    {
        document->undoStack()->push(new Edit(*document, QString::fromLatin1(id)));
    }
    // The file path comes from the store using the keeper's key for this document, so it can be
    // computed even when no file exists.
    QString path() const { return store.pathOf(RecoveryKeeper::keyOf(*document)); }
    // The window's id in its recovery file; empty when there is none.
    QString storedId()
    {
        keeper.flush();
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const ReadSnapshot read = deserialiseSnapshot(file.readAll());
        // A file that exists but does not parse reads as "damaged", which is distinct from the
        // empty string returned when there is no file.
        return read.snapshot ? read.snapshot->window.sId : QStringLiteral("damaged");
    }
    bool waitForWrite()
    {
        QSignalSpy written(&keeper, &RecoveryKeeper::written);
        // The spy is attached before waiting, so the signal is not missed. wait() returns false
        // after 5000 ms without it.
        return written.wait(5000);
    }

    // Members are built in order, so folder.path() exists before the store and state.AppSettings
    // exists before the keeper. The document is destroyed first, while the keeper and store still
    // exist.
    QTemporaryDir folder;
    test::TestContext context;
    AppState state;
    RecoveryStore store{folder.path(), context->log};
    RecoveryKeeper keeper{store, state.AppSettings};
    std::unique_ptr<WindowDocument> document;
};

TEST_F(RecoveryKeeperTest, AnEditIsWrittenAfterTheQuietTimeAndASaveOrAnUndoToTheSavedStateRemovesIt)
{
    EXPECT_EQ(storedId(), QString()) << "nothing while the window is as saved";
    edit("Options");
    // Nothing has run the event loop since the edit, so the quiet time has not yet passed.
    EXPECT_EQ(storedId(), QString()) << "not at once: after the quiet time";
    ASSERT_TRUE(waitForWrite());
    EXPECT_EQ(storedId(), u"Options");

    // setClean() marks the current undo index as saved, and the recovery file must then be gone.
    document->undoStack()->setClean(); // saved
    EXPECT_EQ(storedId(), QString());

    edit("Second");
    ASSERT_TRUE(waitForWrite());
    EXPECT_EQ(storedId(), u"Second");
    // Undoing returns to the clean index, which counts as saved again.
    document->undoStack()->undo(); // back to what is saved
    EXPECT_EQ(storedId(), QString());
}

TEST_F(RecoveryKeeperTest, LosingTheFocusWritesAtOnceAndClosingTheWindowRemovesIt)
{
    // A 60-second quiet time means only writeNow() can produce the file within this test.
    keeper.setQuietDelay(milliseconds(60000));
    edit("Options");
    keeper.writeNow();
    EXPECT_EQ(storedId(), u"Options");

    const QString file = path();
    // Destroying the document stands for closing the window without saving. The path is taken
    // beforehand because it needs the document.
    document.reset(); // closed without saving
    keeper.flush();
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(RecoveryKeeperTest, WithTheOptionOffNothingIsKeptAndTurnedOnTheChangesAreWritten)
{
    edit("Options");
    ASSERT_TRUE(waitForWrite());
    // Turning the option off takes effect only when settingsChanged() is called.
    state.AppSettings.KeepRecovery = kFalse;
    keeper.settingsChanged();
    EXPECT_EQ(storedId(), QString()) << "turned off: the data goes";
    edit("Later");
    keeper.writeNow();
    EXPECT_EQ(storedId(), QString());

    state.AppSettings.KeepRecovery = kTrue;
    keeper.settingsChanged();
    ASSERT_TRUE(waitForWrite());
    EXPECT_EQ(storedId(), u"Later");
}

} // namespace
} // namespace panecraft
