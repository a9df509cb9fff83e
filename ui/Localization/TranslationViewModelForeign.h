// Makes the translation view model of core known to QML as "TranslationViewModel": views bind to
// its text properties by name. The application owns the one instance.
#pragma once

#include "core/Localization/TranslationViewModel.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace mervane::ui {

struct TranslationViewModelForeign
{
    Q_GADGET
    QML_FOREIGN(mervane::core::TranslationViewModel)
    QML_NAMED_ELEMENT(TranslationViewModel)
    QML_UNCREATABLE("The application owns the translation view model.")
};

} // namespace mervane::ui
