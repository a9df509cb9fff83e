// The appearance page: the theme (applied at once; the restart button starts the program anew), the
// accent colour, the image area's background and whether that background stays behind the image only.
// Theme, accent and background go into the settings and are written with the next save; the switch
// saves through its command.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Column {
    id: root

    required property MainViewModel vm
    readonly property TranslationViewModel texts: vm.Translation
    readonly property SettingsViewModel settings: vm.SettingsViewModel

    width: 300

    AppearanceSettingsPage {
        id: page
        vm: root.vm
    }

    SettingsHeading {
        id: themeBoxLabel
        text: root.texts.Theme
    }
    SettingsComboBox {
        objectName: "ThemeBox"
        label: themeBoxLabel
        model: [root.texts.DarkTheme, root.texts.LightTheme + " (beta)", root.texts.GlassTheme + " (beta)"]
        selectedIndex: page.themeIndex
        onChosen: index => page.chooseTheme(index)
    }
    Item {
        width: 1
        height: 10
    }
    Button {
        objectName: "RestartButton"
        StyleClass.hover: StyleClass.ErrorHover
        text: root.texts.ChangingThemeRequiresRestart
        font.family: "Roboto"
        font.weight: Font.Bold
        padding: 5
        foreground: Theme.PageTextColor
        enabled: root.vm.Tools.RestartCommand !== null
        onClicked: root.vm.Tools.RestartCommand.execute()
    }

    SettingsHeading {
        id: accentHeading

        text: root.texts.HighlightColor
        topGap: 25
    }
    Flow {
        objectName: "AccentPanel"
        // The buttons keep 5 around them: six to a row.
        width: 300
        spacing: 10
        padding: 5
        bottomPadding: 15

        Repeater {
            // Colour-theme indices in the order of the panel (index 1 has no button).
            model: [0, 10, 6, 12, 8, 3, 5, 4, 2, 7, 11, 9]
            delegate: ColorSwatchButton {
                required property int modelData
                required property int index

                objectName: "accent" + modelData
                // Named by its panel and its place in it, for assistive tools.
                Accessible.name: accentHeading.text + " " + (index + 1)
                swatch: page.accentColor(modelData)
                current: page.accentIndex === modelData
                onClicked: page.chooseAccent(modelData)
            }
        }
    }

    SettingsHeading {
        id: backgroundHeading

        text: root.texts.ChangeBackground
        bottomGap: 10
    }
    Flow {
        objectName: "BackgroundPanel"
        // The buttons keep 5 around them: six to a row.
        width: 300
        spacing: 10
        padding: 5
        bottomPadding: 15

        Repeater {
            // Background indices in the order of the panel.
            model: [0, 1, 8, 7, 2, 3, 4, 5, 6, 10, 9]
            delegate: ColorSwatchButton {
                required property int modelData
                required property int index

                objectName: "background" + modelData
                Accessible.name: backgroundHeading.text + " " + (index + 1)
                current: page.backgroundIndex === modelData
                currentRing: Theme.AccentColor
                restBorderWidth: 1
                restBorderColor: Theme.TertiaryBorderColor
                texture: modelData === 1
                pattern: page.backgroundPreview(modelData)
                onClicked: page.chooseBackground(modelData)
            }
        }
    }

    SettingsSwitch {
        objectName: "ConstrainBackgroundSwitch"
        text: root.texts.ConstrainBackgroundToImage
        enabled: root.settings !== null && root.vm.Tools.ToggleConstrainBackgroundColorCommand !== null
        value: root.settings ? root.settings.IsConstrainingBackgroundColor : false
        onFlipped: root.vm.Tools.ToggleConstrainBackgroundColorCommand.execute()
    }
}
