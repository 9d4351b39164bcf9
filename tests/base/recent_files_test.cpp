// The recent lists: their rules without a store, then both stores as the program writes them.
#include "base/ini_file.h"
#include "base/program_version.h"
#include "base/recent_files.h"
#include "base/sample_file.h"
#include "base/settings_store.h"
#include "test_context.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace panecraft;
using namespace Qt::StringLiterals;

namespace {

// Fills slots from 0 in the order given; slots not given stay default-constructed empty strings,
// which is how the rows write short lists.
RecentFileList list(std::initializer_list<const char *> entries)
{
    RecentFileList result;
    std::size_t i = 0;
    for (const char *entry : entries)
        result[i++] = QString::fromUtf8(entry);
    return result;
}

} // namespace

TEST(RecentFiles, ListRules)
{
    enum class Op { Add, Remove };
    struct Row
    {
        const char *name;
        RecentFileList before;
        Op op;
        QString path;
        RecentFileList after;
    };
    // withFileOnTop and withoutFile are pure functions of a list, so each row gives the list
    // before the call, the call and the list it must return.
    const Row rows[] = {
        {"first file", list({}), Op::Add, u"/w/a.xml"_s, list({"/w/a.xml"})},
        {"new file on top", list({"/w/a.xml", "/w/b.xml"}), Op::Add, u"/w/c.xml"_s,
         list({"/w/c.xml", "/w/a.xml", "/w/b.xml"})},
        {"a listed file moves up, listed once", list({"/w/a.xml", "/w/b.xml", "/w/c.xml"}), Op::Add,
         u"/w/b.xml"_s, list({"/w/b.xml", "/w/a.xml", "/w/c.xml"})},
        {"the top file again changes nothing", list({"/w/a.xml", "/w/b.xml"}), Op::Add,
         u"/w/a.xml"_s, list({"/w/a.xml", "/w/b.xml"})},
        {"the fifth falls off a full list", list({"/1", "/2", "/3", "/4", "/5"}), Op::Add, u"/6"_s,
         list({"/6", "/1", "/2", "/3", "/4"})},
        {"a full list taking a listed file keeps the others", list({"/1", "/2", "/3", "/4", "/5"}),
         Op::Add, u"/5"_s, list({"/5", "/1", "/2", "/3", "/4"})},
        {"the path is cleaned, and so matches its listed form", list({"/w/a.xml"}), Op::Add,
         u"/w/sub/../a.xml"_s, list({"/w/a.xml"})},
        {"doubled separators and dots go", list({}), Op::Add, u"/w//./b.xml"_s, list({"/w/b.xml"})},
        {"placeholders are no files", list({"<No Recent Files>", "", "-- no recent item --"}),
         Op::Add, u"/w/a.xml"_s, list({"/w/a.xml"})},
        {"gaps close up", list({"/1", "", "/3"}), Op::Add, u"/4"_s, list({"/4", "/1", "/3"})},
        {"an empty path adds nothing", list({"/1"}), Op::Add, QString(), list({"/1"})},
        {"removing moves the later ones up", list({"/1", "/2", "/3"}), Op::Remove, u"/2"_s,
         list({"/1", "/3"})},
        {"removing an unlisted file changes nothing", list({"/1", "/2"}), Op::Remove, u"/9"_s,
         list({"/1", "/2"})},
    };
    // Each row's input is const and the call returns a new list, so no row can affect the next
    // one.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const RecentFileList after = row.op == Op::Add ? withFileOnTop(row.before, row.path)
                                                       : withoutFile(row.before, row.path);
        EXPECT_EQ(after, row.after);
    }
    // A relative path is listed as the absolute one it names.
    EXPECT_EQ(withFileOnTop({}, u"rel/x.xml"_s)[0], QDir::current().filePath(u"rel/x.xml"_s));
}

