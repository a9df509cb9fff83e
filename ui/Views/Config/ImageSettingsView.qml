// The image page: stretching to the window, scroll mode and side-by-side display (each its settings
// toggle, applied and saved), and how a scaled image is resampled (applied to the shown image at once
// and saved).
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

Column {
    id: root

    required property MainViewModel vm
    readonly property TranslationViewModel texts: vm.Translation

    ImageSettingsPage {
        id: page
        vm: root.vm
    }

    SettingsHeading {
        text: root.texts.Image
    }
    SettingsSwitch {
        objectName: "StretchSwitch"
        text: root.texts.Stretch
        value: root.vm.GlobalSettings.IsStretched
        onFlipped: root.vm.Tools.StretchCommand.execute()
    }
    SettingsSwitch {
        objectName: "ScrollSwitch"
        text: root.texts.IsScrolling
        value: root.vm.GlobalSettings.IsScrollingEnabled
        onFlipped: root.vm.Tools.ToggleScrollCommand.execute()
    }
    SettingsSwitch {
        objectName: "SideBySideSwitch"
        text: root.texts.SideBySide
        value: root.vm.Orvixer.IsShowingSideBySide
        onFlipped: root.vm.Tools.ShowSideBySideCommand.execute()
    }
    SettingsHeading {
        id: imageAliasingBoxLabel
        text: root.texts.ImageAliasing
    }
    SettingsComboBox {
        objectName: "ImageAliasingBox"
        label: imageAliasingBoxLabel
        model: [root.texts.HighQuality, root.texts.None]
        selectedIndex: page.aliasingIndex
        onChosen: index => page.chooseAliasing(index)
    }
}
