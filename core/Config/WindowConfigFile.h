// A tool-window configuration file and the record it holds.
//
// LoadAsync reads the file (the path resolved once, then kept in ResolvedPath) on the thread
// pool and installs the record on the caller's thread; a missing, unreadable or malformed file,
// or a root that is null, gives the record with its defaults. saveRecordAsync writes the record
// and stores the returned path in ResolvedPath (absent after a failed save). Loads and saves of
// one configuration never overlap. A file may begin with a Unicode signature. Call from the
// thread that owns the configuration (the GUI thread).
#pragma once

#include "core/Config/ConfigFile.h"
#include "core/Config/ConfigFileManager.h"
#include "core/Infrastructure/Async.h"
#include "core/Infrastructure/AsyncMutex.h"
#include "core/Json/JsonRecord.h"

#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace mervane::core {

template <DescribedRecord TRecord> class WindowConfigFile : public ConfigFile
{
public:
    using Record = TRecord;

    // The record: absent until the first load, never absent afterwards. A load replaces the
    // object; windows and views change the fields of the current record in place.
    std::shared_ptr<TRecord> WindowProperties;

    // lifetime: a configuration is shared (std::shared_ptr), and each caller holds it while it awaits
    QCoro::Task<void> LoadAsync()
    {
        // Tasks and futures are named variables: GCC 12 destroys temporaries of a co_await
        // expression twice.
        const AsyncMutex::Lock turn = co_await m_queue.lock();
        const ConfigFile file = *this;
        const std::optional<QString> known = ResolvedPath;
        QFuture<std::pair<QString, TRecord>> future
            = QtConcurrent::run([file, known] { return readOnWorker(file, known); });
        auto futureDone = core::awaitFuture(std::move(future));
        auto [path, record] = co_await std::move(futureDone);
        ResolvedPath = path;
        WindowProperties = std::make_shared<TRecord>(std::move(record));
    }

    // Reads the record of the file at path: its defaults when the file is missing, unreadable, no
    // regular file or larger than InputLimits::ConfigFileMaxBytes.
    static TRecord readRecordFile(const QString& path)
    {
        const std::optional<QByteArray> bytes = ConfigFileManager::ReadConfigFileBytes(path);
        if (!bytes)
            return TRecord {};
        return readJsonRecord<TRecord>(*bytes, { ByteOrderMark::Accept, true }).value_or(TRecord {});
    }

protected:
    explicit WindowConfigFile(const QString& fileName)
        : ConfigFile(fileName)
    { }

    // lifetime: as LoadAsync
    QCoro::Task<void> saveRecordAsync()
    {
        const AsyncMutex::Lock turn = co_await m_queue.lock();
        if (!WindowProperties)
            co_return;
        QCoro::Task<std::optional<QString>> saving = ConfigFileManager::SaveConfigFileAndReturnPathAsync(
            static_cast<const ConfigFile&>(*this), ResolvedPath, *WindowProperties);
        ResolvedPath = co_await saving;
    }

private:
    static std::pair<QString, TRecord> readOnWorker(const ConfigFile& file, const std::optional<QString>& known)
    {
        const QString path = known ? *known : ConfigFileManager::ResolveDefaultConfigPath(file);
        return { path, readRecordFile(path) };
    }

    AsyncMutex m_queue;
};

} // namespace mervane::core
