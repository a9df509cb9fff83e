/*
 * Reads and writes the bytes of the key-binding file on pool threads. A save waits for its turn,
 * takes the remembered path, writes on a worker and then records the path if none was known. Two
 * locks share this work: pathMutex guards the path for short moments on whichever thread asks,
 * while the asynchronous lock is held for a whole save, including its suspension.
 */
#include "core/Keybindings/KeybindingFunctions.h"

#include "core/Config/ConfigFileManager.h"
#include "core/Infrastructure/Async.h"
#include "core/Infrastructure/AsyncMutex.h"
#include "core/Keybindings/KeysLog.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <optional>

namespace mervane::core {

namespace {

struct FileState
{
    ConfigFile file { QString::fromLatin1(KeybindingFunctions::FileName) };
    QMutex pathMutex; // the path is read from the thread pool as well
    QString resolvedPath;
    AsyncMutex saves;
};

FileState& state()
{
    static FileState instance;
    return instance;
}

struct SaveOutcome
{
    QString resolvedPath;
    bool written = false;
};

// Works on its own copies and leaves the shared state alone; the caller stores the returned path.
// An empty resolvedPath means that none is remembered yet, so it is worked out here on the worker.
SaveOutcome saveOnWorker(const ConfigFile& file, QString resolvedPath, const QByteArray& text)
{
    if (resolvedPath.isEmpty())
        resolvedPath = ConfigFileManager::ResolveDefaultConfigPath(file);
    // Writes at the resolved place and falls back to the per-user folder when access is refused there.
    const std::optional<QString> written = ConfigFileManager::saveConfigFileAndReturnPath(file, resolvedPath, text);
    if (!written)
        qCDebug(lcKeys) << "cannot write the key bindings to" << resolvedPath;
    // The path returned is the one tried, even if the write failed or went to the fallback folder,
    // so the next save starts from the same place.
    return { resolvedPath, written.has_value() };
}

} // namespace

QString KeybindingFunctions::CurrentKeybindingsPath()
{
    FileState& s = state();
    QMutexLocker lock(&s.pathMutex);
    return s.resolvedPath;
}

const ConfigFile& KeybindingFunctions::configFile()
{
    return state().file;
}

void KeybindingFunctions::forgetResolvedPath()
{
    FileState& s = state();
    QMutexLocker lock(&s.pathMutex);
    s.resolvedPath.clear();
}

KeybindingsFileRead KeybindingFunctions::readKeyBindingsFile()
{
    KeybindingsFileRead result;
    // The path is filled in before anything can fail, so that the caller can log it or copy the
    // file. The status is still Missing at this point, which is what the early return reports.
    result.path = ConfigFileManager::ResolveDefaultConfigPath(configFile());
    // Only a regular file counts as present: a folder, FIFO or device at the path is never opened.
    if (!ConfigFile::fileExists(result.path))
        return result;
    std::optional<QByteArray> bytes = ConfigFileManager::ReadConfigFileBytes(result.path);
    if (!bytes) {
        result.status = KeybindingsFileRead::Status::Unreadable;
        return result;
    }
    result.status = KeybindingsFileRead::Status::Read;
    result.bytes = std::move(*bytes);
    return result;
}

QCoro::Task<KeybindingsFileRead> KeybindingFunctions::LoadKeyBindingsFile()
{
    // Tasks are named variables: GCC 12 destroys temporaries of a co_await expression twice.
    QCoro::Task<KeybindingsFileRead> reading = runOnPool({}, [] { return readKeyBindingsFile(); });
    co_return co_await reading;
}

QCoro::Task<bool> KeybindingFunctions::SaveKeyBindingsFile(QByteArray text)
{
    FileState& s = state();
    // Held until the coroutine ends, so the path read next already includes what the previous save
    // stored.
    const AsyncMutex::Lock turn = co_await s.saves.lock();
    const QString resolved = CurrentKeybindingsPath();
    QCoro::Task<SaveOutcome> saving = runOnPool(
        {}, [file = s.file, resolved, text = std::move(text)] { return saveOnWorker(file, resolved, text); });
    const SaveOutcome outcome = co_await saving;
    {
        // The inner scope releases the mutex before the coroutine finishes, and a path already
        // remembered is left as it is.
        QMutexLocker lock(&s.pathMutex);
        if (s.resolvedPath.isEmpty())
            s.resolvedPath = outcome.resolvedPath;
    }
    co_return outcome.written;
}

bool KeybindingFunctions::keepCopyOfUnusableFile(const QString& path)
{
    const QString backup = path + QString::fromLatin1(BackupSuffix);
    // QFile::copy does not overwrite, so an older copy must go first. The result is ignored
    // because there may be none; if an old copy cannot be removed, the copy fails and false is
    // returned.
    QFile::remove(backup);
    if (QFile::copy(path, backup))
        return true;
    qCDebug(lcKeys) << "cannot keep a copy of" << path;
    return false;
}

} // namespace mervane::core
