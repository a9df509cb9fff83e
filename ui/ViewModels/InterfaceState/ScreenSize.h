// The screen that shows the main window: the working area (the screen without panels and taskbars)
// and the whole screen, as the size calculations take it (core::ScreenSize). Sizes are
// device-independent (physical pixels divided by the scaling); positions are physical pixels of the
// virtual desktop. Its margin is ScreenSize::Margin(settings::window().Margin).
#pragma once

#include "core/Sizing/ScreenSize.h"

namespace mervane::ui {

using ScreenSize = core::ScreenSize;

} // namespace mervane::ui
