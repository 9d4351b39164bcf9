// The file commands and the designer half of the reader: a file's window becomes a design
// window through doNew and addControl, and design windows are written back to their files.
#include "file_commands/file_commands.h"

#include "base/app_context.h"
#include "base/file_save.h"
#include "base/prompter.h"
#include "base/text_helpers.h"
#include "designer/design_window.h"
#include "designer/drawn_controls.h"
#include "document/document_commands.h"
#include "document/window_document.h"
#include "file_commands/disk_watch.h"
#include "interface_file/file_splice.h"
#include "interface_file/file_text.h"
#include "interface_file/format.h"
#include "interface_file/reader.h"
#include "interface_file/storable_text.h"
#include "interface_file/window_chooser.h"
#include "interface_file/writer.h"
#include "interface_file/xml_document.h"
#include "model/dialog_units.h"
#include "model/window_ids.h"
#include "properties/open_file_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSize>
#include <QUndoStack>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace panecraft {

namespace {

constexpr const char *kStaticTypeName = "StaticControl";

QString cannotOpenMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("Could not open \"%1\": %2").arg(QDir::toNativeSeparators(path), reason);
}

// The parser's account of where the text goes wrong.
QString parseFailurePlace(const ParseFailure &failure)
{
    return QStringLiteral("Line %1, position %2: %3")
        .arg(failure.line)
        .arg(failure.linepos)
        .arg(failure.reason);
}

// The invalid-file message with that account.
QString parseFailureMessage(const ParseFailure &failure)
{
    return QString::fromLatin1(kInvalidWindowFileMessage) + QStringLiteral("\n\n") +
           parseFailurePlace(failure);
}

} // namespace

FileCommands::FileCommands(AppContext &context, Prompter &prompter, FileCommandsHost &host,
                           FileDocuments &documents)
    : m_context(context)
    , m_prompter(prompter)
    , m_host(host)
    , m_documents(documents)
    , m_diskWatch(std::make_unique<DiskWatch>(context, documents))
{}

FileCommands::~FileCommands() = default;

void FileCommands::showError(const QString &text)
{
    m_prompter.message(m_host.ownerWidget(), QString::fromLatin1(kMessageTitle), text,
                       QMessageBox::Critical, QMessageBox::Ok);
}

// ---- Open ------------------------------------------------------------------------------------

void FileCommands::openInterfaceFile()
{
    if (const std::optional<QString> path = chooseExistingFile(
            m_host.cc(), QString::fromLatin1(kOpenDialogFilter), m_host.ownerWidget()))
        openPath(*path);
}

void FileCommands::openPath(const QString &path)
{
    openFile(path, WindowChoice::Ask);
}

void FileCommands::openEveryWindow(const QString &path)
{
    openFile(path, WindowChoice::Every);
}

void FileCommands::openFile(const QString &path, WindowChoice choice)
{
    const InterfaceFileText file = readInterfaceFileText(path);
    if (file.error) {
        showError(cannotOpenMessage(path, *file.error));
        return;
    }
    m_lastFolder.remember(path);
    if (!isInterfaceText(file.text)) {
        showError(QString::fromLatin1(kInvalidWindowFileMessage));
        return;
    }
    // One read and one parse serve the chooser's list and every window opened from it: what
    // the user chose from is what is read, whatever happens to the file meanwhile.
    XmlDocument document;
    const bool parsed = document.loadXML(file.text, XmlDocument::TextMode::AsWritten);
    const OpenedFile opening{path, document, parsed, file.bytesHash};
    int opened = 0;
    if (countWindowTags(file.text) < 2) {
        opened = openParsedWindow(opening, QString()) ? 1 : 0;
    } else if (choice == WindowChoice::Every && parsed && !listWindowIds(document).isEmpty()) {
        const QStringList ids = listWindowIds(document);
        for (qsizetype place = 0; place < ids.size(); ++place)
            opened +=
                openParsedWindow({path, document, true, file.bytesHash}, ids[place], int(place))
                    ? 1
                    : 0;
    } else {
        opened = listFileWindows(opening);
    }
    reportOpened(path, opened, parsed, document.parseFailure());
}

