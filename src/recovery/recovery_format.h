// The recovery format: a window's whole state (its record, every control's record in order,
// in pixels, what its file's element held that the designer keeps, the file it belongs to and
// its group in the project tree) as versioned JSON of our own.
#pragma once

#include "document/window_document.h"
#include "model/catalogue.h"
#include "model/records.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace panecraft {

inline constexpr int kRecoveryFormatVersion = 1;

struct RecoveredControl
{
    ControlType type = ControlType::Button;
    ControlRecord record;

    friend bool operator==(const RecoveredControl &, const RecoveredControl &) = default;
};

// What a design window is at one moment, as recovery keeps it.
struct RecoverySnapshot
{
    WindowRecord window;
    int outerWidth = 0; // pixels, frame included
    int outerHeight = 0;
    std::vector<RecoveredControl> controls; // in creation order
    std::optional<FileOrigin> origin;
    // The file the window was saved into this session (Save writes there without asking);
    // empty while it was never saved.
    QString savePath;
    // The root of the project tree the window stands under: its file's name, empty for
    // "<unsaved>".
    QString treeGroup;
    QDateTime written; // when the snapshot was taken (UTC)

    friend bool operator==(const RecoverySnapshot &, const RecoverySnapshot &) = default;
};

// The document's part of a snapshot, taken now: the window's record and outer size, its
// controls' records in order, its file. The window's own widget adds the rest.
RecoverySnapshot takeSnapshot(const WindowDocument &document);

QByteArray serialiseSnapshot(const RecoverySnapshot &snapshot);

// The snapshot a recovery file holds, or the reason it cannot be read (not JSON, another
// format, a newer version, a field of the wrong kind, a control type this program does not
// know). A field a file lacks keeps its default, so files from before a field was added read.
struct ReadSnapshot
{
    std::optional<RecoverySnapshot> snapshot;
    QString error;
};
ReadSnapshot deserialiseSnapshot(const QByteArray &bytes);

} // namespace panecraft
