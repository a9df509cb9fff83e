#include "ui/ViewModels/TopTitlebarViewModel.h"

#include "ui/ViewModels/InterfaceState/EditingEnablement.h"
#include "ui/ViewModels/MainViewModel.h"

namespace mervane::ui {

TopTitlebarViewModel::TopTitlebarViewModel(QObject* parent)
    : QObject(parent)
{
    m_OpenMenuCommand = new core::Command(
        QStringLiteral("OpenMenu"), core::Command::sync([this](const QVariant&) { OpenMenu(); }), this);
}

void TopTitlebarViewModel::OpenMenu()
{
    // The crop and optimise flags first: the menu reads its entries as soon as it is shown.
    EditingEnablement::Refresh(m_root);
    setIsMainMenuVisible(true);
    setIsEditableTitlebarVisible(false);
    setIsGalleryButtonVisible(false);
    setIsMenuButtonVisible(false);
}

void TopTitlebarViewModel::CloseMenu()
{
    setIsMainMenuVisible(false);
    setIsEditableTitlebarVisible(true);
    setIsGalleryButtonVisible(true);
    setIsMenuButtonVisible(true);
}

} // namespace mervane::ui
