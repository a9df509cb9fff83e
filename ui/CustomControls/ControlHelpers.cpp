/*
 * Backs the custom controls with static functions that keep no state. Two of them come in pairs: a
 * short form reads the zoom settings or the present time and passes them to a longer form that
 * takes them as parameters. Combined date and time strings are parsed and rebuilt through
 * ExifDateTime, and unreadable input gives an empty string.
 */
#include "ui/CustomControls/ControlHelpers.h"

#include "core/Exif/ExifDateTime.h"
#include "ui/CustomControls/FlyoutPlacement.h"
#include "ui/ViewModels/CurrentSettings.h"

#include <QClipboard>
#include <QGuiApplication>

namespace mervane::ui {

bool ControlHelpers::copyText(const QString& text)
{
    // Trimming serves only this test; the text is copied with its outer spaces.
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
    // Only the sign of the delta counts, so 120 and 240 both move one tick. With tick 5, a delta
    // of 120 gives 5, or -5 in reverse.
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

QDate ControlHelpers::dayOf(const QString& dateTime)
{
    // Cuts "2024-05-01T17:30:00" to "2024-05-01"; text that does not parse gives an invalid date.
    return QDate::fromString(dateTime.left(10), Qt::ISODate);
}

QString ControlHelpers::dayText(QDate day)
{
    return day.isValid() ? day.toString(Qt::ISODate) : QString();
}

QString ControlHelpers::dayAtTimeOf(QDate day, const QString& dateTime)
{
    return dayAtTimeOf(day, dateTime, QDateTime::currentDateTime());
}

QString ControlHelpers::dayAtTimeOf(QDate day, const QString& dateTime, const QDateTime& now)
{
    if (!day.isValid())
        return {};
    QTime time = now.time();
    if (!dateTime.isEmpty()) {
        const auto current = core::ExifDateTime::fromIso(dateTime);
        // A dateTime that is present but unreadable gives an empty result; the present time stands
        // in only for an empty one.
        if (!current)
            return {};
        time = current->time();
    }
    return core::ExifDateTime::toIso(
        core::ExifDateTime::make(day.year(), day.month(), day.day(), time.hour(), time.minute(), time.second()));
}

FlyoutPlacement ControlHelpers::flyoutPlacement(
    const QRectF& opener, const QSizeF& size, const QSizeF& window, double gap, double preferredLeft)
{
    return FlyoutPlacement::place(opener, size, window, gap, preferredLeft);
}

} // namespace mervane::ui
