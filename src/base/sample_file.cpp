/*
 * Finds the sample file by trying two fixed places next to the program's folder and taking the
 * first that is a regular file.
 */
#include "base/sample_file.h"

#include <QDir>
#include <QFileInfo>

namespace panecraft {

QStringList sampleFileCandidates(const QString &programFolder)
{
    const QDir folder(programFolder);
    const QString name = QString::fromLatin1(kSampleFileName);
    // cleanPath folds the "..", so for /usr/bin the second candidate is
    // /usr/share/panecraft/Sample.xml.
    return {
        QDir::cleanPath(folder.filePath(name)),
        QDir::cleanPath(folder.filePath(QStringLiteral("../share/panecraft/") + name)),
    };
}

std::optional<QString> findSampleFile(const QString &programFolder)
{
    for (const QString &candidate : sampleFileCandidates(programFolder)) {
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return std::nullopt;
}

} // namespace panecraft
