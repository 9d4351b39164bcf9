#include "shell/recent_menu.h"

#include "base/settings_store.h"
#include "file_commands/file_commands.h"

#include <QAction>

namespace panecraft {

RecentMenu::RecentMenu(const std::array<QAction *, kRecentFileCount> &entries,
                       const SettingsStore &store, FileCommands &fileCommands, QObject *parent)
    : QObject(parent)
    , m_entries(entries)
    , m_store(store)
    , m_fileCommands(fileCommands)
{
    for (int i = 0; i < kRecentFileCount; ++i)
        connect(m_entries[std::size_t(i)], &QAction::triggered, this, [this, i] { choose(i); });
    refresh();
}

void RecentMenu::refresh()
{
    const std::array<QString, 5> captions = m_store.recentItemCaptions();
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const QString &caption = captions[i];
        // A path may hold '&', which a menu caption would take for a mnemonic.
        m_entries[i]->setText(QString(caption).replace(u'&', QStringLiteral("&&")));
        m_paths[i] = holdsRecentFile(caption) ? caption : QString();
    }
}

void RecentMenu::choose(int entry)
{
    // The path is copied: opening the file refreshes the entries under us.
    const QString path = m_paths[std::size_t(entry)];
    if (!path.isEmpty())
        m_fileCommands.openRecentFile(path);
}

} // namespace panecraft