void FileCommands::reportOpened(const QString &path, int opened, bool parsed,
                                const std::optional<ParseFailure> &failure)
{
    if (opened == 0)
        return;
    const QString name = getFileName(path);
    // An empty window is what a text that does not parse gives; it is no window of the file.
    if (!parsed) {
        m_host.showStatusMessage(
            QStringLiteral("Opened %1 as an empty window: it does not parse (%2)")
                .arg(name, failure ? parseFailurePlace(*failure) : QStringLiteral("no XML")));
        return;
    }
    m_host.showStatusMessage(
        opened == 1 ? QStringLiteral("Opened 1 window from %1").arg(name)
                    : QStringLiteral("Opened %1 windows from %2").arg(opened).arg(name));
}

int FileCommands::listFileWindows(const OpenedFile &file)
{
    const QString &path = file.path;
    const XmlDocument &document = file.document;
    const bool parsed = file.parsed;
    // A chooser over a text that does not parse would list nothing: say where it goes wrong.
    if (!parsed) {
        if (const std::optional<ParseFailure> failure = document.parseFailure())
            showError(parseFailureMessage(*failure));
        else
            showError(QString::fromLatin1(kInvalidWindowFileMessage));
        return 0;
    }
    const QStringList ids = listWindowIds(document);
    // "<window" counted twice, yet no Window under Interfaces (a comment, another document
    // element): the reader makes of it what it makes of any such file.
    if (ids.isEmpty())
        return openParsedWindow(file, QString()) ? 1 : 0;

    int opened = 0;
    frmOpen chooser(
        m_context.log,
        [this, &file, &opened](const QString &chosenFile, const QString &windowId, int place) {
            if (openParsedWindow({chosenFile, file.document, true, file.bytesHash}, windowId,
                                 place))
                ++opened;
        },
        m_host.ownerWidget());
    chooser.addWindowEntries(ids);
    chooser.sFile = path;
    chooser.setWindowModality(Qt::ApplicationModal);
    if (m_runChooser)
        m_runChooser(chooser);
    else
        chooser.exec();
    return opened;
}

frmChild *FileCommands::openParsedWindow(const OpenedFile &file, const QString &windowId, int place)
{
    // A text that does not parse opens as the empty window, as the reader gives it.
    ReadWindow read;
    if (file.parsed)
        read = readWindowDocument(file.document, windowId, m_context.state.pixelsPerDlgUnit, place);
    else
        read.parseFailure = file.document.parseFailure();
    noteFileUsed(file.path);
    // A window of the file that is open already is shown, not opened a second time.
    if (frmChild *open = openWindowOf(file.path, read)) {
        m_documents.activate(open);
        return open;
    }
    frmChild *window = makeDesignWindow(read, getFileName(file.path), QString());
    rememberOrigin(window, file.path, read, file.bytesHash);
    return window;
}

frmChild *FileCommands::openWindowOf(const QString &path, const ReadWindow &read) const
{
    if (!read.found)
        return nullptr;
    for (frmChild *window : m_documents.designWindows()) {
        const std::optional<FileOrigin> &origin = window->document().fileOrigin();
        if (origin && origin->place == read.place && origin->id == read.id &&
            sameFile(origin->path, path))
            return window;
    }
    return nullptr;
}

void FileCommands::rememberOrigin(frmChild *window, const QString &path, const ReadWindow &read,
                                  const QByteArray &bytesHash)
{
    // Only a window the file really holds has a place in it to be saved back to.
    if (!window || !read.found || read.place < 0)
        return;
    window->document().setFileOrigin(FileOrigin{path, read.place, read.id, bytesHash});
    m_diskWatch->follow(path);
}

WindowState readWindowShape(const frmChild &window, const WindowRecord &record,
                            const ReadWindow &read, float pixelsPerDlgUnit)
{
    // A size below what the frame needs for its caption and close box (0 by 0 for a text that
    // does not parse) gives the smallest window the frame allows, never one the user cannot
    // reach.
    const QSize smallest = window.minimumSizeHint().expandedTo(window.minimumSize());
    WindowState shape{record, QSize(std::max<int>(read.widthPixels, smallest.width()),
                                    std::max<int>(read.heightPixels, smallest.height()))};
    if (!read.id.isEmpty())
        shape.record.sId = read.id;
    shape.record.kept = read.kept;
    shape.record.iPosWidth = pixelsToDlgUnits(shape.outer.width(), pixelsPerDlgUnit);
    shape.record.iPosHeight = pixelsToDlgUnits(shape.outer.height(), pixelsPerDlgUnit);
    return shape;
}

