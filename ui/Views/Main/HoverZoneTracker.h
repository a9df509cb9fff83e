// The main view's hover zones for QML: the view feeds every pointer move (with its own size and
// what is available to fade) and the tracker says, through its signals, when the hover bar or the
// window buttons should fade in or start their delayed fade-out.
#pragma once

#include "ui/Views/Main/HoverZones.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class HoverZoneTracker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Whether the window buttons' fade exists and they may show now.
    Q_PROPERTY(bool windowButtonsAvailable MEMBER m_windowButtonsAvailable NOTIFY availabilityChanged FINAL)
    // Preview mode is on and the hover bar exists.
    Q_PROPERTY(bool hoverBarAvailable MEMBER m_hoverBarAvailable NOTIFY availabilityChanged FINAL)

public:
    explicit HoverZoneTracker(QObject* parent = nullptr);

    // One pointer move at (x, y) over a view of the given size.
    Q_INVOKABLE void pointerMoved(
        double x, double y, double width, double height, bool pointerOverWindowButtons, bool pointerOverHoverBar);

Q_SIGNALS:
    void availabilityChanged();
    void showHoverBar();
    void hideHoverBarAfterDelay(int delayMs);
    void showWindowButtons();
    void hideWindowButtonsAfterDelay(int delayMs);

private:
    HoverZones m_zones;
    bool m_windowButtonsAvailable = false;
    bool m_hoverBarAvailable = false;
};

} // namespace mervane::ui
