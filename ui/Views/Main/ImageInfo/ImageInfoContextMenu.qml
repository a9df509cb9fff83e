pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

// ImageInfoContextMenu: the image-information view's menu of file actions on the current file: save,
// print, open with, show in folder, remove the image data, wallpaper, properties, optimise, delete,
// the copy entries and close. An entry whose action the program does not have is left out; one that
// needs a file or a shown picture is disabled without it.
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

    signal closeRequested()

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

    Entry { text: menu.texts.Save; command: menu.tools.SaveFileCommand; passPath: false; needsFile: false }
    Entry { text: menu.texts.SaveAs; command: menu.tools.SaveFileAsCommand; passPath: false; needsFile: false }
    Entry { objectName: "PrintMenuItem"; text: menu.texts.Print; command: menu.tools.PrintCommand; needsFile: false }
    Entry { objectName: "OpenWithMenuItem"; text: menu.texts.OpenWith; command: menu.tools.OpenWithCommand }
    Entry { text: menu.texts.ShowInFolder; command: menu.tools.LocateOnDiskCommand }
    MenuItem {
        objectName: "RemoveImageDataMenuItem"
        text: menu.texts.RemoveImageData
        enabled: menu.hasFile
        onTriggered: menu.fileActions.removeImageData()
    }
    Entry { text: menu.texts.FileProperties; command: menu.tools.FilePropertiesCommand }
    Entry {
        text: menu.texts.OptimizeImage
        command: menu.tools.OptimizeImageCommand
        passPath: false
        enabled: menu.vm.Orvixer.ShouldOptimizeImageBeEnabled
    }
    Entry { text: menu.texts.DeleteFile; command: menu.tools.RecycleFileCommand }
    MenuSeparator {}
    Entry { text: menu.texts.CopyFile; command: menu.tools.CopyFileCommand }
    Entry { text: menu.texts.CopyImage; command: menu.tools.CopyImageCommand; passPath: false; needsFile: false }
    Entry { text: menu.texts.FileCopyPath; command: menu.tools.CopyFilePathCommand }
    Entry { text: menu.texts.Copy + "  base64"; command: menu.tools.CopyBase64Command }
    Entry { text: menu.texts.DuplicateFile; command: menu.tools.DuplicateFileCommand }
    MenuSeparator {}
    MenuItem {
        objectName: "CloseItem"
        text: menu.texts.Close
        onTriggered: menu.closeRequested()
    }
}