std::vector<NewControl> readControlsToPlace(const frmChild &window,
                                            const std::vector<ReadControl> &controls,
                                            QSet<QString> usedIds,
                                            std::shared_ptr<std::vector<IdRename>> renames)
{
    // The Ids chosen so far, shared by the choices as the controls are made one by one.
    const auto used = std::make_shared<QSet<QString>>(std::move(usedIds));
    std::vector<NewControl> out;
    out.reserve(controls.size());
    for (const ReadControl &control : controls) {
        // A placeholder's type name is its file's own; the kind says what it is here.
        const bool placeholder = control.type == ControlType::Placeholder;
        const ControlTypeInfo *info =
            placeholder ? &controlInfo(control.type) : findByTypeName(control.typeName);
        if (!info || !info->hasCounter || !drawnTemplate(info->type))
            continue;
        NewControl made = window.newControl(info->type, control.left, control.top, control.width,
                                            control.height, control.caption);
        // The Id the control will carry, for its object-list entry as well: the file's own,
        // unless it is empty or taken in this window.
        made.chooseId = [used, renames, fileId = control.id, type = info->type](int raised) {
            const ControlIdChoice id = chooseReadControlId(fileId, type, raised, *used);
            used->insert(id.id);
            // A file without an Id for the control gave nothing to rename.
            if (renames && !id.keptFileId && !fileId.isEmpty())
                renames->push_back({fileId, id.id});
            return ChosenId{id.id, id.counter};
        };
        // What the element held besides its place goes into the record, so that a save, a copy
        // and an undo all give it back; the font shows through the record like any other look.
        made.keepsCaption = control.hasCaption;
        if (control.font)
            made.fileFont = control.font->element();
        made.kept = control.kept;
        made.readPlace = control.readPlace;
        if (placeholder)
            made.typeName = control.typeName;
        out.push_back(std::move(made));
    }
    return out;
}

QStringList placeReadControls(frmChild &window, const std::vector<ReadControl> &controls,
                              std::vector<IdRename> *renames)
{
    const frmChild::PlacingMany placing(window);
    const auto chosen = renames ? std::make_shared<std::vector<IdRename>>() : nullptr;
    QStringList tags;
    for (const ObjectRef &ref :
         window.document().createControls(readControlsToPlace(window, controls, {}, chosen)))
        tags << tagText(ref);
    if (renames)
        *renames = std::move(*chosen);
    return tags;
}

frmChild *FileCommands::loadWindow(const QString &path, const QString &windowId)
{
    if (path.isEmpty())
        return nullptr;
    AppState &state = m_context.state;
    const ReadWindowFile file = readWindowFile(path, windowId, state.pixelsPerDlgUnit);
    // An empty window named after a file that is not there would look like a file read.
    if (file.fileError) {
        showError(cannotOpenMessage(path, *file.fileError));
        return nullptr;
    }
    noteFileUsed(path);
    // A window of the file that is open already is shown, not opened a second time.
    frmChild *window = openWindowOf(path, file.window);
    if (window) {
        m_documents.activate(window);
    } else {
        window = makeDesignWindow(file.window, getFileName(path), QString());
        rememberOrigin(window, path, file.window, file.bytesHash);
    }
    const std::optional<ParseFailure> &failure = file.window.parseFailure;
    reportOpened(path, window ? 1 : 0, !failure, failure);
    return window;
}

FileCommands::TemplateWindow FileCommands::newWindowFromTemplate(const QString &path,
                                                                 const QString &caption)
{
    const ReadWindowFile file = readWindowFile(path, QString(), m_context.state.pixelsPerDlgUnit);
    if (file.fileError)
        return {nullptr, *file.fileError};
    const ReadWindow &read = file.window;
    // Unlike Open, which shows whatever a file holds, a template that is not a window would
    // make an empty window the user did not ask for.
    if (read.parseFailure)
        return {nullptr, parseFailurePlace(*read.parseFailure)};
    if (!read.found)
        return {nullptr, QStringLiteral("it holds no window")};
    frmChild *window = makeDesignWindow(read, QString(), caption, WindowIdFrom::Template);
    if (!window)
        return {nullptr, QStringLiteral("no design window could be made")};
    return {window, QString()};
}

