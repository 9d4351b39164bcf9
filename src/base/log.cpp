#include "base/log.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace panecraft {

Log::Log(QString programFolder)
    : m_programFolder(std::move(programFolder))
{}

QString Log::markerPath() const
{
    return m_programFolder + QStringLiteral("/enable_log");
}

QString Log::logFilePath() const
{
    return m_programFolder + QStringLiteral("/PanecraftLog.txt");
}

bool Log::isEnabled() const
{
    // Only an ordinary file counts; the test runs on every call so the marker can come and go.
    const QFileInfo marker(markerPath());
    return marker.exists() && marker.isFile() && !marker.isHidden();
}

QString timeFormatWithoutZone(QString format)
{
    const auto isSeparator = [](QChar c) { return c.isSpace() || c == u','; };
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format.at(i) == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (quoted || format.at(i) != u't')
            continue;
        // The zone designator: a run of 't', with brackets that enclose nothing else.
        qsizetype begin = i;
        qsizetype end = i;
        while (end < format.size() && format.at(end) == u't')
            ++end;
        if (begin > 0 && end < format.size() &&
            ((format.at(begin - 1) == u'(' && format.at(end) == u')') ||
             (format.at(begin - 1) == u'[' && format.at(end) == u']'))) {
            --begin;
            ++end;
        }
        // The blanks and commas that set it apart from the time: those before it, or those after
        // it when it leads the format.
        while (begin > 0 && isSeparator(format.at(begin - 1)))
            --begin;
        if (begin == 0) {
            while (end < format.size() && isSeparator(format.at(end)))
                ++end;
        }
        format.remove(begin, end - begin);
        i = begin - 1;
    }
    return format;
}

QString Log::stampFor(const QDateTime &moment, const QLocale &locale)
{
    // The locale's long time names the time zone, which the stamp leaves out.
    const QString timeFormat = timeFormatWithoutZone(locale.timeFormat(QLocale::LongFormat));
    return locale.toString(moment.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(moment.time(), timeFormat) + QStringLiteral("   -  ");
}

void Log::writeLog(const QString &text, bool stamped, bool startNew) const
{
    if (!isEnabled())
        return;
    QFile file(logFilePath());
    const QIODevice::OpenMode mode = startNew ? (QIODevice::WriteOnly | QIODevice::Truncate)
                                              : (QIODevice::WriteOnly | QIODevice::Append);
    if (!file.open(mode))
        return; // the program never fails because of its log
    const QString line =
        (stamped ? stampFor(QDateTime::currentDateTime()) + text : text) + QStringLiteral("\r\n");
    file.write(line.toLocal8Bit());
}

} // namespace panecraft
