/*
 * Keeps the recent-file lists in order without a store. Paths are compared in cleaned absolute
 * form, and placeholders and empty slots count as no file. Both list edits go through filesExcept,
 * which packs the remaining entries to the front.
 */
#include "base/recent_files.h"

#include "base/text_helpers.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace panecraft {

QString cleanRecentPath(const QString &path)
{
    if (path.isEmpty())
        return {};
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool holdsRecentFile(const QString &entry)
{
    return !entry.isEmpty() && entry != QLatin1StringView(kNoRecentFiles) &&
           entry != QLatin1StringView(kNoRecentItem);
}

namespace {

// The files of `list` other than `except`, in order, packed to the front.
RecentFileList filesExcept(const RecentFileList &list, const QString &except, std::size_t firstSlot)
{
    RecentFileList result;
    std::size_t next = firstSlot;
    for (const QString &entry : list) {
        // Copying stops once the slots are full, and entries are copied as stored, not cleaned.
        // Example: {a, "", b, c, d} without c, starting at slot 1, gives {_, a, b, d, ""}.
        if (next == result.size())
            break;
        if (holdsRecentFile(entry) && cleanRecentPath(entry) != except)
            result[next++] = entry;
    }
    return result;
}

} // namespace

RecentFileList withFileOnTop(const RecentFileList &list, const QString &path)
{
    const QString clean = cleanRecentPath(path);
    // An empty path puts nothing on top; the list is only packed.
    if (clean.isEmpty())
        return filesExcept(list, QString(), 0);
    RecentFileList result = filesExcept(list, clean, 1);
    result[0] = clean;
    return result;
}

RecentFileList withoutFile(const RecentFileList &list, const QString &path)
{
    return filesExcept(list, cleanRecentPath(path), 0);
}

WelcomeRecentRow welcomeRecentRow(const QString &entry)
{
    WelcomeRecentRow row;
    row.caption = getFileName(entry);
    if (holdsRecentFile(entry)) {
        row.path = entry;
        row.showIcon = true;
    }
    return row;
}

} // namespace panecraft
