/*
 * Works out how large the current picture is to be shown and writes the result into the view
 * models. When a call brings only the view model, the pixel size is looked up first; the overloads
 * then meet in one calculation, fed by sizingInputs and sizingSettings, and in one SetSize that
 * stores its values. The methods are static and keep nothing between calls, so each layout reads
 * the settings and view models afresh. Two further jobs belong to the window itself: putting the
 * pointer back onto a clicked button and saving the window's position and size.
 */
#include "ui/ImageViewing/WindowResizing.h"

#include "core/Imaging/ImageProbe.h"
#include "core/Imaging/MagickFormats.h"
#include "core/Imaging/TiffErrorRouting.h"
#include "core/Infrastructure/Dispatcher.h"
#include "core/Platform/IPlatformWindowService.h"
#include "core/Sizing/WindowResizingRules.h"
#include "ui/ImageViewing/IDisplayNavigation.h"
#include "ui/ImageViewing/ImageDisplayService.h"
#include "ui/ImageViewing/PointerReturnButtons.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/PreviewModeLogic.h"
#include "ui/ViewModels/InterfaceState/ScreenHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Services/INavigationService.h"

#include <QImageReader>
#include <QLoggingCategory>
#include <QPointer>
#include <QQuickItem>
#include <QScreen>
#include <QWindow>

#include <cmath>
#include <exception>

