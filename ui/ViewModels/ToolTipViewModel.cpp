/*
 * Constructs the tooltip view model with nothing beyond its properties' declared defaults.
 */
#include "ui/ViewModels/ToolTipViewModel.h"

namespace mervane::ui {

ToolTipViewModel::ToolTipViewModel(QObject* parent)
    : QObject(parent)
{ }

} // namespace mervane::ui
