// mervane-bench gallery DIR [HEIGHT] [WORKERS]: the gallery's thumbnail pipeline without a window.
// Lists DIR as the viewer does, then asks the thumbnail workers for every file in list order (the
// first files first, as a gallery opened at the start of the folder shows them) at HEIGHT device
// pixels (default 160, the full gallery's default tile), and times the first 30 pictures and all of
// them; the peak resident memory of the process is reported with them.
#include "BenchCommand.h"

#include "core-linux/LinuxPlatformService.h"
#include "core/Gallery/ThumbnailMaker.h"
#include "core/Gallery/ThumbnailQueue.h"
#include "core/Imaging/MagickSafety.h"
#include "core/Navigation/FilePaths.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

using namespace mervane;

// The process's peak resident set (VmHWM) in kilobytes; -1 when unknown.
qint64 peakResidentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

int runGallery(const QStringList& args)
{
    const QString command = QStringLiteral("gallery");
    if (args.isEmpty() || args.size() > 3)
        return bench::failWith(command, QStringLiteral("usage: gallery DIR [HEIGHT] [WORKERS]"));
    const QFileInfo folder(args.at(0));
    if (!folder.isDir())
        return bench::failWith(command, QStringLiteral("not a folder: ") + args.at(0));
    const std::uint32_t height = args.size() > 1 ? args.at(1).toUInt() : 160;
    const int workers = args.size() > 2 ? args.at(2).toInt() : core::ThumbnailQueue::defaultWorkerCount();
    if (height == 0 || workers <= 0)
        return bench::failWith(command, QStringLiteral("HEIGHT and WORKERS must be positive numbers"));
    core::configureImageMagickLimits();

    const platform::LinuxPlatformService lister;
    QElapsedTimer clock;
    clock.start();
    const QList<QFileInfo> files = lister.GetFiles(folder, core::FileListOptions {});
    const double listedMs = double(clock.nsecsElapsed()) / 1e6;
    const int total = static_cast<int>(files.size());
    const int firstScreen = std::min(30, total);

    std::mutex mutex;
    std::condition_variable done;
    int finished = 0;
    int withPicture = 0;
    double firstScreenMs = total == 0 ? 0 : -1;
    double allMs = total == 0 ? 0 : -1;
    qint64 pictureBytes = 0;
    QElapsedTimer work;
    work.start();
    {
        core::ThumbnailQueue queue(
            std::make_shared<core::ThumbnailMaker>(), workers, [&](core::ThumbnailResult result, std::uint64_t) {
                std::scoped_lock lock(mutex);
                ++finished;
                if (!result.Image.isNull()) {
                    ++withPicture;
                    pictureBytes += result.Image.sizeInBytes();
                }
                const double now = double(work.nsecsElapsed()) / 1e6;
                if (finished == firstScreen)
                    firstScreenMs = now;
                if (finished == total) {
                    allMs = now;
                    done.notify_all();
                }
            });
        // The newest request is made first: the last file is asked for first.
        for (int i = total - 1; i >= 0; --i)
            queue.Request(core::fullPathOf(files.at(i)), height);
        std::unique_lock lock(mutex);
        done.wait(lock, [&] { return finished == total; });
    }

    bench::printJsonLine(QJsonObject {
        { QStringLiteral("command"), command },
        { QStringLiteral("folder"), folder.absoluteFilePath() },
        { QStringLiteral("files"), total },
        { QStringLiteral("height"), static_cast<int>(height) },
        { QStringLiteral("workers"), workers },
        { QStringLiteral("listMs"), listedMs },
        { QStringLiteral("first30Ms"), firstScreenMs },
        { QStringLiteral("allMs"), allMs },
        { QStringLiteral("withPicture"), withPicture },
        { QStringLiteral("pictureMB"), double(pictureBytes) / (1024.0 * 1024.0) },
        { QStringLiteral("peakRssMB"), double(peakResidentKilobytes()) / 1024.0 },
    });
    return 0;
}

const bench::BenchCommandRegistrar reg { QStringLiteral("gallery"), QStringLiteral("DIR [HEIGHT] [WORKERS]"),
    QStringLiteral("makes the gallery thumbnails of every image of DIR (time to the first 30, to all, peak RSS)"),
    &runGallery };

} // namespace
