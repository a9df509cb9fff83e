// The body of the settings window: the thirteen settings pages, one per tab of the strip on the left,
// all built with the view. The window opens on the tab it showed last; back and forward (the window's
// buttons and the mouse's side buttons) walk the tabs visited; a right click opens the menu (the
// settings and key-bindings files, reset, close). The pages bind the settings themselves, so they show
// changes made anywhere (a key, a menu, a reset); each page is also told when its tab is shown.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mervane.Ui

Item {
    id: root

    required property MainViewModel vm
    readonly property TranslationViewModel texts: vm.Translation
    readonly property alias controller: controller
    readonly property int pageAreaWidth: 20 + 45 + 300 + 45 + 40

    implicitWidth: strip.width + pageAreaWidth
    implicitHeight: controller.viewHeight

    SettingsViewController {
        id: controller

        vm: root.vm
        tabCount: tabs.count
        onCurrentIndexChanged: root.refreshShownPage()
    }
    Component.onCompleted: controller.start()

    function refreshShownPage() {
        const scroller = stack.children[controller.currentIndex];
        if (scroller && scroller.page && scroller.page.shown)
            scroller.page.shown();
    }

    // A tab's title in the current language, read from the typed texts.
    function tabText(key: string): string {
        switch (key) {
        case "GeneralSettings":
            return root.texts.GeneralSettings;
        case "Appearance":
            return root.texts.Appearance;
        case "InterfaceConfiguration":
            return root.texts.InterfaceConfiguration;
        case "Image":
            return root.texts.Image;
        case "Window":
            return root.texts.Window;
        case "GallerySettings":
            return root.texts.GallerySettings;
        case "Slideshow":
            return root.texts.Slideshow;
        case "Navigation":
            return root.texts.Navigation;
        case "Zoom":
            return root.texts.Zoom;
        case "Mouse":
            return root.texts.Mouse;
        case "Language":
            return root.texts.Language;
        case "ApplicationShortcuts":
            return root.texts.ApplicationShortcuts;
        case "FileAssociations":
            return root.texts.FileAssociations;
        }
        return "";
    }

    // The tabs: the text key and icon of each, and its page.
    ListModel {
        id: tabs

        ListElement { textKey: "GeneralSettings"; iconImage: "GeneralSettingsAltImage" }
        ListElement { textKey: "Appearance"; iconImage: "PaletteAltImage" }
        ListElement { textKey: "InterfaceConfiguration"; iconImage: "ColumnsSettingsAltImage" }
        ListElement { textKey: "Image"; iconImage: "ImageSettingAltImage" }
        ListElement { textKey: "Window"; iconImage: "WindowAltImage" }
        ListElement { textKey: "GallerySettings"; iconImage: "GalleryAltImage" }
        ListElement { textKey: "Slideshow"; iconImage: "SlideshowAltImage" }
        ListElement { textKey: "Navigation"; iconImage: "SignPostAltImage" }
        ListElement { textKey: "Zoom"; iconImage: "ZoomAltImage" }
        ListElement { textKey: "Mouse"; iconImage: "MouseWheelIcon" }
        ListElement { textKey: "Language"; iconImage: "LanguageSettingsAltImage" }
        ListElement { textKey: "ApplicationShortcuts"; iconImage: "ShortcutsImageAlt" }
        ListElement { textKey: "FileAssociations"; iconImage: "FileAssociationAltImage" }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.ShadedPageBackgroundColor
        border.color: Theme.MainBorderColor
        border.width: 0
    }

    Column {
        id: strip

        objectName: "tabStrip"
        width: 225
        height: parent.height

        Repeater {
            model: tabs
            delegate: TabButton {
                id: tab

                required property int index
                required property string textKey
                required property string iconImage

                objectName: "tab" + index
                width: strip.width
                checkable: false
                checked: controller.currentIndex === index
                enabled: stack.count > index && (stack.children[index] as SettingsPageScroller).available
                text: root.tabText(textKey)
                onClicked: controller.selectTab(index)
                contentItem: Row {
                    leftPadding: 12
                    spacing: 8

                    PathIcon {
                        objectName: "tabIcon"
                        width: 14
                        height: 14
                        anchors.verticalCenter: parent.verticalCenter
                        visible: valid
                        iconImage: tab.iconImage
                        secondaryColor: tab.checked ? Theme.AccentTextColor : Theme.IconSecondaryColor
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: tab.text
                        // On the accent fill of the selected tab, or on the page.
                        color: tab.checked ? Theme.AccentTextColor : Theme.PageTextColor
                        font: tab.font
                    }
                }
            }
        }
    }

    StackLayout {
        id: stack

        anchors.left: strip.right
        anchors.right: parent.right
        height: parent.height
        currentIndex: controller.currentIndex

        SettingsPageScroller { GeneralSettingsView { vm: root.vm } }
        SettingsPageScroller { AppearanceView { vm: root.vm } }
        SettingsPageScroller { InterfaceConfigurationView { vm: root.vm } }
        SettingsPageScroller { ImageSettingsView { vm: root.vm } }
        SettingsPageScroller { WindowSettingsView { vm: root.vm } }
        SettingsPageScroller { GallerySettingsView { vm: root.vm } }
        SettingsPageScroller { SlideshowSettingsView { vm: root.vm } }
        SettingsPageScroller { NavigationView { vm: root.vm } }
        SettingsPageScroller { ZoomSettingsView { vm: root.vm } }
        SettingsPageScroller { MouseView { vm: root.vm } }
        SettingsPageScroller { LanguageView { vm: root.vm } }
        SettingsPageScroller {
            available: shortcutsTab.available
            ShortcutsTab { id: shortcutsTab; vm: root.vm }
        }
        SettingsPageScroller {
            available: associationsTab.available
            FileAssociationsTab { id: associationsTab; vm: root.vm }
        }
    }

    // Over the tabs and the pages: the side buttons walk the history, a right press opens the menu;
    // other presses go on to what lies beneath.
    MouseArea {
        objectName: "viewMouseArea"
        anchors.fill: parent
        z: 1
        acceptedButtons: Qt.BackButton | Qt.ForwardButton | Qt.RightButton
        onPressed: mouse => {
            if (mouse.button === Qt.BackButton) {
                controller.goBack();
            } else if (mouse.button === Qt.ForwardButton) {
                controller.goForward();
            } else {
                contextMenu.popup();
            }
        }
    }

    Menu {
        id: contextMenu

        objectName: "SettingsContextMenu"

        MenuItem {
            text: "UserSettings.json"
            icon.name: "BracesImage"
            enabled: root.vm.Tools.ShowSettingsFileCommand !== null
            visible: enabled
            height: visible ? implicitHeight : 0
            onTriggered: root.vm.Tools.ShowSettingsFileCommand.execute()
        }
        MenuItem {
            text: "keybindings.json"
            icon.name: "BracesImage"
            enabled: root.vm.Tools.ShowKeybindingsFileCommand !== null
            visible: enabled
            height: visible ? implicitHeight : 0
            onTriggered: root.vm.Tools.ShowKeybindingsFileCommand.execute()
        }
        MenuItem {
            objectName: "resetItem"
            text: root.texts.ResetButtonText
            icon.name: "ResetImage"
            enabled: root.vm.Tools.ResetSettingsCommand !== null
            onTriggered: root.vm.Tools.ResetSettingsCommand.execute()
        }
        MenuSeparator {
        }
        MenuItem {
            objectName: "closeItem"
            text: root.texts.Close
            icon.name: "CloseGeometry"
            onTriggered: root.Window.window.close()
        }
    }
}
