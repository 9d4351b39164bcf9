// Headless rendering of a window's preview.
#include "preview/render.h"

#include "base/dialog_font.h"
#include "base/file_save.h"
#include "base/log.h"
#include "designer/drawn_controls.h"
#include "interface_file/file_text.h"
#include "interface_file/reader.h"
#include "interface_file/xml_document.h"
#include "model/records.h"
#include "preview/preview_window.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImageWriter>
#include <QListWidget>
#include <QPixmap>

#include <algorithm>
#include <array>

namespace panecraft {

namespace {

QString quoted(const QString &path)
{
    return u'"' + QDir::toNativeSeparators(path) + u'"';
}

// Messages go out on one line whatever the reason text holds.
RenderedPreview failure(QString message)
{
    message.replace(u'\n', u' ');
    return {QImage(), message};
}

// The smallest form the frame fits on: both top corners side by side, and the title bar above
// the bottom edge. A window read smaller is previewed at this size, as a design window never
// gets smaller than its own frame either.
QSize smallestFrameSize()
{
    const auto own = previewOwnSizes();
    const PreviewFrameLayout frame = previewFrameLayout(QSize(), own, true);
    return {own[std::size_t(PreviewPiece::NW)].width() + own[std::size_t(PreviewPiece::NE)].width(),
            frame.frameTop() + own[std::size_t(PreviewPiece::S)].height()};
}

// The design controls the reader's values make, placed as addControl places them, so that the
// preview takes its texts and sizes from the same drawn controls as on a design window.
std::vector<PreviewItem> designItems(const ReadWindow &read, QWidget &surface)
{
    std::array<int, kControlTypeCount> counters{};
    std::vector<PreviewItem> items;
    for (const ReadControl &read : read.controls) {
        DrawnControl *control = createDrawnControl(read.type, &surface);
        if (!control)
            continue;
        control->setElement(++counters[std::size_t(read.type)]);
        // Shown as a design window shows the record the reader's values make: a size the
        // control cannot take (negative) leaves it at its template size, and a static takes the
        // size and weight of its Font element. A height of 0 stays: the preview gives such a
        // control its height of 20.
        ControlRecord record = defaultControlRecord(read.type);
        record.iPosLeft = read.left;
        record.iPosTop = read.top;
        record.iPosWidth = read.width;
        record.iPosHeight = read.height;
        record.sCaption = read.caption;
        if (read.font)
            record.fileFont = read.font->element();
        control->showRecord(record);
        control->show();
        if (std::optional<PreviewItem> item = previewItemOf(control))
            items.push_back(*item);
    }
    return items;
}

} // namespace

RenderedPreview renderPreviewOfFile(const QString &path, const QString &windowId,
                                    float pixelsPerDlgUnit, const Log &log)
{
    const InterfaceFileText file = readInterfaceFileText(path);
    if (file.error)
        return failure(QStringLiteral("cannot read %1: %2").arg(quoted(path), *file.error));
    if (!isInterfaceText(file.text))
        return failure(QStringLiteral("%1 is not an interface file").arg(quoted(path)));

    XmlDocument document;
    if (!document.loadXML(file.text, XmlDocument::TextMode::AsWritten)) {
        QString message = QStringLiteral("%1 is not an interface file").arg(quoted(path));
        if (const std::optional<ParseFailure> parse = document.parseFailure())
            message += QStringLiteral(": line %1, position %2: %3")
                           .arg(parse->line)
                           .arg(parse->linepos)
                           .arg(parse->reason);
        return failure(message);
    }
    const QStringList ids = listWindowIds(document);
    if (ids.isEmpty())
        return failure(QStringLiteral("%1 holds no window").arg(quoted(path)));
    // The reader falls back to the last window for an Id it does not find; a picture of
    // another window than the one asked for would mislead.
    if (!windowId.isEmpty() && !ids.contains(windowId))
        return failure(
            QStringLiteral("%1 has no window with the Id \"%2\"").arg(quoted(path), windowId));

    const ReadWindow read = readWindowText(file.text, windowId, pixelsPerDlgUnit);
    QWidget surface;
    const std::vector<PreviewItem> items = designItems(read, surface);
    const QSize size = QSize(read.widthPixels, read.heightPixels).expandedTo(smallestFrameSize());

    // A window read from a file has no caption of its own; its design window shows its Id.
    frmPreview preview(log);
    preview.load(size, read.id, items);
    QImage image = preview.grab().toImage().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1.0);
    // No event loop has run: every widget made still has events queued (its polish request),
    // and a widget destroyed with events queued looks through the whole queue, which made the
    // closing of a window of 100,000 controls take minutes. Delivered first, as the event loop
    // would, they are gone before the widgets are.
    QCoreApplication::sendPostedEvents();
    return {image, std::nullopt};
}

std::optional<QString> writePreviewPng(const QImage &image, const QString &outputPath)
{
    // The picture is made in memory and stored by the program's one way of saving, so that a
    // pipe, a device or a folder at the path is refused rather than renamed over.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        return QStringLiteral("cannot write %1: %2").arg(quoted(outputPath), writer.errorString());
    if (const std::optional<QString> failed = saveFileBytes(outputPath, bytes))
        return QStringLiteral("cannot write %1: %2").arg(quoted(outputPath), *failed);
    return std::nullopt;
}

std::optional<QString> renderPreviewToPng(const QString &path, const QString &windowId,
                                          const QString &outputPath, const Log &log)
{
    // The factor is measured in the dialog font of a list box, as the loading banner does.
    ensureDialogFont();
    QListWidget measuringBox;
    measuringBox.setFont(tahoma());
    const float factor = CalcPixelsPerDlgUnit(&measuringBox, log);

    const RenderedPreview rendered = renderPreviewOfFile(path, windowId, factor, log);
    if (rendered.error)
        return rendered.error;
    return writePreviewPng(rendered.image, outputPath);
}

} // namespace panecraft
