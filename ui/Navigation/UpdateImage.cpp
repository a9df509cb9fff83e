/*
 * Puts pictures on show: a model's file, size, picture and type go to OrvixerModel, then window
 * size and titles follow. UpdateSource serves images of the list: it gets the cache entries, makes
 * sure they hold a picture, and calls Show and SetStats if the step is still current.
 * SetSingleImageAsync shows a picture without a file, SetTiffImageAsync one page of a TIFF.
 * FullPictureAsync fetches the full-size picture when a smaller copy is on show. Methods that wait
 * check that the view model still exists before they draw.
 */
#include "ui/Navigation/UpdateImage.h"
#include "ui/ImageViewing/ImageViewer.h"
#include "ui/ImageViewing/TitleManager.h"
#include "ui/ImageViewing/ZoomPanControl.h"

#include "core/Exif/ExifOrientationHelper.h"
#include "core/FileHandling/TiffManager.h"
#include "core/Imaging/SvgLoader.h"
#include "core/Imaging/SvgRenderer.h"
#include "core/Infrastructure/Async.h"
#include "core/Navigation/FilePaths.h"
#include "core/Navigation/IterationRules.h"
#include "core/Platform/IPlatformWindowService.h"
#include "core/Sizing/ImageTitleFormatter.h"
#include "ui/Navigation/ErrorHandling.h"
#include "ui/Navigation/ImageIterator.h"
#include "ui/Navigation/NavigationEnvironment.h"
#include "ui/Navigation/NavigationLog.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/PreviewModeLogic.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Services/IAdjustedPictureService.h"
#include "ui/ViewModels/Services/IGalleryService.h"
#include "ui/ViewModels/Services/IImageDisplayService.h"

#include <mutex>
#include <tuple>

