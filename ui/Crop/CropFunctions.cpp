#include "ui/Crop/CropFunctions.h"

#include "core/Config/SettingsManager.h"
#include "core/Infrastructure/DialogState.h"
#include "core/Keybindings/KeybindingManager.h"
#include "core/Keybindings/MainKeyboardShortcuts.h"
#include "core/Localization/TranslationManager.h"
#include "ui/ImageViewing/TitleManager.h"
#include "ui/ImageViewing/WindowResizing.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/GalleryViewModel.h"
#include "ui/ViewModels/ImageCropperViewModel.h"
#include "ui/ViewModels/InterfaceState/MenuManager.h"
#include "ui/ViewModels/InterfaceState/PreviewModeLogic.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Services/INavigationService.h"

#include <QImage>

namespace mervane::ui {

CropFunctions::CropFunctions(MainViewModel* vm, QObject* parent)
    : QObject(parent)
    , m_vm(vm)
{ }

bool CropFunctions::DetermineIfShouldBeEnabled()
{
    if (m_isCropping || !m_vm)
        return false;
    OrvixerModel* orvixer = m_vm->Orvixer();
    const bool sideBySide = core::SettingsManager::HasSettings() && settings::imageScaling().ShowImageSideBySide;
    const QVariant& shown = orvixer->ImageSource();
    if (shown.typeId() != QMetaType::QImage || shown.value<QImage>().isNull() || sideBySide) {
        orvixer->setShouldCropBeEnabled(false);
        return false;
    }
    if (core::DialogState::instance().IsDialogOpen() || m_vm->MainWindow()->IsEditableTitlebarOpen())
        return false;
    const bool upright = orvixer->RotationAngle() == 0 && orvixer->ScaleX() == 1;
    orvixer->setShouldCropBeEnabled(upright);
    return upright;
}

QCoro::Task<void> CropFunctions::StartCropControlAsync()
{
    if (!DetermineIfShouldBeEnabled())
        co_return;
    const QPointer<CropFunctions> self(this);
    const QPointer<MainViewModel> vm = m_vm;
    // The overlay takes the room of the bottom gallery: the gallery closes and the window and the
    // picture are fitted to the layout without it. The stored setting is left alone.
    // A gallery that preview mode or the hidden interface keeps out of sight stays out of it.
    const bool bottomGallery = core::SettingsManager::HasSettings() && settings::gallery().IsBottomGalleryShown
        && vm->Gallery()->IsBottomGalleryShown();
    if (bottomGallery) {
        if (vm->Gallery()->GalleryMode() != GalleryMode::Closed)
            vm->Gallery()->setGalleryMode(GalleryMode::Closed);
        settings::gallery().IsBottomGalleryShown = false;
        // Named: GCC 12 destroys temporaries of a co_await expression twice.
        QCoro::Task<void> sizing = WindowResizing::SetSizeAsync(vm);
        co_await std::move(sizing);
        settings::gallery().IsBottomGalleryShown = true;
        if (!self || !vm || m_isCropping)
            co_return;
    }
    OrvixerModel* orvixer = vm->Orvixer();
    const QFileInfo file = orvixer->FileInfo();
    INavigationService* navigation = vm->navigationService();
    const bool hasList = navigation && navigation->GetCount() > 0;

    auto* cropper = new ImageCropperViewModel(vm, orvixer->ImageSource(), this);
    cropper->setCopyFeedback(m_copyFeedback);
    cropper->setGeometry(orvixer->ImageWidth(), orvixer->ImageHeight(), orvixer->AspectRatio(),
        hasList && !file.filePath().isEmpty() && file.exists());
    vm->setCrop(cropper);
    vm->MainWindow()->setCurrentView(MainWindowViewModel::ViewKind::CropView);
    m_isCropping = true;
    m_closedBottomGallery = bottomGallery;

    const auto translation = core::TranslationManager::Translation();
    const QString message = translation ? translation->textOrEmpty(core::LanguageKey::CropMessage) : QString();
    orvixer->setTitle(message);
    orvixer->setTitleTooltip(message);
    MenuManager::CloseMenus(vm);
    co_return;
}

void CropFunctions::CloseCropControl()
{
    if (!m_vm)
        return;
    MainViewModel* vm = m_vm;
    if (m_isCropping && m_closedBottomGallery && settings::gallery().IsBottomGalleryShown) {
        if (vm->Gallery()->GalleryMode() != GalleryMode::ClosedToBottom)
            vm->Gallery()->setGalleryMode(GalleryMode::ClosedToBottom);
        WindowResizing::SetSize(vm);
    }
    vm->MainWindow()->setCurrentView(MainWindowViewModel::ViewKind::ImageViewer);
    m_isCropping = false;
    m_closedBottomGallery = false;
    TitleManager::SetTitle(vm);
    // The viewer dropped its animation while the overlay took its place: it sets it up again.
    const core::ImageType type = vm->Orvixer()->ImageType();
    if (type == core::ImageType::AnimatedGif || type == core::ImageType::AnimatedWebp) {
        vm->Orvixer()->setImageType(core::ImageType::Bitmap);
        vm->Orvixer()->setImageType(type);
    }
    if (QObject* cropper = vm->Crop()) {
        vm->setCrop(nullptr);
        // A save of the cropper may still be finishing its own coroutine.
        cropper->deleteLater();
    }
}

CropFunctions::KeyAction CropFunctions::actionForCommand(const QString& commandName)
{
    if (commandName == QLatin1String("Save") || commandName == QLatin1String("SaveAs")
        || commandName == QLatin1String("GalleryClick"))
        return KeyAction::Save;
    if (commandName == QLatin1String("CopyFile") || commandName == QLatin1String("CopyImage"))
        return KeyAction::Copy;
    return KeyAction::Nothing;
}

QCoro::Task<void> CropFunctions::KeyDownHandler(core::Key key)
{
    if (!m_vm)
        co_return;
    if (key == core::Key::Escape) {
        CloseCropControl();
        co_return;
    }
    auto* cropper = qobject_cast<ImageCropperViewModel*>(m_vm->Crop());
    if (!cropper)
        co_return;
    const core::CommandPtr bound
        = core::KeybindingManager::commandFor(core::KeyGesture { key, core::MainKeyboardShortcuts::ModifierState() });
    if (!bound)
        co_return;
    // Preview mode refuses some names; a refused key does nothing. The save and copy bodies here are
    // crop mode's own, so they work whether or not the program's own commands of those names exist.
    if (!PreviewModeLogic::IsShortcutFunctionAllowed(bound->Name(), settings::ui().PreviewMode))
        co_return;
    switch (actionForCommand(bound->Name())) {
    case KeyAction::Save:
        cropper->SaveCroppedImageAsCommand()->execute();
        break;
    case KeyAction::Copy:
        cropper->CopyCropImageCommand()->execute();
        break;
    case KeyAction::Nothing:
        break;
    }
}

} // namespace mervane::ui