frmChild *FileCommands::makeDesignWindow(const ReadWindow &read, const QString &fileText,
                                         const QString &caption, WindowIdFrom idFrom)
{
    AppState &state = m_context.state;
    // The grid shows nothing until the window is complete: doNew would show it under the Id it
    // generates, before the file's own Id is in its record.
    m_host.deferPropertyLoads(true);
    // Its tree node carries the caption when it has one, else the Id, as a saved window's does.
    frmChild *window =
        m_documents.doNew(true, fileText, caption.isEmpty() ? read.id : caption, caption);
    if (!window) {
        m_host.deferPropertyLoads(false);
        return nullptr;
    }
    window->bIsLoading = true;
    // The file's Id (scripts open a window by it) and size reach the window through its
    // document, in one step and outside the undo stack: reading a window is no edit to undo.
    WindowDocument &document = window->document();
    if (const WindowRecord *record = document.windowRecord()) {
        WindowState shape = readWindowShape(*window, *record, read, state.pixelsPerDlgUnit);
        if (idFrom == WindowIdFrom::Template)
            shape.record.sId =
                freeWindowId(shape.record.sId, m_documents.windowIdsBeside(window->windowRef()));
        document.setWindowState(shape);
    }

    // The controls go into layers that show together once all are placed (frmChild::PlacingMany):
    // one shown into the visible window would look for the widget under the mouse among all
    // its siblings, and be announced to assistive technology on its own.
    std::vector<IdRename> renames;
    placeReadControls(*window, read.controls, &renames);
    // What the user cannot edit here, and Ids that are not the file's, are said at once, in
    // the window they concern: nothing stops the user, and nothing is said for a plain file.
    const KeptSummary kept = summariseKept(read, renames);
    window->sayKept(kept.lines, kept.details);

    window->bIsLoading = false;
    // The grid now shows the last control placed (or the window itself), as read from the file.
    m_host.deferPropertyLoads(false);
    return window;
}

// ---- Save ------------------------------------------------------------------------------------

QString FileCommands::showSaveDialog(const QString &initialName, const QString &windowId)
{
    return panecraft::showSaveDialog(m_prompter, m_host.ownerWidget(), initialName, m_lastFolder,
                                     windowId);
}

bool FileCommands::writeWindow(frmChild &window, const QString &path)
{
    return !writeWindows({&window}, path).isEmpty();
}

QList<frmChild *> FileCommands::writeWindows(const QList<frmChild *> &windows, const QString &path)
{
    // The reader would refuse the file: nothing is written, and the windows keep their changes.
    for (const frmChild *window : windows) {
        if (const std::optional<QString> problem =
                findUnstorableText(m_context.state, window->model())) {
            showError(QStringLiteral("Could not save \"%1\": %2 Nothing was written.")
                          .arg(QDir::toNativeSeparators(path), *problem));
            return {};
        }
    }

    // What the file holds now decides what is written into it; each window goes into the
    // text in turn, and the file is written once.
    InterfaceFileText current;
    if (QFileInfo(path).isFile())
        current = readInterfaceFileText(path);
    FileText file{current.error ? QString() : current.text, current.utf16Bom};
    struct Saved
    {
        frmChild *window;
        int place;
        QString id;
        bool renamed;
    };
    std::vector<Saved> saved;
    for (frmChild *window : windows) {
        WindowDocument &document = window->document();
        const WindowRecord *record = document.windowRecord();
        const std::optional<WindowLayout> layout = findWindowLayout(file.text);
        SaveInto into;
        into.fileName = getFileName(path);
        into.windowId = record ? record->sId : QString();
        into.layout = layout && !layout->windows.empty() ? &*layout : nullptr;
        if (const std::optional<FileOrigin> &origin = document.fileOrigin();
            origin && into.layout && sameFile(origin->path, path)) {
            const std::vector<WindowSpan> &spans = into.layout->windows;
            // Found by its place, and sure only while the window there still carries its Id.
            if (origin->place >= 0 && std::size_t(origin->place) < spans.size() &&
                spans[std::size_t(origin->place)].id == origin->id)
                into.ownPlace = origin->place;
            into.changedSince = current.bytesHash != origin->bytesHash;
        }
        const SavePlan plan = planSave(m_prompter, m_host.ownerWidget(), into);
        if (plan.kind == SavePlan::Kind::Cancel)
            continue;

        // Added under a free Id: the window takes it, as one step the user can undo.
        const bool renamed = record && plan.windowId != record->sId;
        if (renamed) {
            const WindowState before{*record, document.outerSize()};
            WindowState after = before;
            after.record.sId = plan.windowId;
            document.undoStack()->push(new WindowEditCommand(
                document, QStringLiteral("Rename %1").arg(before.record.sId), before, after));
        }
        const std::optional<int> place = spliceWindow(*window, plan, file);
        if (!place) {
            if (renamed)
                document.undoStack()->undo();
            showError(QStringLiteral("Could not save \"%1\": %2 could not be found in it again.")
                          .arg(QDir::toNativeSeparators(path), into.windowId));
            continue;
        }
        saved.push_back({window, *place, plan.windowId, renamed});
    }
    if (saved.empty())
        return {};

    // Whatever the file was, it is stored as UTF-16 with its mark, and says so.
    const QByteArray bytes =
        splicedFileBytes(file.utf16Bom ? file.text : withUtf16Declaration(file.text));
    if (const std::optional<QString> failure = saveFileBytes(path, bytes)) {
        for (const Saved &done : saved) {
            if (done.renamed)
                done.window->undoStack()->undo();
        }
        showError(QStringLiteral("Could not save \"%1\": %2")
                      .arg(QDir::toNativeSeparators(path), *failure));
        return {};
    }
    // The other windows of the file keep their places: only the bytes they know are new. A
    // window that knew older bytes than those written over still differs from the file: its
    // own Save must still ask about what another program changed.
    const QByteArray hash = fileBytesHash(bytes);
    for (frmChild *other : m_documents.designWindows()) {
        WindowDocument &document = other->document();
        if (std::optional<FileOrigin> origin = document.fileOrigin();
            origin && sameFile(origin->path, path) && origin->bytesHash == current.bytesHash) {
            origin->bytesHash = hash;
            document.setFileOrigin(std::move(origin));
        }
    }
    QList<frmChild *> written;
    for (const Saved &done : saved) {
        done.window->document().setFileOrigin(FileOrigin{path, done.place, done.id, hash});
        written << done.window;
    }
    // A save that renamed a new file into place left the watch on the old one.
    m_diskWatch->follow(path);
    return written;
}