namespace mervane::ui {

namespace {

// The threshold is critical, so debug messages are off by default; a logging rule that enables
// debug for this category shows why a size could not be read.
Q_LOGGING_CATEGORY(lcSizing, "mervane.sizing", QtCriticalMsg)

std::optional<QSizeF> modelSize(const core::PreLoadValuePtr& entry)
{
    if (!entry)
        return std::nullopt;
    const core::ImageModelPtr model = entry->ImageModel();
    if (!model)
        return std::nullopt;
    // A model whose pixel sizes are 0 still gives a value here, 0 by 0, and not nullopt. For the
    // main picture GetSize replaces such zeros with the displayed size; for a second picture they
    // lead to the single-image layout.
    return QSizeF(model->PixelWidth, model->PixelHeight);
}

// The preload entry belongs to the picture on show: after a change of folder or archive, or a file
// handed over from elsewhere, the list's current entry is still the previous picture's for a while.
bool isEntryOfShownFile(const core::PreLoadValuePtr& entry, const OrvixerModel& orvixer)
{
    const core::ImageModelPtr model = entry ? entry->ImageModel() : nullptr;
    // An entry that cannot name its file counts as a match, because nothing shows that it belongs
    // to another picture.
    if (!model || !model->FileInfo)
        return true;
    const std::optional<QFileInfo> shown = orvixer.currentFile();
    // With no current file there is nothing to match, so the answer is false. The paths are
    // compared without resolving symbolic links: a link and its target count as two files.
    return shown && model->FileInfo->absoluteFilePath() == shown->absoluteFilePath();
}

} // namespace

std::optional<QSizeF> WindowResizing::ReadHeaderSize(const QFileInfo& file)
{
    try {
        const core::ImageProbe probe = core::ImageProbe::probeFile(file, core::ImageTrust::Trusted);
        QSize size = probe.Size;
        const bool readByQt = core::MagickFormats::isCommonRaster(probe.Format)
            || core::MagickFormats::isGif(probe.Format) || core::MagickFormats::isWebp(probe.Format);
        if (size.isEmpty() && readByQt) {
            // The formats Qt decodes leave their size to the decoder; their header holds it. Only
            // the reader of the format the content showed may look at the file.
            const core::TiffErrorRouting::ForeignReaderScope foreignReader;
            QImageReader reader(file.absoluteFilePath(), core::MagickFormats::qtFormatFor(probe.Format));
            reader.setAutoDetectImageFormat(false);
            // Orientation is handled in one place, below, from the probe's value; the reader is
            // meant to give the size as stored.
            reader.setAutoTransform(false);
            size = reader.size();
        }
        // A QSize is empty when either side is 0 or less, so the invalid size of -1 by -1 from a
        // reader that failed ends here too.
        if (size.isEmpty())
            return std::nullopt;
        const int turn = core::rotationForOrientation(probe.Orientation);
        // Only a quarter turn swaps the sides: 4000 by 3000 becomes 3000 by 4000 at 90 or 270
        // degrees and stays as it is at 0 or 180.
        return turn == 90 || turn == 270 ? QSizeF(size.transposed()) : QSizeF(size);
    } catch (const std::exception& error) {
        qCDebug(lcSizing) << "No size for" << file.filePath() << error.what();
        return std::nullopt;
    }
}

// The view model must not be null: it is used here without a check, and GetSize tests it before
// the call.
core::SizingInputs WindowResizing::sizingInputs(MainViewModel* vm, double rotationAngle)
{
    core::SizingInputs in;
    in.Screen = ScreenHelper::screenSize();
    const QSize minimum = vm->MainWindow()->GetAndSetWindowMinSize(vm);
    in.MinWindowWidth = minimum.width();
    in.MinWindowHeight = minimum.height();
    in.TitleButtonsWidth = vm->PlatformWindowService() ? vm->PlatformWindowService()->CombinedTitleButtonsWidth() : 0;
    in.RotationAngle = rotationAngle;
    // Copied from the screen read above, so Screen has to be filled before this line.
    in.Scaling = in.Screen.Scaling;
    in.TitlebarHeight = vm->MainWindow()->TitlebarHeight();
    in.BottombarHeight = vm->MainWindow()->BottombarHeight();
    in.GalleryHeight = GetGalleryHeight(vm);
    // Without a display service the container sizes keep the defaults of SizingInputs.
    if (const ImageDisplayService* service = ImageDisplayService::of(vm)) {
        const QSizeF container = service->containerSize();
        in.ContainerWidth = container.width();
        in.ContainerHeight = container.height();
    }
    return in;
}

// A maximised or full-screen window gives false even in Manual mode, and so does a null view
// model; in those cases sizingSettings leaves auto-fit as the user set it.
bool WindowResizing::keepsWindowSize(MainViewModel* vm)
{
    const core::WindowProperties& window = settings::window();
    return vm && window.AutoFit && !window.Maximized && !window.Fullscreen
        && vm->MainWindow()->SizeToContent() == MainWindowViewModel::SizeToContentMode::Manual;
}

core::SizingSettings WindowResizing::sizingSettings(MainViewModel* vm)
{
    // The override is made on a snapshot. The stored auto-fit setting stays on, and the next
    // calculation uses it again once the window has left Manual mode.
    core::SizingSettings snapshot = core::SizingSettings::fromSettings(settings::record());
    if (keepsWindowSize(vm))
        snapshot.AutoFit = false;
    return snapshot;
}

double WindowResizing::GetGalleryHeight(MainViewModel* vm)
{
    if (!PreviewModeLogic::IsBottomGalleryVisible() || vm->Orvixer()->IsSingleImage())
        return 0;
    if (vm->navigationService() && vm->navigationService()->IsSlideshowRunning())
        return 0;
    const bool fullscreen = settings::window().Fullscreen;
    // Applies to a window that is not in full screen: with the interface hidden, the gallery takes
    // room only if its own setting keeps it visible there. In full screen neither setting is
    // asked.
    if (!fullscreen && !settings::gallery().ShowBottomGalleryInHiddenUI && !settings::ui().ShowInterface)
        return 0;
    // The fixed 21 is added only when the gallery takes room: an item height of 80 gives 101,
    // while the cases above return a plain 0.
    return vm->Gallery()->GalleryItem()->BottomGalleryItemHeight() + 21;
}

std::optional<core::ImageSize> WindowResizing::GetSize(MainViewModel* vm)
{
    if (!vm)
        return std::nullopt;
    OrvixerModel* orvixer = vm->Orvixer();
    const ImageDisplayService* service = ImageDisplayService::of(vm);
    const IDisplayNavigation* navigation = service ? service->navigation() : nullptr;

    std::optional<QSizeF> size;
    core::PreLoadValuePtr entry = navigation ? navigation->currentPreLoadValue() : nullptr;
    // An entry of another file gives way only if the model has a width and a height to use in its
    // place.
    if (entry && !isEntryOfShownFile(entry, *orvixer) && orvixer->PixelWidth() > 0 && orvixer->PixelHeight() > 0)
        entry.reset();
    if (entry) {
        size = modelSize(entry);
        // The entry has no image model yet, so the displayed size stands in for the pixel size.
        if (!size)
            size = QSizeF(orvixer->ImageWidth(), orvixer->ImageHeight());
    } else if (orvixer->PixelWidth() > 0 && orvixer->PixelHeight() > 0) {
        // The image on show already tells its size: no need to read the file's header.
        size = QSizeF(orvixer->PixelWidth(), orvixer->PixelHeight());
    } else if (const std::optional<QFileInfo> file = orvixer->currentFile()) {
        // Reading the header means opening the file, so it comes last, when neither the entry nor
        // the model can help.
        size = ReadHeaderSize(*file);
    }
    if (!size)
        return std::nullopt;

    // A default QSizeF holds -1 for both sides. If no second size is found, it fails the test for
    // sizes above 0 in the overload, and the picture is laid out alone.
    QSizeF second;
    if (settings::imageScaling().ShowImageSideBySide && navigation) {
        if (const std::optional<QSizeF> next = modelSize(navigation->nextPreLoadValue())) {
            second = *next;
        } else if (navigation->HasFolderList()) {
            if (const std::optional<QFileInfo> nextFile = navigation->nextFile())
                second = ReadHeaderSize(*nextFile).value_or(QSizeF());
        }
    }
    return GetSize(size->width(), size->height(), second.width(), second.height(), orvixer->RotationAngle(), vm);
}

std::optional<core::ImageSize> WindowResizing::GetSize(
    double width, double height, double secondWidth, double secondHeight, double rotationAngle, MainViewModel* vm)
{
    if (!vm)
        return std::nullopt;
    if (width == 0)
        width = vm->Orvixer()->ImageWidth();
    if (height == 0)
        height = vm->Orvixer()->ImageHeight();
    // Tested after the zeros are replaced, so that a NaN from the view model is caught as well as
    // one from the caller.
    if (std::isnan(width) || std::isnan(height))
        return std::nullopt;
    const core::SizingInputs in = sizingInputs(vm, rotationAngle);
    const core::SizingSettings snapshot = sizingSettings(vm);
    // Both sides of the second picture must be above 0; a call with the setting on but a second
    // size of 0 by 0 gets the single-image layout.
    if (snapshot.ShowImageSideBySide && secondWidth > 0 && secondHeight > 0)
        return core::ImageSizeCalculationHelper::GetSideBySideImageSize(
            width, height, secondWidth, secondHeight, in, snapshot);
    return core::ImageSizeCalculationHelper::GetImageSize(width, height, in, snapshot);
}

void WindowResizing::SetSize(MainViewModel* vm)
{
    if (!core::Dispatcher::isGuiThread()) {
        // The view models live on the GUI thread: the size is worked out and applied there.
        QPointer<MainViewModel> target(vm);
        // The view model may be gone by the time the posted call runs; the QPointer is null then
        // and nothing happens. Otherwise SetSize starts again on the GUI thread and passes the
        // test above. The caller gets control back before the size is applied.
        core::Dispatcher::post([target] {
            if (target)
                SetSize(target.data());
        });
        return;
    }
    // Without a size the view models keep their previous layout values.
    if (const std::optional<core::ImageSize> size = GetSize(vm))
        SetSize(*size, vm);
}

QCoro::Task<void> WindowResizing::SetSizeAsync(MainViewModel* vm)
{
    // Nothing is awaited, so the task does not wait for posted work: after a call from another
    // thread, the size may still be pending when the task has finished.
    SetSize(vm);
    co_return;
}

void WindowResizing::SetSize(double width, double height, MainViewModel* vm)
{
    if (!vm)
        return;
    // The zeros stand for no second picture, so this overload gives the single-image layout even
    // with side by side switched on.
    if (const auto size = GetSize(width, height, 0, 0, vm->Orvixer()->RotationAngle(), vm))
        SetSize(*size, vm);
}

void WindowResizing::SetSize(
    double width, double height, double secondWidth, double secondHeight, double rotationAngle, MainViewModel* vm)
{
    // GetSize returns nothing for a null view model, which is why no separate check is needed.
    if (const auto size = GetSize(width, height, secondWidth, secondHeight, rotationAngle, vm))
        SetSize(*size, vm);
}

void WindowResizing::SetSize(const core::ImageSize& size, MainViewModel* vm)
{
    if (!vm)
        return;
    OrvixerModel* orvixer = vm->Orvixer();
    vm->MainWindow()->setTitleMaxWidth(size.TitleMaxWidth);
    orvixer->setImageWidth(size.Width);
    orvixer->setSecondaryImageWidth(size.SecondaryWidth);
    orvixer->setImageHeight(size.Height);
    orvixer->setScrollViewerWidth(size.ScrollViewerWidth);
    orvixer->setScrollViewerHeight(size.ScrollViewerHeight);
    orvixer->setAspectRatio(size.AspectRatio);
    // An ImageSize does not carry the settings, so they are read again, with the same auto-fit
    // override as in the calculation.
    const core::SizingSettings snapshot = sizingSettings(vm);
    orvixer->setGalleryWidth(core::WindowResizingRules::GalleryWidth(size, orvixer->RotationAngle(), snapshot));
    // The room kept below the image for the bottom gallery.
    vm->Gallery()->setGalleryMargin(Thickness { 0, 0, 0, size.Margin });
}

void WindowResizing::ReturnPointer(MainViewModel* vm)
{
    if (!vm)
        return;
    MainWindowViewModel* main = vm->MainWindow();
    HoverbarViewModel* hover = vm->HoverbarViewModel();
    using B = PointerReturnButtons;
    // Wraps the lookup in a function, so a button is searched for only when its flag turns out to
    // be set.
    const auto find = [](B::Button button) { return [button] { return B::button(button); }; };
    // The calls run in turn. If several flags are set, each found button gets the pointer, and it
    // ends on the last one in this order.
    RepositionCursorIfTriggered(
        vm, main->IsPreviousButtonClicked(), [main] { main->setIsPreviousButtonClicked(false); },
        find(B::BottomPrevious), B::returnPoint(B::BottomPrevious));
    RepositionCursorIfTriggered(
        vm, main->IsNextButtonClicked(), [main] { main->setIsNextButtonClicked(false); }, find(B::BottomNext),
        B::returnPoint(B::BottomNext));
    RepositionCursorIfTriggered(
        vm, hover->IsNextButtonClicked(), [hover] { hover->setIsNextButtonClicked(false); }, find(B::HoverNext),
        B::returnPoint(B::HoverNext));
    RepositionCursorIfTriggered(
        vm, hover->IsPreviousButtonClicked(), [hover] { hover->setIsPreviousButtonClicked(false); },
        find(B::HoverPrevious), B::returnPoint(B::HoverPrevious));
    RepositionCursorIfTriggered(
        vm, main->IsLeftArrowClicked(), [main] { main->setIsLeftArrowClicked(false); }, find(B::ClickArrowLeft),
        B::returnPoint(B::ClickArrowLeft));
    RepositionCursorIfTriggered(
        vm, main->IsRightArrowClicked(), [main] { main->setIsRightArrowClicked(false); }, find(B::ClickArrowRight),
        B::returnPoint(B::ClickArrowRight));
    RepositionCursorIfTriggered(
        vm, main->IsRotateRightButtonClicked(), [main] { main->setIsRotateRightButtonClicked(false); },
        find(B::BottomRotateRight), B::returnPoint(B::BottomRotateRight));
    RepositionCursorIfTriggered(
        vm, hover->IsRotateRightButtonClicked(), [hover] { hover->setIsRotateRightButtonClicked(false); },
        find(B::HoverRotateRight), B::returnPoint(B::HoverRotateRight));
    RepositionCursorIfTriggered(
        vm, hover->IsRotateLeftButtonClicked(), [hover] { hover->setIsRotateLeftButtonClicked(false); },
        find(B::HoverRotateLeft), B::returnPoint(B::HoverRotateLeft));
}

void WindowResizing::RepositionCursorIfTriggered(MainViewModel* vm, bool flag, const std::function<void()>& clearFlag,
    const std::function<QQuickItem*()>& findButton, QPointF point)
{
    if (!flag)
        return;
    // An empty function and a button that is not found are treated alike: the pointer stays where
    // it is.
    if (QQuickItem* button = findButton ? findButton() : nullptr) {
        if (core::IPlatformWindowService* service = vm ? vm->PlatformWindowService() : nullptr)
            service->MovePointerTo(button->mapToGlobal(point).toPoint());
    }
    // Outside the button test on purpose of the rule that one click moves the pointer once: a flag
    // left set would pull it back at the next call.
    clearFlag();
}

void WindowResizing::SaveSize(QWindow* window)
{
    // Skipping these states keeps the last normal position and size in the settings, instead of
    // overwriting them with the size of the whole screen.
    if (!window || settings::window().Maximized || settings::window().Fullscreen)
        return;
    QPointer<QWindow> target(window);
    // The check is inside the function because a posted save may run after the window has been
    // destroyed.
    const auto save = [target] {
        if (!target)
            return;
        // Positions are stored in the screen's pixels, sizes in device-independent units.
        const QScreen* screen = target->screen();
        const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
        const double scaling = target->devicePixelRatio() > 0 ? target->devicePixelRatio() : 1.0;
        core::WindowProperties& stored = settings::window();
        // Only the distance from the screen's corner is scaled. With the corner at 1920, the
        // window at 2020 and a ratio of 1.5, Left becomes 1920 + 100 * 1.5 = 2070; a width of 800
        // is stored as 800.
        stored.Left = origin.x() + (target->x() - origin.x()) * scaling;
        stored.Top = origin.y() + (target->y() - origin.y()) * scaling;
        stored.Width = target->width();
        stored.Height = target->height();
    };
    // On the GUI thread the settings are up to date on return; from another thread they change
    // only when the posted call runs.
    if (core::Dispatcher::isGuiThread())
        save();
    else
        core::Dispatcher::post(save);
}

} // namespace mervane::ui
