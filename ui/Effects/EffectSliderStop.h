// One colour stop of an effects slider's bar as the effects view reads it: where it sits along the
// bar (0 to 1) and its colour.
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

struct EffectSliderStop
{
    Q_GADGET
    QML_VALUE_TYPE(sliderStop)
    Q_PROPERTY(double position MEMBER position FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)

public:
    double position = 0.0;
    QColor color = Qt::transparent;
};

} // namespace mervane::ui
