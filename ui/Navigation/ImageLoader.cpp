#include "ui/Navigation/ImageLoader.h"
#include "ui/ImageViewing/TitleManager.h"

#include "core/FileHandling/ArchiveExtraction.h"
#include "core/FileHandling/FileListOptions.h"
#include "core/FileHandling/FileTypeResolver.h"
#include "core/FileHandling/HttpManager.h"
#include "core/FileHandling/LinkUserInfo.h"
#include "core/FileHandling/SupportedFiles.h"
#include "core/FileHandling/TempFileHelper.h"
#include "core/FileHandling/TemporaryFolders.h"
#include "core/Imaging/Base64Decoder.h"
#include "core/Imaging/GetImageModel.h"
#include "core/Imaging/MagickImageConverter.h"
#include "core/Infrastructure/Async.h"
#include "core/Keybindings/MainKeyboardShortcuts.h"
#include "core/Localization/TranslationManager.h"
#include "core/Navigation/FilePaths.h"
#include "core/Navigation/FolderNavigation.h"
#include "core/Platform/IPlatformSpecificService.h"
#include "core/Platform/IPlatformWindowService.h"
#include "ui/Navigation/ErrorHandling.h"
#include "ui/Navigation/INavigationHistory.h"
#include "ui/Navigation/NavigationEnvironment.h"
#include "ui/Navigation/NavigationLog.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/Navigation/UpdateImage.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/PreviewModeLogic.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QDir>
#include <QDirIterator>
#include <QSet>

