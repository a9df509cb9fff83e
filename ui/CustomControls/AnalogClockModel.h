// The logic of the analogue clock time picker (AnalogClock.qml): a face of two rings, hours inside
// (one turn is twelve hours) and minutes outside (one turn is sixty minutes), each an elapsed arc
// from twelve o'clock to the hand and a remaining arc.
//
//  - Dragging a ring's elapsed arc or its hand turns it; the time snaps to whole minutes (and whole
//    hours for the hour ring). Dragging the minute ring past twelve o'clock adds or takes an hour
//    (crossing midnight moves the date); dragging the hour ring past twelve switches between
//    morning and afternoon on the same day.
//  - Clicking an hour number picks that full hour, morning or afternoon, whichever is nearer to the
//    shown time (a tie goes to the earlier one); on the hour shown already it switches between the two.
//  - cancel() brings back the time the clock was shown with.
//
// Angles are degrees from twelve o'clock, clockwise. The afternoon flag belongs to this clock alone.
// Times are wall-clock readings exchanged as "yyyy-MM-ddTHH:mm:ss". GUI thread only.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class AnalogClockModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString selectedTime READ selectedTime WRITE setSelectedTime NOTIFY changed FINAL)
    Q_PROPERTY(double hourAngle READ hourAngle NOTIFY changed FINAL)
    Q_PROPERTY(double minuteAngle READ minuteAngle NOTIFY changed FINAL)
    Q_PROPERTY(bool isPm READ isPm NOTIFY changed FINAL)
    Q_PROPERTY(QString digitalTime READ digitalTime NOTIFY changed FINAL)
    // The face's side (300 by default); the rings and numbers follow it.
    Q_PROPERTY(double size READ size WRITE setSize NOTIFY changed FINAL)

public:
    enum Ring { NoRing = 0, HourRing = 1, MinuteRing = 2 };
    Q_ENUM(Ring)

    explicit AnalogClockModel(QObject* parent = nullptr);

    QString selectedTime() const;
    // Shows a time; the time it was shown with is what cancel() brings back.
    void setSelectedTime(const QString& iso);
    QDateTime time() const { return m_time; }
    void setTime(const QDateTime& time);

    double hourAngle() const { return m_hourAngle; }
    double minuteAngle() const { return m_minuteAngle; }
    bool isPm() const { return m_isPm; }
    QString digitalTime() const;
    double size() const { return m_size; }
    void setSize(double size);

    // Which ring's elapsed arc lies under a point of the face (the remaining arcs do not count).
    Q_INVOKABLE int ringAt(double x, double y) const;
    // A drag of a ring (or its hand) starts, moves to a point of the face, ends.
    Q_INVOKABLE void beginDrag();
    Q_INVOKABLE void dragTo(double x, double y, bool hourRing);
    Q_INVOKABLE void endDrag();
    Q_INVOKABLE void clickHour(int number);
    Q_INVOKABLE void cancel();

    // The angle of a point around the face's centre: 0 at twelve o'clock, growing clockwise.
    double angleOf(double x, double y) const;
    // The point where an hour number's centre stands.
    Q_INVOKABLE QPointF numberCentre(int number) const;
    double hourRingDiameter() const { return m_size - 100; }

Q_SIGNALS:
    void changed();

private:
    void updateFromAngles(double hourSweep, double minuteSweep);
    void show(const QDateTime& time);

    QDateTime m_time;
    QDateTime m_shownWith;
    double m_hourAngle = 0;
    double m_minuteAngle = 0;
    bool m_isPm = false;
    double m_lastMinuteAngle = -1;
    double m_size = 300;
};

} // namespace mervane::ui