std::optional<int> FileCommands::spliceWindow(const frmChild &window, const SavePlan &plan,
                                              FileText &file) const
{
    const QString written = buildWindowXml(m_context.state, window.model());
    if (plan.kind == SavePlan::Kind::WholeFile) {
        // The writer's file as it is stored on its own: with its mark and a last line end.
        file = {written + QLatin1StringView(kLineEnd), true};
        return 0;
    }
    const std::optional<QString> element = writtenWindowElement(written);
    const std::optional<WindowLayout> layout = findWindowLayout(file.text);
    if (!element || !layout)
        return std::nullopt;
    std::optional<QString> spliced;
    int place = plan.place;
    if (plan.kind == SavePlan::Kind::AddWindow) {
        spliced = appendWindowElement(file.text, *element);
        place = int(layout->windows.size());
    } else if (plan.place >= 0 && std::size_t(plan.place) < layout->windows.size()) {
        const WindowPlace at{plan.place, layout->windows[std::size_t(plan.place)].id};
        spliced = replaceWindowElement(file.text, at, *element);
    }
    if (!spliced)
        return std::nullopt;
    file.text = std::move(*spliced);
    return place;
}

void FileCommands::noteFileUsed(const QString &path)
{
    m_lastFolder.remember(path);
    recentFilesChanged(m_context.settings.addRecentFile(path, m_context.log));
}

void FileCommands::recentFilesChanged(const std::optional<QString> &saveFailure)
{
    // The file itself was read or written; a list that cannot be stored only loses its
    // shortcut, which is not worth a message on every Open and Save.
    if (saveFailure)
        m_context.log.writeLog(QStringLiteral("    recent files not stored: ") + *saveFailure);
    if (m_recentFilesChanged)
        m_recentFilesChanged();
}

void FileCommands::noteSaved(frmChild &window, const QString &path)
{
    noteFileUsed(path);
    window.markSaved();
    const WindowRecord *record = window.document().windowRecord();
    m_host.showStatusMessage(QStringLiteral("Saved %1 to %2")
                                 .arg(record ? record->sId : window.caption(), getFileName(path)));
}

