// File > Open Recent: its five entries show the recent-items store, and choosing one that names
// a file opens it as File > Open does once its dialog has given the path.
#pragma once

#include "base/recent_files.h"

#include <QObject>

#include <array>

class QAction;

namespace panecraft {

class FileCommands;
class SettingsStore;

class RecentMenu final : public QObject
{
    Q_OBJECT
public:
    RecentMenu(const std::array<QAction *, kRecentFileCount> &entries, const SettingsStore &store,
               FileCommands &fileCommands, QObject *parent = nullptr);

    // Reads the recent-items store again into the entries' captions.
    void refresh();

private:
    void choose(int entry);

    std::array<QAction *, kRecentFileCount> m_entries;
    std::array<QString, kRecentFileCount> m_paths;
    const SettingsStore &m_store;
    FileCommands &m_fileCommands;
};

} // namespace panecraft
