// Rendering a window of an interface file as its preview, without showing anything: the
// reader's window, laid out as frmPreview lays it out, drawn into an image.
#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace panecraft {

class Log;

struct RenderedPreview
{
    QImage image;                 // null when the window could not be rendered
    std::optional<QString> error; // one line naming the cause
};

// Reads the window `windowId` of the interface file `path` (the first window when the Id is
// empty) at `pixelsPerDlgUnit` and draws its preview. Fails for a file that cannot be read, a
// text that is not an interface file and an Id that no window of the file has.
RenderedPreview renderPreviewOfFile(const QString &path, const QString &windowId,
                                    float pixelsPerDlgUnit, const Log &log);

// Writes `image` as PNG to `outputPath`, completely or not at all, by the rules of saveFileBytes:
// a folder, a pipe, a device or a read-only file at the path is refused and left as it is.
std::optional<QString> writePreviewPng(const QImage &image, const QString &outputPath);

// The whole of a headless render: measures the dialog-unit factor as start-up does, renders the
// window and writes the picture. Nothing is written when any step fails.
std::optional<QString> renderPreviewToPng(const QString &path, const QString &windowId,
                                          const QString &outputPath, const Log &log);

} // namespace panecraft
