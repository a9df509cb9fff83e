// Makes the EXIF view model of core known to QML as "ExifViewModel" (MainViewModel.Exif).
#pragma once

#include "core/ViewModels/ExifViewModel.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace mervane::ui {

struct ExifViewModelForeign
{
    Q_GADGET
    QML_FOREIGN(mervane::core::ExifViewModel)
    QML_NAMED_ELEMENT(ExifViewModel)
    QML_UNCREATABLE("The image-information window's launcher creates the EXIF view model.")
};

} // namespace mervane::ui
