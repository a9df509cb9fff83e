#include "ui/Input/WheelEvents.h"

#include <QInputDevice>
#include <QWheelEvent>

namespace mervane::ui {

WheelEventInfo wheelEventInfo(const QWheelEvent& event)
{
    // Angle deltas come with every wheel; a device that only scrolls by pixels gives those.
    const double delta = event.angleDelta().y() != 0 ? event.angleDelta().y() : event.pixelDelta().y();
    const QInputDevice* device = event.device();
    const bool touch = device && device->type() == QInputDevice::DeviceType::TouchScreen;
    return { delta, event.modifiers(), touch, event.scenePosition() };
}

} // namespace mervane::ui
