// One control of the effects table as the effects view reads it: its place in the table, its range
// and steps, the decimals its number box shows, its neutral value, whether it is a switch and the key
// of its label. An unknown control has index -1.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

struct EffectControlDescription
{
    Q_GADGET
    QML_VALUE_TYPE(effectControl)
    Q_PROPERTY(int index MEMBER index FINAL)
    Q_PROPERTY(double minimum MEMBER minimum FINAL)
    Q_PROPERTY(double maximum MEMBER maximum FINAL)
    // The slider's small change, also the wheel's.
    Q_PROPERTY(double step MEMBER step FINAL)
    Q_PROPERTY(double largeStep MEMBER largeStep FINAL)
    // The number box's step: whole units, except where it shows decimals.
    Q_PROPERTY(double boxStep MEMBER boxStep FINAL)
    Q_PROPERTY(int decimals MEMBER decimals FINAL)
    Q_PROPERTY(double neutral MEMBER neutral FINAL)
    Q_PROPERTY(bool isSwitch MEMBER isSwitch FINAL)
    Q_PROPERTY(QString labelKey MEMBER labelKey FINAL)

public:
    int index = -1;
    double minimum = 0;
    double maximum = 0;
    double step = 0;
    double largeStep = 0;
    double boxStep = 0;
    int decimals = 0;
    double neutral = 0;
    bool isSwitch = false;
    QString labelKey;
};

} // namespace mervane::ui
