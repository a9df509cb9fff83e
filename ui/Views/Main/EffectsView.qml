// The effects view: four tabs of adjustments (colour, lighting, effects, presets), the lower panel
// (Cancel, or Clear effects once something changed; Save with Save as) and a context menu (save,
// save as, copy, set as wallpaper, clear effects, close). The adjusted picture shows in the main
// window; the logic is EffectsViewController's.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mervane.Ui

Item {
    id: root

    required property MainViewModel vm
    readonly property TranslationViewModel texts: vm.Translation
    readonly property EffectsViewController controller: EffectsViewController {
        vm: root.vm
    }
    readonly property bool wallpaperShown: vm.GlobalSettings.ShowSetAsWallpaper
    signal closeRequested

    // The actions of the context menu and of the window's own menu.
    function copyImage() {
        if (root.vm.Tools.CopyImageCommand)
            root.vm.Tools.CopyImageCommand.execute(undefined);
    }
    function setAsWallpaper() {
        if (root.vm.Tools.SetAsWallpaperFilledCommand)
            root.vm.Tools.SetAsWallpaperFilledCommand.execute(RenameBox.pathOf(root.vm));
    }

    implicitWidth: 550
    // Tall enough that every tab shows whole at the program's font size.
    implicitHeight: 720

    Rectangle {
        objectName: "ParentContainer"
        anchors.fill: parent
        color: Theme.PageBackgroundColor
    }


    TabBar {
        id: tabs

        objectName: "EffectsTabs"
        x: 10
        y: 10
        width: parent.width - 20
        background: null

        TabButton { width: tabs.width / 4; text: root.texts.Color }
        TabButton { width: tabs.width / 4; text: root.texts.Lighting }
        TabButton { width: tabs.width / 4; text: root.texts.Effects }
        TabButton { width: tabs.width / 4; text: root.texts.Presets }
    }

    StackLayout {
        objectName: "EffectsPages"
        anchors.top: tabs.bottom
        anchors.bottom: lowerPanel.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        currentIndex: tabs.currentIndex
        clip: true
        // Nothing to adjust without a bitmap on show.
        enabled: root.controller.HasPicture

        EffectsColorTab { controller: root.controller; texts: root.texts }
        EffectsLightingTab { controller: root.controller; texts: root.texts }
        EffectsDetailTab { controller: root.controller; texts: root.texts }
        EffectsPresetsTab { controller: root.controller; texts: root.texts }
    }

    Rectangle {
        id: lowerPanel

        objectName: "LowerPanel"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 80
        color: Theme.PageFooterBackgroundColor

        Row {
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 30
            spacing: 60

            Button {
                objectName: root.controller.IsResetShown ? "ResetButton" : "CancelButton"
                width: 195
                height: 35
                text: root.controller.IsResetShown ? root.texts.ClearEffects : root.texts.Cancel
                StyleClass.frame: StyleClass.BorderStyleMainBtn
                StyleClass.hover: StyleClass.AltHover
                onClicked: {
                    if (root.controller.IsResetShown)
                        root.controller.removeEffects();
                    else
                        root.closeRequested();
                }
            }
            SplitButton {
                objectName: "SaveButton"
                width: 195
                height: 35
                text: root.texts.Save
                backgroundColor: Theme.AccentColor
                foreground: Theme.AccentTextColor
                radius: 4
                StyleClass.hover: StyleClass.AccentHover
                // Nothing to save while nothing is adjusted; Save as still writes a copy.
                primaryEnabled: root.controller.IsAdjusted
                menuName: root.texts.SaveAs
                onClicked: root.controller.save(root)
                menu: Menu {
                    MenuItem {
                        objectName: "SaveAsItem"
                        text: root.texts.SaveAs
                        onTriggered: root.controller.saveAs(root)
                    }
                }
            }
        }
    }

    // A right press anywhere opens the menu; other buttons go on to the controls below.
    MouseArea {
        objectName: "ContextMenuArea"
        anchors.fill: parent
        z: 10
        acceptedButtons: Qt.RightButton
        onPressed: contextMenu.popup()
    }

    SpinWaiter {
        objectName: "SpinWaiter"
        anchors.centerIn: parent
        visible: root.vm.MainWindow.IsLoadingIndicatorShown
    }

    Menu {
        id: contextMenu

        objectName: "EffectsContextMenu"

        MenuItem {
            objectName: "SaveItem"
            text: root.texts.Save
            icon.name: "SaveGeometry"
            enabled: root.controller.IsAdjusted
            onTriggered: root.controller.save(root)
        }
        MenuItem {
            text: root.texts.SaveAs
            icon.name: "SaveGeometry"
            onTriggered: root.controller.saveAs(root)
        }
        MenuItem {
            text: root.texts.CopyImage
            icon.name: "CopyGeometry"
            enabled: root.vm.Tools.CopyImageCommand !== null
            onTriggered: root.copyImage()
        }
        MenuSeparator {}
        MenuItem {
            objectName: "SetAsWallpaperItem"
            text: root.texts.SetAsWallpaper
            icon.name: "PanoramaGeometry"
            visible: root.wallpaperShown
            height: visible ? implicitHeight : 0
            enabled: root.vm.Tools.SetAsWallpaperFilledCommand !== null
            onTriggered: root.setAsWallpaper()
        }
        MenuSeparator {
            visible: root.wallpaperShown
            height: visible ? implicitHeight : 0
        }
        MenuItem {
            objectName: "ClearEffectsItem"
            text: root.texts.ClearEffects
            icon.name: "ClearImage"
            onTriggered: root.controller.removeEffects()
        }
        MenuSeparator {}
        MenuItem {
            objectName: "CloseItem"
            text: root.texts.Close
            icon.name: "CloseGeometry"
            onTriggered: root.closeRequested()
        }
    }
}
