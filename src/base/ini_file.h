// A small INI file behind the settings store: values are the text after the first '=' up to the
// end of the line, exactly as stored, with no escapes, quoting or lists of any kind.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace panecraft {

// The rules of the file:
// - UTF-8. A byte-order mark at the start is skipped when reading and kept when writing.
// - Lines end in LF or CR LF; the ending is not part of the line. Lines we add take the ending
//   of the file's first line (LF in a new file).
// - A line "[name]" (blanks around it allowed) starts a section named by the text between the
//   brackets. A line whose first non-blank character is ';' or '#' is a comment.
// - A line "key=value" is an entry: the key is the text before the first '=' without blanks
//   around it, so a hand-edited "key = value" still counts; the value is everything after the
//   '=', leading and trailing blanks included. We write "key=value" with no blanks.
// - Section and key names match exactly, letter case included.
// - When a section or a key within a section appears more than once, the first entry in the
//   file wins, for reading and for writing.
// - Entries before the first section header, comments and lines of any other form are never
//   matched but are written back byte for byte, as is every line we do not change.
class IniFile
{
public:
    explicit IniFile(QString path);

    // Reads the file. A missing file is an empty one. A file that exists but cannot be read
    // gives the reason, reads as empty, and is never saved over.
    std::optional<QString> load();

    // The value of `key` in `section`, or nothing when there is no such entry.
    std::optional<QString> value(QStringView section, QStringView key) const;

    // Sets the value in memory, changing only the text after '=' of an existing entry, or adding
    // the entry at the end of its section (or a new section at the end of the file). A value
    // must fit on one line and read back as it was given, so CR, LF, NUL and broken UTF-16 are
    // refused, as are names the reader would not find again; the reason is returned and nothing
    // changes.
    std::optional<QString> setValue(QStringView section, QStringView key, QStringView value);
    // Removes every entry `key` of `section` in memory, so the key reads as missing again (a
    // later duplicate would otherwise take the first one's place). Nothing when there is none.
    void removeValue(QStringView section, QStringView key);

    // Stores the file atomically (a new file renamed over the old one), creating its folder.
    // Refused when the file could not be read or is read-only; a failure leaves the old file.
    std::optional<QString> save() const;

    const QString &path() const { return m_path; }

private:
    struct Line
    {
        QByteArray text;   // the line without its ending
        QByteArray ending; // "\n", "\r\n", or empty for a last line without one
    };

    // Index of the first entry `key` in any block of `section`, or -1.
    qsizetype findEntry(const QByteArray &section, const QByteArray &key) const;
    // Index after which a new entry of `section` goes (its first block's last entry or its
    // header), or -1 when the file has no such section.
    qsizetype entryInsertionPoint(const QByteArray &section) const;
    void insertLine(qsizetype index, QByteArray text);
    QByteArray newLineEnding() const;
    QByteArray bytes() const;

    QString m_path;
    QList<Line> m_lines;
    bool m_hasByteOrderMark = false;
    std::optional<QString> m_loadError;
};

} // namespace panecraft
