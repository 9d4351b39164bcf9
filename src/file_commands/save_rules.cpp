// The file commands' dialog requests and the rules applied to the chosen save path.
#include "file_commands/save_rules.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace panecraft {

namespace {

constexpr const char *kXmlSuffix = ".xml";

// The dialog asked about the name as typed; ours may differ, so ask about it once more.
bool mayReplace(Prompter &prompter, QWidget *parent, const QString &chosen, const QString &path)
{
    if (QFileInfo(chosen).absoluteFilePath() == QFileInfo(path).absoluteFilePath())
        return true;
    if (!QFileInfo::exists(path))
        return true;
    const QString text = QStringLiteral("%1 already exists.\nDo you want to replace it?")
                             .arg(QDir::toNativeSeparators(path));
    return prompter.message(parent, QString::fromLatin1(kMessageTitle), text, QMessageBox::Warning,
                            QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

} // namespace

FileDialogRequest saveDialogRequest(const QString &initialName, const QString &initialFolder)
{
    FileDialogRequest request;
    request.title = QStringLiteral("Save File...");
    request.filter = QStringLiteral("Window XML Files (*.xml)");
    request.filterIndex = 1;
    request.initialFolder = initialFolder;
    request.initialName = initialName;
    request.defaultSuffix = QStringLiteral("xml");
    request.confirmOverwrite = true;
    request.hideReadOnly = true;
    return request;
}

QString withXmlSuffix(const QString &path)
{
    if (path.endsWith(QLatin1StringView(kXmlSuffix), Qt::CaseInsensitive))
        return path;
    return path + QLatin1StringView(kXmlSuffix);
}

QString showSaveDialog(Prompter &prompter, QWidget *parent, const QString &initialName,
                       const QString &initialFolder)
{
    FileDialogRequest request = saveDialogRequest(initialName, initialFolder);
    for (;;) {
        const std::optional<FileDialogAnswer> answer = prompter.saveFile(parent, request);
        if (!answer || answer->path.isEmpty())
            return QString::fromLatin1(kSaveDialogCancelled);
        const QString path = withXmlSuffix(answer->path);
        if (mayReplace(prompter, parent, answer->path, path))
            return path;
        // Declined: offer the dialog again where the user was.
        const QFileInfo chosen(answer->path);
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
    if (!m_last.isEmpty() && QFileInfo(m_last).isDir())
        return m_last;
    return m_fallback;
}

QString LastFolder::documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString showSaveDialog(Prompter &prompter, QWidget *parent, const QString &initialName,
                       LastFolder &folders)
{
    const QString path = showSaveDialog(prompter, parent, initialName, folders.folder());
    if (path != QLatin1StringView(kSaveDialogCancelled))
        folders.remember(path);
    return path;
}

} // namespace panecraft
