// The per-user settings store: the option flags and the recovery interval, the recent files, and
// the separate recent-items store behind the Open Recent menu.
#pragma once

#include "base/recent_files.h"
#include "model/app_state.h"

#include <QString>

#include <array>
#include <optional>

namespace panecraft {

class Log;

class SettingsStore
{
public:
    // `configFolder` is the per-user configuration folder (the XDG config home by default);
    // tests pass a folder of their own so they never touch the user's settings.
    explicit SettingsStore(QString configFolder = defaultConfigFolder());

    static QString defaultConfigFolder();

    // The values are kept in INI files (IniFile) and read back exactly as stored: the text
    // after the first '=' of the line, with no escapes.

    // Stored text up to its first NUL, or `defaultValue` when the file cannot be read, the
    // value is missing, or empty. Values of any length read back.
    QString readSetting(const QString &section, const QString &name,
                        const QString &defaultValue) const;
    // Stores `value` exactly as given (readSetting gives it back within its rules), keeping every
    // other line of the file. A value with a line break or a NUL is refused, as is a file that
    // cannot be read or is read-only; the reason is returned and the file stays as it was.
    std::optional<QString> writeSetting(const QString &section, const QString &name,
                                        const QString &value) const;

    void loadAllSettings(Settings &settings, const Log &log) const;
    // Writes the flags of `flags` as "1" / "0", in the order GridShow, GridSnap, ToolbarText,
    // ShowSplash, AutoUpdate, KeepRecovery, then RecoveryInterval as seconds (held to 10..300),
    // all in one write of the file, then reads
    // `appSettings` back from the store (loadAllSettings). A store that cannot be written keeps
    // its old values, which are what `appSettings` then reads; the reason is returned.
    std::optional<QString> saveAllSettings(const Settings &flags, Settings &appSettings,
                                           const Log &log) const;
    void loadRecentFiles(std::array<QString, 5> &recentFiles, const Log &log) const;
    // Captions of Open Recent entries 1..5 from the recent-items store; a missing entry reads
    // as "-- no recent item --", an empty one as empty.
    std::array<QString, 5> recentItemCaptions() const;

    // The recent files as "Recent1".."Recent5" hold them, empty where they hold none.
    RecentFileList storedRecentFiles() const;
    // Writes `files` to both recent lists: "Recent1".."Recent5" of section "Recent" and keys
    // "1".."5" of the recent-items store. An empty entry is removed, so it reads as its
    // default again. Logs its call; the reason when either store could not be written.
    std::optional<QString> saveRecentFiles(const RecentFileList &files, const Log &log) const;
    // Puts `path` on top of both lists (withFileOnTop) and saves them.
    std::optional<QString> addRecentFile(const QString &path, const Log &log) const;
    // Takes `path` off both lists (withoutFile) and saves them.
    std::optional<QString> removeRecentFile(const QString &path, const Log &log) const;

    // Turns a stored flag text into -1/0; a text that is neither a number nor "True"/"False"
    // (any case) gives `defaultFlag`.
    static std::int16_t parseFlag(const QString &text, std::int16_t defaultFlag);

    QString settingsFilePath() const;
    QString recentItemsFilePath() const;

private:
    QString m_configFolder;
};

} // namespace panecraft
