#include "ui/ViewModels/TopTitlebarViewModel.h"

#include "core/Saving/ConversionHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Services/ICropService.h"

namespace mervane::ui {

TopTitlebarViewModel::TopTitlebarViewModel(QObject* parent)
    : QObject(parent)
{
    m_OpenMenuCommand = new core::Command(
        QStringLiteral("OpenMenu"), core::Command::sync([this](const QVariant&) { OpenMenu(); }), this);
}

void TopTitlebarViewModel::OpenMenu()
{
    setIsMainMenuVisible(true);
    setIsEditableTitlebarVisible(false);
    setIsGalleryButtonVisible(false);
    setIsMenuButtonVisible(false);

    MainViewModel* vm = m_root;
    if (!vm)
        return;
    if (ICropService* crop = vm->cropService())
        crop->DetermineIfShouldBeEnabled();
    else
        vm->Orvixer()->setShouldCropBeEnabled(false); // no crop editor in the program
    vm->Orvixer()->setShouldOptimizeImageBeEnabled(
        core::ConversionHelper::DetermineIfOptimizeImageShouldBeEnabled(vm->Orvixer()->currentFile()));
}

void TopTitlebarViewModel::CloseMenu()
{
    setIsMainMenuVisible(false);
    setIsEditableTitlebarVisible(true);
    setIsGalleryButtonVisible(true);
    setIsMenuButtonVisible(true);
}

} // namespace mervane::ui
