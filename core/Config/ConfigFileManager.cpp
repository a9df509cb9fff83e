/*
 * Decides where a configuration file is read and written, and falls back to the per-user folder
 * when the chosen place refuses the write. An asynchronous save gets its text ready-made and runs
 * saveConfigFileAndReturnPath on the thread pool, which picks a target, probes it and writes. The
 * list from ConfigFileNames ties the files together: it decides whether the local folder counts as
 * a portable install and which files the start-up cleaning covers.
 */
#include "core/Config/ConfigFileManager.h"

#include "core/Config/BatchResizeWindowConfig.h"
#include "core/Config/ConfigLog.h"
#include "core/Config/ImageInfoWindowConfig.h"
#include "core/Config/KeybindingWindowConfig.h"
#include "core/Config/SettingsManager.h"
#include "core/Config/SettingsWindowConfig.h"
#include "core/FileHandling/FileHelper.h"
#include "core/FileHandling/RegularFile.h"
#include "core/FileHandling/TemporaryFileName.h"
#include "core/Infrastructure/Async.h"
#include "core/Infrastructure/InputLimits.h"

#include <QDir>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace mervane::core {

namespace {

// After a folder could not be created: a refusal when the nearest existing ancestor is read-only.
JsonWriteResult classifyFolderFailure(const QString& filePath)
{
    QFileInfo folder(QFileInfo(filePath).absolutePath());
    // Climbs to the nearest folder that exists; at the root the parent equals the folder itself,
    // which ends the loop. For "/ro/a/b/f.json" where only "/ro" exists and is read-only, the
    // result is AccessDenied.
    while (!folder.exists()) {
        const QString parent = folder.absolutePath();
        if (parent == folder.absoluteFilePath())
            return JsonWriteResult::Failed;
        folder = QFileInfo(parent);
    }
    // An ancestor that is a file, not a folder, gives Failed, because permissions are not what
    // stopped the creation.
    return folder.isDir() && !folder.isWritable() ? JsonWriteResult::AccessDenied : JsonWriteResult::Failed;
}

} // namespace

QString ConfigFileManager::ResolveDefaultConfigPath(const ConfigFile& file)
{
#ifdef Q_OS_MACOS
    // On macOS the per-user path is used even when a local copy exists.
    return file.RoamingConfigPath();
#else
    // Paths keep "/" here: Qt handles it on every system.
    return GetConfigPath(file);
#endif
}

QString ConfigFileManager::GetConfigPath(const ConfigFile& file)
{
    const QString existing = file.TryGetCurrentUserConfigPath();
    if (!existing.isEmpty())
        return existing;
    // A file with no copy yet follows its siblings: if only keybindings.json lies in the local
    // folder, a new FileHistory.json is placed beside it.
    if (LocalFolderHoldsConfiguration())
        return file.LocalConfigPath();
    return file.RoamingConfigPath();
}

bool ConfigFileManager::LocalFolderHoldsConfiguration()
{
    const QString folder = ConfigFile::localConfigFolder();
    const QStringList names = ConfigFileNames();
    return std::any_of(names.cbegin(), names.cend(),
        [&folder](const QString& name) { return ConfigFile::fileExists(ConfigFile::joinPath(folder, name)); });
}

JsonWriteResult ConfigFileManager::trySaveRoaming(const ConfigFile& file, const std::optional<QByteArray>& text)
{
    const QString roaming = file.RoamingConfigPath();
    // The folder has to exist before the write; when it cannot be made, the cause is turned into
    // the same result type a write gives, so the caller handles both alike.
    if (!FileHelper::EnsureDirectoryExists(roaming))
        return classifyFolderFailure(roaming);
    return JsonFileHelper::writeJsonText(roaming, text);
}

// The returned path can differ from the one passed in, so a caller that remembers where the file
// lies must take the returned one.
std::optional<QString> ConfigFileManager::saveConfigFileAndReturnPath(
    const ConfigFile& file, const std::optional<QString>& path, const std::optional<QByteArray>& text)
{
    // A record that cannot be written fails before any file is touched.
    if (!text)
        return std::nullopt;
    const QString target = path ? *path : GetConfigPath(file);

    QString writtenPath;
    JsonWriteResult first;
    if (FileHelper::IsPathWritable(target)) {
        writtenPath = target;
        first = JsonFileHelper::writeJsonText(target, text);
    } else {
        writtenPath = file.RoamingConfigPath();
        first = trySaveRoaming(file, text);
    }
    if (first == JsonWriteResult::Written)
        return writtenPath;
    // Only a refused access leads to another attempt in the per-user folder. A plain Failed ends
    // the save with no path.
    if (first == JsonWriteResult::AccessDenied && trySaveRoaming(file, text) == JsonWriteResult::Written)
        return file.RoamingConfigPath();
    return std::nullopt;
}

std::optional<QByteArray> ConfigFileManager::ReadConfigFileBytes(const QString& path)
{
    QString error;
    std::optional<QByteArray> bytes = RegularFile::readAll(path, InputLimits::ConfigFileMaxBytes, &error);
    // A missing file is normal before the first save and is not logged; one that exists but cannot
    // be read, or is too large, is.
    if (!bytes && ConfigFile::fileExists(path))
        qCDebug(lcConfig) << "configuration file unreadable:" << error;
    return bytes;
}

int ConfigFileManager::RemoveStaleTemporaries(const ConfigFile& file)
{
    int removed = 0;
    // Both places are cleaned because a save may have gone to either, depending on the probe and
    // the fallback.
    for (const QString& copy : { file.RoamingConfigPath(), file.LocalConfigPath() }) {
        // Temporary files lie beside the file that the save replaces: a link's target.
        if (const std::optional<QString> target = RegularFile::writeTarget(copy))
            removed += TemporaryFileName::removeStale(*target, InputLimits::StaleTemporaryMinAge);
    }
    return removed;
}

int ConfigFileManager::RemoveAllStaleTemporaries()
{
    int removed = 0;
    for (const QString& name : ConfigFileNames())
        removed += RemoveStaleTemporaries(ConfigFile(name));
    return removed;
}

// A new configuration file must be added here. Otherwise a local folder holding only that file is
// not recognised as portable, and its leftover temporaries are not removed at start-up.
QStringList ConfigFileManager::ConfigFileNames()
{
    return { QString::fromLatin1(SettingsManager::SettingsFileName),
        QString::fromLatin1(BatchResizeWindowConfig::DefaultFileName),
        QString::fromLatin1(ImageInfoWindowConfig::DefaultFileName),
        QString::fromLatin1(KeybindingWindowConfig::DefaultFileName),
        QString::fromLatin1(SettingsWindowConfig::DefaultFileName), QStringLiteral("keybindings.json"),
        QStringLiteral("FileHistory.json") };
}

// The parameters are taken by value and moved into the worker's closure, so the write does not
// depend on objects of the caller that may be gone or changed by the time it runs.
QCoro::Task<std::optional<QString>> ConfigFileManager::saveConfigTextAsync(
    ConfigFile file, std::optional<QString> path, std::optional<QByteArray> text)
{
    // The future is a named variable: GCC 12 destroys temporaries of a co_await expression twice.
    QFuture<std::optional<QString>> future
        = QtConcurrent::run([file = std::move(file), path = std::move(path), text = std::move(text)] {
              return ConfigFileManager::saveConfigFileAndReturnPath(file, path, text);
          });
    auto futureDone = core::awaitFuture(std::move(future));
    co_return co_await std::move(futureDone);
}

} // namespace mervane::core
