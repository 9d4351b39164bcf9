// The reader: takes one window out of an interface file as plain values. The GUI layer
// (loadWindow) feeds them to doNew and addControl; nothing here touches a widget or a record.
#pragma once

#include "interface_file/xml_document.h"
#include "model/catalogue.h"
#include "model/records.h"

#include <QSet>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

namespace panecraft {

// A Font element of a control: the reader hands it on for every type; placing the control keeps
// it in the record, and a static is drawn in its size and weight.
struct ReadFont
{
    std::int16_t size = 0; // the number in Size; 0 when absent or not a number
    bool bold = false;     // Bold's text, trimmed and lower-cased, is "true"
    bool hasSize = false;  // Size was there and held a number
    bool hasBold = false;  // Bold was there

    // The element as a record keeps it, to write it back.
    FontElement element() const;
};

// One control of the file, in the order of the file. Each control element starts from empty
// values: nothing carries over from the element before it.
struct ReadControl
{
    ControlType type = ControlType::Button;
    QString typeName; // as written in xsi:type, "ButtonControl"; a placeholder's own
    QString id;       // the Id attribute; empty when absent
    // The Position in dialog units as read (0 where absent or not a 16-bit number) ...
    std::int16_t leftUnits = 0;
    std::int16_t topUnits = 0;
    std::int16_t widthUnits = 0;
    std::int16_t heightUnits = 0;
    // ... and in design pixels: the smallest pixel values the writer turns back into the same
    // dialog units, so that a file this program wrote is saved again unchanged.
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
    QString caption; // the text of the first Caption child; empty when absent
    bool hasCaption = false;
    std::optional<ReadFont> font; // present when the element has a Font child
    // The rest of the element as read, and the control's place among the window's controls
    // read (-1 for controls read from the clipboard).
    KeptContent kept;
    int readPlace = -1;
};

struct ReadWindow
{
    // False when the text did not parse or held no Interfaces document element with a Window:
    // the window is then empty (Id empty, size 0, no controls), as the designer opens it.
    bool found = false;
    std::optional<ParseFailure> parseFailure; // set when the text did not parse

    QString id;     // the chosen Window's Id attribute; empty when absent
    int place = -1; // the chosen Window's place among the Window children of Interfaces
    std::int16_t widthUnits = 0;
    std::int16_t heightUnits = 0;
    std::int16_t widthPixels = 0; // outer size for the design window, exact inverse as above
    std::int16_t heightPixels = 0;
    // Every Control element, in document order: those whose type can be placed as their kind,
    // the others (without a type, with an unknown one, "ComboControl", which nothing places)
    // as placeholders that keep their element as read. What a placeholder holds is its own:
    // no control inside it is read apart.
    std::vector<ReadControl> controls;
    // How many of them are placeholders, and their types (empty when absent) and Ids as
    // written, in document order.
    int skippedControls = 0;
    struct SkippedControl
    {
        QString typeName;
        QString id;
    };
    std::vector<SkippedControl> skipped;
    // What the window's element held beyond its Id, size and controls: kept as read, with
    // what else its Controls held (comments, elements that are no Control) in its place.
    KeptContent kept;
};

// Reads the window `windowId` of `text`: the first Window child of Interfaces when `windowId`
// is empty; otherwise the first whose Id equals it exactly, or the last Window when none does.
ReadWindow readWindowText(QStringView text, QStringView windowId, float pixelsPerDlgUnit);
// The same for a text already parsed (as written), so that one parse serves every window the
// user opens from a file. With a `place` (0 for the first), the Window at that place is read
// when it carries `windowId`: a file may give two windows one Id.
ReadWindow readWindowDocument(const XmlDocument &document, QStringView windowId,
                              float pixelsPerDlgUnit, int place = -1);
// The window at `place` among the Window children of Interfaces (0 for the first), whatever its
// Id; the empty window (not found) when the document has no window there.
ReadWindow readWindowDocumentAt(const XmlDocument &document, int place, float pixelsPerDlgUnit);

// Controls on the clipboard: every Control element of `text` at any depth, read as a window's
// controls are. A run of Control elements without one element round them (as another program
// may copy them) reads too. Nothing when the text is not XML.
std::optional<ReadWindow> readControlsText(QStringView text, float pixelsPerDlgUnit);

// readInterfaceFileText, then readWindowText. A file that cannot be read gives the empty
// window with `fileError` set. The file is never modified.
struct ReadWindowFile
{
    ReadWindow window;
    std::optional<QString> fileError;
    QByteArray bytesHash; // fileBytesHash of the bytes read
};
ReadWindowFile readWindowFile(const QString &path, QStringView windowId, float pixelsPerDlgUnit);

// The Id a control read from a file takes in its window. The file's Id when it is non-empty and
// not in `usedIds`; otherwise the type's word and a number, as makeControlId makes new Ids,
// starting at `raisedCounter` (the type's counter after addControl raised it) and raised past
// numbers whose Id is already used. `counter` is the number used (or `raisedCounter` when the
// file's Id was kept); the caller stores it as the type's counter so later Ids follow on. An Id
// that the grid would refuse (blank, with a tab or line break) is kept all the same: the add-on
// reads the file as it stands, and scripts name its controls by those Ids.
struct ControlIdChoice
{
    QString id;
    int counter = 0;
    bool keptFileId = false;
};
ControlIdChoice chooseReadControlId(QStringView fileId, ControlType type, int raisedCounter,
                                    const QSet<QString> &usedIds);

} // namespace panecraft
