// mervane-bench preload DIR [--step-ms N] [--preload-after-first]: walks a folder forward through the preload cache as
// a user pressing "next" would, and reports per step whether the image was already decoded and how long it took to
// obtain, the hit rate and the memory the cache holds.
#include "BenchCommand.h"

#include "core-linux/CollatorNameComparer.h"
#include "core/FileHandling/FileListRetriever.h"
#include "core/Imaging/GetImageModel.h"
#include "core/Imaging/ImageModel.h"
#include "core/Preloading/PreLoader.h"

#include <QDir>
#include <QJsonArray>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using namespace mervane;
using Clock = std::chrono::steady_clock;

// The cache's real loader: the decoder front, every route and EXIF orientation.
core::ImageModelPtr decode(const QFileInfo& file, std::stop_token token)
{
    if (token.stop_requested())
        return nullptr;
    return core::GetImageModel::getImageModel(file);
}

// The folder's images in the viewer's own name order.
QList<QFileInfo> listImages(const QString& folder)
{
    const platform::CollatorNameComparer comparer;
    QList<QFileInfo> list;
    // Plain path-based copies: nothing cached inside them is shared with the worker threads.
    for (const QFileInfo& file : core::FileListRetriever::RetrieveFiles(QFileInfo(folder), {}, comparer))
        list.append(QFileInfo(file.absoluteFilePath()));
    return list;
}

qint64 cachedImageBytes(const core::PreLoader& preloader)
{
    qint64 bytes = 0;
    for (const auto& [index, entry] : preloader.entries()) {
        Q_UNUSED(index);
        if (const core::ImageModelPtr model = entry ? entry->ImageModel() : nullptr)
            bytes += model->Image.sizeInBytes();
    }
    return bytes;
}

int runPreload(const QStringList& args)
{
    const QString command = QStringLiteral("preload");
    if (args.isEmpty())
        return bench::failWith(command, QStringLiteral("usage: preload DIR [--step-ms N] [--preload-after-first]"));
    int stepMs = 150;
    const qsizetype option = args.indexOf(QStringLiteral("--step-ms"));
    if (option >= 0) {
        bool ok = false;
        stepMs = option + 1 < args.size() ? args.at(option + 1).toInt(&ok) : 0;
        if (!ok || stepMs < 0)
            return bench::failWith(command, QStringLiteral("--step-ms needs a whole number of milliseconds"));
    }
    const QList<QFileInfo> list = listImages(args.first());
    if (list.size() < 2)
        return bench::failWith(command, QStringLiteral("the folder holds fewer than two images"));

    // By default the first pass starts as soon as the list is known, beside the decode of the first
    // image; --preload-after-first starts it only once the first image is shown.
    const bool preloadWithFirst = !args.contains(QStringLiteral("--preload-after-first"));

    core::PreLoader preloader(&decode, core::PreLoaderIterations {});
    QJsonArray steps;
    int hits = 0;
    int hitsAfterFirst = 0;
    qint64 peakBytes = 0;
    const auto walkStart = Clock::now();
    if (preloadWithFirst)
        preloader.PreLoadAsync(0, false, list);
    Clock::time_point firstShown;
    for (int index = 0; index < list.size(); ++index) {
        // The user presses "next" once per step, counted from the moment the first image is shown.
        if (index > 0)
            std::this_thread::sleep_until(firstShown + std::chrono::milliseconds(stepMs) * index);
        const auto stepStart = Clock::now();
        // As the navigation does: a finished entry is shown at once, a loading one is waited for,
        // anything else is decoded here and handed to the cache.
        QString state;
        core::ImageModelPtr model;
        if (const core::PreLoadValuePtr entry = preloader.Get(index, list)) {
            state = entry->IsLoading() ? QStringLiteral("waited") : QStringLiteral("hit");
            entry->waitForLoadingComplete(std::chrono::seconds(60));
            model = entry->ImageModel();
        }
        if (!model || model->Image.isNull()) {
            state = QStringLiteral("decoded");
            model = decode(list.at(index), {});
            preloader.Add(index, list, model);
        }
        const std::chrono::duration<double, std::milli> obtained = Clock::now() - stepStart;
        if (index == 0)
            firstShown = Clock::now();
        if (index > 0 || !preloadWithFirst)
            preloader.PreLoadAsync(index, false, list);

        const bool hit = state == u"hit";
        hits += hit ? 1 : 0;
        hitsAfterFirst += hit && index > 0 ? 1 : 0;
        peakBytes = std::max(peakBytes, cachedImageBytes(preloader));
        steps.append(QJsonObject { { QStringLiteral("index"), index }, { QStringLiteral("alreadyDecoded"), hit },
            { QStringLiteral("state"), state }, { QStringLiteral("ms"), std::round(obtained.count() * 100) / 100 },
            { QStringLiteral("ok"), !model->Image.isNull() } });
    }
    const std::chrono::duration<double> walk = Clock::now() - walkStart;
    const qint64 heldBytes = cachedImageBytes(preloader);
    const double stepsCount = static_cast<double>(list.size());

    bench::printJsonLine(QJsonObject {
        { QStringLiteral("command"), command },
        { QStringLiteral("folder"), QDir(args.first()).absolutePath() },
        { QStringLiteral("files"), static_cast<int>(list.size()) },
        { QStringLiteral("stepMs"), stepMs },
        { QStringLiteral("preloadWithFirst"), preloadWithFirst },
        { QStringLiteral("parallelism"), preloader.parallelism() },
        { QStringLiteral("hitRate"), hits / stepsCount },
        { QStringLiteral("hitRateAfterFirst"), hitsAfterFirst / (stepsCount - 1) },
        { QStringLiteral("cacheEntries"), static_cast<int>(preloader.entries().size()) },
        { QStringLiteral("cacheBytes"), heldBytes },
        { QStringLiteral("cacheMiB"), std::round(heldBytes / 1048576.0 * 10) / 10 },
        { QStringLiteral("peakCacheMiB"), std::round(peakBytes / 1048576.0 * 10) / 10 },
        { QStringLiteral("walkSeconds"), std::round(walk.count() * 100) / 100 },
        { QStringLiteral("steps"), steps },
    });
    return 0;
}

const bench::BenchCommandRegistrar preloadCommandRegistrar { QStringLiteral("preload"),
    QStringLiteral("DIR [--step-ms N] [--preload-after-first]"),
    QStringLiteral("walks DIR forward through the preload cache, one step per "
                   "150 ms (or N); per step: already decoded? time to obtain"),
    &runPreload };

} // namespace
