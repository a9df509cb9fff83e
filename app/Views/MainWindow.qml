import QtQuick
import Mervane.Ui

Window {
    id: mainWindow

    width: 1024
    height: 768
    visible: true
    title: qsTr("Mervane")
    color: "#1f1f1f"
}
