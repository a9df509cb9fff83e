// Four edge widths (left, top, right, bottom) in device-independent pixels: a margin as the view
// models hand it to QML (`thickness` there, read as `.left`, `.top`, `.right`, `.bottom`).
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class Thickness
{
    Q_GADGET
    QML_VALUE_TYPE(thickness)
    Q_PROPERTY(double left MEMBER left FINAL)
    Q_PROPERTY(double top MEMBER top FINAL)
    Q_PROPERTY(double right MEMBER right FINAL)
    Q_PROPERTY(double bottom MEMBER bottom FINAL)

public:
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    friend bool operator==(const Thickness&, const Thickness&) = default;
};

} // namespace mervane::ui
