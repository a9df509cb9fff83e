pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

// ImageInfoContextMenu: the image-information view's menu of file actions on the current file: save,
// print, open with, show in folder, remove the image data, the wallpaper (in five styles),
// properties, optimise, convert (the convert window), delete, the copy entries and close, each with
// its icon. An entry whose action the program does not have is left out; one that needs a file or a
// shown picture is disabled without it.
Menu {
    id: menu

    objectName: "MainContextMenu"
    required property MainViewModel vm
    required property ImageInfoController controller
    required property ImageInfoFileActions fileActions
    readonly property TranslationViewModel texts: vm.Translation
    readonly property ToolsViewModel tools: vm.Tools
    readonly property bool hasFile: controller.hasFile
    readonly property bool hasImage: vm.Orvixer.ImageSource !== undefined && vm.Orvixer.ImageSource !== null
    readonly property bool showWallpaper: vm.GlobalSettings.ShowSetAsWallpaper

    signal closeRequested()

    // The rows that hold the two sub-menus take their icons, and the wallpaper row shows only while
    // the setting offers the wallpaper.
    Component.onCompleted: {
        for (let i = 0; i < count; ++i) {
            const row = itemAt(i) as MenuItem;
            if (row && row.subMenu === copy) {
                row.icon.name = "CopyGeometry";
            } else if (row && row.subMenu === wallpaper) {
                row.objectName = "WallpaperMenuItem";
                row.icon.name = "PanoramaGeometry";
                row.visible = Qt.binding(() => menu.showWallpaper);
                row.height = Qt.binding(() => menu.showWallpaper ? row.implicitHeight : 0);
                row.enabled = Qt.binding(() => menu.hasImage);
            }
        }
    }

    // One entry running a command; absent while the command does not exist.
    component Entry: MenuItem {
        id: entry
        property Command command
        property bool passPath: true
        property bool needsFile: true
        visible: command !== null
        height: visible ? implicitHeight : 0
        enabled: needsFile ? menu.hasFile : menu.hasImage
        onTriggered: entry.command.execute(entry.passPath ? menu.controller.fullPath : undefined)
    }
    // One of the wallpaper styles: the picture shown is enough.
    component WallpaperEntry: Entry {
        needsFile: false
        icon.name: "PanoramaGeometry"
    }

    Entry {
        text: menu.texts.Save
        icon.name: "SaveGeometry"
        command: menu.tools.SaveFileCommand
        passPath: false
        needsFile: false
    }
    Entry {
        text: menu.texts.SaveAs
        icon.name: "SaveGeometry"
        command: menu.tools.SaveFileAsCommand
        passPath: false
        needsFile: false
    }
    Entry {
        objectName: "PrintMenuItem"
        text: menu.texts.Print
        icon.name: "PrintGeometry"
        command: menu.tools.PrintCommand
        needsFile: false
    }
    Entry {
        objectName: "OpenWithMenuItem"
        text: menu.texts.OpenWith
        icon.name: "OpenExternalImage"
        command: menu.tools.OpenWithCommand
    }
    Entry {
        text: menu.texts.ShowInFolder
        icon.name: "ShowInFolderGeometry"
        command: menu.tools.LocateOnDiskCommand
    }
    MenuItem {
        objectName: "RemoveImageDataMenuItem"
        text: menu.texts.RemoveImageData
        icon.name: "OffImage"
        enabled: menu.hasFile
        onTriggered: menu.fileActions.removeImageData()
    }
    Menu {
        id: wallpaper

        objectName: "WallpaperMenu"
        title: menu.texts.SetAsWallpaper
        WallpaperEntry { text: menu.texts.Fill; command: menu.tools.SetAsWallpaperFilledCommand }
        WallpaperEntry { text: menu.texts.Fit; command: menu.tools.SetAsWallpaperFittedCommand }
        WallpaperEntry { text: menu.texts.Stretch; command: menu.tools.SetAsWallpaperStretchedCommand }
        WallpaperEntry { text: menu.texts.Center; command: menu.tools.SetAsWallpaperCenteredCommand }
        WallpaperEntry { text: menu.texts.Tile; command: menu.tools.SetAsWallpaperTiledCommand }
    }
    Entry {
        text: menu.texts.FileProperties
        icon.name: "FileUserImage"
        command: menu.tools.FilePropertiesCommand
    }
    Entry {
        text: menu.texts.OptimizeImage
        icon.name: "PortalImage"
        command: menu.tools.OptimizeImageCommand
        passPath: false
        enabled: menu.vm.Orvixer.ShouldOptimizeImageBeEnabled
    }
    MenuItem {
        objectName: "ConvertToMenuItem"
        text: menu.texts.ConvertTo
        icon.name: "FileImage"
        visible: menu.vm.Window.hasToolWindow("Convert")
        height: visible ? implicitHeight : 0
        enabled: menu.hasFile
        onTriggered: menu.vm.Window.ShowConvertWindow()
    }
    MenuSeparator {}
    Entry {
        text: menu.texts.DeleteFile
        icon.name: "RecycleGeometry"
        command: menu.tools.RecycleFileCommand
    }
    MenuSeparator {}
    Menu {
        id: copy

        objectName: "CopyMenu"
        title: menu.texts.Copy
        Entry { text: menu.texts.CopyFile; icon.name: "CopyGeometry"; command: menu.tools.CopyFileCommand }
        Entry {
            text: menu.texts.CopyImage
            icon.name: "CopyGeometry"
            command: menu.tools.CopyImageCommand
            passPath: false
            needsFile: false
        }
        Entry { text: menu.texts.FileCopyPath; icon.name: "CopyGeometry"; command: menu.tools.CopyFilePathCommand }
        Entry { text: menu.texts.Copy + "  base64"; icon.name: "CopyGeometry"; command: menu.tools.CopyBase64Command }
        MenuSeparator {}
        Entry { text: menu.texts.DuplicateFile; icon.name: "DuplicateGeometry"; command: menu.tools.DuplicateFileCommand }
    }
    MenuSeparator {}
    MenuItem {
        objectName: "CloseItem"
        text: menu.texts.Close
        icon.name: "CloseGeometry"
        onTriggered: menu.closeRequested()
    }
}