namespace mervane::ui {
namespace {

// The extraction folders this process has made and not yet deleted (GUI thread).
QSet<QString>& extractionFolders()
{
    static QSet<QString> folders;
    return folders;
}

void rememberExtractionFolder(const QString& folder)
{
    extractionFolders().insert(folder);
}

void forgetExtractionFolder(const QString& folder)
{
    extractionFolders().remove(folder);
}

std::optional<std::stop_source>& sourceSlot()
{
    static std::optional<std::stop_source> source;
    return source;
}

// Stops the navigation in progress and makes a new stop source the current one.
std::stop_source replaceSource()
{
    if (sourceSlot())
        sourceSlot()->request_stop();
    sourceSlot() = std::stop_source();
    return *sourceSlot();
}

std::stop_source currentSource()
{
    if (!sourceSlot())
        sourceSlot() = std::stop_source();
    return *sourceSlot();
}

void showLoading(MainViewModel* vm)
{
    vm->MainWindow()->setIsLoadingIndicatorShown(true);
    TitleManager::SetLoadingTitle(vm);
}

void stopTaskbarProgress(MainViewModel* vm)
{
    if (core::IPlatformWindowService* window = vm->PlatformWindowService())
        window->StopTaskbarProgress();
}

QString text(const char* key)
{
    return core::TranslationManager::GetTranslation(QString::fromLatin1(key));
}

// A download or extraction stays in use until something else is opened: then its files go.
void endDownloadUse()
{
    if (core::TempFileHelper::TempFilePath().trimmed().isEmpty())
        return;
    core::TempFileHelper::DeleteTempFiles();
    core::TempFileHelper::setTempFilePath(QString());
}

// The first folder below root, in natural name order and depth first, that holds a supported image
// directly; root itself when none does.
QString firstFolderWithImages(const QString& root, const core::FolderNavigation::NameCompare& compare)
{
    QStringList subfolders = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    std::stable_sort(subfolders.begin(), subfolders.end(),
        [&](const QString& a, const QString& b) { return compare ? compare(a, b) < 0 : a < b; });
    for (const QString& name : subfolders) {
        const QString folder = root + u'/' + name;
        const QStringList files = QDir(folder).entryList(QDir::Files);
        if (std::any_of(
                files.begin(), files.end(), [](const QString& f) { return core::SupportedFiles::IsSupported(f); }))
            return folder;
        const QString deeper = firstFolderWithImages(folder, compare);
        if (deeper != folder)
            return deeper;
    }
    return root;
}

} // namespace

// The route of a resolved text (a plain function: the task is awaited by its caller).
QCoro::Task<void> ImageLoader::routeFor(
    const core::LoadableTextResult& resolved, MainViewModel* vm, std::shared_ptr<ImageIterator> iterator)
{
    switch (resolved.Kind) {
    case core::LoadableTextKind::Directory:
        return LoadPicFromDirectoryAsync(resolved.Value, vm, std::nullopt);
    case core::LoadableTextKind::Url:
        return LoadPicFromUrlAsync(resolved.Value, vm, iterator);
    case core::LoadableTextKind::Base64:
        return LoadPicFromBase64Async(resolved.Value, vm, iterator);
    case core::LoadableTextKind::Archive:
        return LoadPicFromArchiveAsync(resolved.Value, vm, iterator);
    case core::LoadableTextKind::File:
        break;
    }
    return LoadPicFromFile(resolved.Value, vm, iterator, std::nullopt);
}

std::stop_token ImageLoader::currentToken()
{
    return currentSource().get_token();
}

void ImageLoader::DeleteExtractionFoldersExcept(const QString& keep)
{
    const QSet<QString> folders = std::exchange(extractionFolders(), {});
    for (const QString& folder : folders) {
        if (folder == keep)
            extractionFolders().insert(folder);
        else
            core::TemporaryFolders::remove(folder);
    }
}

void ImageLoader::reset()
{
    sourceSlot().reset();
}

void ImageLoader::CancelAsync()
{
    replaceSource();
}

QCoro::Task<void> ImageLoader::CheckCancellationAndStartIterateToIndex(
    int index, std::shared_ptr<ImageIterator> iterator, std::stop_token callerToken, bool isStep)
{
    if (!iterator)
        co_return;
    // A held key's repeat that would be dropped must not cancel the step it waits for.
    if (!iterator->TryPaceHeldKey(isStep))
        co_return;
    const std::stop_source source = replaceSource();
    if (!callerToken.stop_possible()) {
        auto nextIterationTask = iterator->NextIteration(index, source, isStep, true);
        co_await std::move(nextIterationTask);
        co_return;
    }
    // Stops when the caller cancels or the next navigation starts, whichever comes first.
    std::stop_source linked;
    const std::stop_callback onCaller(callerToken, [linked]() mutable { linked.request_stop(); });
    const std::stop_callback onNext(source.get_token(), [linked]() mutable { linked.request_stop(); });
    auto nextIterationTask2 = iterator->NextIteration(index, linked, isStep, true);
    co_await std::move(nextIterationTask2);
}

QCoro::Task<void> ImageLoader::IterateToIndexAsync(int index, std::shared_ptr<ImageIterator> iterator)
{
    if (iterator) {
        auto nextIterationTask = iterator->NextIteration(index, currentSource(), false);
        co_await std::move(nextIterationTask);
    }
}

QCoro::Task<void> ImageLoader::FirstIterationAsync(std::shared_ptr<ImageIterator> iterator)
{
    if (iterator) {
        auto nextIterationTask = iterator->NextIteration(core::NavigateTo::First, currentSource());
        co_await std::move(nextIterationTask);
    }
}

QCoro::Task<void> ImageLoader::LastIterationAsync(std::shared_ptr<ImageIterator> iterator)
{
    if (iterator) {
        auto nextIterationTask = iterator->NextIteration(core::NavigateTo::Last, currentSource());
        co_await std::move(nextIterationTask);
    }
}

QCoro::Task<void> ImageLoader::LoadPicFromStringAsync(
    QString text, MainViewModel* vm, std::shared_ptr<ImageIterator> iterator)
{
    if (!vm || text.trimmed().isEmpty())
        co_return;
    QCoro::Task<void> loading = loadResolvedAsync(text, false, vm, std::move(iterator));
    co_await std::move(loading);
}

QCoro::Task<void> ImageLoader::LoadPicFromPathAsync(
    QString path, MainViewModel* vm, std::shared_ptr<ImageIterator> iterator)
{
    if (!vm || path.isEmpty())
        co_return;
    QCoro::Task<void> loading = loadResolvedAsync(path, true, vm, std::move(iterator));
    co_await std::move(loading);
}

QString ImageLoader::missingFileMessage(const QString& path)
{
    return text("FileNotFound").arg(path);
}

QCoro::Task<void> ImageLoader::loadResolvedAsync(
    QString text, bool localPath, MainViewModel* vm, std::shared_ptr<ImageIterator> iterator)
{
    QPointer<MainViewModel> alive(vm);
    showLoading(vm);
    // What the text names, and the local path it names when that is a file entry.
    auto resolveTask = core::runOnPool({}, [text, localPath] {
        if (localPath)
            return std::pair { core::FileTypeResolver::CheckIfLoadablePath(text), text };
        return std::pair { core::FileTypeResolver::CheckIfLoadableString(text),
            core::FileTypeResolver::fileUriPath(text).value_or(QString()) };
    });
    const auto [resolved, entry] = co_await std::move(resolveTask);
    if (!alive)
        co_return;
    if (!resolved.IsLoadable) {
        // Nothing here can be opened: say so, and keep (or recover) what was shown. A file entry
        // that names no file says which.
        if (!entry.isEmpty())
            ErrorHandling::ShowTranslatedMessage(vm, [entry] { return missingFileMessage(entry); });
        else
            ErrorHandling::ShowTranslatedMessage(vm, [] { return ::mervane::ui::text("NoImages"); });
        auto reloadAsyncTask = ErrorHandling::ReloadAsync(vm);
        co_await std::move(reloadAsyncTask);
        if (alive)
            alive->MainWindow()->setIsLoadingIndicatorShown(false);
        co_return;
    }
    vm->MainWindow()->setCurrentView(MainWindowViewModel::ViewKind::ImageViewer);
    auto routeTask = routeFor(resolved, vm, iterator);
    co_await std::move(routeTask);
    if (!alive)
        co_return;
    alive->MainWindow()->setIsLoadingIndicatorShown(false);
}

QCoro::Task<void> ImageLoader::LoadPicFromFile(
    QString path, MainViewModel* vm, std::shared_ptr<ImageIterator> iterator, std::optional<QFileInfo> file)
{
    if (!vm)
        co_return;
    const QFileInfo info = file.value_or(QFileInfo(path));
    if (!info.isFile()) {
        ErrorHandling::ShowTranslatedMessage(vm, [] { return text("NoImages"); });
        vm->MainWindow()->setIsLoadingIndicatorShown(false);
        co_return;
    }
    const std::stop_source source = replaceSource();
    QPointer<MainViewModel> alive(vm);
    // Anything else opened ends the browsing of an extracted archive and the use of a download.
    const QString fullPath = core::fullPathOf(info);
    const QString extraction = core::ArchiveExtraction::TempFolderPath();
    if (!extraction.isEmpty() && !fullPath.startsWith(QDir::cleanPath(extraction) + u'/'))
        core::ArchiveExtraction::Cleanup();
    endDownloadUse();

    // A file of the current list only moves the iterator there.
    if (iterator && !iterator->IsDisposed()) {
        const int index = core::FileListUpdater::indexOf(iterator->FileListSnapshot(), fullPath);
        if (index >= 0) {
            auto nextIterationTask = iterator->NextIteration(index, source, false);
            co_await std::move(nextIterationTask);
            if (!alive || source.stop_requested())
                co_return;
            auto checkIfTiffAndUpdateTask = NavigationManager::CheckIfTiffAndUpdate(alive, info, index);
            co_await std::move(checkIfTiffAndUpdateTask);
            if (alive && PreviewModeLogic::IsBottomGalleryVisible() && NavigationManager::GetCount() > 0)
                alive->Gallery()->setGalleryMode(GalleryMode::ClosedToBottom);
            co_return;
        }
    }
    if (settings::ui().IsTaskbarProgressEnabled)
        stopTaskbarProgress(vm);
    auto loadWithoutImageIteratorTask = NavigationManager::LoadWithoutImageIterator(info, vm);
    co_await std::move(loadWithoutImageIteratorTask);
}

QCoro::Task<void> ImageLoader::LoadPicFromDirectoryAsync(
    QString folder, MainViewModel* vm, std::optional<QFileInfo> file)
{
    if (!vm)
        co_return;
    QPointer<MainViewModel> alive(vm);
    showLoading(vm);
    const std::stop_source source = replaceSource();
    if (settings::ui().IsTaskbarProgressEnabled)
        stopTaskbarProgress(vm);
    const QFileInfo info = file.value_or(QFileInfo(folder));
    const QString path = core::fullPathOf(info);
    core::IPlatformSpecificService* platform = vm->PlatformService();
    const bool subfolders = settings::sorting().IncludeSubDirectories;
    // Listing a large tree takes a while: a newer navigation ends it.
    const core::FileListOptions flat
        = ImageIterator::CountingLeftOut(ImageIterator::ListOptionsFor({ path, subfolders }, source.get_token()));
    core::FileListOptions tree = ImageIterator::ListOptionsFor({ path, true }, source.get_token());
    tree.LeftOut = flat.LeftOut;
    // A folder with images only in its subfolders opens with all of them; the setting itself stays.
    std::pair<QList<QFileInfo>, bool> listed;
    try {
        auto runOnPoolTask = core::runOnPool(source.get_token(), [platform, path, flat, tree, subfolders] {
            if (!platform)
                return std::pair { QList<QFileInfo>(), false };
            QList<QFileInfo> files = platform->GetFiles(QFileInfo(path), flat);
            if (files.isEmpty() && !subfolders && !tree.Stop.stop_requested())
                return std::pair { platform->GetFiles(QFileInfo(path), tree), true };
            return std::pair { files, subfolders };
        });
        listed = co_await std::move(runOnPoolTask);
    } catch (const core::OperationCanceled&) {
        co_return; // a newer navigation took over before the listing started
    }
    const auto& [list, recursive] = listed;
    if (!alive || source.stop_requested())
        co_return;
    if (list.isEmpty()) {
        // Images that are there but cannot be opened are not "no images".
        if (flat.LeftOut->load() > 0)
            ErrorHandling::ShowTranslatedMessage(vm, [] { return text("FileNamesNotUtf8"); });
        else
            ErrorHandling::ShowTranslatedMessage(vm, [] { return text("NoImages"); });
        auto reloadAsyncTask = ErrorHandling::ReloadAsync(vm);
        co_await std::move(reloadAsyncTask);
        co_return;
    }
    ImageIterator::TellLeftOut(vm, flat);
    if (!path.startsWith(QDir::cleanPath(core::ArchiveExtraction::TempFolderPath()) + u'/')
        && path != QDir::cleanPath(core::ArchiveExtraction::TempFolderPath()))
        core::ArchiveExtraction::Cleanup();
    endDownloadUse();
    auto loadWithoutImageIteratorTask = NavigationManager::LoadWithoutImageIterator(
        list.first(), vm, list, 0, ImageIterator::ListSource { path, recursive });
    co_await std::move(loadWithoutImageIteratorTask);
}

QCoro::Task<void> ImageLoader::LoadPicFromArchiveAsync(
    QString path, MainViewModel* vm, std::shared_ptr<ImageIterator> iterator)
{
    Q_UNUSED(iterator);
    if (!vm)
        co_return;
    QPointer<MainViewModel> alive(vm);
    const std::stop_source source = replaceSource();
    showLoading(vm);
    // The archive shown so far: its folder goes once the new one is shown, or stays in use when the
    // new one cannot be opened.
    const QString previousFolder = core::ArchiveExtraction::TempFolderPath();
    const QString previousArchive = core::ArchiveExtraction::ArchivePath();
    // The folder this extraction made; a later load may have recorded its own meanwhile, and then
    // only this one's folder goes and the record stays with the later load.
    QString ownFolder;
    const auto restorePrevious = [&ownFolder, previousFolder, previousArchive] {
        if (ownFolder.isEmpty())
            return;
        forgetExtractionFolder(ownFolder);
        if (core::ArchiveExtraction::TempFolderPath() != ownFolder) {
            core::TemporaryFolders::remove(ownFolder);
            // A route that ended the browsing without a new extraction: the archive shown before
            // stays recorded, so that its folder is deleted with the next clean-up.
            if (core::ArchiveExtraction::TempFolderPath().isEmpty() && !previousFolder.isEmpty()
                && QFileInfo(previousFolder).isDir())
                core::ArchiveExtraction::RestoreExtraction(previousFolder, previousArchive);
            return;
        }
        core::ArchiveExtraction::Cleanup();
        if (!previousFolder.isEmpty() && QFileInfo(previousFolder).isDir())
            core::ArchiveExtraction::RestoreExtraction(previousFolder, previousArchive);
    };

    core::IPlatformSpecificService* platform = vm->PlatformService();
    core::ArchiveExtraction::ExternalExtractor extractor;
    if (platform) {
        extractor = [platform](QString archive, QString destination) {
            return platform->ExtractWithLocalSoftwareAsync(archive, destination);
        };
    }
    bool extracted = false;
    QString failure;
    try {
        auto extractArchiveAsyncTask
            = core::ArchiveExtraction::ExtractArchiveAsync(path, extractor, source.get_token());
        // The task has started: its folder, when it made one, is recorded by now.
        if (const QString started = core::ArchiveExtraction::TempFolderPath(); started != previousFolder) {
            ownFolder = started;
            rememberExtractionFolder(ownFolder);
        }
        extracted = co_await std::move(extractArchiveAsyncTask);
        failure = core::ArchiveExtraction::LastError();
    } catch (const core::OperationCanceled&) {
        // A later navigation took over: this extraction's folder goes, the earlier one stays.
        restorePrevious();
        co_return;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!alive)
        co_return;
    const QString folder = core::ArchiveExtraction::TempFolderPath();
    if (source.stop_requested()) {
        restorePrevious();
        co_return;
    }
    if (!extracted || folder.isEmpty() || !QFileInfo(folder).isDir()) {
        restorePrevious();
        ErrorHandling::ShowTranslatedMessage(
            vm, [failure] { return failure.isEmpty() ? text("UnableToRender") : failure; });
        auto reloadAsyncTask = ErrorHandling::ReloadAsync(vm);
        co_await std::move(reloadAsyncTask);
        co_return;
    }

    // Subfolders: the first one, in name order, that holds images; else the folder itself.
    auto runOnPoolTask = core::runOnPool({}, [folder, platform] {
        return firstFolderWithImages(folder, [platform](const QString& a, const QString& b) {
            return platform ? platform->CompareStrings(a, b) : QString::compare(a, b);
        });
    });
    const QString open = co_await std::move(runOnPoolTask);
    if (!alive)
        co_return;
    endDownloadUse();
    auto loadPicFromDirectoryAsyncTask = LoadPicFromDirectoryAsync(open, vm, std::nullopt);
    co_await std::move(loadPicFromDirectoryAsyncTask);
    if (!alive || core::ArchiveExtraction::TempFolderPath() != folder)
        co_return;
    if (INavigationHistory* history = NavigationEnvironment::current().history)
        history->Add(path);
    // Modifier keys held while the archive was chosen are not taken as held afterwards.
    core::MainKeyboardShortcuts::setModifierState({});
    if (!previousFolder.isEmpty() && QDir::cleanPath(previousFolder) != QDir::cleanPath(folder))
        core::TemporaryFolders::remove(previousFolder);
    // Folders of archives left behind by loads that were overtaken on the way.
    DeleteExtractionFoldersExcept(folder);
}

QCoro::Task<void> ImageLoader::LoadPicFromUrlAsync(
    QString url, MainViewModel* vm, std::shared_ptr<ImageIterator> iterator)
{
    Q_UNUSED(iterator);
    if (!vm)
        co_return;
    // A link's user information is never shown (title, messages) nor stored (history, last file);
    // the client sends no credentials, so the download is the same without it.
    url = core::LinkUserInfo::removed(url);
    QPointer<MainViewModel> alive(vm);
    const std::stop_source source = replaceSource();
    showLoading(vm);
    stopTaskbarProgress(vm);

    QString destination;
    QString failure;
    bool downloaded = false;
    // The download shown so far stays recorded until this one has replaced it.
    const QString previousDownload = core::TempFileHelper::TempFilePath();
    try {
        const core::HttpDownload download = core::HttpManager::GetDownloadClient(url);
        core::TempFileHelper::setTempFilePath(previousDownload);
        destination = download.DownloadPath;
        const QString name = QFileInfo(destination).fileName();
        QObject::connect(download.Downloader.get(), &core::HttpClientDownloadWithProgress::ProgressChanged, vm,
            [alive, name, source](std::optional<qint64> total, qint64 received, std::optional<double> percentage) {
                if (!alive || source.stop_requested() || !total || !percentage)
                    return;
                const QString title = name + u' ' + text("Downloading") + u' '
                    + core::HttpManager::GetProgressDisplay(total, received, percentage);
                OrvixerModel* orvixer = alive->Orvixer();
                orvixer->setTitle(title);
                orvixer->setTitleTooltip(title);
                orvixer->setWindowTitle(title);
                if (settings::ui().IsTaskbarProgressEnabled) {
                    if (core::IPlatformWindowService* window = alive->PlatformWindowService())
                        window->SetTaskbarProgress(static_cast<int>(received * 100 / std::max<qint64>(*total, 1)), 100);
                }
            });
        // A later navigation stops the download; its result is then dropped.
        auto startDownloadAsyncTask = download.Downloader->StartDownloadAsync(source.get_token());
        co_await std::move(startDownloadAsyncTask);
        download.Downloader->Dispose();
        downloaded = true;
    } catch (const core::OperationCanceled&) {
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    // Whatever happened to the new download, the recorded one is still the one shown.
    core::TempFileHelper::setTempFilePath(previousDownload);
    // The download's own folder goes with whatever it holds, its marker and its lock.
    const auto removeDownload = [destination] {
        if (!destination.isEmpty())
            core::TemporaryFolders::remove(core::folderOf(destination));
    };
    if (!alive || source.stop_requested()) {
        removeDownload();
        co_return;
    }
    if (!downloaded || !QFileInfo(destination).isFile()) {
        removeDownload();
        ErrorHandling::ShowTranslatedMessage(
            vm, [failure] { return failure.isEmpty() ? text("UnexpectedError") : failure; });
        auto reloadAsyncTask = ErrorHandling::ReloadAsync(vm);
        co_await std::move(reloadAsyncTask);
        co_return;
    }

    // Downloads are decoded as untrusted input.
    const QFileInfo file(destination);
    auto runOnPoolTask = core::runOnPool(
        {}, [file] { return core::GetImageModel::getImageModel(file, std::nullopt, core::ImageTrust::Untrusted); });
    const core::ImageModelPtr model = co_await std::move(runOnPoolTask);
    if (!alive || source.stop_requested()) {
        removeDownload();
        co_return;
    }
    if (!model || !model->hasImage()) {
        removeDownload();
        ErrorHandling::ShowTranslatedMessage(vm, [] { return text("UnableToRender"); });
        auto reloadAsyncTask2 = ErrorHandling::ReloadAsync(vm);
        co_await std::move(reloadAsyncTask2);
        co_return;
    }
    core::ArchiveExtraction::Cleanup();
    // The previous download's file goes; this one stays until something else is opened.
    endDownloadUse();
    core::TempFileHelper::setTempFilePath(destination);
    auto setSingleImageAsyncTask = UpdateImage::SetSingleImageAsync(model, url, vm);
    co_await std::move(setSingleImageAsyncTask);
    if (!alive)
        co_return;
    alive->MainWindow()->setIsLoadingIndicatorShown(false);
    alive->Orvixer()->setFileInfo(file);
    alive->Orvixer()->setExifOrientation(model->ExifOrientation);
    if (INavigationHistory* history = NavigationEnvironment::current().history)
        history->Add(url);
}

QCoro::Task<void> ImageLoader::LoadPicFromBase64Async(
    QString base64, MainViewModel* vm, std::shared_ptr<ImageIterator> iterator)
{
    Q_UNUSED(iterator);
    if (!vm)
        co_return;
    QPointer<MainViewModel> alive(vm);
    showLoading(vm);
    const std::stop_source source = replaceSource();
    auto runOnPoolTask = core::runOnPool({}, [base64] {
        std::optional<Magick::Image> image = core::Base64Decoder::Base64ToMagickImage(base64);
        if (!image)
            return QImage();
        try {
            image->magick("PNG");
            QImage converted = core::MagickImageConverter::toDisplayImage(*image);
            core::MagickImageConverter::setStandardResolution(converted);
            return converted;
        } catch (...) {
            return QImage();
        }
    });
    const QImage bitmap = co_await std::move(runOnPoolTask);
    if (!alive || source.stop_requested())
        co_return;
    if (bitmap.isNull()) {
        // A text that does not decode leaves the list as it was.
        ErrorHandling::ShowTranslatedMessage(vm, [] { return text("UnableToRender"); });
        auto reloadAsyncTask = ErrorHandling::ReloadAsync(vm);
        co_await std::move(reloadAsyncTask);
        if (alive)
            alive->MainWindow()->setIsLoadingIndicatorShown(false);
        co_return;
    }
    auto model = std::make_shared<core::ImageModel>();
    model->Image = bitmap;
    model->PixelWidth = bitmap.width();
    model->PixelHeight = bitmap.height();
    model->Type = core::ImageType::Bitmap;
    model->Format = QStringLiteral("PNG");
    core::ArchiveExtraction::Cleanup();
    endDownloadUse();
    auto setSingleImageAsyncTask = UpdateImage::SetSingleImageAsync(model, text("Base64Image"), vm);
    co_await std::move(setSingleImageAsyncTask);
    if (alive)
        alive->MainWindow()->setIsLoadingIndicatorShown(false);
}

} // namespace mervane::ui
