// The recent-file lists: which paths they hold and in what order, and how a welcome row shows
// one of them. The settings store keeps them; these rules need no store.
#pragma once

#include <QString>

#include <array>

namespace panecraft {

inline constexpr int kRecentFileCount = 5;
// Most recent first; an empty entry holds no file.
using RecentFileList = std::array<QString, kRecentFileCount>;

// What the stores hold where they hold no file: the first welcome row and an Open Recent entry.
inline constexpr const char *kNoRecentFiles = "<No Recent Files>";
inline constexpr const char *kNoRecentItem = "-- no recent item --";

// The absolute path without "." and ".." steps or doubled separators; empty for an empty path.
QString cleanRecentPath(const QString &path);

// `list` with `path` (cleaned) on top and its older place dropped, so a file is listed once;
// the fifth entry falls off when the list is full. Empty entries close up behind the files.
RecentFileList withFileOnTop(const RecentFileList &list, const QString &path);
// `list` without `path` (compared cleaned); the entries after it move up.
RecentFileList withoutFile(const RecentFileList &list, const QString &path);
// True for an entry naming a file: neither empty nor one of the two placeholders.
bool holdsRecentFile(const QString &entry);

// One row of the welcome dialog's Recent frame.
struct WelcomeRecentRow
{
    QString caption; // the file name: the text after the last "/" or "\"
    QString path;    // the full path, empty when the row holds no file
    bool showIcon = false;
};

WelcomeRecentRow welcomeRecentRow(const QString &entry);

} // namespace panecraft
