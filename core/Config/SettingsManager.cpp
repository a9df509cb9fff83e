/*
 * Holds the settings record in memory and moves it between there and its JSON file. Loading reads
 * the file, fills missing sections, repairs values and only then installs the record; any failure
 * on the way installs defaults instead. Saving serialises the record on the calling thread, hands
 * the bytes and a copy of the file description to the thread pool, and keeps the path that comes
 * back for the next save. The record and the file description are shared state without a lock of
 * their own, so they belong to one thread.
 */
#include "core/Config/SettingsManager.h"

#include "core/Config/ConfigFileManager.h"
#include "core/Config/UserSettings.h"
#include "core/FileHandling/FileHelper.h"
#include "core/FileHandling/RegularFile.h"
#include "core/Infrastructure/Async.h"
#include "core/Infrastructure/AsyncMutex.h"
#include "core/Json/JsonRecord.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <memory>
#include <optional>

namespace mervane::core {

// The warning threshold keeps the qCDebug messages below silent until debug output is enabled for
// this category.
Q_LOGGING_CATEGORY(lcSettings, "mervane.settings", QtWarningMsg)

namespace {

struct SettingsState
{
    std::optional<AppSettings> settings;
    std::optional<ConfigFile> configFile;
    // Puts saves in sequence only; it does not guard the two members above.
    AsyncMutex saves;
};

SettingsState& state()
{
    static SettingsState instance;
    return instance;
}

// The file description is created once and not reset here, so SaveSettingsAsync can hold this
// reference across its co_await.
ConfigFile& ensureConfigFile()
{
    auto& s = state();
    if (!s.configFile)
        s.configFile.emplace(QString::fromLatin1(SettingsManager::SettingsFileName));
    return *s.configFile;
}

// Keeps the bytes of an unreadable settings file beside it before fresh settings replace it.
void backUpUnreadableFile(const QString& path)
{
    if (!RegularFile::isRegular(path) || QFileInfo(path).size() == 0)
        return; // an empty file (left by the write probe) holds nothing worth keeping
    const QString backup = path + QString::fromLatin1(SettingsManager::BackupSuffix);
    // QFile::copy does not overwrite, so an older backup has to go first; only the latest
    // unreadable file is kept.
    QFile::remove(backup);
    if (!QFile::copy(path, backup))
        qCDebug(lcSettings) << "cannot keep a copy of the unreadable settings file" << path;
}

// Carries the worker's result back, so that the shared state is updated by the coroutine and not
// on the pool thread.
struct SaveOutcome
{
    QString resolvedPath;
    std::optional<QString> writtenPath;
};

// Steps of a save that touch the file system; runs on the thread pool.
SaveOutcome saveOnWorker(const ConfigFile& file, QString resolvedPath, const std::optional<QByteArray>& text)
{
    // An empty path means that no save has settled on one yet. The writability test follows, so a
    // remembered path that can no longer be written also falls back to the roaming one.
    if (resolvedPath.isEmpty())
        resolvedPath = ConfigFileManager::ResolveDefaultConfigPath(file);
    if (!FileHelper::IsPathWritable(resolvedPath))
        resolvedPath = file.RoamingConfigPath();
    return { resolvedPath, ConfigFileManager::saveConfigFileAndReturnPath(file, resolvedPath, text) };
}

} // namespace

AppSettings& SettingsManager::Settings()
{
    // Unlike SetDefaults, this installs defaults without announcing them, and HasSettings is true
    // afterwards. Later replacements assign into the same optional, so a reference from here stays
    // valid but sees the new values.
    auto& s = state();
    if (!s.settings)
        s.settings = GetDefaults();
    return *s.settings;
}

bool SettingsManager::HasSettings()
{
    return state().settings.has_value();
}

bool SettingsManager::LoadSettings()
{
    auto& s = state();
    const ConfigFile& file = ensureConfigFile();
    // Start-up: what saves killed half-way left behind goes first.
    ConfigFileManager::RemoveAllStaleTemporaries();
    const QString path = ConfigFileManager::ResolveDefaultConfigPath(file);
    if (!ConfigFile::fileExists(path)) {
        s.settings = GetDefaults();
        UserSettings::announceChanges();
        return false;
    }

    // At most ConfigFileMaxBytes of a regular file: a larger or special one is unreadable.
    std::optional<AppSettings> loaded;
    // Bytes that cannot be read and bytes that do not parse both leave loaded empty and share the
    // handling below.
    if (const std::optional<QByteArray> bytes = ConfigFileManager::ReadConfigFileBytes(path))
        loaded = readJsonRecord<AppSettings>(*bytes, { ByteOrderMark::Reject, false });
    if (!loaded)
        backUpUnreadableFile(path);
    if (!loaded) {
        qCDebug(lcSettings) << "settings file unreadable, using fresh settings:" << path;
        s.settings = GetDefaults();
        UserSettings::announceChanges();
        return false;
    }
    // Must run before repairLoadedValues, which dereferences the Theme and Navigation sections
    // unchecked.
    EnsureSettings(*loaded);
    repairLoadedValues(*loaded);
    // Installed only once complete, and before the announcement, so that whoever reacts to it
    // finds the new record.
    s.settings = std::move(loaded);
    UserSettings::announceChanges();
    return true;
}

QCoro::Task<bool> SettingsManager::SaveSettingsAsync()
{
    auto& s = state();
    // Tasks and futures are named variables: GCC 12 destroys temporaries of a co_await expression twice.
    const AsyncMutex::Lock turn = co_await s.saves.lock();
    if (!s.settings)
        co_return false;

    ConfigFile& file = ensureConfigFile();
    // The snapshot is taken now, on the owner's thread, when this save's turn has come.
    std::optional<QByteArray> text = writeJsonRecord(*s.settings);
    const QString resolved = file.ResolvedPath.value_or(QString());

    // The lambda owns copies of all it needs, so the record can be edited while the worker writes.
    QFuture<SaveOutcome> future = QtConcurrent::run([fileCopy = ConfigFile(file), resolved, text = std::move(text)] {
        return saveOnWorker(fileCopy, resolved, text);
    });
    auto futureDone = core::awaitFuture(std::move(future));
    const SaveOutcome outcome = co_await std::move(futureDone);

    if (outcome.writtenPath && !outcome.writtenPath->trimmed().isEmpty()) {
        file.ResolvedPath = outcome.writtenPath;
        co_return true;
    }
    // A failed save keeps its path too, which may be the roaming fallback; the next save starts
    // from there.
    file.ResolvedPath = outcome.resolvedPath;
    co_return false;
}

void SettingsManager::SetDefaults()
{
    state().settings = GetDefaults();
    UserSettings::announceChanges();
}

AppSettings SettingsManager::GetDefaults()
{
    AppSettings settings;
    settings.WindowProperties.emplace();
    settings.UIProperties = GetDefaultUIProperties();
    settings.Theme.emplace();
    settings.Gallery.emplace();
    settings.ImageScaling.emplace();
    settings.Sorting.emplace();
    settings.Zoom = GetDefaultZoom();
    settings.StartUp.emplace();
    settings.Navigation.emplace();
    // Has to follow the assignment of UIProperties, since the optional is empty before that.
    settings.UIProperties->UserLanguage = currentCultureName();
    return settings;
}

// Shared by GetDefaults and EnsureSettings, so a section missing from a file gets the same
// platform values as a fresh record.
UIProperties SettingsManager::GetDefaultUIProperties()
{
    core::UIProperties properties;
#ifdef Q_OS_MACOS
    properties.IsTaskbarProgressEnabled = false;
    properties.OpenInSameWindow = true;
#endif
    return properties;
}

Zoom SettingsManager::GetDefaultZoom()
{
    core::Zoom zoom;
#ifdef Q_OS_MACOS
    zoom.ZoomSpeed = 0.15;
#endif
    return zoom;
}

void SettingsManager::ResetDefaults()
{
    const QString current = ensureConfigFile().TryGetCurrentUserConfigPath();
    // A failed deletion is only logged; the defaults are installed in memory either way.
    if (ConfigFile::fileExists(current) && !QFile::remove(current))
        qCDebug(lcSettings) << "cannot delete the settings file" << current;
    SetDefaults();
}

AppSettings& SettingsManager::EnsureSettings(AppSettings& settings)
{
    if (!settings.WindowProperties)
        settings.WindowProperties.emplace();
    // UserLanguage is not set to the system's culture here; only GetDefaults does that.
    if (!settings.UIProperties)
        settings.UIProperties = GetDefaultUIProperties();
    if (!settings.Theme)
        settings.Theme.emplace();
    if (!settings.Gallery)
        settings.Gallery.emplace();
    if (!settings.ImageScaling)
        settings.ImageScaling.emplace();
    if (!settings.Sorting)
        settings.Sorting.emplace();
    if (!settings.Zoom)
        settings.Zoom = GetDefaultZoom();
    if (!settings.StartUp)
        settings.StartUp.emplace();
    if (!settings.Navigation)
        settings.Navigation.emplace();
    // Stamped whatever the file held, so the next save writes the current version.
    settings.Version = AppSettings::CurrentVersion;
    return settings;
}

QString SettingsManager::currentCultureName()
{
    const QLocale locale = QLocale::system();
    // QLocale names this locale "C", which has no language-region form.
    if (locale.language() == QLocale::C)
        return QStringLiteral("");
    QString name = locale.name();
    // QLocale gives "en_US"; the settings use "en-US".
    name.replace(u'_', u'-');
    return name;
}

ConfigFile& SettingsManager::configFile()
{
    return ensureConfigFile();
}

void SettingsManager::repairLoadedValues(AppSettings& settings)
{
    // Values that only an edited file can hold and that would stop the program where used.
    settings.Theme->ColorTheme
        = std::clamp(settings.Theme->ColorTheme, core::Theme::MinColorTheme, core::Theme::MaxColorTheme);
    // Widened before adding, so two large values cannot overflow.
    const qint64 preloadCapacity
        = qint64(settings.Navigation->PositiveIterations) + qint64(settings.Navigation->NegativeIterations);
    // The sum decides, not each value: 5 and -4 give 1 and stay, while 2 and -3 give -1 and both
    // are replaced.
    if (preloadCapacity < 1) {
        settings.Navigation->PositiveIterations = core::Navigation::DefaultPositiveIterations;
        settings.Navigation->NegativeIterations = core::Navigation::DefaultNegativeIterations;
    }
}

} // namespace mervane::core
