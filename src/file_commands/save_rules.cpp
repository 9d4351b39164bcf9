// The file commands' dialog requests and the rules applied to the chosen save path.
#include "file_commands/save_rules.h"

#include "interface_file/file_text.h"
#include "model/window_ids.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace panecraft {

namespace {

constexpr const char *kXmlSuffix = ".xml";

// The dialog does not ask before replacing a file: a file that holds windows is the save's own
// question, and any other file that exists is asked about here, under the name with its suffix.
bool mayReplace(Prompter &prompter, QWidget *parent, const QString &path)
{
    // A path that is not a regular file (nothing there, or a folder) needs no question, and
    // neither does a file that holds windows. holdsWindows reads and parses the whole file, so it
    // runs only after the cheaper isFile check passes.
    if (!QFileInfo(path).isFile() || holdsWindows(path))
        return true;
    const QString text = QStringLiteral("%1 already exists.\nDo you want to replace it?")
                             .arg(QDir::toNativeSeparators(path));
    // Only an explicit Yes lets the file be replaced; any other answer returns false, and
    // showSaveDialog then opens the dialog again.
    return prompter.message(parent, QString::fromLatin1(kMessageTitle), text, QMessageBox::Warning,
                            QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

QMessageBox::StandardButton askSave(Prompter &prompter, QWidget *parent, const QString &text,
                                    QMessageBox::StandardButtons buttons, const ButtonTexts &texts)
{
    return prompter.ask(parent, QString::fromLatin1(kMessageTitle), text, QMessageBox::Question,
                        buttons, texts);
}

} // namespace

bool sameFile(const QString &a, const QString &b)
{
    // canonicalFilePath is empty for a file that does not exist, so two names of a missing file
    // never match here. They fall through to the absolute paths, where links are not followed.
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    if (!canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath())
        return true;
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

bool holdsWindows(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    // A file that cannot be read counts as holding no windows, so the dialog asks its plain
    // "replace?" question about it.
    const InterfaceFileText file = readInterfaceFileText(path);
    if (file.error)
        return false;
    const std::optional<WindowLayout> layout = findWindowLayout(file.text);
    return layout && !layout->windows.empty();
}

std::optional<QString> fileWindowIdClash(const QString &path, int place, const QString &id)
{
    const InterfaceFileText file = readInterfaceFileText(path);
    if (file.error)
        return std::nullopt;
    const std::optional<WindowLayout> layout = findWindowLayout(file.text);
    if (!layout)
        return std::nullopt;
    // The window at `place` is skipped, so a window keeping its own Id at its own place is no
    // clash. Example: Ids [A, B, A], place 2, id A: index 0 clashes.
    for (std::size_t at = 0; at < layout->windows.size(); ++at) {
        if (int(at) != place && layout->windows[at].id == id)
            return QStringLiteral("%1 already holds a window %2. Choose another Id.")
                .arg(QFileInfo(path).fileName(), id);
    }
    return std::nullopt;
}

SavePlan planSave(Prompter &prompter, QWidget *parent, const SaveInto &into)
{
    using Kind = SavePlan::Kind;
    SavePlan plan;
    plan.windowId = into.windowId;
    // With nothing to keep, the default plan stands: WholeFile, place 0, the window's current Id.
    if (!into.layout || into.layout->windows.empty())
        return plan;
    const std::vector<WindowSpan> &windows = into.layout->windows;

    if (into.ownPlace) {
        // Saving into its own place asks at most one question, and only when the file changed on
        // disk. Any answer but Save cancels.
        if (into.changedSince &&
            askSave(prompter, parent,
                    QStringLiteral("%1 changed on disk since '%2' was read or saved. Save '%2' "
                                   "into it all the same?")
                        .arg(into.fileName, into.windowId),
                    QMessageBox::Save | QMessageBox::Cancel,
                    {{QMessageBox::Save, QStringLiteral("Save into it")}}) != QMessageBox::Save)
            return {Kind::Cancel, 0, into.windowId};
        return {Kind::ReplaceWindow, *into.ownPlace, into.windowId};
    }

    // Windows with the same Id are the one question below; the others are this one.
    const auto sameId = std::find_if(windows.begin(), windows.end(),
                                     [&](const WindowSpan &w) { return w.id == into.windowId; });
    // Example: windows [Main, Options, Options] and windowId Options give others = 1 and the text
    // "1 other window".
    const auto others = std::count_if(windows.begin(), windows.end(),
                                      [&](const WindowSpan &w) { return w.id != into.windowId; });
    // Yes ("Keep the others") falls through to the same-Id question below, so one save can ask
    // both questions in turn.
    if (others > 0) {
        const QString text =
            QStringLiteral("%1 holds %2 other %3. Save '%4' into it and keep them?")
                .arg(into.fileName)
                .arg(others)
                .arg(others == 1 ? QStringLiteral("window") : QStringLiteral("windows"))
                .arg(into.windowId);
        switch (askSave(prompter, parent, text,
                        QMessageBox::Yes | QMessageBox::Discard | QMessageBox::Cancel,
                        {{QMessageBox::Yes, QStringLiteral("Keep the others")},
                         {QMessageBox::Discard, QStringLiteral("Replace the whole file")}})) {
        case QMessageBox::Yes:
            break;
        case QMessageBox::Discard:
            return {Kind::WholeFile, 0, into.windowId};
        default:
            return {Kind::Cancel, 0, into.windowId};
        }
    }
    if (sameId == windows.end())
        return {Kind::AddWindow, 0, into.windowId};

    // The new Id is chosen against every Id the file holds, the window's own included, so "Add as"
    // never repeats one.
    QSet<QString> taken;
    for (const WindowSpan &window : windows)
        taken.insert(window.id);
    const QString freeId = freeWindowId(into.windowId, taken);
    switch (
        askSave(prompter, parent,
                QStringLiteral("%1 already holds a window %2.").arg(into.fileName, into.windowId),
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                {{QMessageBox::Yes, QStringLiteral("Replace it")},
                 {QMessageBox::No, QStringLiteral("Add as %1").arg(freeId)}})) {
    case QMessageBox::Yes:
        // find_if stopped at the first window with this Id, so that is the one replaced when
        // several share it.
        return {Kind::ReplaceWindow, int(sameId - windows.begin()), into.windowId};
    case QMessageBox::No:
        return {Kind::AddWindow, 0, freeId};
    default:
        return {Kind::Cancel, 0, into.windowId};
    }
}

FileDialogRequest saveDialogRequest(const QString &initialName, const QString &initialFolder,
                                    const QString &windowId)
{
    FileDialogRequest request;
    request.title = windowId.isEmpty() ? QStringLiteral("Save File...")
                                       : QStringLiteral("Save File... (%1)").arg(windowId);
    request.filter = QStringLiteral("Window XML Files (*.xml)");
    request.filterIndex = 1;
    request.initialFolder = initialFolder;
    request.initialName = initialName;
    request.defaultSuffix = QStringLiteral("xml");
    // Overwrite is asked by mayReplace instead, which leaves files that hold windows to planSave.
    request.confirmOverwrite = false;
    request.hideReadOnly = true;
    return request;
}

QString withXmlSuffix(const QString &path)
{
    // Example: "main" becomes "main.xml", while "Main.XML" is returned unchanged.
    if (path.endsWith(QLatin1StringView(kXmlSuffix), Qt::CaseInsensitive))
        return path;
    return path + QLatin1StringView(kXmlSuffix);
}

QString showSaveDialog(Prompter &prompter, QWidget *parent, const QString &initialName,
                       const QString &initialFolder, const QString &windowId)
{
    FileDialogRequest request = saveDialogRequest(initialName, initialFolder, windowId);
    for (;;) {
        const std::optional<FileDialogAnswer> answer = prompter.saveFile(parent, request);
        // No answer or an empty path both mean cancel and return the sentinel string.
        if (!answer || answer->path.isEmpty())
            return QString::fromLatin1(kSaveDialogCancelled);
        // The suffix is added before the replace question, so the question names the file that
        // will actually be written.
        const QString path = withXmlSuffix(answer->path);
        if (mayReplace(prompter, parent, path))
            return path;
        // Declined: offer the dialog again where the user was.
        const QFileInfo chosen(answer->path);
        // The dialog reopens on the name as the user typed it, not on the path with the added
        // suffix.
        request.initialFolder = chosen.absolutePath();
        request.initialName = chosen.fileName();
    }
}

LastFolder::LastFolder(QString fallback)
    : m_fallback(fallback.isEmpty() ? documentsFolder() : std::move(fallback))
{}

void LastFolder::remember(const QString &filePath)
{
    if (filePath.isEmpty())
        return;
    m_last = QFileInfo(filePath).absolutePath();
}

QString LastFolder::folder() const
{
    // The remembered folder is checked on each call, so one deleted since remember falls back.
    if (!m_last.isEmpty() && QFileInfo(m_last).isDir())
        return m_last;
    return m_fallback;
}

QString LastFolder::documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // writableLocation can return an empty string, or a folder that does not exist; the home
    // folder is used then.
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString showSaveDialog(Prompter &prompter, QWidget *parent, const QString &initialName,
                       LastFolder &folders, const QString &windowId)
{
    const QString path = showSaveDialog(prompter, parent, initialName, folders.folder(), windowId);
    // A chosen path always ends in ".xml", so it cannot equal the sentinel. Only a real choice
    // updates the remembered folder.
    if (path != QLatin1StringView(kSaveDialogCancelled))
        folders.remember(path);
    return path;
}

} // namespace panecraft
