// The writer: turns a design window (its model and the records behind it) into the text of an
// interface file, and stores that text safely.
#pragma once

#include "model/app_state.h"
#include "model/window_model.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace panecraft {

// The whole text of the window's interface file: the header lines, a Controls element when at
// least one control is written, and the end tags. No byte-order mark and no line end after
// "</Interfaces>" (storeInterfaceFile adds both). Controls are written in the model's order;
// hidden controls (shown == false) and types without a writer prefix are not written.
// Rectangles are converted to dialog units with the floor of pixels / pixelsPerDlgUnit.
// A Caption is written for buttons and check boxes, and for any control whose record keeps the
// Caption its file gave it; a Font element for a control whose record keeps its file's Font.
QString buildWindowXml(const AppState &state, const WindowModel &model);

// The controls buildWindowXml writes a Control element for, in the order it writes them: the
// shown ones of a written type whose record exists.
std::vector<const PlacedControl *> writtenControls(const AppState &state, const WindowModel &model);

// The clipboard's form of some controls: a Controls element, binding the namespaces its types
// use, round the Control elements buildWindowXml writes for the model's controls.
QString buildControlsFragment(const AppState &state, const WindowModel &model);

// Lines 1 to 4 (declaration, Interfaces, Window, window Position), each ending in CR LF.
// The window's Id and size come from WindowProperties[model.recordIndex]; an index outside the
// array gives an empty Id and a size of 0.
QString buildWindowHeader(const AppState &state, const WindowModel &model);

// The lines of one Control element, each ending in CR LF, for the placed control of the model
// whose written type is `typeName` and whose element index is `elementIndex`. Empty when the
// model holds no such control or its record index is outside ControlProperties.
QString buildControlXml(const AppState &state, const WindowModel &model, QStringView typeName,
                        int elementIndex);

// The type name the writer emits for a placed control's type: the first three letters of its
// control array, lower-cased, looked up among the writer prefixes. Nullptr for types that are
// never written ("ComboControl", which nothing places).
const char *writtenTypeName(ControlType type);

// The bytes of a stored file: FF FE, the text, CR LF, all UTF-16 little-endian.
QByteArray interfaceFileBytes(QStringView text);

// Stores `text` at `path` as interfaceFileBytes, through a symbolic link to the file it leads
// to. Where chooseSaveStrategy allows, the bytes go to a temporary file that is moved into
// place only when everything was written, so a failure leaves the old bytes. Otherwise the
// existing file is emptied and written again, flushed to disk and checked at every step; a
// failure after it was emptied says that the file may be incomplete. The file's mode is kept
// either way; a read-only file is refused. Returns no value on success, otherwise a sentence
// naming the path and the reason.
std::optional<QString> storeInterfaceFile(const QString &path, QStringView text);

} // namespace panecraft
