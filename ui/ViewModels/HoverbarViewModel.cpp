/*
 * Constructs the hover bar's state, whose properties keep their declared defaults.
 */
#include "ui/ViewModels/HoverbarViewModel.h"

namespace mervane::ui {

HoverbarViewModel::HoverbarViewModel(QObject* parent)
    : QObject(parent)
{ }

} // namespace mervane::ui
