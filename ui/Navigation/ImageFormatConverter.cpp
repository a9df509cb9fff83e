/*
 * Finds a picture for the requested path and, where the file itself will not do, writes that
 * picture out as a PNG. A bitmap already in memory is preferred: the view model's full picture for
 * the shown image, or the preload entry for another file of the list. Without a bitmap the path
 * itself becomes the source, downloaded first when it is a link, and the saving helper converts
 * it. Failures to download, find or write the file come back as an empty path.
 */
#include "ui/Navigation/ImageFormatConverter.h"

#include "core/FileHandling/HttpManager.h"
#include "core/FileHandling/LinkFinder.h"
#include "core/FileHandling/SupportedFiles.h"
#include "core/Infrastructure/Async.h"
#include "core/Navigation/FilePaths.h"
#include "core/Saving/SaveImageFileHelper.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/Navigation/UpdateImage.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QUrl>
#include <QUuid>

#include <qcoro/qcorofuture.h>

#include <stdexcept>

namespace mervane::ui {
namespace {

// Writes the bitmap as a PNG to a file that must not exist yet (never through an existing name).
bool writePng(const QImage& bitmap, const QString& path)
{
    // Opening and encoding run on a pool thread, so everything needed arrives as arguments.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    if (bitmap.save(&file, "PNG"))
        return true;
    // A half-written file would be taken for a finished picture, and NewOnly would refuse the same
    // path on the next attempt.
    file.remove();
    return false;
}

} // namespace

QString ImageFormatConverter::temporaryPngPath()
{
    return QDir::tempPath() + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".png");
}

QCoro::Task<QString> ImageFormatConverter::ConvertToCommonSupportedFormatAsync(
    QString path, MainViewModel* vm, QString destination)
{
    if (!vm)
        throw std::invalid_argument("vm");
    // The view model may be destroyed during an await; vm itself is not used after the first one.
    QPointer<MainViewModel> alive(vm);
    QImage bitmap;
    // With an effect set, even a file in a common format is not returned as it is.
    if (vm->Orvixer()->EffectConfig().isValid() || path.trimmed().isEmpty()) {
        auto fullPictureTask = UpdateImage::FullPictureAsync(vm);
        bitmap = co_await std::move(fullPictureTask);
    } else if (NavigationManager::CanNavigate(vm)) {
        if (path == core::fullPathOf(vm->Orvixer()->FileInfo())) {
            if (core::SupportedFiles::IsCommon(path))
                co_return path;
            auto fullPictureTask = UpdateImage::FullPictureAsync(vm);
            bitmap = co_await std::move(fullPictureTask);
        } else {
            auto entryTask = NavigationManager::GetPreLoadValueAsync(QFileInfo(path));
            const core::PreLoadValuePtr entry = co_await std::move(entryTask);
            const core::ImageModelPtr model = entry ? entry->ImageModel() : nullptr;
            // A picture kept as its display copy alone is converted from its file below.
            if (model)
                bitmap = model->Image;
        }
    }
    // The view model went away during the await: nothing is written.
    if (!alive)
        co_return QString();
    if (destination.isEmpty())
        destination = temporaryPngPath();
    if (!bitmap.isNull()) {
        auto writeTask = core::runOnPool({}, [bitmap, destination] { return writePng(bitmap, destination); });
        const bool written = co_await std::move(writeTask);
        co_return written ? destination : QString();
    }

    // Reached when no bitmap was found, for example when nothing can be navigated or the preload
    // entry has no model.
    QString source = path;
    if (!core::LinkFinder::GetURL(source).isEmpty()) {
        auto downloadTask = core::HttpManager::DownloadFileAsync(source);
        source = co_await std::move(downloadTask);
        if (source.isEmpty())
            co_return QString();
    }
    // A file address names a local path (every escape decoded, the leading "/" kept).
    if (source.startsWith(QLatin1String("file:///")))
        source = QUrl(source).toLocalFile();
    // Folders and missing files end here, before a save is started.
    if (!QFileInfo(source).isFile())
        co_return QString();
    core::SaveImageRequest request;
    request.SourcePath = source;
    request.DestinationPath = destination;
    request.Extension = QStringLiteral(".png");
    QFuture<bool> saving = core::SaveImageFileHelper::SaveImageAsync(request);
    const bool saved = co_await saving;
    co_return saved ? destination : QString();
}

} // namespace mervane::ui
