/*
 * Keeps the time of a clock face and turns pointer positions into new times. Changes of time pass
 * through show, which derives both hand angles and the afternoon flag from it and emits one
 * signal, so these agree with each other. Drags go from dragTo through updateFromAngles back to
 * show; beginDrag and endDrag clear the minute angle remembered between moves. A second stored
 * time serves cancel and is replaced by setSelectedTime, but not by setTime or by drags.
 */
#include "ui/CustomControls/AnalogClockModel.h"

#include "core/Exif/ExifDateTime.h"

#include <QLocale>
#include <QTimeZone>

#include <cmath>
#include <numbers>

namespace mervane::ui {

namespace {

// The full hour `hour` of the day before, of, or after `current`'s date that lies nearest to it; the
// earliest of equally near ones.
QDateTime closestForHour(int hour, const QDateTime& current)
{
    QDateTime best;
    qint64 bestDistance = 0;
    for (int day = -1; day <= 1; ++day) {
        // The neighbouring days matter near midnight: at 23:30, one o'clock is 1.5 hours away
        // tomorrow but 22.5 hours away today.
        const QDateTime candidate(current.date().addDays(day), QTime(hour, 0, 0), QTimeZone::utc());
        const qint64 distance = std::llabs(candidate.secsTo(current));
        if (!best.isValid() || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

AnalogClockModel::AnalogClockModel(QObject* parent)
    : QObject(parent)
{
    m_shownWith = core::ExifDateTime::fromMoment(QDateTime::currentDateTime());
    show(m_shownWith);
}

QString AnalogClockModel::selectedTime() const
{
    return core::ExifDateTime::toIso(m_time);
}

void AnalogClockModel::setSelectedTime(const QString& iso)
{
    const std::optional<QDateTime> time = core::ExifDateTime::fromIso(iso);
    if (!time)
        return;
    m_shownWith = *time;
    show(*time);
}

void AnalogClockModel::setTime(const QDateTime& time)
{
    if (time.isValid())
        show(time);
}

void AnalogClockModel::show(const QDateTime& time)
{
    m_time = time;
    const QTime t = time.time();
    // The hour hand creeps with the minutes: 14:30 gives 2.5 times 30, or 75 degrees.
    m_hourAngle = ((t.hour() % 12) + t.minute() / 60.0) * 30;
    m_minuteAngle = t.minute() * 6;
    m_isPm = t.hour() > 11;
    Q_EMIT changed();
}

QString AnalogClockModel::digitalTime() const
{
    return QLocale().toString(m_time.time(), QLocale::ShortFormat);
}

void AnalogClockModel::setSize(double size)
{
    if (size <= 0 || size == m_size)
        return;
    m_size = size;
    Q_EMIT changed();
}

double AnalogClockModel::angleOf(double x, double y) const
{
    const double centre = m_size * 0.5;
    // atan2 is 0 at three o'clock and, with y growing downwards, increases clockwise; adding 90
    // moves zero to twelve. A point up and to the left gives -135, then -45, and finally 315.
    double a = std::atan2(y - centre, x - centre) * 180 / std::numbers::pi + 90;
    a = std::fmod(a, 360);
    return a < 0 ? a + 360 : a;
}

int AnalogClockModel::ringAt(double x, double y) const
{
    const double centre = m_size * 0.5;
    const double distance = std::hypot(x - centre, y - centre);
    const double angle = angleOf(x, y);
    const double hourRadius = hourRingDiameter() * 0.5;
    // At size 300 the hour ring takes distances 92 to 108 from the centre and the minute ring 142
    // to 154.
    if (std::abs(distance - hourRadius) <= 8 && angle <= m_hourAngle)
        return HourRing;
    if (distance >= centre - 8 && distance <= centre + 4 && angle <= m_minuteAngle)
        return MinuteRing;
    return NoRing;
}

void AnalogClockModel::beginDrag()
{
    m_lastMinuteAngle = -1;
}

void AnalogClockModel::endDrag()
{
    m_lastMinuteAngle = -1;
}

void AnalogClockModel::dragTo(double x, double y, bool hourRing)
{
    const double a = angleOf(x, y);
    if (hourRing) {
        const double old = m_hourAngle;
        // Past twelve o'clock: morning and afternoon change places.
        if (old < 30 ? a > 330 : old > 330 && a < 30)
            m_isPm = !m_isPm;
        updateFromAngles(a, m_minuteAngle);
        return;
    }
    // A negative value marks the first move of a drag, which is compared with the shown minute
    // instead.
    if (m_lastMinuteAngle < 0)
        m_lastMinuteAngle = m_minuteAngle;
    // The hour is shifted first, because show also refreshes the hour angle and flag used below.
    // From 23:58, a move to 6 degrees shows 00:58 of the next day and then 00:01.
    if (m_lastMinuteAngle > 270 && a < 90)
        show(m_time.addSecs(3600));
    else if (m_lastMinuteAngle < 90 && a > 270)
        show(m_time.addSecs(-3600));
    m_lastMinuteAngle = a;
    updateFromAngles(m_hourAngle, a);
}

void AnalogClockModel::updateFromAngles(double hourSweep, double minuteSweep)
{
    const int hourIndex = static_cast<int>(hourSweep / 30);
    // The remainders here and below fold a full turn of 360 back to 0, keeping QTime in range.
    // Seconds are dropped.
    const int minute = static_cast<int>(minuteSweep / 6) % 60;
    const int hour = hourIndex % 12 + (m_isPm ? 12 : 0);
    show(QDateTime(m_time.date(), QTime(hour, minute, 0), QTimeZone::utc()));
}

void AnalogClockModel::clickHour(int number)
{
    if (number < 1 || number > 12)
        return;
    const QDateTime current = m_time;
    const int base = number == 12 ? 0 : number;
    const QDateTime morning = closestForHour(base, current);
    const QDateTime afternoon = closestForHour((base + 12) % 24, current);
    QDateTime pick = std::llabs(morning.secsTo(current)) <= std::llabs(afternoon.secsTo(current)) ? morning : afternoon;
    // The nearest candidate can be the time already shown; the other half of the day is taken
    // then, so clicking 3 at 15:00 gives 03:00.
    if (pick.time() == QTime(current.time().hour(), current.time().minute(), current.time().second()))
        pick = pick == morning ? afternoon : morning;
    show(pick);
}

void AnalogClockModel::cancel()
{
    show(m_shownWith);
}

QPointF AnalogClockModel::numberCentre(int number) const
{
    // At size 300 the radius is 121, between the two rings; number 3 stands at (271, 150).
    const double radius = m_size * 0.5 - 4 - 25;
    const double theta = (30.0 * number - 90) * std::numbers::pi / 180;
    return { radius * std::cos(theta) + m_size * 0.5, radius * std::sin(theta) + m_size * 0.5 };
}

} // namespace mervane::ui
