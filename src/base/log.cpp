#include "base/log.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace panecraft {

Log::Log(QString programFolder)
    : m_programFolder(std::move(programFolder))
{
}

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

QString Log::stampFor(const QDateTime &moment)
{
    const QLocale locale = QLocale::system();
    return locale.toString(moment.date(), QLocale::ShortFormat) + u' '
        + locale.toString(moment.time(), QLocale::LongFormat) + QStringLiteral("   -  ");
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
    const QString line = (stamped ? stampFor(QDateTime::currentDateTime()) + text : text)
        + QStringLiteral("\r\n");
    file.write(line.toLocal8Bit());
}

} // namespace panecraft
