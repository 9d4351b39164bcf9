// The diagnostic log: written only while the marker "enable_log" lies in the program folder.
#pragma once

#include <QDateTime>
#include <QString>

namespace panecraft {

class Log
{
public:
    // `programFolder` is the folder of the executable (tests pass a folder of their own).
    explicit Log(QString programFolder);

    // Writes one line ended by CR LF. Stamped lines start with the local short date, a blank,
    // the long time and "   -  ". startNew empties the file first. Without the marker nothing
    // happens; a log that cannot be written is skipped silently.
    void writeLog(const QString &text, bool stamped = true, bool startNew = false) const;

    bool isEnabled() const;
    QString logFilePath() const;
    QString markerPath() const;
    const QString &programFolder() const { return m_programFolder; }

    // The stamp prefix for a moment, exposed so tests can check the format.
    static QString stampFor(const QDateTime &moment);

private:
    QString m_programFolder;
};

} // namespace panecraft
