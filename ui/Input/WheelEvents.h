// What the wheel rules read of a Qt wheel event.
#pragma once

#include "ui/Input/MouseShortcuts.h"

class QWheelEvent;

namespace mervane::ui {

WheelEventInfo wheelEventInfo(const QWheelEvent& event);

} // namespace mervane::ui
