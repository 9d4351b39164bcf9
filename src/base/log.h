// The diagnostic log: written only while the marker "enable_log" lies in the program folder.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace panecraft {

// A time format of QLocale without its time zone designator ("t", "tt"...) and the blanks,
// commas or brackets that only serve to set the zone apart; quoted text is kept as it is.
QString timeFormatWithoutZone(QString format);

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

    // The stamp prefix for a moment: the locale's short date, a blank, its long time without
    // the time zone, and "   -  ".
    static QString stampFor(const QDateTime &moment, const QLocale &locale = QLocale::system());

private:
    QString m_programFolder;
};

} // namespace panecraft
