#include "ui/ViewModels/GalleryItemViewModel.h"

namespace mervane::ui {

GalleryItemViewModel::GalleryItemViewModel(QObject* parent)
    : QObject(parent)
{ }

} // namespace mervane::ui
