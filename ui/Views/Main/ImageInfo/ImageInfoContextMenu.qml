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
    // Not "menu": inside an entry that name is the entry's own menu (the wallpaper or copy sub-menu).
    id: infoMenu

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
                row.visible = Qt.binding(() => infoMenu.showWallpaper);
                row.height = Qt.binding(() => infoMenu.showWallpaper ? row.implicitHeight : 0);
                row.enabled = Qt.binding(() => infoMenu.hasImage);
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
        enabled: needsFile ? infoMenu.hasFile : infoMenu.hasImage
        onTriggered: entry.command.execute(entry.passPath ? infoMenu.controller.fullPath : undefined)
    }
    // One of the wallpaper styles: the picture shown is enough.
    component WallpaperEntry: Entry {
        needsFile: false
        icon.name: "PanoramaGeometry"
    }

    Entry {
        text: infoMenu.texts.Save
        icon.name: "SaveGeometry"
        command: infoMenu.tools.SaveFileCommand
        passPath: false
        needsFile: false
    }
    Entry {
        text: infoMenu.texts.SaveAs
        icon.name: "SaveGeometry"
        command: infoMenu.tools.SaveFileAsCommand
        passPath: false
        needsFile: false
    }
    Entry {
        objectName: "PrintMenuItem"
        text: infoMenu.texts.Print
        icon.name: "PrintGeometry"
        command: infoMenu.tools.PrintCommand
        needsFile: false
    }
    Entry {
        objectName: "OpenWithMenuItem"
        text: infoMenu.texts.OpenWith
        icon.name: "OpenExternalImage"
        command: infoMenu.tools.OpenWithCommand
    }
    Entry {
        text: infoMenu.texts.ShowInFolder
        icon.name: "ShowInFolderGeometry"
        command: infoMenu.tools.LocateOnDiskCommand
    }
    MenuItem {
        objectName: "RemoveImageDataMenuItem"
        text: infoMenu.texts.RemoveImageData
        icon.name: "OffImage"
        enabled: infoMenu.hasFile
        onTriggered: infoMenu.fileActions.removeImageData()
    }
    Menu {
        id: wallpaper

        objectName: "WallpaperMenu"
        title: infoMenu.texts.SetAsWallpaper
        WallpaperEntry { text: infoMenu.texts.Fill; command: infoMenu.tools.SetAsWallpaperFilledCommand }
        WallpaperEntry { text: infoMenu.texts.Fit; command: infoMenu.tools.SetAsWallpaperFittedCommand }
        WallpaperEntry { text: infoMenu.texts.Stretch; command: infoMenu.tools.SetAsWallpaperStretchedCommand }
        WallpaperEntry { text: infoMenu.texts.Center; command: infoMenu.tools.SetAsWallpaperCenteredCommand }
        WallpaperEntry { text: infoMenu.texts.Tile; command: infoMenu.tools.SetAsWallpaperTiledCommand }
    }
    Entry {
        text: infoMenu.texts.FileProperties
        icon.name: "FileUserImage"
        command: infoMenu.tools.FilePropertiesCommand
    }
    Entry {
        text: infoMenu.texts.OptimizeImage
        icon.name: "PortalImage"
        command: infoMenu.tools.OptimizeImageCommand
        passPath: false
        enabled: infoMenu.vm.Orvixer.ShouldOptimizeImageBeEnabled
    }
    MenuItem {
        objectName: "ConvertToMenuItem"
        text: infoMenu.texts.ConvertTo
        icon.name: "FileImage"
        visible: infoMenu.vm.Window.hasToolWindow("Convert")
        height: visible ? implicitHeight : 0
        enabled: infoMenu.hasFile
        onTriggered: infoMenu.vm.Window.ShowConvertWindow()
    }
    MenuSeparator {}
    Entry {
        text: infoMenu.texts.DeleteFile
        icon.name: "RecycleGeometry"
        command: infoMenu.tools.RecycleFileCommand
    }
    MenuSeparator {}
    Menu {
        id: copy

        objectName: "CopyMenu"
        title: infoMenu.texts.Copy
        Entry { text: infoMenu.texts.CopyFile; icon.name: "CopyGeometry"; command: infoMenu.tools.CopyFileCommand }
        Entry {
            text: infoMenu.texts.CopyImage
            icon.name: "CopyGeometry"
            command: infoMenu.tools.CopyImageCommand
            passPath: false
            needsFile: false
        }
        Entry { text: infoMenu.texts.FileCopyPath; icon.name: "CopyGeometry"; command: infoMenu.tools.CopyFilePathCommand }
        Entry { text: infoMenu.texts.Copy + "  base64"; icon.name: "CopyGeometry"; command: infoMenu.tools.CopyBase64Command }
        MenuSeparator {}
        Entry { text: infoMenu.texts.DuplicateFile; icon.name: "DuplicateGeometry"; command: infoMenu.tools.DuplicateFileCommand }
    }
    MenuSeparator {}
    MenuItem {
        objectName: "CloseItem"
        text: infoMenu.texts.Close
        icon.name: "CloseGeometry"
        onTriggered: infoMenu.closeRequested()
    }
}
