// The interface page: four buttons that switch parts of the main window on and off (bottom toolbar,
// the whole interface, the fading navigation buttons, the hover bar). Each runs its settings toggle,
// which applies and saves it; the interface button's icon shows whether the interface is shown. The
// toggles do nothing in preview mode: the buttons are disabled there. The buttons are no switches:
// each is named by what a press does ("Hide bottom toolbar"), which is the part's state too, and
// assistive tools read it so, as a plain button with no checked state.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Column {
    id: root

    required property MainViewModel vm
    readonly property TranslationViewModel texts: vm.Translation

    component ToggleRow: Button {
        id: row

        property Command command
        // An icon of the icon set, or outlines of its own (path data on a 24-unit grid).
        property string iconImage
        property string outline

        width: 300
        flat: true
        enabled: command !== null && !root.vm.MainWindow.IsPreviewMode
        onClicked: command.execute()
        contentItem: Row {
            spacing: 0

            Item {
                width: 38
                height: 18
                anchors.verticalCenter: parent.verticalCenter

                PathIcon {
                    x: 10
                    width: 18
                    height: 18
                    visible: row.iconImage.length > 0 && valid
                    iconImage: row.iconImage
                    foreground: Theme.PageTextColor
                }
                StrokeIcon {
                    x: 10
                    width: 18
                    height: 18
                    visible: row.outline.length > 0
                    path: row.outline
                }
            }
            Text {
                width: 240
                anchors.verticalCenter: parent.verticalCenter
                wrapMode: Text.Wrap
                text: row.text
                color: Theme.PageTextColor
                font: row.font
            }
        }
    }

    SettingsHeading {
        bottomGap: 10
        text: root.texts.InterfaceConfiguration
    }
    ToggleRow {
        objectName: "BottomToolbarButton"
        text: root.texts.IsShowingBottomToolbar
        // A window frame with a bar across its lower part and a small downward chevron.
        outline: "M5 3H19A2 2 0 0 1 21 5V19A2 2 0 0 1 19 21H5A2 2 0 0 1 3 19V5A2 2 0 0 1 5 3Z M3 15L21 15 M15 8L12 11L9 8"
        command: root.vm.Tools.ToggleBottomNavBarCommand
    }
    ToggleRow {
        objectName: "InterfaceButton"
        text: root.texts.IsShowingUI
        // A crossed-out eye while the interface is shown, an open eye while it is hidden.
        outline: root.vm.MainWindow.IsUIShown
                 ? "M10.6 5.1A10 10 0 0 1 22 12A18 18 0 0 1 19.2 15.6 M14.1 14.2A3 3 0 0 1 9.8 9.9 M6.6 6.6A18 18 0 0 0 2 12A10 10 0 0 0 17.4 17.4 M2 2L22 22"
                 : "M2 12C4.5 7 8 5 12 5C16 5 19.5 7 22 12C19.5 17 16 19 12 19C8 19 4.5 17 2 12Z M15 12A3 3 0 1 1 9 12A3 3 0 1 1 15 12Z"
        command: root.vm.Tools.ToggleUICommand
    }
    ToggleRow {
        objectName: "FadingButtonsButton"
        text: root.texts.IsShowingFadingUIButtons
        iconImage: "CursorImage"
        command: root.vm.Tools.ToggleFadeInButtonsOnHoverCommand
    }
    ToggleRow {
        objectName: "HoverBarButton"
        text: root.texts.IsShowingHoverNavigationBar
        iconImage: "CursorImage"
        command: root.vm.Tools.ToggleHoverbarCommand
    }
}
