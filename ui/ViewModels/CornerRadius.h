// The radii of four corners (top-left, top-right, bottom-right, bottom-left) in device-independent
// pixels, as the view models hand them to QML (`cornerRadius` there).
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class CornerRadius
{
    Q_GADGET
    QML_VALUE_TYPE(cornerRadius)
    Q_PROPERTY(double topLeft MEMBER topLeft FINAL)
    Q_PROPERTY(double topRight MEMBER topRight FINAL)
    Q_PROPERTY(double bottomRight MEMBER bottomRight FINAL)
    Q_PROPERTY(double bottomLeft MEMBER bottomLeft FINAL)

public:
    double topLeft = 0;
    double topRight = 0;
    double bottomRight = 0;
    double bottomLeft = 0;

    friend bool operator==(const CornerRadius&, const CornerRadius&) = default;
};

} // namespace mervane::ui
