import QtQuick
import Mervane.Ui

Window {
    id: mainWindow

    required property MainViewModel vm

    width: 1024
    height: 768
    visible: true
    title: "Mervane"
    color: "#1f1f1f"
}
