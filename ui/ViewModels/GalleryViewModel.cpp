#include "ui/ViewModels/GalleryViewModel.h"

#include "ui/ViewModels/CurrentSettings.h"

namespace mervane::ui {

GalleryViewModel::GalleryViewModel(QObject* parent)
    : QObject(parent)
    , m_galleryItem(new GalleryItemViewModel(this))
{
    m_IsBottomGalleryShownInHiddenUI = settings::gallery().ShowBottomGalleryInHiddenUI;
}

void GalleryViewModel::OpenBottomGallery()
{
    setGalleryMode(Mode::ClosedToBottom);
}

} // namespace mervane::ui
