#include "core/Imaging/MagickTemporaryFolder.h"

#include "core/FileHandling/FileExtensions.h"
#include "core/FileHandling/TemporaryFolders.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Localization/TranslationManager.h"

#include <Magick++.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QStorageInfo>

#include <algorithm>
#include <cstring>

namespace mervane::core {

Q_DECLARE_LOGGING_CATEGORY(lcDecode)

namespace {

struct FolderState
{
    QMutex mutex;
    QString folder;
    std::function<std::uint64_t()> availableForTests;
};

FolderState& state()
{
    static FolderState instance;
    return instance;
}

// The folder goes when the process ends normally (the tests, the tools); the program itself removes it
// with its other temporary folders as it closes.
struct FolderRemovalAtExit
{
    QString folder;
    ~FolderRemovalAtExit() { TemporaryFolders::remove(folder); }
};

thread_local bool shortageSeen = false;

std::uint64_t availableBytes(const QString& folder)
{
    {
        FolderState& s = state();
        QMutexLocker lock(&s.mutex);
        if (s.availableForTests)
            return s.availableForTests();
    }
    const QStorageInfo disk(folder);
    return disk.isValid() ? std::uint64_t(std::max<qint64>(0, disk.bytesAvailable())) : 0;
}

} // namespace

void MagickTemporaryFolder::prepareEnvironment()
{
    // A pixel file's space is taken (posix_fallocate) before the file is mapped: a mapping that
    // cannot grow on a full disk would end the process with a bus error, a refused allocation is
    // reported. The library reads this for every pixel cache it makes. Written only where it is not
    // set yet: the program and its tools set it first thing, before any thread runs, since a variable
    // added beside another thread's getenv can end the process.
    if (qgetenv("MAGICK_SYNCHRONIZE") != "true")
        qputenv("MAGICK_SYNCHRONIZE", "true");
}

void MagickTemporaryFolder::install()
{
    const QString folder = TemporaryFolders::create();
    if (folder.isEmpty()) {
        qCWarning(lcDecode) << "no temporary folder of the program's own for the imaging library";
        return;
    }
    static FolderRemovalAtExit removal { folder };
    MagickCore::ExceptionInfo* exception = MagickCore::AcquireExceptionInfo();
    MagickCore::SetImageRegistry(
        MagickCore::StringRegistryType, "temporary-path", QFile::encodeName(folder).constData(), exception);
    MagickCore::DestroyExceptionInfo(exception);
    FolderState& s = state();
    QMutexLocker lock(&s.mutex);
    s.folder = folder;
}

QString MagickTemporaryFolder::path()
{
    FolderState& s = state();
    QMutexLocker lock(&s.mutex);
    return s.folder.isEmpty() ? QDir::tempPath() : s.folder;
}

std::uint64_t MagickTemporaryFolder::bytesNeeded(const Steps& steps, std::uint64_t memoryLeft)
{
    std::uint64_t most = 0;
    for (const std::vector<std::uint64_t>& caches : steps) {
        std::uint64_t memory = memoryLeft;
        std::uint64_t disk = 0;
        for (const std::uint64_t bytes : caches) {
            if (bytes <= memory)
                memory -= bytes;
            else
                disk += bytes;
        }
        most = std::max(most, disk);
    }
    return most;
}

std::uint64_t MagickTemporaryFolder::bytesNeeded(const Steps& steps)
{
    ensureMagickInitialized();
    const std::uint64_t limit = Magick::ResourceLimits::memory();
    const std::uint64_t held = MagickCore::GetMagickResource(MagickCore::MemoryResource);
    return bytesNeeded(steps, limit > held ? limit - held : 0);
}

void MagickTemporaryFolder::requireRoom(const Steps& steps)
{
    const std::uint64_t needed = bytesNeeded(steps);
    if (needed == 0)
        return;
    // Past its own disk limit the library fails as it does on a full disk.
    if (needed > Magick::ResourceLimits::disk())
        throw std::runtime_error("The picture is too large for the imaging library's limits.");
    const std::uint64_t available = availableBytes(path());
    if (needed + ReserveBytes > available) {
        qCDebug(lcDecode) << "the imaging library would need" << needed << "bytes in" << path() << "with" << available
                          << "free";
        throw Shortage();
    }
}

QString MagickTemporaryFolder::refusalFor(const Steps& steps)
{
    try {
        requireRoom(steps);
    } catch (const Shortage&) {
        return shortageMessage();
    }
    return {};
}

bool MagickTemporaryFolder::isShortage(const std::exception& error)
{
    // A write to a full disk: "No space left on device" (ENOSPC), from the pixel file's writes or its
    // extension.
    if (dynamic_cast<const Shortage*>(&error) != nullptr)
        return true;
    const char* what = error.what();
    for (const char* sign : { "No space left on device", "unable to extend cache", "UnableToExtendCache" }) {
        if (std::strstr(what, sign) != nullptr)
            return true;
    }
    return false;
}

QString MagickTemporaryFolder::shortageMessage()
{
    // The temporary folder the user knows (TMPDIR), not the program's folder inside it.
    const QString folder = path();
    const QString shown = folder == QDir::tempPath() ? folder : QFileInfo(folder).absolutePath();
    return TranslationManager::GetTranslation(QStringLiteral("TemporaryFolderFull"))
        .arg(QDir::toNativeSeparators(shown), FileExtensions::GetReadableFileSize(qint64(availableBytes(folder))));
}

void MagickTemporaryFolder::note(const std::exception& error)
{
    if (isShortage(error))
        shortageSeen = true;
}

bool MagickTemporaryFolder::takeShortage()
{
    const bool seen = shortageSeen;
    shortageSeen = false;
    return seen;
}

void MagickTemporaryFolder::setAvailableBytesForTests(std::function<std::uint64_t()> available)
{
    FolderState& s = state();
    QMutexLocker lock(&s.mutex);
    s.availableForTests = std::move(available);
}

} // namespace mervane::core
