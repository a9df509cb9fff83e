// The entries the tile menu and the gallery menu share: the stretch modes (the one in force ticked),
// the tile-size slider, and hiding the bottom gallery or closing the full gallery.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Menu {
    id: menu

    required property MainViewModel vm
    readonly property GalleryViewModel gallery: vm.Gallery
    readonly property TranslationViewModel texts: vm.Translation

    title: texts.Stretch

    component StretchEntry: MenuItem {
        id: entry

        required property string mode
        required property bool ticked

        checkable: true
        checked: ticked
        onTriggered: {
            menu.gallery.GalleryItemStretchCommand.execute(mode);
            // The tick follows the gallery's state, not the click.
            checked = Qt.binding(() => entry.ticked);
        }
    }

    StretchEntry {
        text: menu.texts.Uniform
        mode: "Uniform"
        ticked: menu.gallery.IsUniformMenuChecked
    }
    StretchEntry {
        text: menu.texts.UniformToFill
        mode: "UniformToFill"
        ticked: menu.gallery.IsUniformToFillMenuChecked
    }
    StretchEntry {
        text: menu.texts.Fill
        mode: "Fill"
        ticked: menu.gallery.IsFillMenuChecked
    }
    StretchEntry {
        text: menu.texts.None
        mode: "None"
        ticked: menu.gallery.IsNoneMenuChecked
    }
    StretchEntry {
        text: menu.texts.Square
        mode: "Square"
        ticked: menu.gallery.IsSquareMenuChecked
    }
    StretchEntry {
        text: menu.texts.FillSquare
        mode: "FillSquare"
        ticked: menu.gallery.IsFillSquareMenuChecked
    }
}
