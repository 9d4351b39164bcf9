/*
 * Tests SettingsStore's two INI-style files through reads, writes and files written by hand. Each
 * case builds its own test::TestContext, so every store starts from fresh files. writeFile and
 * fileBytes handle raw bytes, which lets the tests see line ends, byte-order marks, NULs and
 * non-UTF-8 bytes exactly as stored. The cases cover the defaults and clamping loadAllSettings
 * applies, the exact text saveAllSettings and writeSetting produce, and how hand-made file forms
 * are parsed. A write that could not be read back as given is refused, and so is a write to a
 * folder or a read-only file; each refusal returns a message and leaves the file's bytes
 * unchanged.
 */
#include "base/ini_file.h"
#include "base/settings_store.h"
#include "test_context.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace panecraft;
using namespace Qt::StringLiterals;
using namespace std::string_view_literals;

namespace {

// Creates the missing parent folders first; a failed ASSERT here returns from this helper only,
// and the calling test goes on.
void writeFile(const QString &path, std::string_view bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The explicit size writes every byte, embedded NULs included.
    file.write(bytes.data(), qint64(bytes.size()));
}

// As a std::string, which test failures show as readable text.
std::string fileBytes(const QString &path)
{
    QFile file(path);
    // A missing or unopenable file reads as an empty string, so a comparison fails visibly instead
    // of throwing.
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// Slot 0 of the loaded list is the Recent1 entry of the settings file.
QString recentFile1(const SettingsStore &store, const Log &log)
{
    std::array<QString, 5> recent;
    store.loadRecentFiles(recent, log);
    return recent[0];
}

} // namespace

TEST(SettingsStore, EmptyStoreGivesEveryDefault)
{
    test::TestContext context;
    Settings settings{};
    // These fields start at 0 so that the -1 defaults must come from loadAllSettings and not from
    // Settings' own initial values.
    settings.GridShow = settings.GridSnap = settings.ShowSplash = 0;
    context->settings.loadAllSettings(settings, context->log);
    EXPECT_EQ(settings.GridShow, -1);
    EXPECT_EQ(settings.GridSnap, -1);
    EXPECT_EQ(settings.ToolbarText, -1);
    EXPECT_EQ(settings.ShowSplash, -1);
    EXPECT_EQ(settings.AutoUpdate, -1);
    EXPECT_EQ(settings.KeepRecovery, -1);
    // The interval defaults to 30 seconds and the grid size to 10.
    EXPECT_EQ(settings.RecoveryInterval, 30);
    EXPECT_EQ(settings.GridSize, 10);

    std::array<QString, 5> recent;
    context->settings.loadRecentFiles(recent, context->log);
    // An empty store shows the placeholder in slot 0 and leaves the other four slots empty.
    EXPECT_EQ(recent[0], u"<No Recent Files>");
    for (int i = 1; i < 5; ++i)
        EXPECT_TRUE(recent[std::size_t(i)].isEmpty());
    for (const QString &caption : context->settings.recentItemCaptions())
        EXPECT_EQ(caption, u"-- no recent item --");
}

TEST(SettingsStore, RecoveryIntervalIsReadWithinTheRangeTheOptionsOffer)
{
    // The range is 10 to 300: 9 and -30 rise to 10, and 5000 falls to 300. Surrounding blanks are
    // trimmed, and text that is not a whole number, such as 12.5, junk or an empty value, gives
    // the default 30.
    const std::pair<const char *, int> rows[] = {
        {"45", 45},    {" 120 ", 120}, {"10", 10},   {"300", 300}, {"9", 10},
        {"5000", 300}, {"-30", 10},    {"junk", 30}, {"", 30},     {"12.5", 30},
    };
    test::TestContext context;
    // One context serves every row, because each write replaces the same key, so each load sees
    // only that row's text.
    for (const auto &[text, seconds] : rows) {
        SCOPED_TRACE(text);
        context->settings.writeSetting(QStringLiteral("Settings"),
                                       QStringLiteral("RecoveryInterval"),
                                       QString::fromLatin1(text));
        Settings settings;
        context->settings.loadAllSettings(settings, context->log);
        EXPECT_EQ(settings.RecoveryInterval, seconds);
    }
}

TEST(SettingsStore, FlagTexts)
{
    struct Row
    {
        const char *text;
        std::int16_t flag;
    };
    // Only 0, "false" in any case and 0.0 read as 0; any other text, including an empty value and
    // junk, reads as -1.
    const Row rows[] = {
        {"0", 0},  {"1", -1},  {"True", -1}, {"false", 0}, {"FALSE", 0},
        {"7", -1}, {"-1", -1}, {"junk", -1}, {"", -1},     {"0.0", 0},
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
    Settings back{};
    // saveAllSettings writes the flags, then reads them back into its second argument.
    EXPECT_EQ(context->settings.saveAllSettings(settings, back, context->log), std::nullopt);

    // Lines end in LF, and each flag is written as 1 or 0. The fields not set above are written as
    // 1, and GridSize is not one of the keys.
    EXPECT_EQ(fileBytes(context->settings.settingsFilePath()),
              "[Settings]\nGridShow=0\nGridSnap=1\nToolbarText=1\nShowSplash=0\nAutoUpdate=1\n"
              "KeepRecovery=1\nRecoveryInterval=30\n");
    // The settings file's folder and file name are fixed, whatever the context's base location.
    EXPECT_TRUE(context->settings.settingsFilePath().endsWith(u"/Quilloria/Panecraft.conf"));

    // saveAllSettings reads the flags back into AppSettings.
    EXPECT_EQ(back.GridShow, 0);
    EXPECT_EQ(back.ShowSplash, 0);
    EXPECT_EQ(back.GridSnap, -1);

    // recentItemCaptions reads the Recent Items keys "1" to "5" from the other file, so key "2"
    // lands at index 1.
    IniFile recentItems(context->settings.recentItemsFilePath());
    recentItems.setValue(u"Recent Items", u"2", u"/tmp/x.xml");
    ASSERT_EQ(recentItems.save(), std::nullopt);
    EXPECT_EQ(context->settings.recentItemCaptions()[1], u"/tmp/x.xml");

    // A recent file deep in folders: values of any length read back whole.
    const QString deepPath =
        QStringLiteral("/home/me/") + QString(1000, u'x') + QStringLiteral(".xml");
    context->settings.writeSetting(QStringLiteral("Recent"), QStringLiteral("Recent1"), deepPath);
    std::array<QString, 5> recent;
    context->settings.loadRecentFiles(recent, context->log);
    EXPECT_EQ(recent[0], deepPath);
}

// Paths as users have them: none of these characters has a meaning of its own in the files.
TEST(SettingsStore, EveryStoredTextReadsBackExactly)
{
    const struct
    {
        const char *name;
        const char *text;
    } rows[] = {
        {"comma", "/home/me/Windows, old/main.xml"},
        {"backslashes", R"(C:\dialogs\new\x41.xml\)"},
        {"semicolon", "/home/me/a;b.xml"},
        {"invalid marker", "@Invalid()"},
        {"other markers", "@ByteArray(x) @Variant(y)"},
        {"percent escapes", "%20%U0041.xml"},
        {"leading blank", " /home/me/lead.xml"},
        {"trailing blanks", "/home/me/trail.xml  "},
        {"tabs", "\ta\tb.xml\t"},
        {"non-ASCII", "Größe/日本.xml"},
        {"equals sign", "/home/me/a=b.xml"},
        {"quotes", R"("/home/me/q.xml" 'x')"},
        {"hash first", "#1.xml"},
        {"semicolon first", ";1.xml"},
        {"a header", "[Recent]"},
    };
    // Each text is checked twice: once in a file written by hand, and once after the program
    // writes it.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString text = QString::fromUtf8(row.text);
        {
            SCOPED_TRACE("written by hand");
            test::TestContext context;
            const SettingsStore &store = context->settings;
            writeFile(store.settingsFilePath(),
                      std::string("[Recent]\nRecent1=") + row.text + "\n");
            writeFile(store.recentItemsFilePath(),
                      std::string("[Recent Items]\n1=") + row.text + "\n");
            // Blanks, tabs, quotes and escapes are taken verbatim from after the '=', so what is
            // read is exactly what the row holds.
            EXPECT_EQ(store.readSetting(u"Recent"_s, u"Recent1"_s, u"default"_s), text);
            EXPECT_EQ(recentFile1(store, context->log), text);
            EXPECT_EQ(store.recentItemCaptions()[0], text);
        }
        {
            SCOPED_TRACE("written by the program");
            test::TestContext context;
            const SettingsStore &store = context->settings;
            ASSERT_EQ(store.writeSetting(u"Recent"_s, u"Recent1"_s, text), std::nullopt);
            // The program writes the value without quoting or escaping, so the bytes equal the
            // hand-written form.
            EXPECT_EQ(fileBytes(store.settingsFilePath()),
                      std::string("[Recent]\nRecent1=") + row.text + '\n');
            EXPECT_EQ(store.readSetting(u"Recent"_s, u"Recent1"_s, u"default"_s), text);
            EXPECT_EQ(recentFile1(store, context->log), text);

            IniFile recentItems(store.recentItemsFilePath());
            ASSERT_EQ(recentItems.setValue(u"Recent Items", u"1", text), std::nullopt);
            ASSERT_EQ(recentItems.save(), std::nullopt);
            EXPECT_EQ(store.recentItemCaptions()[0], text);
        }
    }
}

TEST(SettingsStore, FileForms)
{
    const struct
    {
        const char *name;
        std::string_view file;
        const char *gridShow;
    } rows[] = {
        {"CR LF line ends", "[Settings]\r\nGridShow=a b\r\nGridSnap=1\r\n", "a b"},
        {"byte-order mark", "\xEF\xBB\xBF[Settings]\nGridShow=x\n", "x"},
        {"no line end at the end", "[Settings]\nGridShow=x", "x"},
        {"the first of two entries", "[Settings]\nGridShow=first\nGridShow=second\n", "first"},
        {"a section given twice", "[Settings]\nGridSnap=1\n[Recent]\n[Settings]\nGridShow=x\n",
         "x"},
        {"blanks around the key", "[Settings]\n  GridShow =  0 \n", "  0 "},
        {"blanks around the header", "  [Settings] \nGridShow=x\n", "x"},
        {"names are case-sensitive", "[settings]\nGridShow=x\n[Settings]\ngridshow=y\n", "default"},
        {"comments", "[Settings]\n;GridShow=c\n  #GridShow=d\nGridShow=e\n", "e"},
        {"a line without '='", "[Settings]\nGridShow\nGridShow=x\n", "x"},
        {"before any section", "GridShow=x\n[Settings]\n", "default"},
        {"in another section", "[Recent]\nGridShow=x\n[Settings]\nGridSnap=1\n", "default"},
        {"empty value", "[Settings]\nGridShow=\nGridShow=x\n", "default"},
        {"a NUL ends the text", "[Settings]\nGridShow=ab\0cd\n"sv, "ab"},
        {"empty file", "", "default"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        test::TestContext context;
        // Each row starts from a fresh context, so only that row's bytes are in the file.
        writeFile(context->settings.settingsFilePath(), row.file);
        EXPECT_EQ(context->settings.readSetting(u"Settings"_s, u"GridShow"_s, u"default"_s),
                  QString::fromUtf8(row.gridShow));
    }
}

TEST(SettingsStore, WritingChangesOnlyItsOwnLine)
{
    test::TestContext context;
    const SettingsStore &store = context->settings;
    // Holds a byte-order mark, CR LF ends, comments, a shadowed duplicate, a line with no '=' and
    // non-UTF-8 bytes, all of which a write must keep.
    const std::string_view before = "\xEF\xBB\xBF; written by hand\r\n"
                                    "[Settings]\r\n"
                                    "GridShow = 1\r\n"
                                    "GridShow=shadowed\r\n"
                                    "not an entry\r\n"
                                    "GridSnap=1\r\n"
                                    "\r\n"
                                    "# recent files\r\n"
                                    "[Recent]\r\n"
                                    "Recent1=C:\\a, b.xml\r\n"
                                    "[Other]\r\n"
                                    "Bytes=\xFF\xFE not UTF-8"sv;
    writeFile(store.settingsFilePath(), before);

    // Only the text after the '=' of the first GridShow line changes, and "GridShow " keeps its
    // blank.
    ASSERT_EQ(store.writeSetting(u"Settings"_s, u"GridShow"_s, u"0"_s), std::nullopt);
    // A new key goes after the last entry of its section, before the blank line, in the file's CR
    // LF style.
    ASSERT_EQ(store.writeSetting(u"Settings"_s, u"ToolbarText"_s, u"1"_s), std::nullopt);
    // A new section is added at the end, after a CR LF closes the last line and one blank line
    // follows, and the value's leading blank is kept.
    ASSERT_EQ(store.writeSetting(u"New Section"_s, u"Key"_s, u" v"_s), std::nullopt);
    EXPECT_EQ(fileBytes(store.settingsFilePath()),
              std::string("\xEF\xBB\xBF; written by hand\r\n"
                          "[Settings]\r\n"
                          "GridShow =0\r\n" // what follows '=' is the value
                          "GridShow=shadowed\r\n"
                          "not an entry\r\n"
                          "GridSnap=1\r\n"
                          "ToolbarText=1\r\n"
                          "\r\n"
                          "# recent files\r\n"
                          "[Recent]\r\n"
                          "Recent1=C:\\a, b.xml\r\n"
                          "[Other]\r\n"
                          "Bytes=\xFF\xFE not UTF-8\r\n"
                          "\r\n"
                          "[New Section]\r\n"
                          "Key= v\r\n"));
    EXPECT_EQ(store.readSetting(u"Settings"_s, u"GridShow"_s, u"default"_s), u"0");
    // The Recent entry, with its comma and backslash, reads back untouched by the rewrite.
    EXPECT_EQ(recentFile1(store, context->log), u"C:\\a, b.xml");
}

// What cannot be read back as given is refused, and the file keeps its old text.
TEST(SettingsStore, UnstorableWritesChangeNothing)
{
    // Each row holds a line break, a NUL or a lone surrogate, or a key or section that would parse
    // as something else: an '=', blanks to be trimmed, a comment or header start, or an empty
    // name.
    const struct
    {
        const char *name;
        QString section;
        QString key;
        QString value;
    } rows[] = {
        {"LF", u"Settings"_s, u"GridShow"_s, u"0\nGridSnap=0"_s},
        {"CR LF", u"Settings"_s, u"GridShow"_s, u"0\r\n"_s},
        {"CR", u"Settings"_s, u"GridShow"_s, u"a\rb"_s},
        {"NUL", u"Settings"_s, u"GridShow"_s, QString::fromUtf16(u"a\0b", 3)},
        {"lone surrogate", u"Settings"_s, u"GridShow"_s, QString(QChar(0xD800))},
        {"line break in the key", u"Settings"_s, u"Grid\nShow"_s, u"0"_s},
        {"line break in the section", u"Settings]\n[X"_s, u"GridShow"_s, u"0"_s},
        {"'=' in the key", u"Settings"_s, u"Grid=Show"_s, u"0"_s},
        {"blank around the key", u"Settings"_s, u"GridShow "_s, u"0"_s},
        {"comment key", u"Settings"_s, u";GridShow"_s, u"0"_s},
        {"header key", u"Settings"_s, u"[GridShow"_s, u"0"_s},
        {"empty key", u"Settings"_s, QString(), u"0"_s},
        {"empty section", QString(), u"GridShow"_s, u"0"_s},
    };
    const std::string_view before = "[Settings]\nGridShow=1\n";
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        test::TestContext context;
        const SettingsStore &store = context->settings;
        writeFile(store.settingsFilePath(), before);
        // writeSetting returns a message rather than nullopt, and the byte check below shows
        // nothing was written.
        EXPECT_NE(store.writeSetting(row.section, row.key, row.value), std::nullopt);
        EXPECT_EQ(fileBytes(store.settingsFilePath()), before);
    }
}

TEST(SettingsStore, UnreadableOrReadOnlyFileIsNeverReplaced)
{
    {
        SCOPED_TRACE("a folder in the file's place");
        test::TestContext context;
        const SettingsStore &store = context->settings;
        // With a folder in the file's place, loading falls back to the defaults, so GridShow's 0
        // becomes -1.
        QDir().mkpath(store.settingsFilePath());
        Settings settings;
        settings.GridShow = 0;
        context->settings.loadAllSettings(settings, context->log);
        EXPECT_EQ(settings.GridShow, -1) << "the default";
        EXPECT_NE(store.writeSetting(u"Settings"_s, u"GridShow"_s, u"0"_s), std::nullopt);
        // The failed write leaves the folder where it is instead of replacing it with a file.
        EXPECT_TRUE(QFileInfo(store.settingsFilePath()).isDir());
    }
    {
        SCOPED_TRACE("a read-only file");
        test::TestContext context;
        const SettingsStore &store = context->settings;
        writeFile(store.settingsFilePath(), "[Settings]\nGridShow=1\n");
        // Owner read-only: the write fails, and the old value 1 still reads back.
        QFile::setPermissions(store.settingsFilePath(), QFile::ReadOwner);
        EXPECT_NE(store.writeSetting(u"Settings"_s, u"GridShow"_s, u"0"_s), std::nullopt);
        EXPECT_EQ(store.readSetting(u"Settings"_s, u"GridShow"_s, u"default"_s), u"1");
    }
}
