/*
 * Reads and writes the option flags, the recovery interval and the recent files in two INI files
 * under the configuration folder. Each read or write opens its own IniFile and loads the file
 * again, so nothing is kept between calls. Saving the settings reads them back through
 * loadAllSettings. Adding or removing a recent file reads the stored list, edits it with the
 * recent_files rules and writes it to both files.
 */
#include "base/settings_store.h"

#include "base/ini_file.h"
#include "base/log.h"

#include <QStandardPaths>

#include <algorithm>

namespace panecraft {

namespace {

// Ties a key of section Settings to an int16 member of Settings, so reading and writing each run
// one loop through settings.*field.
struct FlagField
{
    const char *name;
    std::int16_t Settings::*field;
};

// The order in which the flags are read and written.
constexpr FlagField kFlags[] = {
    {"GridShow", &Settings::GridShow},       {"GridSnap", &Settings::GridSnap},
    {"ToolbarText", &Settings::ToolbarText}, {"ShowSplash", &Settings::ShowSplash},
    {"AutoUpdate", &Settings::AutoUpdate},   {"KeepRecovery", &Settings::KeepRecovery},
};

constexpr const char *kRecoveryIntervalName = "RecoveryInterval";

// The seconds as stored, held to the range the options offer; anything else is the default.
std::int16_t parseRecoveryInterval(const QString &text)
{
    bool ok = false;
    const int seconds = text.trimmed().toInt(&ok);
    if (!ok)
        return kDefaultRecoveryInterval;
    // Example: " 45 " gives 45, and a number below the range gives kMinRecoveryInterval. An empty
    // text or "12.5" fails toInt and gives kDefaultRecoveryInterval.
    return std::int16_t(std::clamp(seconds, kMinRecoveryInterval, kMaxRecoveryInterval));
}

} // namespace

SettingsStore::SettingsStore(QString configFolder)
    : m_configFolder(std::move(configFolder))
{}

QString SettingsStore::defaultConfigFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString SettingsStore::settingsFilePath() const
{
    return m_configFolder + QStringLiteral("/Quilloria/Panecraft.conf");
}

QString SettingsStore::recentItemsFilePath() const
{
    return m_configFolder + QStringLiteral("/Quilloria/Quilloria Panecraft.conf");
}

QString SettingsStore::readSetting(const QString &section, const QString &name,
                                   const QString &defaultValue) const
{
    IniFile store(settingsFilePath());
    store.load(); // a file that cannot be read holds no values: every read gives its default
    const std::optional<QString> value = store.value(section, name);
    // No length limit: a recent file deep in folders has a long path, and it must read back.
    if (!value)
        return defaultValue;
    QString text = *value;
    // Example: a stored "abc", a NUL, then "def" reads as "abc". A value that starts with a NUL
    // becomes empty and so gives the default.
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    if (nul >= 0)
        text.truncate(nul);
    return text.isEmpty() ? defaultValue : text;
}

std::optional<QString> SettingsStore::writeSetting(const QString &section, const QString &name,
                                                   const QString &value) const
{
    IniFile store(settingsFilePath());
    // A load failure returns before any change, so nothing is saved.
    if (auto failure = store.load())
        return failure;
    if (auto failure = store.setValue(section, name, value))
        return failure;
    return store.save();
}

std::int16_t SettingsStore::parseFlag(const QString &text, std::int16_t defaultFlag)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(u"True", Qt::CaseInsensitive) == 0)
        return kTrue;
    if (trimmed.compare(u"False", Qt::CaseInsensitive) == 0)
        return kFalse;
    bool ok = false;
    // Any other number is accepted: "0" gives kFalse, "-1" or "2.5" gives kTrue, and "yes" gives
    // defaultFlag.
    const double number = trimmed.toDouble(&ok);
    if (!ok)
        return defaultFlag;
    return number != 0.0 ? kTrue : kFalse;
}

void SettingsStore::loadAllSettings(Settings &settings, const Log &log) const
{
    log.writeLog(QStringLiteral("Function Called:  loadAllSettings"));
    for (const FlagField &flag : kFlags) {
        // A missing flag reads as "1", which parses to kTrue, so absent options start on.
        const QString text = readSetting(QStringLiteral("Settings"), QLatin1StringView(flag.name),
                                         QStringLiteral("1"));
        settings.*flag.field = parseFlag(text, kTrue);
    }
    // The empty default fails toInt, so a missing interval becomes kDefaultRecoveryInterval.
    settings.RecoveryInterval = parseRecoveryInterval(readSetting(
        QStringLiteral("Settings"), QLatin1StringView(kRecoveryIntervalName), QString()));
    // GridSize is not stored; it is set to 10 on every load.
    settings.GridSize = 10;
}

