// Small services the custom controls call from QML: putting a text on the clipboard (CopyButton) and
// the step of a slider under the mouse wheel (CustomSlider), the dates of the date and time picker and
// the place of its flyouts.
#pragma once

#include "ui/CustomControls/FlyoutPlacement.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class ControlHelpers : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Puts the text on the clipboard as plain text; nothing for an empty or blank text. True when it
    // was put there.
    Q_INVOKABLE static bool copyText(const QString& text);

    // One wheel notch on a slider: one tick the way the zoom settings turn the wheel (with reverse
    // scrolling on, a notch away from the user lowers the value); nothing while the touchpad setting
    // is on.
    Q_INVOKABLE static double sliderWheelStep(double verticalDelta, double tick);
    // The day of `day` at the time of day of `time` ("yyyy-MM-ddTHH:mm:ss" both); empty when either is.
    Q_INVOKABLE static QString combineDateTime(const QString& day, const QString& time);
    // The calendar's side: the day of a value ("yyyy-MM-dd..."; invalid for none), a day as
    // "yyyy-MM-dd" (empty for none), and a picked day at the time of day of `dateTime`, or of the
    // present moment when `dateTime` is empty ("yyyy-MM-ddTHH:mm:ss"; empty without a day).
    Q_INVOKABLE static QDate dayOf(const QString& dateTime);
    Q_INVOKABLE static QString dayText(QDate day);
    Q_INVOKABLE static QString dayAtTimeOf(QDate day, const QString& dateTime);
    static QString dayAtTimeOf(QDate day, const QString& dateTime, const QDateTime& now);
    // The earliest day the calendar offers: 1 January 1601.
    Q_INVOKABLE static QDate earliestCalendarDate() { return QDate(1601, 1, 1); }
    static double sliderWheelStep(double verticalDelta, double tick, bool usingTouchPad, bool reverse);
    // Where a flyout of `size` goes for an opener at `opener` in a window of `window` size (all in
    // window coordinates).
    Q_INVOKABLE static mervane::ui::FlyoutPlacement flyoutPlacement(
        const QRectF& opener, const QSizeF& size, const QSizeF& window, double gap, double preferredLeft);
};

} // namespace mervane::ui
