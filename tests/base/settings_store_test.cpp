#include "base/settings_store.h"
#include "test_context.h"

#include <QSettings>

#include <gtest/gtest.h>

using namespace panecraft;

TEST(SettingsStore, EmptyStoreGivesEveryDefault)
{
    test::TestContext context;
    Settings settings{};
    settings.GridShow = settings.GridSnap = settings.ShowSplash = 0;
    context->settings.loadAllSettings(settings, context->log);
    EXPECT_EQ(settings.GridShow, -1);
    EXPECT_EQ(settings.GridSnap, -1);
    EXPECT_EQ(settings.ToolbarText, -1);
    EXPECT_EQ(settings.ShowSplash, -1);
    EXPECT_EQ(settings.AutoUpdate, -1);
    EXPECT_EQ(settings.GridSize, 10);

    std::array<QString, 5> recent;
    context->settings.loadRecentFiles(recent, context->log);
    EXPECT_EQ(recent[0], u"<No Recent Files>");
    for (int i = 1; i < 5; ++i)
        EXPECT_TRUE(recent[std::size_t(i)].isEmpty());
    for (const QString &caption : context->settings.recentItemCaptions())
        EXPECT_EQ(caption, u"-- no recent item --");
}

TEST(SettingsStore, FlagTexts)
{
    struct Row
    {
        const char *text;
        std::int16_t flag;
    };
    const Row rows[] = {
        {"0", 0},    {"1", -1},   {"True", -1}, {"false", 0}, {"FALSE", 0},
        {"7", -1},   {"-1", -1},  {"junk", -1}, {"", -1},     {"0.0", 0},
    };
    test::TestContext context;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        context->settings.writeSetting(QStringLiteral("Settings"), QStringLiteral("GridSnap"),
                                       QString::fromLatin1(row.text));
        Settings settings;
        context->settings.loadAllSettings(settings, context->log);
        EXPECT_EQ(settings.GridSnap, row.flag);
    }
}

TEST(SettingsStore, WrittenFlagsReadBackAndLiveWhereExpected)
{
    test::TestContext context;
    Settings settings;
    settings.GridShow = 0;
    settings.ShowSplash = 0;
    context->settings.saveAllSettings(settings, context->log);

    const QSettings raw(context->settings.settingsFilePath(), QSettings::IniFormat);
    EXPECT_EQ(raw.value(QStringLiteral("Settings/GridShow")).toString(), u"0");
    EXPECT_EQ(raw.value(QStringLiteral("Settings/GridSnap")).toString(), u"1");
    EXPECT_TRUE(context->settings.settingsFilePath().endsWith(u"/Quilloria/Panecraft.conf"));

    Settings back{};
    context->settings.loadAllSettings(back, context->log);
    EXPECT_EQ(back.GridShow, 0);
    EXPECT_EQ(back.ShowSplash, 0);
    EXPECT_EQ(back.GridSnap, -1);

    QSettings recentItems(context->settings.recentItemsFilePath(), QSettings::IniFormat);
    recentItems.setValue(QStringLiteral("Recent Items/2"), QStringLiteral("/tmp/x.xml"));
    recentItems.sync();
    EXPECT_EQ(context->settings.recentItemCaptions()[1], u"/tmp/x.xml");

    // Values longer than the 255 characters the store reads into read as missing.
    const QString longest(255, u'x');
    context->settings.writeSetting(QStringLiteral("Recent"), QStringLiteral("Recent1"), longest);
    std::array<QString, 5> recent;
    context->settings.loadRecentFiles(recent, context->log);
    EXPECT_EQ(recent[0], longest);
    context->settings.writeSetting(QStringLiteral("Recent"), QStringLiteral("Recent1"),
                                   longest + u'x');
    context->settings.loadRecentFiles(recent, context->log);
    EXPECT_EQ(recent[0], u"<No Recent Files>");
}
