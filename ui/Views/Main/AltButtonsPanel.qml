// The window buttons over the top-right corner of the image while the interface bars are hidden
// (full screen, preview mode, a hidden interface): minimise, maximise or restore, and close. The
// row keeps the same dark look in every theme. It is invisible until the main view's hover zone or
// the pointer over it fades it in; the transparent band below the buttons takes the pointer too.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

Item {
    id: root

    required property MainViewModel vm
    readonly property MainWindowViewModel mainWindow: vm.MainWindow
    readonly property bool pointerOver: fade.pointerOver

    function show() {
        fade.show();
    }
    function hideAfterDelay(delay: int) {
        fade.hideAfterDelay(delay);
    }

    implicitWidth: row.width
    height: 180
    opacity: 0

    HoverFade {
        id: fade

        vm: root.vm
        showInPreviewMode: true
    }

    component AltButton: IconButton {
        id: altButton

        property Command command
        property string tip

        width: 48
        height: 38
        iconWidth: 14
        iconHeight: 14
        isRepeatEnabled: false
        backgroundColor: "#E62B2B2B"
        borderColor: "#805A5A5A"
        borderWidth: 1
        foreground: "#FFFFFFFF"
        StyleClass.hover: StyleClass.Hover
        enabled: command !== null
        onClicked: command.execute(undefined)

        BarToolTip {
            visible: altButton.hovered
            text: altButton.tip
        }
    }

    Row {
        id: row

        anchors.right: parent.right
        anchors.top: parent.top
        // Buttons that are not shown (faded out, or switched off) take no clicks and show no tooltips.
        enabled: root.opacity > 0

        AltButton {
            objectName: "PreviewMinimizeButton"
            bottomLeftRadius: 10
            visible: !root.mainWindow.IsUIShown
            iconData: "MinimizeGeometry"
            iconWidth: 12
            iconHeight: 12
            command: root.mainWindow.MinimizeCommand
            tip: root.vm.Translation.Minimize
        }
        AltButton {
            objectName: "PreviewMaximizeButton"
            visible: root.mainWindow.ShouldMaximizeBeShown
            iconData: "FullscreenGeometry"
            command: root.mainWindow.MaximizeCommand
            tip: root.vm.Translation.Maximize
        }
        AltButton {
            objectName: "PreviewRestoreButton"
            visible: root.mainWindow.ShouldRestore
            iconData: "RestoreGeometry"
            command: root.mainWindow.RestoreCommand
            tip: root.vm.Translation.RestoreDown
        }
        AltButton {
            objectName: "PreviewCloseButton"
            visible: !root.mainWindow.IsUIShown
            iconData: "CloseGeometry"
            command: root.mainWindow.ExitCommand
            tip: root.vm.Translation.Close
        }
    }
}
