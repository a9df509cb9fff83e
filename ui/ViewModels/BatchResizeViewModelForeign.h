// Makes the batch window's view model of core known to QML as "BatchResizeViewModel"
// (MainViewModel.BatchResizeViewModel).
#pragma once

#include "core/ViewModels/BatchResizeViewModel.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace mervane::ui {

struct BatchResizeViewModelForeign
{
    Q_GADGET
    QML_FOREIGN(mervane::core::BatchResizeViewModel)
    QML_NAMED_ELEMENT(BatchResizeViewModel)
    QML_UNCREATABLE("The batch window's launcher creates its view model.")
};

} // namespace mervane::ui
