// The mouse page's lists, each saved at once when chosen:
//  - side buttons: 0 step through the file history, 1 step between folders, 2 nothing
//    (Navigation.IsNavigatingFileHistory / IsNavigatingBetweenDirectories; history wins when both
//    are on);
//  - wheel: 0 the wheel navigates and Ctrl with the wheel zooms, 1 the wheel zooms (Zoom.CtrlZoom);
//  - direction: 0 turning the wheel down goes to the next image, 1 to the previous one
//    (Zoom.HorizontalReverseScroll).
// The double-click list and the touchpad button work through the settings view model and a command.
#pragma once

#include "ui/Views/Config/SettingsPage.h"

#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class MouseSettingsPage : public mervane::ui::SettingsPage
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int sideButtonIndex READ sideButtonIndex NOTIFY sideButtonIndexChanged FINAL)
    Q_PROPERTY(int wheelIndex READ wheelIndex NOTIFY wheelIndexChanged FINAL)
    Q_PROPERTY(int directionIndex READ directionIndex NOTIFY directionIndexChanged FINAL)

public:
    explicit MouseSettingsPage(QObject* parent = nullptr);

    int sideButtonIndex() const;
    int wheelIndex() const { return wheelIndexFromSettings(); }
    int directionIndex() const;

    Q_INVOKABLE void chooseSideButtons(int index);
    Q_INVOKABLE void chooseWheel(int index);
    Q_INVOKABLE void chooseDirection(int index);

    // The wheel list's entry for the current setting, and the choice of an entry: the setting and
    // what shows it elsewhere (the menus' text and icon) change together; not saved.
    static int wheelIndexFromSettings();
    static void applyWheel(MainViewModel* vm, int index);

Q_SIGNALS:
    void sideButtonIndexChanged();
    void wheelIndexChanged();
    void directionIndexChanged();
};

} // namespace mervane::ui
