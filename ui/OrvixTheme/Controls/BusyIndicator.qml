pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// Every BusyIndicator: the program's loading spinner (an accent-coloured arc that breathes and turns),
// shown while `running`, fading in and out.
T.BusyIndicator {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 0

    contentItem: SpinWaiter {
        objectName: "spinner"
        opacity: control.running ? 1 : 0
        visible: opacity > 0
    }
}
