// The language page: one entry per language file; the interface switches to the chosen language
// when the list closes.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

Column {
    id: root

    required property MainViewModel vm
    readonly property TranslationViewModel texts: vm.Translation

    function shown() {
        page.reload();
    }

    LanguageSettingsPage {
        id: page
        vm: root.vm
    }

    SettingsHeading {
        id: languageBoxLabel
        text: root.texts.Language
    }
    SettingsComboBox {
        id: list

        objectName: "LanguageBox"
        label: languageBoxLabel
        model: page.languageNames
        selectedIndex: page.selectedIndex
        popup.height: Math.min(popup.implicitHeight, page.dropDownMaxHeight)
        onCurrentIndexChanged: page.select(currentIndex)
    }
    // The choice comes into effect when the list closes.
    Connections {
        target: list.popup
        function onOpened() {
            page.dropDownOpened();
        }
        function onClosed() {
            page.dropDownClosed();
        }
    }
}
