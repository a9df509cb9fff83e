// The menu of the gallery's background: the stretch modes, the tile-size slider, and hiding the bottom
// gallery or closing the full gallery. The tick shows the stored mode of the open gallery as the menu
// opens.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Menu {
    id: menu

    required property MainViewModel vm
    readonly property GalleryViewModel gallery: vm.Gallery
    readonly property TranslationViewModel texts: vm.Translation

    objectName: "GalleryMenu"
    onAboutToShow: gallery.DetermineStretchMode()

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
