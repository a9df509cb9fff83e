// Makes the image-information window's layout model of core known to QML as
// "ImageInfoWindowViewModel" (MainViewModel.InfoWindow).
#pragma once

#include "core/ViewModels/ImageInfoWindowViewModel.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace mervane::ui {

struct ImageInfoWindowViewModelForeign
{
    Q_GADGET
    QML_FOREIGN(mervane::core::ImageInfoWindowViewModel)
    QML_NAMED_ELEMENT(ImageInfoWindowViewModel)
    QML_UNCREATABLE("The image-information window's launcher creates its layout model.")
};

} // namespace mervane::ui
