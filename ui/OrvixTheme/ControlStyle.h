// The program's Qt Quick Controls style, "Mervane.Style": every Button, CheckBox, ComboBox, Menu,
// ScrollBar... of every view takes its look from it. The application and the Qt Quick test runners
// select it before their first QML engine exists.
#pragma once

#include <QString>

namespace mervane::ui {

class ControlStyle
{
public:
    static QString name();
    // Makes the style the one QtQuick.Controls resolves to; call before any engine loads a control.
    static void select();
};

} // namespace mervane::ui
