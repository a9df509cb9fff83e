// Picks the path to read and the path to write for a configuration file, and writes records.
//
// Reading takes ResolveDefaultConfigPath: the existing per-user copy, else the existing local
// copy, else the local path when the local folder already holds a configuration file of the
// program (a portable install made on purpose), else the per-user path. A folder that is merely
// writable (a build folder, a ~/.local/bin install, a run as root) is not used, and every
// configuration file follows the same rule. A save writes to the given path when it passes the write probe, and
// otherwise to the per-user folder (created with its parents); a write refused for access is
// retried once in the per-user folder. Only regular files are probed, read or replaced: a FIFO or
// device at a path (or at the end of a link) fails the probe and the write and stays untouched.
#pragma once

#include "core/Config/ConfigFile.h"
#include "core/Config/JsonFileHelper.h"
#include "core/Json/JsonRecord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace mervane::core {

class ConfigFileManager
{
public:
    // The default path of the file: where it is read and first written.
    static QString ResolveDefaultConfigPath(const ConfigFile& file);
    // The path to write when the caller has none.
    static QString GetConfigPath(const ConfigFile& file);
    // True when the local folder holds one of the program's configuration files (ConfigFileNames).
    static bool LocalFolderHoldsConfiguration();

    // Writes text (std::nullopt: a record that could not be written) and returns the full path
    // of the file written, or std::nullopt when nothing could be written. Synchronous; path
    // std::nullopt means "choose with GetConfigPath", an empty path fails the write probe.
    static std::optional<QString> saveConfigFileAndReturnPath(
        const ConfigFile& file, const std::optional<QString>& path, const std::optional<QByteArray>& text);

    // Produces the text of value on the caller's thread and writes it on the thread pool.
    template <DescribedRecord T>
    static QCoro::Task<std::optional<QString>> SaveConfigFileAndReturnPathAsync(
        const ConfigFile& file, const std::optional<QString>& path, const T& value)
    {
        return saveConfigTextAsync(file, path, writeJsonRecord(value));
    }

    static QCoro::Task<std::optional<QString>> saveConfigTextAsync(
        ConfigFile file, std::optional<QString> path, std::optional<QByteArray> text);

    // The bytes of a configuration file, or none when no regular file is at path (a FIFO or a
    // device is never opened) or it is larger than InputLimits::ConfigFileMaxBytes. Synchronous.
    static std::optional<QByteArray> ReadConfigFileBytes(const QString& path);

    // Deletes what killed saves of the file left behind: files of exactly the writer's temporary
    // name form, an hour old or older, beside its per-user and its local copy (or beside the
    // regular files that those are links to). Synchronous; returns how many were deleted.
    static int RemoveStaleTemporaries(const ConfigFile& file);
    // The same for every configuration file of the program; run once at start-up.
    static int RemoveAllStaleTemporaries();
    // The names of the program's configuration files.
    static QStringList ConfigFileNames();

private:
    // The per-user write: creates the per-user folder, writes there and reports the outcome.
    static JsonWriteResult trySaveRoaming(const ConfigFile& file, const std::optional<QByteArray>& text);
};

} // namespace mervane::core
