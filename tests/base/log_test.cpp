/*
 * Tests the logger in the test context and its two static helpers. writeLog writes only while the
 * marker file exists, and it checks for the marker on every call. A truncating call empties the
 * log before writing, and lines end in CR LF. stampFor builds a stamp from the locale's short
 * date, a time with any zone field removed, and a fixed separator. timeFormatWithoutZone does that
 * removal, and a log path that cannot be opened is passed over without an error.
 */
#include "base/log.h"
#include "test_context.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace panecraft;

TEST(Log, NothingWithoutTheMarker)
{
    test::TestContext context;
    context->log.writeLog(QStringLiteral("hello"));
    // The third argument empties the file first, so a truncating call without the marker must also
    // leave no file behind.
    context->log.writeLog(QString(), false, true);
    EXPECT_FALSE(QFile::exists(context->log.logFilePath()));

    // A folder of that name is no marker.
    QDir(context.programFolder()).mkdir(QStringLiteral("enable_log"));
    // Only a file counts as the marker, so this call still writes nothing.
    context->log.writeLog(QStringLiteral("hello"));
    EXPECT_FALSE(QFile::exists(context->log.logFilePath()));
}

TEST(Log, LinesStampsTruncationAndMarkerTestedEveryCall)
{
    test::TestContext context;
    context.enableLog();
    // This line exists only so the truncating call below has something to remove.
    context->log.writeLog(QStringLiteral("old"));
    // Empties the log, then writes one empty unstamped line: that is the leading CR LF the byte
    // check below expects.
    context->log.writeLog(QString(), false, true);
    context->log.writeLog(QStringLiteral("banner"), false);
    // The default arguments stamp the line, so an empty text leaves only the stamp and its
    // separator.
    context->log.writeLog(QString());
    // logTexts gives each line's text without its stamp, so the stamped empty line reads as an
    // empty string, like the unstamped one.
    EXPECT_EQ(context.logTexts(), (QStringList{QString(), QStringLiteral("banner"), QString()}));

    const QByteArray bytes = context.logBytes();
    EXPECT_TRUE(bytes.startsWith("\r\nbanner\r\n")) << "plain lines, CR LF, the old log gone";
    EXPECT_TRUE(bytes.endsWith("   -  \r\n")) << "an empty stamped text ends in the separator";

    // Removing the marker between calls must stop the very next write: "unseen" never reaches the
    // file, and "seen" does once the marker is back.
    QFile::remove(context->log.markerPath());
    context->log.writeLog(QStringLiteral("unseen"));
    context.enableLog();
    context->log.writeLog(QStringLiteral("seen"));
    EXPECT_EQ(context.logTexts().last(), u"seen");
    EXPECT_FALSE(context.logTexts().contains(QStringLiteral("unseen")));
}

TEST(Log, StampIsShortDateLongTimeWithoutZoneAndSeparator)
{
    // Every field of this moment is a single digit, so each row shows which fields a locale
    // zero-pads and how it orders them.
    const QDateTime moment(QDate(2026, 3, 4), QTime(5, 6, 7));
    const struct
    {
        const char *locale;
        const char *stamp;
    } rows[] = {
        {"en_US", "3/4/26 5:06:07 AM   -  "},
        {"de_DE", "04.03.26 05:06:07   -  "},
        {"C", "4 Mar 2026 05:06:07   -  "},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.locale);
        EXPECT_EQ(Log::stampFor(moment, QLocale(QLatin1StringView(row.locale))),
                  QString::fromUtf8(row.stamp));
    }

    // No locale leaves the zone's name, or a blank, comma or bracket that only set it apart.
    const QString zone = moment.timeZoneAbbreviation();
    // Runs over every locale Qt knows, so no locale's time format can leave a zone, or its
    // separator, in the stamp.
    for (const QLocale &locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                          QLocale::AnyTerritory)) {
        SCOPED_TRACE(locale.name().toStdString());
        const QString stamp = Log::stampFor(moment, locale);
        const QString date = locale.toString(moment.date(), QLocale::ShortFormat) + u' ';
        ASSERT_TRUE(stamp.startsWith(date));
        ASSERT_TRUE(stamp.endsWith(QStringLiteral("   -  ")));
        // The time is what remains after the date and its one blank, minus the six-character
        // separator; for en_US, "3/4/26 5:06:07 AM   -  " leaves "5:06:07 AM".
        const QString time = stamp.mid(date.size(), stamp.size() - date.size() - 6);
        // Some systems give no abbreviation; an empty zone would match every string, so that case
        // is passed.
        EXPECT_TRUE(zone.isEmpty() || !time.contains(zone)) << time.toStdString();
        EXPECT_FALSE(time.isEmpty() || time.front().isSpace() || time.back().isSpace() ||
                     time.endsWith(u',') || time.contains(u"()") || time.contains(u"[]"))
            << time.toStdString();
    }
}

TEST(Log, ZoneLeavesTheTimeFormat)
{
    const struct
    {
        const char *format;
        const char *withoutZone;
    } rows[] = {
        {"h:mm:ss AP t", "h:mm:ss AP"},  // at the end
        {"t APh:mm:ss", "APh:mm:ss"},    // at the start
        {"HH:mm t ss", "HH:mm ss"},      // inside
        {"h:mm:ss AP, t", "h:mm:ss AP"}, // after a comma
        {"HH:mm:ss (t)", "HH:mm:ss"},    // in brackets
        {"APh:mm:ss [t]", "APh:mm:ss"},
        {"H:mm:ss 'ч'. t", "H:mm:ss 'ч'."},      // quoted text before it
        {"'at' HH:mm:ss tttt", "'at' HH:mm:ss"}, // a 't' inside quotes is text
        {"'it''s' HH:mm t", "'it''s' HH:mm"},
        {"HH:mm:ss\u202Ft", "HH:mm:ss"}, // a narrow no-break space
        {"HH:mm:ss", "HH:mm:ss"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.format);
        // Each 't' field outside quotes goes, along with the blank, comma or bracket pair that set
        // it apart; quoted text, including doubled quotes, is kept as it is.
        EXPECT_EQ(timeFormatWithoutZone(QString::fromUtf8(row.format)),
                  QString::fromUtf8(row.withoutZone));
    }
}

TEST(Log, UnwritableLogIsSkippedSilently)
{
    test::TestContext context;
    context.enableLog();
    // The log path is a folder: it cannot be opened, and writeLog just returns.
    QDir(context.programFolder()).mkdir(QStringLiteral("PanecraftLog.txt"));
    context->log.writeLog(QStringLiteral("line"));
    context->log.writeLog(QString(), false, true);
    // Neither the plain call nor the truncating one removed or replaced the folder.
    EXPECT_TRUE(QFileInfo(context->log.logFilePath()).isDir());
}
