/*
 * Listing and counting both go through ordinaryFiles, so they see the same entries. Listing then
 * keeps only template names and sorts them, preview names are derived purely from the text of a
 * template name, and the root folder is chosen by checking whether a folder exists on disk.
 */
#include "wizard/template_files.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace panecraft {

namespace {

constexpr QLatin1StringView kTemplateExtension("xml");
constexpr QLatin1StringView kPreviewExtension("gif");
constexpr QLatin1StringView kTemplatesFolder("Templates");

// Ordinary files only: no folders, and no links that lead nowhere.
QFileInfoList ordinaryFiles(const QString &folder)
{
    // Unsorted, since listTemplateFiles does its own ordering.
    return QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Unsorted);
}

} // namespace

bool isTemplateFileName(QStringView fileName)
{
    if (fileName.startsWith(u'.'))
        return false;
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // The comparison is case-sensitive, and a name with no dot at all is rejected.
    return dot >= 0 && fileName.mid(dot + 1) == kTemplateExtension;
}

QString previewFileName(const QString &templateName)
{
    const qsizetype dot = templateName.lastIndexOf(u'.');
    // A name that does not end in ".xml", such as "notes.txt", comes back unchanged.
    if (dot < 0 || QStringView(templateName).mid(dot + 1) != kTemplateExtension)
        return templateName;
    // left(dot + 1) keeps the dot: "a.xml" becomes "a." plus "gif".
    return templateName.left(dot + 1) + kPreviewExtension;
}

QStringList listTemplateFiles(const QString &folder)
{
    QStringList names;
    for (const QFileInfo &file : ordinaryFiles(folder)) {
        if (isTemplateFileName(file.fileName()))
            names << file.fileName();
    }
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        // Names equal apart from letter case are ordered by exact comparison, so "A.xml" always
        // comes before "a.xml".
        const int folded = QString::compare(a, b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

int countFiles(const QString &folder)
{
    return int(ordinaryFiles(folder).size());
}

QString templatesRoot(const QString &programFolder, const QString &installedFolder)
{
    const QString beside = QDir(programFolder).filePath(kTemplatesFolder);
    // A missing "Templates", or a plain file of that name, falls back to installedFolder.
    if (QFileInfo(beside).isDir())
        return beside;
    return installedFolder;
}

} // namespace panecraft
