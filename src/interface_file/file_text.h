// Reading an interface file's bytes as text, and the tests the file commands make on the
// whole text before anything is parsed.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace panecraft {

class XmlDocument;

// Largest file the reader takes in; anything bigger is refused rather than read into memory.
inline constexpr qint64 kMaxInterfaceFileBytes = qint64(512) * 1024 * 1024;

// Bytes to text: FF FE starts UTF-16 little-endian (an odd last byte is dropped); otherwise a
// UTF-8 byte-order mark or bytes that are valid UTF-8 are UTF-8; anything else is
// Windows-1252. The byte-order mark is not part of the text. The encoding a declaration names
// is not consulted.
QString decodeInterfaceBytes(const QByteArray &bytes);

struct InterfaceFileText
{
    QString text;                 // the whole decoded text, line breaks included
    std::optional<QString> error; // why the file could not be read; text is then empty
    QByteArray bytesHash;         // fileBytesHash of the bytes read
    bool utf16Bom = false;        // the bytes began with FF FE
};

// Reads and decodes the whole file. Never modifies it.
InterfaceFileText readInterfaceFileText(const QString &path);

// True when the text contains "<?xml version" and "<Window", letter case counting.
bool isInterfaceText(QStringView text);

// Occurrences of "<window" in the lower-cased text, overlapping ones included. Two or more
// send the Open command to the window chooser.
int countWindowTags(QStringView text);

// The Ids of the child Window elements of Interfaces, in document order. A Window without an
// Id repeats the Id before it (the empty text for the first). Empty when the text does not
// parse or has no Interfaces document element.
QStringList listWindowIds(QStringView text);
// The same for a document already loaded (as written).
QStringList listWindowIds(const XmlDocument &document);

} // namespace panecraft
