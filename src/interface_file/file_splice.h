// Saving one window back into a file that holds others: the text of that file with only the
// window's element replaced (or one added), everything else kept character for character.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace panecraft {

// One Window child of the document element Interfaces, as it stands in the file's text.
struct WindowSpan
{
    qsizetype begin = 0; // at its "<"
    qsizetype end = 0;   // one past the ">" of its end tag (or of its empty-element tag)
    QString id;          // its Id attribute, entities resolved; empty when it has none
    bool hasId = false;
};

// Where the windows of a file stand: every Window child of Interfaces in document order, and
// where Interfaces' end tag begins (-1 when it has none, as in <Interfaces/>).
struct WindowLayout
{
    std::vector<WindowSpan> windows;
    qsizetype interfacesEnd = -1;
};

// Walks the markup of `text` (comments, processing instructions, CDATA sections and a document
// type declaration are stepped over). Nullopt when the walk cannot follow the text (an
// unterminated tag or comment, end tags that do not match, no Interfaces document element):
// such a file cannot be spliced safely.
std::optional<WindowLayout> findWindowLayout(QStringView text);

// A window's place among its file's Window elements (0 for the first) and the Id it carried.
struct WindowPlace
{
    int index = 0;
    QString id;
};

// The element of the only window in `writtenFile` (the writer's text of one window's file).
// Nullopt when that text holds no window or several.
std::optional<QString> writtenWindowElement(QStringView writtenFile);

// `fileText` with the Window element at `place` replaced by `element`, whose line ends become
// those the file uses round that element. Nullopt ("not sure") when the file has no window at
// that place, the window there carries another Id, or the file cannot be walked.
std::optional<QString> replaceWindowElement(QStringView fileText, const WindowPlace &place,
                                            QStringView element);

// `fileText` with `element` added after its last window, on a line of its own indented as that
// window is (before the end tag of Interfaces when it has no window). Nullopt when the file
// cannot be walked or has nowhere to put a window.
std::optional<QString> appendWindowElement(QStringView fileText, QStringView element);

// A text about to be stored as UTF-16 whose declaration says so: an encoding in its declaration
// becomes "UTF-16" (one is added after the version when it has none); a text without a
// declaration gets the writer's declaration on a line of its own. Nothing else changes.
QString withUtf16Declaration(QStringView text);

// The bytes of a spliced file: FF FE and the text, UTF-16 little-endian, nothing added at the
// end (the text keeps the file's own last line end).
QByteArray splicedFileBytes(QStringView text);

// What tells a file's bytes from other bytes, to find out that a file changed since it was read
// (within one run of the program).
QByteArray fileBytesHash(const QByteArray &bytes);

} // namespace panecraft
