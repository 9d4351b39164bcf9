/*
 * Keeps an INI file as a list of lines, each holding its text and its own ending, so every line
 * that is not changed goes back byte for byte. load splits the bytes into lines after taking off a
 * byte-order mark. value, setValue and removeValue find entries by parsing each line afresh with
 * parseLine, following which section the scan is in, and insertLine adds lines with the file's own
 * ending. save joins the lines again and hands them to saveFileBytes; a failed load is remembered
 * and stops every save until a later load succeeds.
 */
#include "base/ini_file.h"

#include "base/file_save.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace panecraft {

namespace {

// Set in m_hasByteOrderMark by load when the data starts with it, and put back first by bytes().
const QByteArray kByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

enum class LineKind { Other, Section, Entry };

// The defaults make `return {}` a line of kind Other, which no lookup ever matches.
struct ParsedLine
{
    LineKind kind = LineKind::Other;
    QByteArray name;          // the section's or the entry's key
    qsizetype valueStart = 0; // entries: where the value starts in the line
};

// Names and values are compared and cut as UTF-8 bytes: '=', brackets and blanks never occur
// inside a multi-byte character, and equal bytes are equal texts.
ParsedLine parseLine(const QByteArray &text)
{
    // The comment and section tests use the trimmed line, so leading blanks are allowed, and they
    // come before the '=' test, so ";a=b" is a comment and "[a=b]" is a section.
    const QByteArray trimmed = text.trimmed();
    if (trimmed.startsWith(';') || trimmed.startsWith('#'))
        return {};
    if (trimmed.size() >= 2 && trimmed.startsWith('[') && trimmed.endsWith(']'))
        return {LineKind::Section, trimmed.mid(1, trimmed.size() - 2)};
    // The '=' is searched in the untrimmed line so valueStart indexes the stored text: in "  a =
    // b" the '=' is at 4, valueStart is 5, and the value reads " b", blank included.
    const qsizetype equals = text.indexOf('=');
    if (equals < 0)
        return {};
    QByteArray key = text.left(equals).trimmed();
    if (key.isEmpty())
        return {};
    return {LineKind::Entry, std::move(key), equals + 1};
}

// Load splits lines at LF and drops a CR before it, so such characters would not read back as
// written.
bool fitsOnOneLine(const QByteArray &utf8)
{
    return !utf8.contains('\r') && !utf8.contains('\n') && !utf8.contains('\0');
}

// Why a section name, key or value (in UTF-8) would not read back as given, if it would not.
std::optional<QString> unstorable(const QByteArray &section, const QByteArray &key,
                                  const QByteArray &value)
{
    if (!fitsOnOneLine(section) || !fitsOnOneLine(key) || !fitsOnOneLine(value))
        return QStringLiteral("the text holds a line break or a NUL character.");
    if (section.isEmpty() || key.isEmpty())
        return QStringLiteral("the section or the key has no name.");
    // '=' would cut the key short, blanks around it would be trimmed away, '[' could turn the line
    // into a section (key "[x" with value "]" gives "[x=]"), and ';' or '#' would make it a
    // comment.
    if (key.contains('=') || key.trimmed() != key || key.startsWith('[') || key.startsWith(';') ||
        key.startsWith('#'))
        return QStringLiteral("the key \"%1\" would not be found again.")
            .arg(QString::fromUtf8(key));
    return std::nullopt;
}

} // namespace

IniFile::IniFile(QString path)
    : m_path(std::move(path))
{}

// Every field is reset first, so a load after a failed one starts clean.
std::optional<QString> IniFile::load()
{
    m_lines.clear();
    m_hasByteOrderMark = false;
    m_loadError.reset();

    const QFileInfo info(m_path);
    // A missing file leaves m_loadError empty, so save may create it.
    if (!info.exists())
        return std::nullopt;
    // Recording the reason here is what makes save refuse later.
    const auto failure = [this](const QString &reason) {
        m_loadError = QStringLiteral("Could not read \"%1\": %2")
                          .arg(QDir::toNativeSeparators(m_path), reason);
        return m_loadError;
    };
    if (info.isDir())
        return failure(QStringLiteral("it is a folder."));
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(file.errorString());
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return failure(file.errorString());

    if (data.startsWith(kByteOrderMark)) {
        m_hasByteOrderMark = true;
        data.remove(0, kByteOrderMark.size());
    }
    // For "a\r\nb" the first line is "a" with ending "\r\n" and the second is "b" with an empty
    // ending; a file ending in LF gives no empty last line, as the loop stops at the end of the
    // data.
    for (qsizetype start = 0; start < data.size();) {
        const qsizetype newline = data.indexOf('\n', start);
        const qsizetype end = newline < 0 ? data.size() : newline + 1;
        qsizetype textEnd = newline < 0 ? end : newline;
        if (textEnd > start && data.at(textEnd - 1) == '\r')
            --textEnd;
        m_lines.append({data.mid(start, textEnd - start), data.mid(textEnd, end - textEnd)});
        start = end;
    }
    return std::nullopt;
}

