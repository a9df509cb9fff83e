// The colour tab of the effects view: hue, saturation, temperature, tint and vibrance under a head
// that resets the tab, then the colour balance of the shadows, midtones and highlights (three
// sub-tabs of three axes each; all nine keep their values whichever sub-tab is shown).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

ScrollView {
    id: tab

    required property EffectsViewController controller
    required property TranslationViewModel texts

    contentWidth: availableWidth
    clip: true
    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

    component Row_: EffectSliderRow {
        controller: tab.controller
        resetText: tab.texts.Reset
    }
    component BalanceAxes: Column {
        id: axes

        required property string tone
        width: parent ? parent.width : 0
        spacing: 4
        Row_ { name: "CB" + axes.tone + "CR"; label: tab.texts.Red; resettable: false; sliderGap: 0; sliderPadding: 0 }
        Row_ { name: "CB" + axes.tone + "MG"; label: tab.texts.Green; resettable: false; sliderGap: 0; sliderPadding: 0 }
        Row_ { name: "CB" + axes.tone + "YB"; label: tab.texts.Blue; resettable: false; sliderGap: 0; sliderPadding: 0 }
    }

    Column {
        x: 15
        y: 10
        width: tab.availableWidth - 30
        spacing: 4
        bottomPadding: 10

        EffectsTabHead {
            text: tab.texts.Color
            resetName: "ResetColorTabBtn"
            resetToolTip: "Reset Color"
            onReset: tab.controller.resetColor()
        }
        Row_ { name: "HueSlider"; label: tab.texts.Hue; resetName: "ResetHueBtn" }
        Row_ { name: "SaturationSlider"; label: tab.texts.Saturation; resetName: "ResetSaturationBtn" }
        Row_ { name: "TemperatureSlider"; label: tab.texts.Temperature; resetName: "ResetTemperatureBtn" }
        Row_ { name: "TintSlider"; label: tab.texts.Tint; resetName: "ResetTintBtn" }
        Row_ { name: "VibranceSlider"; label: tab.texts.Vibrance; resetName: "ResetVibranceBtn" }
        Rectangle {
            width: parent.width
            height: 1
            color: Theme.MainBorderColor
        }
        EffectsTabHead {
            text: tab.texts.ColorBalance
        }
        TabBar {
            id: balanceTabs

            objectName: "ColorBalanceTabs"
            width: parent.width
            background: null

            TabButton { width: balanceTabs.width / 3; text: tab.texts.Shadows }
            TabButton { width: balanceTabs.width / 3; text: tab.texts.Midtones }
            TabButton { width: balanceTabs.width / 3; text: tab.texts.Highlights }
        }
        Item {
            width: parent.width
            height: shadowsAxes.implicitHeight + 8

            BalanceAxes { id: shadowsAxes; y: 8; tone: "Shadows"; visible: balanceTabs.currentIndex === 0 }
            BalanceAxes { y: 8; tone: "Mid"; visible: balanceTabs.currentIndex === 1 }
            BalanceAxes { y: 8; tone: "High"; visible: balanceTabs.currentIndex === 2 }
        }
    }
}
