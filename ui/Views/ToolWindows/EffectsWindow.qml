// The effects window: the tool-window frame around the effects view, with a menu button in its
// title bar that opens, as it is pressed, the main file actions on the adjusted picture (save, save
// as, copy, set as wallpaper) and Clear effects. Its size is its view's.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

ToolWindow {
    id: window

    titleText: vm.Translation.Effects
    closeToolTip: vm.Translation.Close
    Component.onCompleted: title = GenericWindowHelper.windowTitle("Effects", " - Mervane")
    // Nothing more is run once the window closes.
    onClosing: effectsView.controller.detach()

    titleBarTrailingItems: [
        IconButton {
            id: menuButton

            objectName: "EffectsMenuButton"
            Accessible.name: window.vm.Translation.Menu
            width: 30
            height: window.titleBarHeight
            iconData: "CogGeometry"
            iconWidth: 12
            iconHeight: 12
            isRepeatEnabled: false
            StyleClass.hover: StyleClass.NoBorderHover
            backgroundColor: Theme.TitleBarBackgroundColor
            foreground: Theme.BarTextColor
            onPressed: windowMenu.popup(menuButton, 0, menuButton.height)

            SideBorders {
                leftLine: true
            }
        }
    ]

    EffectsView {
        id: effectsView

        objectName: "EffectsView"
        anchors.fill: parent
        vm: window.vm
        onCloseRequested: window.close()
    }

    Menu {
        id: windowMenu

        objectName: "EffectsWindowMenu"

        MenuItem {
            objectName: "WindowSaveItem"
            text: window.vm.Translation.Save
            icon.name: "SaveGeometry"
            enabled: effectsView.controller.IsAdjusted
            onTriggered: effectsView.controller.save(effectsView)
        }
        MenuItem {
            text: window.vm.Translation.SaveAs
            icon.name: "SaveGeometry"
            onTriggered: effectsView.controller.saveAs(effectsView)
        }
        MenuItem {
            text: window.vm.Translation.CopyImage
            icon.name: "CopyGeometry"
            enabled: window.vm.Tools.CopyImageCommand !== null
            onTriggered: effectsView.copyImage()
        }
        MenuSeparator {}
        MenuItem {
            objectName: "WindowSetAsWallpaperItem"
            text: window.vm.Translation.SetAsWallpaper
            icon.name: "PanoramaGeometry"
            visible: effectsView.wallpaperShown
            height: visible ? implicitHeight : 0
            enabled: window.vm.Tools.SetAsWallpaperFilledCommand !== null
            onTriggered: effectsView.setAsWallpaper()
        }
        MenuSeparator {
            visible: effectsView.wallpaperShown
            height: visible ? implicitHeight : 0
        }
        MenuItem {
            objectName: "WindowClearEffectsItem"
            text: window.vm.Translation.ClearEffects
            icon.name: "ClearImage"
            onTriggered: effectsView.controller.removeEffects()
        }
    }
}
