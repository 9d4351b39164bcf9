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
    context->log.writeLog(QString(), false, true);
    EXPECT_FALSE(QFile::exists(context->log.logFilePath()));

    // A folder of that name is no marker.
    QDir(context.programFolder()).mkdir(QStringLiteral("enable_log"));
    context->log.writeLog(QStringLiteral("hello"));
    EXPECT_FALSE(QFile::exists(context->log.logFilePath()));
}

TEST(Log, LinesStampsTruncationAndMarkerTestedEveryCall)
{
    test::TestContext context;
    context.enableLog();
    context->log.writeLog(QStringLiteral("old"));
    context->log.writeLog(QString(), false, true);
    context->log.writeLog(QStringLiteral("banner"), false);
    context->log.writeLog(QString());
    EXPECT_EQ(context.logTexts(), (QStringList{QString(), QStringLiteral("banner"), QString()}));

    const QByteArray bytes = context.logBytes();
    EXPECT_TRUE(bytes.startsWith("\r\nbanner\r\n")) << "plain lines, CR LF, the old log gone";
    EXPECT_TRUE(bytes.endsWith("   -  \r\n")) << "an empty stamped text ends in the separator";

    QFile::remove(context->log.markerPath());
    context->log.writeLog(QStringLiteral("unseen"));
    context.enableLog();
    context->log.writeLog(QStringLiteral("seen"));
    EXPECT_EQ(context.logTexts().last(), u"seen");
    EXPECT_FALSE(context.logTexts().contains(QStringLiteral("unseen")));
}

TEST(Log, StampIsShortDateLongTimeAndSeparator)
{
    const QDateTime moment(QDate(2026, 3, 4), QTime(5, 6, 7));
    const QLocale locale = QLocale::system();
    EXPECT_EQ(Log::stampFor(moment), locale.toString(moment.date(), QLocale::ShortFormat) + u' '
                                         + locale.toString(moment.time(), QLocale::LongFormat)
                                         + QStringLiteral("   -  "));
}

TEST(Log, UnwritableLogIsSkippedSilently)
{
    test::TestContext context;
    context.enableLog();
    // The log path is a folder: it cannot be opened, and writeLog just returns.
    QDir(context.programFolder()).mkdir(QStringLiteral("PanecraftLog.txt"));
    context->log.writeLog(QStringLiteral("line"));
    context->log.writeLog(QString(), false, true);
    EXPECT_TRUE(QFileInfo(context->log.logFilePath()).isDir());
}