bool FileCommands::openRecentFile(const QString &path)
{
    if (!QFileInfo::exists(path)) {
        m_prompter.message(m_host.ownerWidget(), QString::fromLatin1(kMessageTitle),
                           QStringLiteral("The file \"%1\" is no longer there. It has been taken "
                                          "off the recent files.")
                               .arg(QDir::toNativeSeparators(path)),
                           QMessageBox::Warning, QMessageBox::Ok);
        recentFilesChanged(m_context.settings.removeRecentFile(path, m_context.log));
        return false;
    }
    openPath(path);
    return true;
}

bool FileCommands::saveWindow(frmChild &window)
{
    if (window.bSaved) {
        if (!writeWindow(window, window.sSavePath))
            return false;
        noteSaved(window, window.sSavePath);
        return true;
    }

    const QString path = showFirstSaveDialog(window);
    if (path == QLatin1StringView(kSaveDialogCancelled))
        return false;
    return saveWindowTo(window, path);
}

QString FileCommands::showFirstSaveDialog(const frmChild &window)
{
    // A window read from a file is mostly saved back into it: the dialog starts there.
    if (const std::optional<FileOrigin> &origin = window.document().fileOrigin()) {
        const QFileInfo file(origin->path);
        const QString path = panecraft::showSaveDialog(m_prompter, m_host.ownerWidget(),
                                                       file.fileName(), file.absolutePath());
        if (path != QLatin1StringView(kSaveDialogCancelled))
            m_lastFolder.remember(path);
        return path;
    }
    return showSaveDialog(window.sFileName);
}

bool FileCommands::saveWindowAs(frmChild &window)
{
    QString path;
    if (window.bSaved) {
        // Mostly a copy or a rename of the file it has: the dialog starts there.
        const QFileInfo current(window.sSavePath);
        path = panecraft::showSaveDialog(m_prompter, m_host.ownerWidget(), current.fileName(),
                                         current.absolutePath());
    } else {
        path = showFirstSaveDialog(window);
    }
    if (path == QLatin1StringView(kSaveDialogCancelled))
        return false;
    return saveWindowTo(window, path);
}

bool FileCommands::saveWindowTo(frmChild &window, const QString &path)
{
    // The window counts as saved, and moves under its file, only once the file is written.
    if (!writeWindow(window, path))
        return false;
    noteWindowSavedTo(window, path);
    return true;
}

void FileCommands::noteWindowSavedTo(frmChild &window, const QString &path)
{
    const bool moved = !window.bSaved || window.sSavePath != path;
    window.sSavePath = path;
    window.bSaved = true;
    noteSaved(window, path);
    if (!moved)
        return;

    WindowRecord *record = m_context.state.windowRecord(window.windowRef());
    // A window read from a file has no caption: its node is labelled with its Id instead.
    QString label = window.windowTitle();
    if (record)
        label = record->sCaption.isEmpty() ? record->sId : record->sCaption;
    const int node = m_documents.addWindowTree(getFileName(path), label, true, &window);
    if (record)
        record->iNodeIndex = node;
}

int FileCommands::saveAll(const QList<frmChild *> &windows)
{
    // The file a window belongs to: the one it was saved into, else the one it was read from.
    const auto fileOf = [](const frmChild *window) {
        if (window->bSaved)
            return window->sSavePath;
        const std::optional<FileOrigin> &origin = window->document().fileOrigin();
        return origin ? origin->path : QString();
    };
    int saved = 0;
    QSet<const frmChild *> done;
    for (frmChild *window : windows) {
        if (done.contains(window))
            continue;
        const QString file = fileOf(window);
        done.insert(window);
        if (file.isEmpty()) {
            // One dialog per window: its title says which window the name is for.
            const WindowRecord *record = window->document().windowRecord();
            const QString path =
                showSaveDialog(window->sFileName, record ? record->sId : window->caption());
            if (path != QLatin1StringView(kSaveDialogCancelled))
                saved += saveWindowTo(*window, path) ? 1 : 0;
            continue;
        }
        // Every window of that file goes into it in one write.
        QList<frmChild *> group{window};
        for (frmChild *other : windows) {
            if (!done.contains(other) && !fileOf(other).isEmpty() &&
                sameFile(fileOf(other), file)) {
                group << other;
                done.insert(other);
            }
        }
        for (frmChild *written : writeWindows(group, file)) {
            noteWindowSavedTo(*written, file);
            ++saved;
        }
    }
    return saved;
}

} // namespace panecraft