// inSection is decided again at every header, so a section that appears twice is searched in both
// blocks, and entries before the first header never match.
qsizetype IniFile::findEntry(const QByteArray &section, const QByteArray &key) const
{
    bool inSection = false;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const ParsedLine parsed = parseLine(m_lines.at(i).text);
        if (parsed.kind == LineKind::Section)
            inSection = parsed.name == section;
        else if (inSection && parsed.kind == LineKind::Entry && parsed.name == key)
            return i;
    }
    return -1;
}

// Only the section's first block counts: the scan stops at the next header once the section was
// found. The point follows the last entry, so in "[s]", "a=1", "", "[t]" it is 1 and the blank
// line stays after the new entry.
qsizetype IniFile::entryInsertionPoint(const QByteArray &section) const
{
    qsizetype point = -1;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const ParsedLine parsed = parseLine(m_lines.at(i).text);
        if (parsed.kind == LineKind::Section) {
            if (point >= 0)
                break; // the end of the section's first block
            if (parsed.name == section)
                point = i;
        } else if (point >= 0 && parsed.kind == LineKind::Entry) {
            point = i;
        }
    }
    return point;
}

std::optional<QString> IniFile::value(QStringView section, QStringView key) const
{
    const qsizetype index = findEntry(section.toUtf8(), key.toUtf8());
    if (index < 0)
        return std::nullopt;
    const QByteArray &text = m_lines.at(index).text;
    return QString::fromUtf8(text.mid(parseLine(text).valueStart));
}

// Every check runs before anything changes, so a refused value leaves the lines as they were.
std::optional<QString> IniFile::setValue(QStringView section, QStringView key, QStringView value)
{
    // Broken UTF-16 would be written as a replacement character.
    if (!section.isValidUtf16() || !key.isValidUtf16() || !value.isValidUtf16())
        return QStringLiteral("the text holds a broken UTF-16 sequence.");
    const QByteArray sectionBytes = section.toUtf8();
    const QByteArray keyBytes = key.toUtf8();
    const QByteArray valueBytes = value.toUtf8();
    if (auto reason = unstorable(sectionBytes, keyBytes, valueBytes))
        return reason;

    const qsizetype entry = findEntry(sectionBytes, keyBytes);
    if (entry >= 0) {
        // Whatever stands before the '=' (a hand-edited "key = ") stays as it was.
        QByteArray &text = m_lines[entry].text;
        text = text.left(parseLine(text).valueStart) + valueBytes;
        return std::nullopt;
    }
    const QByteArray entryText = keyBytes + '=' + valueBytes;
    const qsizetype point = entryInsertionPoint(sectionBytes);
    if (point >= 0) {
        insertLine(point + 1, entryText);
        return std::nullopt;
    }
    // An empty file gets no blank line, and neither does one whose last line is already blank.
    if (!m_lines.isEmpty() && !m_lines.last().text.trimmed().isEmpty())
        insertLine(m_lines.size(), {}); // a blank line between sections
    insertLine(m_lines.size(), '[' + sectionBytes + ']');
    insertLine(m_lines.size(), entryText);
    return std::nullopt;
}

// Each removal shifts the indexes, so the search starts over until findEntry gives -1.
void IniFile::removeValue(QStringView section, QStringView key)
{
    const QByteArray sectionBytes = section.toUtf8();
    const QByteArray keyBytes = key.toUtf8();
    for (qsizetype entry = findEntry(sectionBytes, keyBytes); entry >= 0;
         entry = findEntry(sectionBytes, keyBytes))
        m_lines.removeAt(entry);
}

// For a file holding only "a=1" with no ending, inserting at 1 first gives that line "\n", then
// the new line "\n" as well.
void IniFile::insertLine(qsizetype index, QByteArray text)
{
    // A last line without a line ending gets one, or the new line would run on from it.
    if (index > 0 && !m_lines.at(index - 1).ending.endsWith('\n'))
        m_lines[index - 1].ending = newLineEnding();
    m_lines.insert(index, Line{std::move(text), newLineEnding()});
}

// Endings are only "\n", "\r\n" or empty, so this takes the first non-empty one: a CR LF file goes
// on in CR LF.
QByteArray IniFile::newLineEnding() const
{
    for (const Line &line : m_lines) {
        if (line.ending.endsWith('\n'))
            return line.ending;
    }
    return QByteArrayLiteral("\n");
}

QByteArray IniFile::bytes() const
{
    QByteArray bytes = m_hasByteOrderMark ? kByteOrderMark : QByteArray();
    for (const Line &line : m_lines)
        bytes += line.text + line.ending;
    return bytes;
}

std::optional<QString> IniFile::save() const
{
    // Saving after a failed load would write the empty line list over a file that exists but was
    // never read.
    if (m_loadError)
        return m_loadError;
    const auto failure = [this](const QString &reason) {
        return QStringLiteral("Could not save \"%1\": %2")
            .arg(QDir::toNativeSeparators(m_path), reason);
    };
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        return failure(QStringLiteral("its folder cannot be created."));
    // saveFileBytes chooses between replacing the file and rewriting it in place.
    if (const std::optional<QString> reason = saveFileBytes(m_path, bytes()))
        return failure(*reason);
    return std::nullopt;
}

} // namespace panecraft
