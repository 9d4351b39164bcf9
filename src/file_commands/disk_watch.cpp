#include "file_commands/disk_watch.h"

#include "base/app_context.h"
#include "base/text_helpers.h"
#include "designer/design_window.h"
#include "designer/disk_bar.h"
#include "document/reload_command.h"
#include "file_commands/file_commands.h"
#include "interface_file/file_text.h"
#include "interface_file/kept_summary.h"
#include "interface_file/reader.h"
#include "interface_file/xml_document.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QUndoStack>

#include <memory>

namespace panecraft {

namespace {

QString keyOf(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

QString windowIdOf(const frmChild &window)
{
    const std::optional<FileOrigin> &origin = window.document().fileOrigin();
    return origin ? origin->id : QString();
}

} // namespace

// The file as one check reads it: its bytes' hash and its parsed text, shared by its windows.
struct DiskWatch::FileNow
{
    DiskFile disk;
    XmlDocument document;

    // The window at `origin`'s place, and whether it is the window with its Id.
    ReadWindow windowAt(const FileOrigin &origin, float pixelsPerDlgUnit, bool &holds) const
    {
        ReadWindow read;
        if (disk.parses)
            read = readWindowDocumentAt(document, origin.place, pixelsPerDlgUnit);
        holds = read.found && read.id == origin.id;
        return read;
    }
};

DiskWatch::DiskWatch(AppContext &context, FileDocuments &documents, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_documents(documents)
{
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &DiskWatch::changed);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &DiskWatch::directoryChanged);
}

DiskWatch::~DiskWatch() = default;

void DiskWatch::follow(const QString &path)
{
    if (path.isEmpty())
        return;
    const QString key = keyOf(path);
    // A file replaced by a rename (an editor's safe save, our own) is a new file: the watch on
    // the old one went with it. Its folder is watched too, so a file deleted and written
    // again, or moved back, is seen.
    if (QFileInfo(key).isFile() && !m_watcher.files().contains(key))
        m_watcher.addPath(key);
    const QString folder = QFileInfo(key).absolutePath();
    if (QFileInfo(folder).isDir() && !m_watcher.directories().contains(folder))
        m_watcher.addPath(folder);
    changed(key);
}

void DiskWatch::changed(const QString &path)
{
    const QString key = keyOf(path);
    QTimer *&timer = m_timers[key];
    if (!timer) {
        timer = new QTimer(this);
        timer->setSingleShot(true);
        timer->setInterval(kQuietMs);
        connect(timer, &QTimer::timeout, this, [this, key, waiting = timer] {
            // Not under a drag: the controls being moved may be the ones a reload replaces.
            if (QGuiApplication::mouseButtons() != Qt::NoButton) {
                waiting->start();
                return;
            }
            check(key);
        });
    }
    timer->start();
}

void DiskWatch::directoryChanged(const QString &folder)
{
    // Something in the folder came, went or was renamed: each of its files is checked.
    const QString dir = QDir(folder).absolutePath();
    for (const QString &key : m_timers.keys()) {
        if (QFileInfo(key).absolutePath() == dir)
            changed(key);
    }
}

bool DiskWatch::isPending(const QString &path) const
{
    const QTimer *timer = m_timers.value(keyOf(path));
    return timer && timer->isActive();
}

void DiskWatch::flush()
{
    for (const QString &key : m_timers.keys()) {
        QTimer *timer = m_timers.value(key);
        if (timer && timer->isActive()) {
            timer->stop();
            check(key);
        }
    }
}

void DiskWatch::unfollow(const QString &key)
{
    if (QTimer *timer = m_timers.take(key))
        timer->deleteLater();
    m_watcher.removePath(key);
    const QString folder = QFileInfo(key).absolutePath();
    for (const QString &other : m_timers.keys()) {
        if (QFileInfo(other).absolutePath() == folder)
            return;
    }
    m_watcher.removePath(folder);
}

QList<frmChild *> DiskWatch::windowsOf(const QString &key) const
{
    QList<frmChild *> windows;
    for (frmChild *window : m_documents.designWindows()) {
        const std::optional<FileOrigin> &origin = window->document().fileOrigin();
        if (origin && sameFile(origin->path, key))
            windows << window;
    }
    return windows;
}

void DiskWatch::check(const QString &path)
{
    const QString key = keyOf(path);
    const QList<frmChild *> windows = windowsOf(key);
    // No open window belongs to the file any more.
    if (windows.isEmpty()) {
        unfollow(key);
        return;
    }
    if (QFileInfo(key).isFile() && !m_watcher.files().contains(key))
        m_watcher.addPath(key);

    FileNow file;
    file.disk.exists = QFileInfo(key).isFile();
    InterfaceFileText text;
    if (file.disk.exists) {
        text = readInterfaceFileText(key);
        file.disk.bytesHash = text.bytesHash;
    }
    // Parsed once for all its windows, and only when its bytes are new to one of them.
    bool parsed = false;
    for (frmChild *window : windows) {
        const FileOrigin &origin = *window->document().fileOrigin();
        if (!parsed && file.disk.exists && !text.error && file.disk.bytesHash != origin.bytesHash) {
            parsed = true;
            file.disk.parses = file.document.loadXML(text.text, XmlDocument::TextMode::AsWritten);
        }
    }
    const float pixelsPerDlgUnit = m_context.state.pixelsPerDlgUnit;
    for (frmChild *window : windows) {
        const FileOrigin origin = *window->document().fileOrigin();
        DiskFile disk = file.disk;
        const ReadWindow read = file.windowAt(origin, pixelsPerDlgUnit, disk.holdsWindow);
        std::optional<QByteArray> noticed;
        if (m_noticed.contains(window))
            noticed = m_noticed.value(window);
        // A caption being typed over a control counts as a change: a reload would drop it.
        const bool unsaved = !window->undoStack()->isClean() || window->isEditingCaption();
        const DiskWindow state{origin.bytesHash, noticed, unsaved};
        act(*window, decideDiskChange(disk, state), disk, read);
    }
}

void DiskWatch::act(frmChild &window, DiskAction action, const DiskFile &file,
                    const ReadWindow &read)
{
    switch (action) {
    case DiskAction::None:
        return;
    case DiskAction::Settled:
        m_noticed.remove(&window);
        if (DiskBar *bar = window.diskBar())
            bar->hide();
        return;
    case DiskAction::Reload:
        reload(window, read, file.bytesHash);
        return;
    case DiskAction::OfferReload: {
        notice(window, noticedState(file));
        const QString key = keyOf(window.document().fileOrigin()->path);
        QPointer<frmChild> target(&window);
        window.diskBarMade().say(diskNotice(action, getFileName(key), windowIdOf(window)),
                                 {{QStringLiteral("Reload (lose your changes)"),
                                   [this, target, key] {
                                       if (target)
                                           reloadAnswered(*target, key);
                                   }},
                                  {QStringLiteral("Keep mine"), [target] {
                                       // The window stays as it is and differs from its file: the
                                       // next Save asks, the file having changed since it was read.
                                       if (target)
                                           target->undoStack()->resetClean();
                                   }}});
        return;
    }
    case DiskAction::KeepWindowGone:
    case DiskAction::KeepUnreadable:
    case DiskAction::KeepMissing:
        keep(window, action, noticedState(file));
        return;
    }
}

void DiskWatch::notice(frmChild &window, const QByteArray &state)
{
    // A closed window's entry goes with it: another window may later stand at its address.
    if (!m_noticed.contains(&window))
        connect(&window, &QObject::destroyed, this, [this, at = &window] { m_noticed.remove(at); });
    m_noticed.insert(&window, state);
}

void DiskWatch::keep(frmChild &window, DiskAction action, const QByteArray &state)
{
    notice(window, state);
    window.undoStack()->resetClean();
    const QString name = getFileName(window.document().fileOrigin()->path);
    window.diskBarMade().say(diskNotice(action, name, windowIdOf(window)));
}

void DiskWatch::reloadAnswered(frmChild &window, const QString &key)
{
    const std::optional<FileOrigin> origin = window.document().fileOrigin();
    if (!origin)
        return;
    FileNow file;
    file.disk.exists = QFileInfo(key).isFile();
    const InterfaceFileText text =
        file.disk.exists ? readInterfaceFileText(key) : InterfaceFileText{};
    file.disk.bytesHash = text.bytesHash;
    file.disk.parses = file.disk.exists && !text.error &&
                       file.document.loadXML(text.text, XmlDocument::TextMode::AsWritten);
    const ReadWindow read =
        file.windowAt(*origin, m_context.state.pixelsPerDlgUnit, file.disk.holdsWindow);
    // The user asked for the file's window: even bytes that are those it was read from again
    // replace the changes.
    if (file.disk.holdsWindow) {
        reload(window, read, file.disk.bytesHash);
        return;
    }
    act(window, decideDiskChange(file.disk, {origin->bytesHash, std::nullopt, true}), file.disk,
        read);
}

void DiskWatch::reload(frmChild &window, const ReadWindow &read, const QByteArray &bytesHash)
{
    WindowDocument &document = window.document();
    const WindowRecord *record = document.windowRecord();
    std::optional<FileOrigin> origin = document.fileOrigin();
    if (!record || !origin)
        return;
    m_noticed.remove(&window);
    if (DiskBar *bar = window.diskBar())
        bar->hide();

    // The selection stays on the controls whose Ids the file still holds.
    QSet<QString> selectedIds;
    QString primaryId;
    for (const ObjectRef &ref : window.selectedRefs()) {
        if (const ControlRecord *control = document.controlRecord(ref)) {
            if (selectedIds.isEmpty())
                primaryId = control->sId;
            selectedIds.insert(control->sId);
        }
    }

    const auto renames = std::make_shared<std::vector<IdRename>>();
    auto *command =
        new ReloadCommand(document, QStringLiteral("Reload %1").arg(record->sId),
                          readWindowShape(window, *record, read, m_context.state.pixelsPerDlgUnit),
                          readControlsToPlace(window, read.controls, {}, renames));
    document.undoStack()->push(command);
    // The window now holds what its file holds.
    document.undoStack()->setClean();
    origin->bytesHash = bytesHash;
    document.setFileOrigin(std::move(origin));

    QList<DrawnControl *> selection;
    DrawnControl *primary = nullptr;
    for (const ObjectRef &ref : command->placed()) {
        const ControlRecord *control = document.controlRecord(ref);
        DrawnControl *drawn = window.controlOf(ref);
        if (!control || !drawn || !selectedIds.contains(control->sId))
            continue;
        selection << drawn;
        if (control->sId == primaryId)
            primary = drawn;
    }
    if (!selection.isEmpty())
        window.setSelection(selection, primary ? primary : selection.first());

    // What the new content keeps and what its reading renamed.
    const KeptSummary kept = summariseKept(read, *renames);
    window.sayKept(kept.lines, kept.details);
}

} // namespace panecraft