// welcomeRecentRow takes the caption from the last path part, whether the separator is / or \. A
// placeholder keeps its text as the caption, and a placeholder or empty entry gets no path and no
// icon.
TEST(RecentFiles, WelcomeRows)
{
    struct Row
    {
        QString entry;
        QString caption;
        QString path;
        bool icon;
    };
    const Row rows[] = {
        {u"/home/ann/windows/Login.xml"_s, u"Login.xml"_s, u"/home/ann/windows/Login.xml"_s, true},
        {u"C:\\Scripts\\About.xml"_s, u"About.xml"_s, u"C:\\Scripts\\About.xml"_s, true},
        {u"Plain.xml"_s, u"Plain.xml"_s, u"Plain.xml"_s, true},
        {u"<No Recent Files>"_s, u"<No Recent Files>"_s, QString(), false},
        {QString(), QString(), QString(), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.entry.toStdString());
        const WelcomeRecentRow shown = welcomeRecentRow(row.entry);
        EXPECT_EQ(shown.caption, row.caption);
        EXPECT_EQ(shown.path, row.path);
        EXPECT_EQ(shown.showIcon, row.icon);
    }
}

TEST(RecentFiles, BothStoresHoldTheSameListAndLoseEmptiedEntries)
{
    // The log is enabled so that each save the store makes can be counted below.
    test::TestContext context;
    context.enableLog();
    const SettingsStore &store = context->settings;
    // The fourth add repeats a.xml while c.xml is on top, so a.xml moves back up rather than being
    // listed twice; nullopt means the write succeeded.
    for (const QString &path : {u"/w/a.xml"_s, u"/w/b.xml"_s, u"/w/c.xml"_s, u"/w/a.xml"_s})
        EXPECT_EQ(store.addRecentFile(path, context->log), std::nullopt);

    // After the four adds the list is a, c, b, and the two unused slots are empty.
    const std::array<QString, 5> expected{u"/w/a.xml"_s, u"/w/c.xml"_s, u"/w/b.xml"_s, QString(),
                                          QString()};
    std::array<QString, 5> recent;
    store.loadRecentFiles(recent, context->log);
    EXPECT_EQ(recent, expected);
    // The recent-items captions follow the same order, with the placeholder caption in each unused
    // slot.
    EXPECT_EQ(store.recentItemCaptions(),
              (std::array<QString, 5>{u"/w/a.xml"_s, u"/w/c.xml"_s, u"/w/b.xml"_s,
                                      u"-- no recent item --"_s, u"-- no recent item --"_s}));
    // One save per add, the moved-up repeat included.
    EXPECT_EQ(context.logTexts().count(u"Function Called:  saveRecentFiles"_s), 4);

    // Taking files off leaves entries that read as never written.
    EXPECT_EQ(store.removeRecentFile(u"/w/c.xml"_s, context->log), std::nullopt);
    EXPECT_EQ(store.removeRecentFile(u"/w/a.xml"_s, context->log), std::nullopt);
    EXPECT_EQ(store.removeRecentFile(u"/w/b.xml"_s, context->log), std::nullopt);
    store.loadRecentFiles(recent, context->log);
    EXPECT_EQ(recent[0], u"<No Recent Files>");
    for (const QString &caption : store.recentItemCaptions())
        EXPECT_EQ(caption, u"-- no recent item --");
    IniFile settingsFile(store.settingsFilePath());
    // A nullopt from load means the file was read, so the missing values below really are absent.
    ASSERT_EQ(settingsFile.load(), std::nullopt);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(settingsFile.value(u"Recent", u"Recent%1"_s.arg(i)), std::nullopt);
}

TEST(RecentFiles, AStoreThatCannotBeWrittenIsReported)
{
    test::TestContext context;
    const SettingsStore &store = context->settings;
    // A folder at the recent-items path makes the save fail, and addRecentFile returns the failure
    // text instead of nullopt.
    QDir().mkpath(store.recentItemsFilePath()); // a folder where the file should be
    EXPECT_NE(store.addRecentFile(u"/w/a.xml"_s, context->log), std::nullopt);
}