std::optional<QString> SettingsStore::saveAllSettings(const Settings &flags, Settings &appSettings,
                                                      const Log &log) const
{
    log.writeLog(QStringLiteral("Function Called:  saveAllSettings"));
    IniFile store(settingsFilePath());
    std::optional<QString> failure = store.load();
    for (const FlagField &flag : kFlags) {
        // The first failure stops further writes, and save is then skipped, so the file keeps its
        // old text.
        if (failure)
            break;
        failure = store.setValue(u"Settings", QString::fromLatin1(flag.name),
                                 flags.*flag.field != 0 ? u"1" : u"0");
    }
    if (!failure)
        failure = store.setValue(
            u"Settings", QString::fromLatin1(kRecoveryIntervalName),
            QString::number(parseRecoveryInterval(QString::number(flags.RecoveryInterval))));
    if (!failure)
        failure = store.save();
    // This runs even after a failure, so appSettings takes the stored values, not those of
    // `flags`.
    loadAllSettings(appSettings, log);
    return failure;
}

void SettingsStore::loadRecentFiles(std::array<QString, 5> &recentFiles, const Log &log) const
{
    log.writeLog(QStringLiteral("Function Called:  loadRecentFiles"));
    for (int i = 0; i < 5; ++i) {
        // Only the first slot falls back to kNoRecentFiles, so an empty store gives the
        // placeholder followed by four empty entries.
        const QString fallback = i == 0 ? QString::fromLatin1(kNoRecentFiles) : QString();
        recentFiles[std::size_t(i)] =
            readSetting(QStringLiteral("Recent"), QStringLiteral("Recent%1").arg(i + 1), fallback);
    }
}

RecentFileList SettingsStore::storedRecentFiles() const
{
    RecentFileList files;
    for (int i = 0; i < kRecentFileCount; ++i) {
        const QString entry =
            readSetting(QStringLiteral("Recent"), QStringLiteral("Recent%1").arg(i + 1), QString());
        // Placeholders and empty values become empty slots in their own positions; the list is not
        // packed here.
        if (holdsRecentFile(entry))
            files[std::size_t(i)] = entry;
    }
    return files;
}

namespace {

// Writes `files` under `keyOf(1..5)` of `section` in the INI file at `path`, removing the keys
// of empty entries.
std::optional<QString> writeRecentList(const QString &path, QStringView section,
                                       const RecentFileList &files, QString (*keyOf)(int))
{
    IniFile store(path);
    if (auto failure = store.load())
        return failure;
    for (int i = 0; i < kRecentFileCount; ++i) {
        const QString &file = files[std::size_t(i)];
        const QString key = keyOf(i + 1);
        // A setValue failure returns before save and leaves the file untouched; removals are not
        // checked.
        if (file.isEmpty())
            store.removeValue(section, key);
        else if (auto failure = store.setValue(section, key, file))
            return failure;
    }
    return store.save();
}

QString recentKey(int number)
{
    // Example: number 3 gives "Recent3" here and "3" in recentItemKey.
    return QStringLiteral("Recent%1").arg(number);
}

QString recentItemKey(int number)
{
    return QString::number(number);
}

} // namespace

std::optional<QString> SettingsStore::saveRecentFiles(const RecentFileList &files,
                                                      const Log &log) const
{
    log.writeLog(QStringLiteral("Function Called:  saveRecentFiles"));
    // Both files are written even when the first one fails; if both fail, the settings file's
    // reason is returned.
    const std::optional<QString> settingsFailure =
        writeRecentList(settingsFilePath(), u"Recent", files, recentKey);
    const std::optional<QString> itemsFailure =
        writeRecentList(recentItemsFilePath(), u"Recent Items", files, recentItemKey);
    return settingsFailure ? settingsFailure : itemsFailure;
}

std::optional<QString> SettingsStore::addRecentFile(const QString &path, const Log &log) const
{
    // Starts from the stored list, not from any list held in memory, so the edit applies to what
    // the files hold.
    return saveRecentFiles(withFileOnTop(storedRecentFiles(), path), log);
}

std::optional<QString> SettingsStore::removeRecentFile(const QString &path, const Log &log) const
{
    return saveRecentFiles(withoutFile(storedRecentFiles(), path), log);
}

std::array<QString, 5> SettingsStore::recentItemCaptions() const
{
    IniFile store(recentItemsFilePath());
    store.load(); // unreadable reads as empty, like a missing file
    std::array<QString, 5> captions;
    for (int i = 0; i < 5; ++i) {
        // value_or applies only to a missing key; a key that is present with an empty value stays
        // empty.
        captions[std::size_t(i)] = store.value(u"Recent Items", QString::number(i + 1))
                                       .value_or(QString::fromLatin1(kNoRecentItem));
    }
    return captions;
}

} // namespace panecraft
