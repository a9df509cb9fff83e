// A tile's menu: actions on the tile's file (the file captured from the tile model when the menu
// opened, whatever the tile shows later), the wallpaper entries for the image shown in the main view,
// and the gallery's own entries. Entries whose commands the program does not have take no room.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Menu {
    id: menu

    required property MainViewModel vm
    // The tile's file and index, captured when the menu opened.
    property string filePath
    property int tileIndex: -1
    readonly property GalleryViewModel gallery: vm.Gallery
    readonly property ToolsViewModel tools: vm.Tools
    readonly property TranslationViewModel texts: vm.Translation
    readonly property string shownFile: (vm.Orvixer.FileInfo, RenameBox.pathOf(vm))
    // The wallpaper entries set the picture on show; in the full gallery, which hides it, the tile's.
    readonly property string wallpaperFile: gallery.IsFullGalleryOpen ? filePath : shownFile

    objectName: "GalleryTileMenu"
    onAboutToShow: gallery.DetermineStretchMode()

    function openFor(path: string, index: int, x: real, y: real) {
        filePath = path;
        tileIndex = index;
        popup(x, y);
    }

    GalleryMenuEntry {
        text: menu.texts.Print
        command: menu.tools.PrintCommand
        parameter: menu.filePath
    }
    GalleryMenuEntry {
        text: menu.texts.OpenWith
        command: menu.tools.OpenWithCommand
        parameter: menu.filePath
    }
    GalleryMenuEntry {
        text: menu.texts.ShowInFolder
        command: menu.tools.LocateOnDiskCommand
        parameter: menu.filePath
    }
    Menu {
        id: wallpaper

        title: menu.texts.SetAsWallpaper
        enabled: menu.vm.GlobalSettings.ShowSetAsWallpaper && menu.tools.SetAsWallpaperFilledCommand !== null
                 && menu.vm.Orvixer.ImageSource !== undefined && menu.vm.Orvixer.ImageSource !== null

        GalleryMenuEntry {
            text: menu.texts.Fill
            command: menu.tools.SetAsWallpaperFilledCommand
            parameter: menu.wallpaperFile
        }
        GalleryMenuEntry {
            text: menu.texts.Fit
            command: menu.tools.SetAsWallpaperFittedCommand
            parameter: menu.wallpaperFile
        }
        GalleryMenuEntry {
            text: menu.texts.Stretch
            command: menu.tools.SetAsWallpaperStretchedCommand
            parameter: menu.wallpaperFile
        }
        GalleryMenuEntry {
            text: menu.texts.Center
            command: menu.tools.SetAsWallpaperCenteredCommand
            parameter: menu.wallpaperFile
        }
        GalleryMenuEntry {
            text: menu.texts.Tile
            command: menu.tools.SetAsWallpaperTiledCommand
            parameter: menu.wallpaperFile
        }
    }
    GalleryMenuEntry {
        text: menu.texts.CopyFile
        command: menu.tools.CopyFileCommand
        parameter: menu.filePath
    }
    GalleryMenuEntry {
        text: menu.texts.Copy + " " + " base64"
        command: menu.tools.CopyBase64Command
        parameter: menu.filePath
        enabled: menu.shownFile.length > 0
    }
    GalleryMenuEntry {
        text: menu.texts.DuplicateFile
        command: menu.tools.DuplicateFileCommand
        parameter: menu.filePath
    }
    GalleryMenuEntry {
        objectName: "DeleteEntry"
        text: menu.texts.DeleteFile
        command: menu.tools.RecycleFileCommand
        parameter: menu.filePath
    }
    MenuSeparator {}
    GalleryStretchMenu {
        vm: menu.vm
    }
    Menu {
        title: menu.texts.ExpandedGalleryItemSize

        GalleryItemSizeSlider {
            vm: menu.vm
        }
    }
    MenuSeparator {}
    GalleryMenuEntry {
        text: menu.texts.HideBottomGallery
        command: menu.gallery.CloseGalleryCommand
        shown: !menu.gallery.IsGalleryExpanded
    }
    GalleryMenuEntry {
        text: menu.texts.CloseGallery
        command: menu.gallery.ToggleGalleryCommand
        shown: menu.gallery.IsGalleryExpanded
    }
}