TEST(SettingsStore, SaveAllSettingsWritesEveryFlagThenReadsThemBack)
{
    // Runs once with every flag on and once with every flag off, so the test can tell a written 1
    // from a written 0.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "all ticked" : "none ticked");
        test::TestContext context;
        context.enableLog();
        const SettingsStore &store = context->settings;
        Settings flags;
        flags.GridShow = flags.GridSnap = flags.ToolbarText = flags.ShowSplash = flags.AutoUpdate =
            on ? kTrue : kFalse;
        Settings appSettings;
        // appSettings starts opposite to flags on two fields, so matching values afterwards can
        // only come from saveAllSettings reading the store back.
        appSettings.GridShow = appSettings.AutoUpdate = on ? kFalse : kTrue;
        ASSERT_EQ(store.saveAllSettings(flags, appSettings, context->log), std::nullopt);

        const QString value = on ? u"1"_s : u"0"_s;
        // A flag is stored as the text 1 or 0; the "?" default would show a key that was never
        // written.
        for (const char *name : {"GridShow", "GridSnap", "ToolbarText", "ShowSplash", "AutoUpdate"})
            EXPECT_EQ(store.readSetting(u"Settings"_s, QString::fromLatin1(name), u"?"_s), value)
                << name;
        EXPECT_EQ(appSettings.GridShow, flags.GridShow);
        EXPECT_EQ(appSettings.AutoUpdate, flags.AutoUpdate);
        const QStringList log = context.logTexts();
        // The last two log lines show the order: the save comes first, then the read-back.
        EXPECT_EQ(log.mid(log.size() - 2), (QStringList{u"Function Called:  saveAllSettings"_s,
                                                        u"Function Called:  loadAllSettings"_s}));
    }
}

TEST(SettingsStore, SaveAllSettingsIntoAReadOnlyStoreKeepsTheOldFlags)
{
    test::TestContext context;
    const SettingsStore &store = context->settings;
    QDir().mkpath(QFileInfo(store.settingsFilePath()).absolutePath());
    QFile file(store.settingsFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Settings]\nGridShow=1\n");
    file.close();
    // Once the file is readable by its owner only, saveAllSettings must fail with a non-empty
    // message.
    QFile::setPermissions(store.settingsFilePath(), QFile::ReadOwner);

    Settings flags;
    flags.GridShow = kFalse;
    Settings appSettings;
    const std::optional<QString> failure = store.saveAllSettings(flags, appSettings, context->log);
    ASSERT_NE(failure, std::nullopt);
    EXPECT_FALSE(failure->isEmpty());
    // Even after the failed save, appSettings is reloaded from the file, so GridShow comes from
    // the GridShow=1 already stored and not from the kFalse that was passed in.
    EXPECT_EQ(appSettings.GridShow, kTrue) << "read back unchanged from the store";
}

TEST(ProgramVersion, Caption)
{
    // The parts are printed as plain decimals after a "v", with no padding.
    EXPECT_EQ(versionCaption(0, 1, 64), u"v0.1.64");
    EXPECT_EQ(versionCaption(10, 0, 7), u"v10.0.7");
    // programVersionCaption uses the version string the build defines.
    EXPECT_EQ(programVersionCaption(), u"v" PANECRAFT_VERSION ""_s);
}

TEST(SampleFile, BesideTheProgramFirstThenUnderShare)
{
    // The temporary folder stands as an install prefix with bin and share beneath it.
    QTemporaryDir prefix;
    const QString bin = prefix.filePath(u"bin"_s);
    QDir().mkpath(bin);
    // Returns nullopt while neither place has the file.
    EXPECT_EQ(findSampleFile(bin), std::nullopt);

    const QString shared = prefix.filePath(u"share/panecraft/Sample.xml"_s);
    QDir().mkpath(QFileInfo(shared).absolutePath());
    // Opening for writing creates an empty file, and the file only needs to exist.
    QFile(shared).open(QIODevice::WriteOnly);
    // The share location is found from the bin folder's parent and returned as a cleaned path.
    EXPECT_EQ(findSampleFile(bin), QDir::cleanPath(shared));

    const QString beside = prefix.filePath(u"bin/Sample.xml"_s);
    QFile(beside).open(QIODevice::WriteOnly);
    // With files in both places, the one beside the program wins.
    EXPECT_EQ(findSampleFile(bin), QDir::cleanPath(beside));
}
