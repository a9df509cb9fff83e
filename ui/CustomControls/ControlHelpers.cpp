#include "ui/CustomControls/ControlHelpers.h"

#include "core/Exif/ExifDateTime.h"
#include "ui/ViewModels/CurrentSettings.h"

#include <QClipboard>
#include <QGuiApplication>

namespace mervane::ui {

bool ControlHelpers::copyText(const QString& text)
{
    if (text.trimmed().isEmpty())
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return false;
    clipboard->setText(text);
    return true;
}

double ControlHelpers::sliderWheelStep(double verticalDelta, double tick)
{
    return sliderWheelStep(
        verticalDelta, tick, settings::zoom().IsUsingTouchPad, settings::zoom().HorizontalReverseScroll);
}

double ControlHelpers::sliderWheelStep(double verticalDelta, double tick, bool usingTouchPad, bool reverse)
{
    if (usingTouchPad)
        return 0;
    if (reverse)
        return verticalDelta > 0 ? -tick : tick;
    return verticalDelta < 0 ? -tick : tick;
}

QString ControlHelpers::combineDateTime(const QString& day, const QString& time)
{
    const auto date = core::ExifDateTime::fromIso(day);
    const auto clock = core::ExifDateTime::fromIso(time);
    if (!date || !clock)
        return {};
    const QTime t = clock->time();
    return core::ExifDateTime::toIso(core::ExifDateTime::make(
        date->date().year(), date->date().month(), date->date().day(), t.hour(), t.minute(), t.second()));
}

} // namespace mervane::ui