namespace mervane::ui {
namespace {

bool sideBySide()
{
    return settings::imageScaling().ShowImageSideBySide;
}

// The entry's model with a picture: decoded now when the entry has none yet (still loading, or the
// load failed) and the step is still current.
QCoro::Task<core::ImageModelPtr> modelWithPicture(
    core::PreLoadValuePtr entry, QString fallbackPath, std::function<bool()> stillCurrent)
{
    core::ImageModelPtr model = entry ? entry->ImageModel() : nullptr;
    // An overtaken step starts no decode and passes on what the entry had, possibly nothing;
    // UpdateSource then drops it.
    if ((!model || !model->hasImage()) && stillCurrent()) {
        // The model's own file wins over the path from the list, which serves when there is no
        // entry or no model.
        const QFileInfo file = model && model->FileInfo ? *model->FileInfo : QFileInfo(fallbackPath);
        auto decodeTask = NavigationEnvironment::decodeOnPool(file);
        model = co_await std::move(decodeTask);
        // Stored in the entry so that its other holders, and a later visit, find the picture
        // without a second decode.
        if (entry)
            entry->setImageModel(model);
    }
    if (model && !model->FileInfo && !fallbackPath.isEmpty()) {
        // A copy: the cached model may be shared with other holders.
        auto named = std::make_shared<core::ImageModel>(*model);
        named->FileInfo = QFileInfo(fallbackPath);
        model = named;
    }
    auto drawable = UpdateImage::DrawableAsync(std::move(model));
    co_return co_await std::move(drawable);
}

// A new image starts at the fitted size (without animation).
void resetZoom(MainViewModel* vm)
{
    if (ImageViewer* viewer = ImageViewer::of(vm)) {
        if (ZoomPanControl* zoom = viewer->zoomPanControl())
            zoom->ResetZoomSlim();
    }
}

} // namespace

// Requires a file as well, so callers may dereference model.FileInfo once this is true. The model
// DrawableAsync builds for an SVG that cannot be drawn is meant to pass this test.
bool UpdateImage::isUnreadable(const core::ImageModel& model)
{
    return model.Type == core::ImageType::Invalid && !model.hasImage() && model.FileInfo.has_value();
}

namespace {

void closeGallery(MainViewModel* vm)
{
    if (PreviewModeLogic::IsBottomGalleryVisible())
        vm->Gallery()->setGalleryMode(GalleryMode::Closed);
}

} // namespace

// Has no wait in it, so on the GUI thread the file, size, picture and type change in one go. False
// means there was nothing to show and, apart from the zoom reset, nothing was changed.
bool UpdateImage::Show(MainViewModel* vm, const core::ImageModelPtr& model, const core::ImageModelPtr& second)
{
    if (settings::zoom().ResetZoomOnChange) {
        resetZoom(vm);
    }
    OrvixerModel* orvixer = vm->Orvixer();
    // A second model counts only while the side-by-side setting is on; otherwise it is ignored and
    // the first is shown alone.
    const bool pair = sideBySide() && second;
    if (!model && !pair)
        return false;
    if (pair)
        orvixer->setSecondaryImageSource(OrvixerModel::imageSourceOf(*second));
    if (model) {
        // The file first: an animation is played from its file, and the image view reacts to the type.
        if (model->FileInfo)
            orvixer->setFileInfo(*model->FileInfo);
        // The snapshot belongs to this path. FullPictureAsync later compares it with a new read to
        // tell whether the file was written in between.
        orvixer->setSeenFile(model->FileInfo ? core::fullPathOf(*model->FileInfo) : QString(), model->ReadSnapshot);
        // The model's stated size, which can be larger than the picture set below when that is a
        // reduced copy; FullPictureAsync relies on the difference.
        orvixer->setPixelWidth(model->PixelWidth);
        orvixer->setPixelHeight(model->PixelHeight);
        orvixer->setImageSource(OrvixerModel::imageSourceOf(*model));
        // Without this the right-hand picture of an earlier pair would stay beside a single image.
        if (!pair)
            orvixer->setSecondaryImageSource(QVariant());
        orvixer->setImageType(model->Type);
        orvixer->setFormat(model->Format.value_or(QString()));
    }
    if (IImageDisplayService* display = vm->imageDisplayService()) {
        if (pair && model) {
            display->SetSideBySideSize(model->PixelWidth, model->PixelHeight, second->PixelWidth, second->PixelHeight,
                orvixer->RotationAngle());
        } else if (model) {
            display->SetSizeOf(model->PixelWidth, model->PixelHeight);
        } else {
            display->SetSize();
        }
    }
    return true;
}

// Shows image `index` of the iterator's list. Either entry may be null and is then loaded here;
// the caller passes them to save that wait.
QCoro::Task<void> UpdateImage::UpdateSource(
    MainViewModel* vm, ImageIterator* iterator, int index, core::PreLoadValuePtr entry, core::PreLoadValuePtr second)
{
    if (!vm || !iterator)
        co_return;
    // Holds the iterator through the waits, even when a change of folder replaces it in
    // NavigationManager.
    const std::shared_ptr<ImageIterator> keep = iterator->shared_from_this();
    QPointer<MainViewModel> alive(vm);
    // If the user steps from image 4 to 5 while 4 is loading, CurrentIndex() is 5 and the step for
    // 4 answers false. A new folder is caught by the iterator comparison, even when the index
    // happens to be equal.
    const auto stillCurrent = [alive, keep, index] {
        return alive && !keep->IsDisposed() && NavigationManager::CurrentIterator() == keep
            && keep->CurrentIndex() == index;
    };

    if (!entry) {
        auto getOrLoadPreLoadValueAsyncTask = iterator->GetOrLoadPreLoadValueAsync(index);
        entry = co_await std::move(getOrLoadPreLoadValueAsyncTask);
        // No entry at all calls for a reload, but only from the current step; an overtaken one
        // ends quietly.
        if (!entry) {
            if (alive && stillCurrent()) {
                auto reloadAsyncTask = ErrorHandling::ReloadAsync(vm);
                co_await std::move(reloadAsyncTask);
            }
            co_return;
        }
    }
    auto modelWithPictureTask = modelWithPicture(entry, iterator->GetFileNameAt(index), stillCurrent);
    const core::ImageModelPtr model = co_await std::move(modelWithPictureTask);
    core::ImageModelPtr secondModel;
    std::optional<int> secondIndex;
    if (sideBySide()) {
        // No value means this image has no partner, and it is shown alone although the setting is
        // on.
        secondIndex = core::IterationRules::sideBySideSecond(index, iterator->Count(), settings::ui().Looping);
        if (secondIndex) {
            if (!second) {
                auto getOrLoadPreLoadValueAsyncTask2 = iterator->GetOrLoadPreLoadValueAsync(*secondIndex);
                second = co_await std::move(getOrLoadPreLoadValueAsyncTask2);
            }
            auto modelWithPictureTask2 = modelWithPicture(second, iterator->GetFileNameAt(*secondIndex), stillCurrent);
            secondModel = co_await std::move(modelWithPictureTask2);
        }
    }
    // A TIFF's page count decides its title form; read it (cached per file) off the GUI thread.
    int pageCount = 1;
    const QString path = model && model->FileInfo ? core::fullPathOf(*model->FileInfo) : QString();
    // Side by side has its own title form, so the page count is not needed there.
    if (!sideBySide() && core::TiffManager::IsTiff(path)) {
        auto runOnPoolTask = core::runOnPool({}, [path] {
            try {
                return core::TiffManager::GetTiffPageCount(path);
            } catch (...) {
                // A count that fails is taken as one page, which gives the ordinary title.
                return 1;
            }
        });
        pageCount = co_await std::move(runOnPoolTask);
    }

    // The result of a navigation that has been overtaken goes no further.
    if (!alive || !stillCurrent())
        co_return;
    // With nothing to show, the indicator, statistics and titles stay as they are.
    if (!Show(vm, model, secondModel))
        co_return;
    vm->MainWindow()->setIsLoadingIndicatorShown(false);
    SetStats(vm, *model);
    vm->Orvixer()->setIndex(index);
    if (IImageDisplayService* display = vm->imageDisplayService()) {
        // The order matters: an unreadable file is named with its reason before the other forms
        // are considered. A TIFF of several pages gets no title from the last branch, because the
        // block below sets it.
        if (isUnreadable(*model))
            TitleManager::ShowUnreadable(vm, *model->FileInfo, model->FailureReason);
        else if (secondModel)
            display->SetSideBySideTitle(*model, *secondModel);
        else if (pageCount <= 1)
            display->SetTitle();
    }
    if (!secondModel && pageCount > 1) {
        // The page number counts from 0, so { 0, 5 } is the first of five pages. SetTiffImageAsync
        // passes CurrentPage in the same way.
        TitleManager::SetTiffTitle(
            vm, { 0, pageCount }, model->PixelWidth, model->PixelHeight, index, *model->FileInfo);
    }
    // Comes after Show, which has handed the new image's size to the display service.
    if (settings::window().KeepCentered) {
        if (core::IPlatformWindowService* window = vm->PlatformWindowService())
            window->CenterWindowOnScreen();
    }
    if (PreviewModeLogic::IsBottomGalleryVisible()) {
        if (IGalleryService* gallery = vm->galleryService())
            gallery->CenterGallery();
    }
}

// Tries the cheapest source first: the picture on show, then the preload cache, then a new decode.
// A null image means that no full picture of what the user sees could be had, so callers must test
// for it.
QCoro::Task<QImage> UpdateImage::FullPictureAsync(MainViewModel* vm)
{
    if (!vm)
        co_return QImage();
    // An adjusted preview on show: the file adjusted at full size.
    if (IAdjustedPictureService* effects = vm->adjustedPictureService(); effects && effects->IsAdjusted(vm)) {
        QCoro::Task<QImage> adjusted = effects->FullAdjustedPictureAsync(vm);
        co_return co_await std::move(adjusted);
    }
    QPointer<MainViewModel> alive(vm);
    const QVariant source = vm->Orvixer()->ImageSource();
    // An SVG's source is a text, not a QImage, so it gives a null image here and the method
    // returns that below.
    const QImage shown = source.metaType() == QMetaType::fromType<QImage>() ? source.value<QImage>() : QImage();
    const QSize full(vm->Orvixer()->PixelWidth(), vm->Orvixer()->PixelHeight());
    // For a 6000 by 4000 photo shown as a 1500 by 1000 copy the sizes differ and the search goes
    // on; shown at 6000 by 4000, the picture is returned as it is.
    if (shown.isNull() || full.isEmpty() || shown.size() == full)
        co_return shown;
    const QString path = core::fullPathOf(vm->Orvixer()->FileInfo());
    // A picture without a file cannot be decoded again, and its reduced copy must not pass for the
    // full one.
    if (vm->Orvixer()->FileInfo().filePath().isEmpty())
        co_return QImage();
    // Copies of a QImage share their cacheKey and a changed or new image has another, so path and
    // key together tell whether the same picture is still on show without comparing pixels.
    const auto onShow = [alive, path, key = shown.cacheKey()] {
        return alive && core::fullPathOf(alive->Orvixer()->FileInfo()) == path
            && alive->Orvixer()->ImageSource().value<QImage>().cacheKey() == key;
    };
    if (const core::PreLoadValuePtr entry = NavigationManager::TryGetPreLoadValue(QFileInfo(path))) {
        const core::ImageModelPtr model = entry->ImageModel();
        // The cache may hold a reduced copy too, so its picture is taken only at exactly the full
        // size.
        if (model && model->Image.size() == full)
            co_return model->Image;
    }
    // Taken before the wait; afterwards the view model may already describe another file.
    const std::optional<core::FileSnapshot> seen = vm->Orvixer()->seenSnapshotOf(path);
    // The default stop token never stops the decode. If the user moves on, it runs to its end and
    // onShow() discards the result.
    auto decodeTask = NavigationEnvironment::decodeOnPool(
        QFileInfo(path), std::stop_token(), NavigationEnvironment::alwaysFullResolution());
    const core::ImageModelPtr decoded = co_await std::move(decodeTask);
    if (!onShow() || !decoded || decoded->Image.size() != full)
        co_return QImage();
    // Read from a file that another program wrote since the picture on show was read: not the
    // picture the user sees.
    if (seen && decoded->ReadSnapshot != seen)
        co_return QImage();
    co_return decoded->Image;
}

QCoro::Task<void> UpdateImage::ShowFullPictureAsync(MainViewModel* vm)
{
    // An adjusted preview stays at the preview's size: the full picture is computed only to save,
    // copy or set as wallpaper.
    if (!vm || vm->Orvixer()->EffectConfig().isValid())
        co_return;
    QPointer<MainViewModel> alive(vm);
    // Remembered so that the result can be matched with the picture it was asked for. If that was
    // already at full size, the same image comes back and is set again unchanged.
    const QVariant before = vm->Orvixer()->ImageSource();
    auto fullPictureTask = FullPictureAsync(vm);
    const QImage picture = co_await std::move(fullPictureTask);
    // Only in place of the copy it was asked for: a newer image (or the same one shown anew) stays.
    if (!alive || picture.isNull()
        || alive->Orvixer()->ImageSource().value<QImage>().cacheKey() != before.value<QImage>().cacheKey())
        co_return;
    alive->Orvixer()->setImageSource(picture);
}

// GetNonZeroIndex is asked of NavigationManager, not derived from the model, so the list must
// already stand on this image when this is called.
void UpdateImage::SetStats(MainViewModel* vm, const core::ImageModel& model)
{
    OrvixerModel* orvixer = vm->Orvixer();
    orvixer->setIsSingleImage(false);
    orvixer->setPixelWidth(model.PixelWidth);
    orvixer->setPixelHeight(model.PixelHeight);
    orvixer->setGetIndex(NavigationManager::GetNonZeroIndex());
    orvixer->setExifOrientation(model.ExifOrientation);
    orvixer->setFileInfo(model.FileInfo.value_or(QFileInfo()));
    // A zoom kept across images stays what the zoom control reports.
    if (settings::zoom().ResetZoomOnChange)
        orvixer->setZoomValue(100);
    // A new image starts without effects. A configuration left behind would also make
    // ShowFullPictureAsync refuse to fetch the full picture.
    orvixer->setEffectConfig(QVariant());
}

// Other types, and null, come back untouched and without a wait. For an SVG the drawing module is
// opened on a worker, and an empty text from openModule() means success.
QCoro::Task<core::ImageModelPtr> UpdateImage::DrawableAsync(core::ImageModelPtr model)
{
    if (!model || model->Type != core::ImageType::Svg)
        co_return model;
    auto opening = core::runOnPool({}, [] { return core::SvgRenderer::openModule(); });
    const QString error = co_await std::move(opening);
    if (error.isEmpty()) {
        // Prepared under another theme (a neighbour preloaded before a switch): currentColor takes
        // the text colour of the theme in force.
        if (model->SvgTextColor && *model->SvgTextColor != core::SvgLoader::mainTextColor()) {
            auto preparing = core::runOnPool({}, [model] { return core::SvgLoader::WithCurrentTextColor(model); });
            co_return co_await std::move(preparing);
        }
        co_return model;
    }
    qCDebug(lcNavigation) << "an SVG cannot be drawn:" << error;
    // A new model, because the given one may be shared with the cache. It keeps the file and
    // format but has no picture, so isUnreadable() recognises it and UpdateSource shows the
    // unreadable title.
    auto unreadable = std::make_shared<core::ImageModel>();
    unreadable->FileInfo = model->FileInfo;
    unreadable->Format = model->Format;
    unreadable->Type = core::ImageType::Invalid;
    unreadable->ExifOrientation = core::ExifOrientation::Undefined;
    co_return unreadable;
}

// The picture takes the place of the whole list: there is no file behind it, and `name` stands in
// the title instead.
QCoro::Task<void> UpdateImage::SetSingleImageAsync(core::ImageModelPtr model, QString name, MainViewModel* vm)
{
    if (!vm || !model)
        co_return;
    QPointer<MainViewModel> alive(vm);
    auto drawable = DrawableAsync(std::move(model));
    model = co_await std::move(drawable);
    if (!alive)
        co_return;
    OrvixerModel* orvixer = vm->Orvixer();
    const int width = model->PixelWidth;
    const int height = model->PixelHeight;
    const QVariant image = OrvixerModel::imageSourceOf(*model);
    const core::ImageType type = model->Type;
    // The previous image's file must not stay attached, or FullPictureAsync could decode that file
    // for this picture.
    orvixer->setFileInfo(QFileInfo());
    orvixer->forgetSeenFile();
    orvixer->setSecondaryImageSource(QVariant());
    orvixer->setPixelWidth(width);
    orvixer->setPixelHeight(height);
    orvixer->setImageSource(image);
    // With no file to report as unreadable, an Invalid type is shown as an ordinary bitmap.
    orvixer->setImageType(type == core::ImageType::Invalid ? core::ImageType::Bitmap : type);
    vm->MainWindow()->setCurrentView(MainWindowViewModel::ViewKind::ImageViewer);
    resetZoom(vm);
    if (IImageDisplayService* display = vm->imageDisplayService())
        display->SetSizeOf(width, height);
    TitleManager::ApplyTitles(vm, core::ImageTitleFormatter::GenerateTitleForSingleImage(width, height, name, 100));
    if (core::IPlatformWindowService* window = vm->PlatformWindowService())
        window->StopTaskbarProgress();
    closeGallery(vm);
    orvixer->setIsSingleImage(true);
    orvixer->setGetIndex(-1);
    // The image has no folder: the list is emptied.
    auto disposeImageIteratorAsyncTask = NavigationManager::DisposeImageIteratorAsync();
    // The list goes last, after the picture and titles are in place, so this wait does not delay
    // them. The view model is tested again because it may be destroyed meanwhile.
    co_await std::move(disposeImageIteratorAsyncTask);
    if (alive)
        alive->Orvixer()->setMaximum(0);
}

QCoro::Task<void> UpdateImage::SetTiffImageAsync(
    std::shared_ptr<core::TiffNavigationInfo> pages, int index, QFileInfo file, MainViewModel* vm, std::stop_token stop)
{
    // With 3 pages, CurrentPage may be 0, 1 or 2; anything else draws nothing, and paging past the
    // ends is left to TiffPageNavigator.
    if (!vm || !pages || pages->CurrentPage < 0 || pages->CurrentPage >= pages->PageCount)
        co_return;
    QPointer<MainViewModel> alive(vm);
    // Copied before the wait, since a newer step can move CurrentPage while the worker is still
    // starting on this page.
    const std::int32_t page = pages->CurrentPage;
    const QString path = core::fullPathOf(file);
    // The lambda shares ownership of pages, so the object outlives a record dropped during the
    // decode. Orientation and snapshot are read here too, to keep file access off the GUI thread.
    auto pageTask = core::runOnPool({}, [pages, page, path] {
        // One page decode at a time: the record keeps the page it decoded last.
        static std::mutex decoding;
        // Locked before the snapshot is taken, so time spent waiting for another page does not
        // make the snapshot older than the read it describes.
        std::lock_guard lock(decoding);
        // The file as the page is read from it.
        std::optional<core::FileSnapshot> read = core::FileSnapshot::TryCreate(path);
        QImage bitmap;
        try {
            bitmap = pages->Page(page);
        } catch (const std::exception&) {
            // A page that cannot be decoded shows nothing; the titles still name it.
        }
        return std::tuple { bitmap, core::ExifOrientationHelper::GetImageOrientation(path), std::move(read) };
    });
    const auto [bitmap, orientation, read] = co_await std::move(pageTask);
    // The stop is looked at only after the decode: an overtaken page is still decoded to the end,
    // but never drawn over the newer one.
    if (!alive || stop.stop_requested())
        co_return;
    OrvixerModel* orvixer = vm->Orvixer();
    orvixer->setFileInfo(file);
    orvixer->setSeenFile(path, read);
    // A page that could not be decoded is a null image, so width and height are 0 here and in the
    // title.
    orvixer->setPixelWidth(bitmap.width());
    orvixer->setPixelHeight(bitmap.height());
    orvixer->setImageSource(bitmap);
    orvixer->setSecondaryImageSource(QVariant());
    orvixer->setImageType(core::ImageType::Bitmap);
    vm->MainWindow()->setCurrentView(MainWindowViewModel::ViewKind::ImageViewer);
    if (IImageDisplayService* display = vm->imageDisplayService())
        display->SetSizeOf(bitmap.width(), bitmap.height());

    // Built only to pass the page's values to SetStats; it is not stored in the cache.
    core::ImageModel model;
    model.Image = bitmap;
    model.FileInfo = file;
    model.PixelWidth = bitmap.width();
    model.PixelHeight = bitmap.height();
    model.Type = core::ImageType::Bitmap;
    model.ExifOrientation = orientation;
    model.Format = QStringLiteral("TIFF");
    SetStats(vm, model);
    vm->Orvixer()->setIndex(index);
    TitleManager::SetTiffTitle(
        vm, { pages->CurrentPage, pages->PageCount }, bitmap.width(), bitmap.height(), index, file);
}

} // namespace mervane::ui
